# Thin wrapper over the CMake preset: everything a fresh Debian machine needs.
.PHONY: all deps configure build test run clean

JOBS := $(shell nproc)

all: build

deps:
	@bash scripts/install-deps

configure: deps
	@cmake --preset default >/dev/null

build: configure
	@cmake --build --preset default -j $(JOBS)

test: build
	@cd build/default && ctest --output-on-failure -j $(JOBS)

run: build
	@cd build/default/src && ./velmora

clean:
	@rm -rf build
