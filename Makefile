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

# Then once more with the plain rules in place of the frame's fast paths: only the
# engine and its golden and equivalence tests, which must pass there too. Last, the
# whole project and every test under AddressSanitizer and UndefinedBehaviorSanitizer.
test: build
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
