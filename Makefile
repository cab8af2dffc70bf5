# `make run` and `make test` do every step from a fresh Debian machine.
BUILD ?= build
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: deps configure build programs run test clean

deps:
	@scripts/install-deps

configure: deps
	@test -f $(BUILD)/build.ninja || cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# The two programs alone: the window need not wait for the tests and benchmarks.
programs: configure
	@cmake --build $(BUILD) -j $(JOBS) --target korvex korvex_window

run: programs
	$(BUILD)/korvex $(ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD)
