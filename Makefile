# The two commands of the README: `make run` and `make test`.
# Both install the Debian packages that are missing, configure and build.

TEST_DIR  := build/test
RUN_DIR   := build/release
FUZZ_DIR  := build/fuzz
JOBS      ?= $(shell nproc)

.PHONY: run test bench fuzz fuzz-run deps clean

deps:
	@scripts/install-deps.sh

$(RUN_DIR)/build.ninja: | deps
	cmake -S . -B $(RUN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DREADER_TESTS=OFF -DREADER_WERROR=ON

$(TEST_DIR)/build.ninja: | deps
	cmake -S . -B $(TEST_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DREADER_SANITIZE=ON -DREADER_WERROR=ON

run: deps $(RUN_DIR)/build.ninja
	cmake --build $(RUN_DIR) -j $(JOBS) --target tamrivel
	scripts/run-reader.sh $(RUN_DIR)

# The optimised program and benchmarks are built too, so that `make run` and
# `make bench` cannot break unseen.
test: deps $(TEST_DIR)/build.ninja $(RUN_DIR)/build.ninja
	cmake --build $(TEST_DIR) -j $(JOBS)
	cmake --build $(RUN_DIR) -j $(JOBS)
	ctest --test-dir $(TEST_DIR) --output-on-failure -j $(JOBS)

bench: deps $(RUN_DIR)/build.ninja
	cmake --build $(RUN_DIR) -j $(JOBS)
	for b in $(RUN_DIR)/bench/bench_*; do $$b; done

# The fuzz targets need clang and its libFuzzer runtime, which `make test` does not.
fuzz: deps
	@scripts/install-deps.sh --fuzz
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DREADER_FUZZ=ON -DREADER_WERROR=ON
	cmake --build $(FUZZ_DIR) -j $(JOBS)

# Each target for SECONDS from its corpus: executions and any crash.
SECONDS ?= 60
fuzz-run: fuzz
	scripts/fuzz-run.sh $(SECONDS)

clean:
	rm -rf build
