# TallyPick: the two everyday commands are `make run` and `make test`.
BUILD      ?= build
SANBUILD   ?= build-sanitize
WORKDIR    ?= season
PREFIX     ?= /usr/local
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_ARGS ?=

.PHONY: all build run test test-sanitize bench fuzz install clean

all: build

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_INSTALL_PREFIX=$(PREFIX) $(CMAKE_ARGS)

build: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

# The program reads its season from the current folder. The first run makes a
# working folder from data/, so the shipped files themselves are never changed.
run: build
	@if [ ! -d $(WORKDIR) ]; then mkdir -p $(WORKDIR) && cp data/1992.da1 data/1992.da2 data/SCORES.BSV $(WORKDIR)/; fi
	cd $(WORKDIR) && ../$(BUILD)/tallypick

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

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

clean:
	rm -rf $(BUILD) $(SANBUILD)
