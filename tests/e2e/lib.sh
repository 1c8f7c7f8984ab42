# Helpers for the end-to-end tests: the real binary in a detached tmux session
# of exactly 80x25, driven with send-keys and read with capture-pane.
#
# A test script sources this file and calls e2e_init "$@" (args: <binary> <source-dir>).
# Every wait polls the pane until its text appears or a timeout passes; the tmux
# server and the temporary folder are always removed at the end.
#
# A test that cannot run here (a program, terminal type or file it needs is missing)
# exits with E2E_SKIP, which CTest reports as skipped rather than passed.

set -u

E2E_BIN=""
E2E_SRC=""
E2E_TMP=""
E2E_SEASON=""
E2E_SOCKET=""
E2E_TIMEOUT=${E2E_TIMEOUT:-10}
E2E_SKIP=77  # the tests' SKIP_RETURN_CODE in tests/CMakeLists.txt

e2e_skip() {
  echo "skipped: $*"
  exit "$E2E_SKIP"
}

# Skips the test unless every program named is on the PATH.
e2e_need_tools() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null 2>&1 || e2e_skip "$tool is not installed"
  done
}

# Whether the terminal database describes the terminal type: infocmp answers when it
# is there, else the entry is looked for where ncurses looks by default.
e2e_has_terminfo() {
  local term=$1 dir
  if command -v infocmp >/dev/null 2>&1; then
    infocmp "$term" >/dev/null 2>&1
    return
  fi
  local places="${TERMINFO:-}:${HOME:-}/.terminfo:${TERMINFO_DIRS:-}:/etc/terminfo:/lib/terminfo:/usr/share/terminfo:/usr/lib/terminfo"
  local IFS=:
  for dir in $places; do
    [ -n "$dir" ] || continue
    # Entries sit under their first letter, or its hex code on case-insensitive systems.
    [ -f "$dir/${term:0:1}/$term" ] && return 0
    [ -f "$dir/$(printf '%x' "'${term:0:1}")/$term" ] && return 0
  done
  return 1
}

# Skips the test unless every terminal type named has a terminal database entry: the
# program cannot drive a terminal it finds no description of.
e2e_need_terminfo() {
  local term
  for term in "$@"; do
    e2e_has_terminfo "$term" || e2e_skip "the terminal database has no entry for $term"
  done
}

e2e_cleanup() {
  if [ -n "$E2E_SOCKET" ]; then tmux -L "$E2E_SOCKET" kill-server >/dev/null 2>&1; fi
  if [ -n "$E2E_TMP" ]; then rm -rf "$E2E_TMP"; fi
}

e2e_init() {
  if [ $# -lt 2 ]; then
    echo "usage: $0 <tallypick-binary> <source-dir>" >&2
    exit 2
  fi
  E2E_BIN=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
  E2E_SRC=$2
  # tmux runs the program; the helpers below use awk, cmp and stty.
  e2e_need_tools tmux awk cmp stty
  E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/tallypick-e2e.XXXXXX")
  E2E_SEASON=$E2E_TMP/season
  mkdir -p "$E2E_SEASON"
  E2E_SOCKET="tallypick-e2e-$$-$RANDOM"
  # The server's socket lives in the test's folder and goes with it.
  export TMUX_TMPDIR=$E2E_TMP
  # tmux and the checks read and write UTF-8 whatever the caller's locale.
  export LC_ALL=C.UTF-8
  trap e2e_cleanup EXIT
}

# Copies the shipped season into the test's folder; skips the test when the source
# tree has none yet.
e2e_need_season() {
  local file
  for file in 1992.da1 1992.da2 SCORES.BSV; do
    [ -f "$E2E_SRC/data/$file" ] || e2e_skip "$E2E_SRC/data/$file is missing"
    cp "$E2E_SRC/data/$file" "$E2E_SEASON/"
  done
}

e2e_fail() {
  echo "FAIL: $*" >&2
  echo "---- pane ----" >&2
  e2e_pane >&2
  echo "--------------" >&2
  exit 1
}

# Starts an interactive shell in the season folder, in an 80x25 window, with the
# given TERM (default xterm-256color), a UTF-8 locale, and any further VAR=value
# settings (LANG=C for a narrow locale, COLORTERM=truecolor). The caller's
# COLORTERM, NO_COLOR, TALLYPICK_COLOURS, XTERM_VERSION and VTE_VERSION never reach
# the program (tmux hands on its own environment), nor the TMUX that tmux sets
# itself, nor a STY: the program takes the window for the terminal TERM names. A
# test that wants one names it in the settings.
e2e_start_shell() {
  local term=${1:-xterm-256color}
  shift || true
  e2e_need_terminfo "$term"
  tmux -L "$E2E_SOCKET" -f /dev/null new-session -d -s e2e -x 80 -y 25 -c "$E2E_SEASON" \
    env -u LC_ALL -u COLORTERM -u NO_COLOR -u TALLYPICK_COLOURS -u XTERM_VERSION -u VTE_VERSION -u TMUX \
    -u TMUX_PANE -u STY LANG=C.UTF-8 TERM="$term" PS1='e2e$ ' \
    HISTFILE=/dev/null "$@" bash --norc --noprofile -i ||
    e2e_fail "tmux would not start"
  e2e_wait_for 'e2e$'
}

e2e_pane() { tmux -L "$E2E_SOCKET" capture-pane -p -t e2e 2>/dev/null; }
# The pane with colours and attributes as escape sequences.
e2e_pane_styled() { tmux -L "$E2E_SOCKET" capture-pane -p -e -t e2e 2>/dev/null; }
# One row of the pane, counted from 1.
e2e_row() { e2e_pane | sed -n "${1}p"; }
e2e_styled_row() { e2e_pane_styled | sed -n "${1}p"; }
# LEN cells of row ROW from column COL, blanks at a line's end kept (written or
# erased: the row is filled out to the frame's 80 columns).
e2e_cells() {
  local row
  row=$(tmux -L "$E2E_SOCKET" capture-pane -p -N -t e2e 2>/dev/null | sed -n "${1}p")
  while [ "${#row}" -lt 80 ]; do row+=" "; done
  printf '%s' "${row:$(($2 - 1)):$3}"
}
e2e_cells_are() { [ "$(e2e_cells "$1" "$2" "${#3}")" = "$3" ]; }
# Waits until row ROW holds TEXT from column COL on.
e2e_wait_for_cells() { e2e_wait_until "'$3' at row $1, column $2" e2e_cells_are "$1" "$2" "$3"; }
# The two score boxes of a form row as the screen shows them (visitor in columns
# 35-36, host in columns 42-43), and a wait for them.
e2e_boxes_are() { e2e_cells_are "$1" 35 "$2" && e2e_cells_are "$1" 42 "$3"; }
e2e_wait_for_boxes() { e2e_wait_until "'$2' and '$3' in the boxes of row $1" e2e_boxes_are "$1" "$2" "$3"; }
e2e_format() { tmux -L "$E2E_SOCKET" display-message -p -t e2e "$1"; }

# The look of the cell at ROW, COL (from 1) as the terminal shows it:
# "fg=F bg=B bold=0|1 reverse=0|1", F and B as SGR parameters: a named colour's
# number (97 bright white, 44 blue, 39/49 the terminal's own), 38;5;N / 48;5;N for
# an entry of the 256-colour palette past the named 16, 38;2;R;G;B / 48;2;R;G;B for
# a 24-bit colour. With ROW 0: every look on the pane, one a line.
e2e_style_at() {
  e2e_pane_styled | LC_ALL=C awk -v want_row="$1" -v want_col="${2:-0}" '
    function reset() { fg = 39; bg = 49; bold = 0; reverse = 0 }
    function colour(n, base) { return n < 8 ? base + n : base + 60 + n - 8 }
    function sgr(params,    p, n, i, v, e, rgb) {
      if (params == "") params = "0"
      n = split(params, p, ";")
      for (i = 1; i <= n; i++) {
        v = p[i] + 0
        if (v == 0) reset()
        else if (v == 1) bold = 1
        else if (v == 22) bold = 0
        else if (v == 7) reverse = 1
        else if (v == 27) reverse = 0
        else if ((v >= 30 && v <= 37) || (v >= 90 && v <= 97) || v == 39) fg = v
        else if ((v >= 40 && v <= 47) || (v >= 100 && v <= 107) || v == 49) bg = v
        else if ((v == 38 || v == 48) && p[i + 1] == "5") {
          e = p[i + 2] + 0
          if (v == 38) fg = (e < 16) ? colour(e, 30) : ("38;5;" e)
          else bg = (e < 16) ? colour(e, 40) : ("48;5;" e)
          i += 2
        }
        else if ((v == 38 || v == 48) && p[i + 1] == "2") {
          rgb = v ";2;" (p[i + 2] + 0) ";" (p[i + 3] + 0) ";" (p[i + 4] + 0)
          if (v == 38) fg = rgb; else bg = rgb
          i += 4
        }
      }
    }
    function look() { return "fg=" fg " bg=" bg " bold=" bold " reverse=" reverse }
    BEGIN { reset() }
    {
      col = 0
      line = $0
      while (length(line) > 0) {
        c = substr(line, 1, 1)
        if (c == "\033") {
          if (match(line, /^\033\[[0-9;]*[@-~]/)) {
            seq = substr(line, 1, RLENGTH)
            if (substr(seq, RLENGTH, 1) == "m") sgr(substr(seq, 3, RLENGTH - 3))
            line = substr(line, RLENGTH + 1)
          } else {
            line = substr(line, 3 + (substr(line, 2, 1) ~ /[()]/))
          }
          continue
        }
        line = substr(line, 2)
        # Shift-out/in and the continuation bytes of a UTF-8 character take no column.
        if (c == "\016" || c == "\017" || (c >= "\200" && c <= "\277")) continue
        col++
        if (want_row == 0) seen[look()] = 1
        else if (NR == want_row && col == want_col) { print look(); exit }
      }
    }
    END { if (want_row == 0) for (l in seen) print l }'
}
e2e_style_is() { [ "$(e2e_style_at "$1" "$2")" = "$3" ]; }
# Waits until the cell at ROW, COL has the look (as e2e_style_at prints it).
e2e_wait_for_style() { e2e_wait_until "the look '$3' at row $1, column $2" e2e_style_is "$1" "$2" "$3"; }

# Keys by tmux name (Enter, Escape, C-c, M-e, Up...).
e2e_keys() { tmux -L "$E2E_SOCKET" send-keys -t e2e "$@"; }
# Text typed literally.
e2e_type() { tmux -L "$E2E_SOCKET" send-keys -t e2e -l "$1"; }
# A shell command typed at the prompt.
e2e_run() {
  e2e_type "$1"
  e2e_keys Enter
}

# Polls until the command succeeds; fails naming `what` after E2E_TIMEOUT seconds.
e2e_wait_until() {
  local what=$1 waited=0
  shift
  while ! "$@"; do
    sleep 0.1
    waited=$((waited + 1))
    if [ "$waited" -ge $((E2E_TIMEOUT * 10)) ]; then e2e_fail "timed out waiting for $what"; fi
  done
}

e2e_shows() { e2e_pane | grep -qF -- "$1"; }
e2e_shows_line() { e2e_pane | grep -qxF -- "$1"; }
e2e_row_shows() { e2e_row "$1" | grep -qF -- "$2"; }
# Row N with its colours holds the pattern (grep, e.g. '42mBY WEEK' for a green background).
e2e_styled_row_shows() { e2e_styled_row "$1" | grep -q -- "$2"; }
e2e_does_not_show() { ! e2e_shows "$1"; }

# Waits until the pane shows the text (a fixed string).
e2e_wait_for() { e2e_wait_until "'$1'" e2e_shows "$1"; }
# Waits until a whole row of the pane is exactly the text.
e2e_wait_for_line() { e2e_wait_until "the line '$1'" e2e_shows_line "$1"; }
# Waits until row N contains the text.
e2e_wait_for_row() { e2e_wait_until "'$2' on row $1" e2e_row_shows "$1" "$2"; }
# Waits until the pane no longer shows the text.
e2e_wait_gone() { e2e_wait_until "'$1' to go" e2e_does_not_show "$1"; }

# Everything the program writes to the terminal from now on goes to a file, so a
# screen shown only for a moment (one that moves on without a key) can be checked.
e2e_record_output() {
  : >"$E2E_TMP/output"
  tmux -L "$E2E_SOCKET" pipe-pane -t e2e "cat >>'$E2E_TMP/output'" || e2e_fail "cannot record the output"
}
e2e_output_shows() { LC_ALL=C grep -aqF -- "$1" "$E2E_TMP/output"; }
# Waits until the recorded output holds the text (a fixed string).
e2e_wait_for_output() { e2e_wait_until "'$1' in the output" e2e_output_shows "$1"; }

e2e_expect() {
  e2e_shows "$1" || e2e_fail "the pane does not show: $1"
}

e2e_expect_not() {
  e2e_does_not_show "$1" || e2e_fail "the pane still shows: $1"
}

# Starts the program at the prompt; when it ends the shell prints "EXIT=<status>".
# The terminal settings before it are kept to compare with afterwards.
e2e_start_program() {
  e2e_run "stty -g >'$E2E_TMP/stty.before'; printf '\\033[H\\033[2J'"
  e2e_wait_gone "EXIT="
  e2e_run "'$E2E_BIN' $*; echo EXIT=\$?"
}


# Waits for the program to end with the given status.
e2e_wait_exit() { e2e_wait_for "EXIT=$1"; }

# The end of a start that a season file stops: the title screen, then any key, then
# the exit with status 1.
e2e_stopped_at_start() {
  e2e_wait_for "PRESS ANY KEY TO CONTINUE..."
  e2e_keys x
  e2e_wait_exit 1
}

# The process id of the program started at the pane's prompt (a test using it needs pgrep).
e2e_program_pid() {
  local shell_pid
  shell_pid=$(e2e_format '#{pane_pid}')
  pgrep -P "$shell_pid" -x "$(basename "$E2E_BIN")" | head -n 1
}

# Checks, at the shell prompt, that the terminal is as it was before the program:
# the same stty settings, the normal screen, a visible cursor, a working prompt.
e2e_expect_restored() {
  [ "$(e2e_format '#{alternate_on}')" = "0" ] || e2e_fail "the alternate screen is still on"
  [ "$(e2e_format '#{cursor_flag}')" = "1" ] || e2e_fail "the cursor is still hidden"
  rm -f "$E2E_TMP/stty.after"
  e2e_run "stty -g >'$E2E_TMP/stty.after'; echo RESTORED-\$((20 + 22))"
  e2e_wait_for "RESTORED-42"
  cmp -s "$E2E_TMP/stty.before" "$E2E_TMP/stty.after" ||
    e2e_fail "terminal settings differ: $(cat "$E2E_TMP/stty.before") / $(cat "$E2E_TMP/stty.after")"
}

# From the start: the title screen, then any key, then the main menu.
e2e_to_main_menu() {
  e2e_wait_for "PRESS ANY KEY TO CONTINUE..."
  e2e_keys x
  e2e_wait_for_row 1 "MAIN MENU"
  e2e_wait_for "PRESS 'ESC' TO EXIT"
}

# From the start to week 1's score form of the 1992 season, opened with `key`
# (M-e, Alt-E, by default; C-e is its Ctrl twin).
e2e_to_score_form() {
  e2e_to_main_menu
  e2e_wait_for "PRESS ALT-E TO ENTER SCORES FOR WEEK 1"
  e2e_keys "${1:-M-e}"
  e2e_wait_for_row 3 "WEEK 1"
  e2e_wait_for_row 7 "WASHINGTON"
}

# From the main menu: Esc, then Y at the exit prompt.
e2e_leave_program() {
  e2e_keys Escape
  e2e_wait_for "EXIT? (Y/N)"
  e2e_keys Y
  e2e_wait_exit 0
}

# Ends the shell's tmux session (and with it the server) so another can start.
e2e_stop_shell() {
  tmux -L "$E2E_SOCKET" kill-server >/dev/null 2>&1
  local waited=0
  while tmux -L "$E2E_SOCKET" has-session -t e2e >/dev/null 2>&1 && [ "$waited" -lt 50 ]; do
    sleep 0.1
    waited=$((waited + 1))
  done
}
