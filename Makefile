# TallyPick: the two everyday commands are `make run` and `make test`.
BUILD      ?= build
SANBUILD   ?= build-sanitize
FUZZBUILD  ?= build-fuzz
SEASON     ?= 1992
PREFIX     ?= /usr/local
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_ARGS ?=

.PHONY: all build program run test test-sanitize bench fuzz fuzz-ci fuzz-build install clean deps deb web web-serve web-test web-unit-test web-browser-test web-bench web-node fresh-check

all: build

# Each command checks the Debian packages of its group first (tools/packages.sh):
# run as root, it installs those missing; otherwise it stops at once, naming the
# command that installs them.
NEED = @tools/packages.sh need

# CTest in a build folder, and after its summary the reason each skipped test gave.
CTEST        = ctest --output-on-failure --output-junit $$PWD/Testing/tests.xml
SKIP_REASONS = $(CURDIR)/tools/skip_reasons.sh Testing/tests.xml

# Installs the missing packages of GROUPS (tools/packages.sh names them; all by default).
GROUPS ?= all
deps:
	tools/packages.sh install $(GROUPS)

# The build folder counts as configured once CMake has written its Makefile: a
# configure that failed (a package missing) is run again by the next command, and its
# cache goes, so that nothing it did not find stays cached as not found.
$(BUILD)/Makefile:
	cmake -S . -B $(BUILD) -DCMAKE_INSTALL_PREFIX=$(PREFIX) $(CMAKE_ARGS) || { rm -f $(BUILD)/CMakeCache.txt; exit 1; }

build: $(BUILD)/Makefile
	cmake --build $(BUILD) -j $(JOBS)

# The program alone: make run needs neither GoogleTest nor the tests.
program: $(BUILD)/Makefile
	cmake --build $(BUILD) -j $(JOBS) --target tallypick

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

run:
	$(NEED) run run
	@$(MAKE) --no-print-directory program
	@if [ ! -f data/seasons/$(SEASON)/schedule.csv ]; then echo "no season $(SEASON) in data/seasons/"; exit 2; fi
	@if [ ! -d $(WORKDIR) ]; then mkdir -p $(WORKDIR) && cp $(SEASON_FILES) $(WORKDIR)/; fi
	cd $(WORKDIR) && $(abspath $(BUILD))/tallypick

# A build folder configured without GoogleTest (by make run) is configured again
# once it is there. The tests that were skipped are listed with the reason each gave.
test:
	$(NEED) test test
	@if grep -qs '^TALLYPICK_GTEST_FOUND:INTERNAL=OFF' $(BUILD)/CMakeCache.txt; then \
	  cmake -S . -B $(BUILD) $(CMAKE_ARGS) || { rm -f $(BUILD)/CMakeCache.txt; exit 1; }; fi
	@$(MAKE) --no-print-directory build
	@cd $(BUILD) && $(CTEST) -j $(JOBS); status=$$?; $(SKIP_REASONS); exit $$status

test-sanitize:
	$(NEED) dev test-sanitize
	CC=clang CXX=clang++ cmake -S . -B $(SANBUILD) -DTALLYPICK_SANITIZE=ON $(CMAKE_ARGS)
	cmake --build $(SANBUILD) -j $(JOBS)
	@cd $(SANBUILD) && $(CTEST) -j $(JOBS) -LE e2e; status=$$?; $(SKIP_REASONS); exit $$status

bench:
	$(NEED) dev bench
	cmake -S . -B $(BUILD) -DTALLYPICK_BENCH=ON $(CMAKE_ARGS)
	cmake --build $(BUILD) -j $(JOBS)
	cmake --build $(BUILD) --target bench-run

# Fuzzing (clang, libFuzzer): every fuzz_* target built from fuzz/ runs for
# FUZZ_SECONDS, starting from the seeds in fuzz/corpus/<name>/. New inputs go to
# $(FUZZBUILD)/corpus/<name>/, failing ones to $(FUZZBUILD)/artifacts/. A target
# that fails does not stop the others; the run fails at the end, naming it.
FUZZ_SECONDS ?= 300

fuzz-build:
	$(NEED) dev fuzz
	CC=clang CXX=clang++ cmake -S . -B $(FUZZBUILD) -DTALLYPICK_FUZZ=ON -DTALLYPICK_SANITIZE=ON -DBUILD_TESTING=OFF $(CMAKE_ARGS)
	cmake --build $(FUZZBUILD) -j $(JOBS) --target fuzz-targets

fuzz: fuzz-build
	@set -e; failed=""; for target in $(FUZZBUILD)/fuzz/fuzz_*; do \
	  name=$${target##*/fuzz_}; \
	  mkdir -p $(FUZZBUILD)/corpus/$$name $(FUZZBUILD)/artifacts; \
	  dict=""; if [ -f fuzz/$$name.dict ]; then dict="-dict=fuzz/$$name.dict"; fi; \
	  echo "== fuzz $$name for $(FUZZ_SECONDS) s"; \
	  $$target -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 $$dict \
	    -artifact_prefix=$(FUZZBUILD)/artifacts/$$name- \
	    $(FUZZBUILD)/corpus/$$name $$( [ -d fuzz/corpus/$$name ] && echo fuzz/corpus/$$name ) \
	    || failed="$$failed $$name"; \
	done; \
	if [ -n "$$failed" ]; then echo "fuzzing failed:$$failed (inputs in $(FUZZBUILD)/artifacts/)"; exit 1; fi

# The short run of CI: 40 s a target keeps the nine of fuzz/ near six minutes in all.
fuzz-ci:
	$(MAKE) fuzz FUZZ_SECONDS=40

# The manual page names <prefix>/share/tallypick/seasons/, so a build made for
# another prefix is configured again first (the program itself finds its seasons
# from where it is installed).
install:
	$(NEED) run install
	cmake -S . -B $(BUILD) -DCMAKE_INSTALL_PREFIX=$(PREFIX) $(CMAKE_ARGS)
	cmake --build $(BUILD) -j $(JOBS)
	cmake --install $(BUILD) --prefix $(PREFIX)

# The Debian package, built in build-deb/ (tools/deb.sh says how).
deb:
	$(NEED) deb deb
	tools/deb.sh build-deb

clean:
	rm -rf $(BUILD) $(SANBUILD) $(FUZZBUILD) build-deb $(WEBBUILD) $(WEBTESTBUILD)

# The clean room: README's commands on a minimal Debian 12 made with debootstrap, as a
# newcomer would run them, each step timed (tools/fresh_check.sh says what it does;
# its root, the .debs and npm's cache are kept in $(FRESHBUILD)/cache/ between runs, or
# in FRESH_CACHE).
FRESHBUILD ?= build-fresh
fresh-check:
	$(NEED) fresh fresh-check
	tools/fresh_check.sh $(FRESHBUILD)

# The web page: the same program compiled to WebAssembly with Debian's emscripten,
# in $(WEBBUILD)/site/, plain static files. emcc's own tools run on node and need
# Debian's node modules (acorn and others), also when the node on PATH is another.
WEBBUILD     ?= build-web
WEBTESTBUILD ?= build-web-tests
WEB_PORT     ?= 8080
EMSCRIPTEN_ENV = NODE_PATH=$(if $(NODE_PATH),$(NODE_PATH):)/usr/share/nodejs

# Every command of the page checks the web group first, and that node is new enough
# for the playwright-core of tests/web/package-lock.json, before any build.
web-node:
	$(NEED) web "$(or $(MAKECMDGOALS),web)"
	@node tests/web/node-version.mjs

web: web-node
	$(EMSCRIPTEN_ENV) emcmake cmake -S . -B $(WEBBUILD) -DBUILD_TESTING=OFF -DCMAKE_BUILD_TYPE=MinSizeRel $(CMAKE_ARGS)
	$(EMSCRIPTEN_ENV) cmake --build $(WEBBUILD) -j $(JOBS)

web-serve: web
	node tools/serve_site.mjs $(WEBBUILD)/site $(WEB_PORT)

# The unit and screen tests compiled to wasm and run under node, in $(WEBTESTBUILD)/.
# The tests that need the terminal backend, another process or the native tools are
# left out or skipped there (tests/CMakeLists.txt says which).
web-unit-test: web-node
	$(EMSCRIPTEN_ENV) emcmake cmake -S . -B $(WEBTESTBUILD) -DCMAKE_BUILD_TYPE=Release $(CMAKE_ARGS)
	$(EMSCRIPTEN_ENV) cmake --build $(WEBTESTBUILD) -j $(JOBS)
	@cd $(WEBTESTBUILD) && $(CTEST) -j $(JOBS); status=$$?; $(SKIP_REASONS); exit $$status

# The browser tests need playwright-core from tests/web/package-lock.json (npm ci,
# which never downloads a browser: they run Debian's chromium). Without chromium they
# say so and count as skipped (status 77); WEB_TESTS_REQUIRED=1 (CI) makes that a failure.
tests/web/node_modules/.package-lock.json: tests/web/package-lock.json | web-node
	cd tests/web && npm ci --no-audit --no-fund

web-browser-test: web tests/web/node_modules/.package-lock.json
	@node tests/web/run.mjs $(WEBBUILD)/site $(WEBBUILD)/test-output; status=$$?; \
	if [ $$status = 77 ] && [ -z "$(WEB_TESTS_REQUIRED)" ]; then echo "browser tests SKIPPED"; exit 0; fi; exit $$status

# Everything of the page: the tests under wasm, then the browser tests.
web-test: web-node web-unit-test web-browser-test

# Lighthouse for the figures, apart from the tests' playwright-core (its own lock file).
tests/web/lighthouse/node_modules/.package-lock.json: tests/web/lighthouse/package-lock.json
	cd tests/web/lighthouse && npm ci --no-audit --no-fund

web-bench: web tests/web/node_modules/.package-lock.json tests/web/lighthouse/node_modules/.package-lock.json
	node tests/web/bench.mjs $(WEBBUILD)/site
