# TallyPick: the two everyday commands are `make run` and `make test`.
BUILD      ?= build
SANBUILD   ?= build-sanitize
FUZZBUILD  ?= build-fuzz
SEASON     ?= 1992
PREFIX     ?= /usr/local
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_ARGS ?=

.PHONY: all build run test test-sanitize bench fuzz fuzz-ci fuzz-build install clean deps deb

all: build

# Installs the Debian packages tools/packages.sh names that are missing (apt-get as
# root, else it says what to run).
deps:
	tools/packages.sh install

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_INSTALL_PREFIX=$(PREFIX) $(CMAKE_ARGS)

build: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

# The program reads its season from the current folder. The first run makes a
# working folder from the shipped season (1992, or SEASON=YEAR for another one of
# data/seasons/) with its real results for Alt-R, so data/ itself is never changed.
ifeq ($(SEASON),1992)
WORKDIR      ?= season
SEASON_FILES  = data/1992.da1 data/1992.da2 data/SCORES.BSV data/seasons/1992/results.csv
else
WORKDIR      ?= season-$(SEASON)
SEASON_FILES  = $(wildcard data/seasons/$(SEASON)/$(SEASON).* data/seasons/$(SEASON)/results.csv) data/SCORES.BSV data/SCORES16.BSV
endif

run: build
	@if [ ! -f data/seasons/$(SEASON)/schedule.csv ]; then echo "no season $(SEASON) in data/seasons/"; exit 2; fi
	@if [ ! -d $(WORKDIR) ]; then mkdir -p $(WORKDIR) && cp $(SEASON_FILES) $(WORKDIR)/; fi
	cd $(WORKDIR) && $(abspath $(BUILD))/tallypick

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-sanitize:
	CC=clang CXX=clang++ cmake -S . -B $(SANBUILD) -DTALLYPICK_SANITIZE=ON $(CMAKE_ARGS)
	cmake --build $(SANBUILD) -j $(JOBS)
	cd $(SANBUILD) && ctest --output-on-failure -j $(JOBS) -LE e2e

bench:
	cmake -S . -B $(BUILD) -DTALLYPICK_BENCH=ON $(CMAKE_ARGS)
	cmake --build $(BUILD) -j $(JOBS)
	cmake --build $(BUILD) --target bench-run

# Fuzzing (clang, libFuzzer): every fuzz_* target built from fuzz/ runs for
# FUZZ_SECONDS, starting from the seeds in fuzz/corpus/<name>/. New inputs go to
# $(FUZZBUILD)/corpus/<name>/, failing ones to $(FUZZBUILD)/artifacts/.
FUZZ_SECONDS ?= 300

fuzz-build:
	CC=clang CXX=clang++ cmake -S . -B $(FUZZBUILD) -DTALLYPICK_FUZZ=ON -DTALLYPICK_SANITIZE=ON -DBUILD_TESTING=OFF $(CMAKE_ARGS)
	cmake --build $(FUZZBUILD) -j $(JOBS) --target fuzz-targets

fuzz: fuzz-build
	@set -e; for target in $(FUZZBUILD)/fuzz/fuzz_*; do \
	  name=$${target##*/fuzz_}; \
	  mkdir -p $(FUZZBUILD)/corpus/$$name $(FUZZBUILD)/artifacts; \
	  dict=""; if [ -f fuzz/$$name.dict ]; then dict="-dict=fuzz/$$name.dict"; fi; \
	  echo "== fuzz $$name for $(FUZZ_SECONDS) s"; \
	  $$target -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 $$dict \
	    -artifact_prefix=$(FUZZBUILD)/artifacts/$$name- \
	    $(FUZZBUILD)/corpus/$$name $$( [ -d fuzz/corpus/$$name ] && echo fuzz/corpus/$$name ); \
	done

# The short run of CI.
fuzz-ci:
	$(MAKE) fuzz FUZZ_SECONDS=60

# The manual page names <prefix>/share/tallypick/seasons/, so a build made for
# another prefix is configured again first (the program itself finds its seasons
# from where it is installed).
install:
	cmake -S . -B $(BUILD) -DCMAKE_INSTALL_PREFIX=$(PREFIX) $(CMAKE_ARGS)
	cmake --build $(BUILD) -j $(JOBS)
	cmake --install $(BUILD) --prefix $(PREFIX)

# The Debian package, built in build-deb/ (tools/deb.sh says how).
deb:
	tools/deb.sh build-deb

clean:
	rm -rf $(BUILD) $(SANBUILD) $(FUZZBUILD) build-deb

# The unit and screen tests compiled to wasm with emscripten (emcmake) and run under
# node, in $(WEBTESTBUILD)/. The tests that need the terminal backend, another
# process or the native tools are left out or skipped there (tests/CMakeLists.txt
# says which). emcc's own tools find their node modules in Debian's /usr/share/nodejs.
WEBTESTBUILD  ?= build-web-tests
WEB_NODE_PATH ?= /usr/share/nodejs

.PHONY: web-unit-test

web-unit-test:
	NODE_PATH=$(WEB_NODE_PATH) emcmake cmake -S . -B $(WEBTESTBUILD) -DCMAKE_BUILD_TYPE=Release
	NODE_PATH=$(WEB_NODE_PATH) cmake --build $(WEBTESTBUILD) -j $(JOBS)
	cd $(WEBTESTBUILD) && ctest --output-on-failure -j $(JOBS)
