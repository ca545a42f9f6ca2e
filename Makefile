# Two entry points: `make run` builds and starts the program, `make test` builds and runs
# the tests. Both install the Debian packages they need first. `make bench` builds and
# runs the benchmarks, `make bench-long` the long ones it leaves out.
BUILD ?= build
JOBS ?= $(shell nproc)
# More options for the configure step of `build`, e.g. CI's lighter debug information.
CMAKE_ARGS ?=

.PHONY: run test build deps bench bench-build bench-long clean

deps:
	bash scripts/install-deps

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_ARGS)
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/kova

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench-build: deps
	cmake -S . -B $(BUILD)-bench -DCMAKE_BUILD_TYPE=Release -DKOVA_BUILD_BENCH=ON -DKOVA_BUILD_TESTS=OFF
	cmake --build $(BUILD)-bench -j $(JOBS)

# Every benchmark but the long ones (named "long-"), which take minutes each.
bench: bench-build
	for b in $(BUILD)-bench/bench/bench_*; do \
		if [ -f "$$b" ] && [ -x "$$b" ]; then "$$b" --benchmark_filter=-/long- || exit 1; fi; \
	done

# The long benchmarks alone.
bench-long: bench-build
	for b in $(BUILD)-bench/bench/bench_*; do \
		if [ -f "$$b" ] && [ -x "$$b" ]; then "$$b" --benchmark_filter=/long- || exit 1; fi; \
	done

clean:
	rm -rf $(BUILD) $(BUILD)-bench
