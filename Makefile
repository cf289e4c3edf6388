JOBS ?= $(shell nproc)

.PHONY: run test gallery bench fuzz format setup clean

run: build/release/build.ninja
	cmake --build --preset release --target tidecrown tidecrown-sandbox
	@scripts/play

test: build/check/build.ninja
	scripts/format --check
	cmake --build --preset check
	ctest --preset check --parallel $(JOBS) --repeat until-pass:1

gallery: build/release/build.ninja
	cmake --build --preset release --target journey_tests
	mkdir -p build/gallery
	TIDECROWN_GALLERY=$(CURDIR)/build/gallery build/release/bin/journey_tests --gtest_filter='*Gallery.*'
	@echo "The pictures are in build/gallery."

bench: build/release/build.ninja
	cmake --build --preset release --target tidecrown-bench
	build/release/bin/tidecrown-bench

fuzz: build/fuzz/build.ninja
	cmake --build --preset fuzz -j 4 --target fuzzers
	scripts/fuzz

format: setup
	scripts/format

setup:
	@scripts/setup

clean:
	rm -rf build

build/%/build.ninja: | setup
	cmake --preset $*
	ln -sf build/$*/compile_commands.json compile_commands.json
