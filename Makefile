# Thin wrapper over CMake for the everyday commands; CMake is the build.
JOBS ?= $(shell nproc)
BUILD ?= build
CMAKE_FLAGS ?=

.PHONY: all deps build test run bench fuzz package format format-check clean

all: build

deps:
	@bash scripts/install-deps

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DTEBRISOL_WERROR=ON $(CMAKE_FLAGS)

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

# Every test: the normal build, the core tests again under ASan and UBSan, and the format check.
test: build format-check
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cmake -S . -B $(BUILD)-asan -DTEBRISOL_WERROR=ON -DTEBRISOL_SANITIZE=ON \
		-DTEBRISOL_BUILD_APP=OFF -DCMAKE_BUILD_TYPE=Debug
	cmake --build $(BUILD)-asan -j $(JOBS)
	cd $(BUILD)-asan && ctest --output-on-failure -j $(JOBS)

run: build
	@bash scripts/run-window $(BUILD)/app/tebrisol

# Benchmarks in a Release tree of their own, each figure beside its baseline from the same run;
# the three summaries are printed together again at the end. No -Werror in this tree: GCC 12
# at -O3 warns falsely (-Wrestrict) inside std::string.
bench: deps
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DTEBRISOL_BUILD_BENCH=ON \
		-DTEBRISOL_BUILD_TESTS=OFF
	cmake --build build-bench -j $(JOBS)
	rm -f build-bench/*.summary
	build-bench/bench/core_bench --summary=build-bench/core.summary
	build-bench/bench/window_bench --summary=build-bench/window.summary
	bash bench/startup.sh build-bench --summary=build-bench/startup.summary
	@cat build-bench/core.summary build-bench/window.summary build-bench/startup.summary

# Each fuzz target for FUZZ_SECONDS (60 by default) on a scratch copy of its committed corpus,
# so new inputs and crash files land in $(BUILD)-fuzz and never in fuzz/corpus.
fuzz: deps
	cmake -S . -B $(BUILD)-fuzz -DCMAKE_CXX_COMPILER=clang++-14 -DTEBRISOL_BUILD_FUZZ=ON \
		-DTEBRISOL_BUILD_APP=OFF -DTEBRISOL_BUILD_TESTS=OFF -DTEBRISOL_WERROR=ON
	cmake --build $(BUILD)-fuzz -j $(JOBS)
	set -e; for spec in whole_number:4096 real_number:4096 dialogue_steps:65536; do \
		target=$${spec%%:*}; scratch=$(BUILD)-fuzz/corpus/$$target; \
		rm -rf $$scratch; mkdir -p $$scratch $(BUILD)-fuzz/artifacts; \
		cp fuzz/corpus/$$target/* $$scratch/; \
		echo "== $$target"; \
		$(BUILD)-fuzz/fuzz/$${target}_fuzzer -max_total_time=$(or $(FUZZ_SECONDS),60) \
			-max_len=$${spec##*:} -print_final_stats=1 \
			-artifact_prefix=$(BUILD)-fuzz/artifacts/$$target- $$scratch; \
	done

# The .deb, its Depends computed from the binary; old ones go first so exactly one is printed.
package: build
	rm -f $(BUILD)/tebrisol_*.deb
	cd $(BUILD) && cpack -G DEB
	@realpath $(BUILD)/tebrisol_*.deb

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

format-check:
	clang-format --dry-run --Werror $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD) $(BUILD)-asan build-bench build-fuzz
