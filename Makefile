# Two commands for players and developers: `make play` and `make test`.
PRESET ?= release

.PHONY: setup build test play bench clean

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

clean:
	rm -rf build
