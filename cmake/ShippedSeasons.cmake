# The shipped seasons: what a season folder of each year holds, for make install
# and for the web page's site alike.

# The years of data/seasons/ (every folder with a schedule), oldest first.
function(tallypick_shipped_years out)
  file(GLOB facts RELATIVE ${PROJECT_SOURCE_DIR}/data/seasons CONFIGURE_DEPENDS
       ${PROJECT_SOURCE_DIR}/data/seasons/*/schedule.csv)
  set(years "")
  foreach(fact ${facts})
    get_filename_component(year ${fact} DIRECTORY)
    list(APPEND years ${year})
  endforeach()
  list(SORT years)
  set(${out} ${years} PARENT_SCOPE)
endfunction()

# The files of season `year`: its two season files, its league file where it has
# one, its real results (for Alt-R) and the score form its league needs (the
# 16-row one for more than 14 games a week). 1992's own files are data/'s.
function(tallypick_season_files year out)
  set(folder ${PROJECT_SOURCE_DIR}/data/seasons/${year})
  if(year STREQUAL "1992")
    set(${out} ${PROJECT_SOURCE_DIR}/data/1992.da1 ${PROJECT_SOURCE_DIR}/data/1992.da2
        ${PROJECT_SOURCE_DIR}/data/SCORES.BSV ${folder}/results.csv PARENT_SCOPE)
    return()
  endif()
  file(GLOB season_files ${folder}/${year}.da1 ${folder}/${year}.da2 ${folder}/${year}.league ${folder}/results.csv)
  set(form ${PROJECT_SOURCE_DIR}/data/SCORES.BSV)
  if(EXISTS ${folder}/${year}.league)
    file(STRINGS ${folder}/${year}.league teams_line REGEX "^teams ")
    string(REGEX REPLACE "^teams ([0-9]+).*" "\\1" teams "${teams_line}")
    if(teams GREATER 29)
      set(form ${PROJECT_SOURCE_DIR}/data/SCORES16.BSV)
    endif()
  endif()
  set(${out} ${season_files} ${form} PARENT_SCOPE)
endfunction()
