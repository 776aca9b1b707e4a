# The two commands of the README: `make run` and `make test`.
# Both install the Debian packages that are missing, configure and build.

TEST_DIR  := build/test
RUN_DIR   := build/release
FUZZ_DIR  := build/fuzz
JOBS      ?= $(shell nproc)

.PHONY: run test bench fuzz fuzz-run deps test-deps clean

# `make run` installs what builds and runs the reader; the others also what the
# tests and benchmarks use.
deps:
	@scripts/install-deps.sh

test-deps:
	@scripts/install-deps.sh --test

$(RUN_DIR)/build.ninja: | deps
	cmake -S . -B $(RUN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DREADER_TESTS=OFF -DREADER_WERROR=ON

$(TEST_DIR)/build.ninja: | test-deps
	cmake -S . -B $(TEST_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DREADER_SANITIZE=ON -DREADER_WERROR=ON

run: deps $(RUN_DIR)/build.ninja
	cmake --build $(RUN_DIR) -j $(JOBS) --target tamrivel
	scripts/run-reader.sh $(RUN_DIR)

# The optimised build of `make run` is built too, so that it cannot break unseen,
# and the package tests make the Debian package from it. The benchmarks are
# built in the test build.
test: test-deps $(TEST_DIR)/build.ninja $(RUN_DIR)/build.ninja
	cmake --build $(TEST_DIR) -j $(JOBS)
	cmake --build $(RUN_DIR) -j $(JOBS)
	ctest --test-dir $(TEST_DIR) --output-on-failure -j $(JOBS)

# The benchmarks run optimised: the release build, with them turned on.
bench: test-deps $(RUN_DIR)/build.ninja
	cmake -S . -B $(RUN_DIR) -DREADER_BENCH=ON >/dev/null
	cmake --build $(RUN_DIR) -j $(JOBS)
	for b in $(RUN_DIR)/bench/bench_*; do $$b; done

# The fuzz targets need clang and its libFuzzer runtime, which `make test` does not.
# Only they are built: the tests and benchmarks are the other builds' work.
fuzz:
	@scripts/install-deps.sh --fuzz
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DREADER_FUZZ=ON -DREADER_WERROR=ON -DREADER_TESTS=OFF -DREADER_BENCH=OFF
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target fuzz_targets

# Each target for SECONDS from its corpus: executions and any crash.
SECONDS ?= 60
fuzz-run: fuzz
	scripts/fuzz-run.sh $(SECONDS)

clean:
	rm -rf build
