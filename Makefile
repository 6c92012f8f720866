# Thin wrapper over the CMake preset: everything a fresh Debian machine needs.
.PHONY: all deps configure build test run clean

JOBS := $(shell nproc)
# For pipefail in the test target.
SHELL := /bin/bash
BUILD_DEFAULT := cmake --build --preset default -j $(JOBS)

all: build

deps:
	@bash scripts/install-deps

configure: deps
	@cmake --preset default >/dev/null

build: configure
	@$(BUILD_DEFAULT)

# The build, its output kept: a compiler warning in it fails the tests (a clean clone
# compiles everything here). Then once more with the plain rules in place of the frame's
# fast paths: only the engine and its golden and equivalence tests, which must pass there
# too. Last, the whole project and every test under AddressSanitizer and
# UndefinedBehaviorSanitizer. Those two builds treat warnings as errors, which catches a
# new warning even in a file the normal build did not compile again.
test: configure
	@set -o pipefail; $(BUILD_DEFAULT) 2>&1 | tee build/default/build-output.log
	@if grep -q 'warning:' build/default/build-output.log; then \
		echo "The build printed warnings (above, and in build/default/build-output.log)"; exit 1; fi
	@cd build/default && ctest --output-on-failure -j $(JOBS)
	@cmake --preset plain >/dev/null
	@cmake --build --preset plain -j $(JOBS)
	@ctest --preset plain -j $(JOBS)
	@cmake --preset sanitize >/dev/null
	@cmake --build --preset sanitize -j $(JOBS)
	@ctest --preset sanitize -j $(JOBS)

run: build
	@cd build/default/src && ./velmora

clean:
	@rm -rf build
