# Two commands for players and developers: `make play` and `make test`.
PRESET ?= release

.PHONY: setup build test play bench fuzz clean

setup:
	@scripts/setup.sh

build: setup
	@cmake --preset $(PRESET) >/dev/null
	@cmake --build --preset $(PRESET)

test: build
	@ctest --preset $(PRESET)

play: build
	@scripts/play.sh build/$(PRESET)/yorunagi

bench: build
	@build/$(PRESET)/bench/yorunagi-bench

# Every libFuzzer target for FUZZ_SECONDS each (FUZZ_TARGETS="csv utf8" picks some); see scripts/fuzz.sh.
FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= 4
fuzz: setup
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz
	@FUZZ_SECONDS=$(FUZZ_SECONDS) FUZZ_JOBS=$(FUZZ_JOBS) scripts/fuzz.sh $(FUZZ_TARGETS)

clean:
	rm -rf build
