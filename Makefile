# Two commands for players and developers: `make play` and `make test`.
PRESET ?= release

.PHONY: setup build test play bench fuzz lint format format-check clean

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

# House rules: clang-tidy (.clang-tidy) over src/, tools/, server/, fuzz/ and tests/; clang-format over every C++ file.
CXX_FILES = $(shell git ls-files '*.cpp' '*.hpp' '*.h' '*.cc')
lint: setup
	@cmake --preset $(PRESET) >/dev/null
	@scripts/lint.sh build/$(PRESET)

format:
	@clang-format -i $(CXX_FILES)

format-check:
	@clang-format --dry-run --Werror $(CXX_FILES)

clean:
	rm -rf build
