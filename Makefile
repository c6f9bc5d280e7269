# Entry points of the README's Quick start. Everything below `setup` is plain CMake and ctest.
BUILD ?= build
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local
CMAKE_FLAGS ?=

.PHONY: setup configure build run test bench install package test-sanitize fuzz clean

setup:
	@scripts/install-deps

configure: setup
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Only the program and what it links: the tests are built by `make test`.
run: configure
	cmake --build $(BUILD) -j $(JOBS) --target sumwright
	$(BUILD)/sumwright

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

bench: setup
	cmake -S . -B $(BUILD)-bench -DCMAKE_BUILD_TYPE=Release -DSUMWRIGHT_BUILD_TESTS=OFF -DSUMWRIGHT_BUILD_BENCH=ON
	cmake --build $(BUILD)-bench -j $(JOBS)
	bench/run-all $(BUILD)-bench

install: build
	cmake --install $(BUILD) --prefix "$(PREFIX)"

# The Debian package of the build, $(BUILD)/sumwright_VERSION_ARCH.deb.
package: build
	cmake --build $(BUILD) --target package

test-sanitize: setup
	cmake -S . -B $(BUILD)-sanitize -DCMAKE_BUILD_TYPE=Debug -DSUMWRIGHT_SANITIZE=ON
	cmake --build $(BUILD)-sanitize -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan_suppressions.txt \
	  UBSAN_OPTIONS=print_stacktrace=1 ctest --test-dir $(BUILD)-sanitize --output-on-failure -j $(JOBS)

FUZZ_SECONDS ?= 60
fuzz: setup
	cmake -S . -B $(BUILD)-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
	  -DSUMWRIGHT_BUILD_TESTS=OFF -DSUMWRIGHT_FUZZ=ON
	cmake --build $(BUILD)-fuzz -j $(JOBS) --target fuzzers
	fuzz/run $(BUILD)-fuzz $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD) $(BUILD)-bench $(BUILD)-sanitize $(BUILD)-fuzz
