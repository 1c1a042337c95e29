# Thin wrapper over CMake for the everyday commands; CMake is the build.
JOBS ?= $(shell nproc)
BUILD ?= build
CMAKE_FLAGS ?=
FUZZ_SECONDS ?= 60
# Each fuzz run's statistics are worth reading after `make fuzz`; `make test` shows failures only.
FUZZ_CTEST_FLAGS ?= -V
# Debian's default clang++, else the newest versioned one installed.
CLANGXX ?= $(or $(shell command -v clang++ 2>/dev/null),\
	$(lastword $(shell ls /usr/bin/clang++-[0-9]* 2>/dev/null | sort -V)))

# Every tree a target here builds, and so what `make clean` removes.
ASAN_TREE = $(BUILD)-asan
BENCH_TREE = $(BUILD)-bench
FUZZ_TREE = $(BUILD)-fuzz
TREES = $(BUILD) $(ASAN_TREE) $(BENCH_TREE) $(FUZZ_TREE)

.PHONY: all deps build test run bench fuzz fuzz-build package format format-check clean

all: build

deps:
	@bash scripts/install-deps

# The benchmarks are built here too, so that the test run compiles and runs them briefly.
$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DTEBRISOL_WERROR=ON -DTEBRISOL_BUILD_BENCH=ON $(CMAKE_FLAGS)

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

# Every test: the normal build (with one short run of each benchmark), the core tests again
# under ASan and UBSan, every fuzz target for 10 seconds, and the format check.
test: build format-check
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cmake -S . -B $(ASAN_TREE) -DTEBRISOL_WERROR=ON -DTEBRISOL_SANITIZE=ON \
		-DTEBRISOL_BUILD_APP=OFF -DCMAKE_BUILD_TYPE=Debug
	cmake --build $(ASAN_TREE) -j $(JOBS)
	cd $(ASAN_TREE) && ctest --output-on-failure -j $(JOBS)
	$(MAKE) --no-print-directory fuzz-run FUZZ_SECONDS=10 FUZZ_CTEST_FLAGS=

run: build
	@bash scripts/run-window $(BUILD)/app/tebrisol

# Benchmarks in a Release tree of their own, each figure beside its baseline from the same run;
# the three summaries are printed together again at the end. No -Werror in this tree: GCC 12
# at -O3 warns falsely (-Wrestrict) inside std::string.
bench: deps
	cmake -S . -B $(BENCH_TREE) -DCMAKE_BUILD_TYPE=Release -DTEBRISOL_BUILD_BENCH=ON \
		-DTEBRISOL_BUILD_TESTS=OFF
	cmake --build $(BENCH_TREE) -j $(JOBS)
	rm -f $(BENCH_TREE)/*.summary
	$(BENCH_TREE)/bench/core_bench --summary=$(BENCH_TREE)/core.summary
	$(BENCH_TREE)/bench/window_bench --summary=$(BENCH_TREE)/window.summary
	bash bench/startup.sh $(BENCH_TREE) --summary=$(BENCH_TREE)/startup.summary
	@cat $(BENCH_TREE)/core.summary $(BENCH_TREE)/window.summary $(BENCH_TREE)/startup.summary

# Each fuzz target for FUZZ_SECONDS on a scratch copy of its committed corpus (the fuzz tree's
# tests; fuzz/targets.cmake lists the targets).
fuzz: deps fuzz-run

fuzz-run:
	cmake -S . -B $(FUZZ_TREE) -DCMAKE_CXX_COMPILER=$(CLANGXX) -DTEBRISOL_BUILD_FUZZ=ON \
		-DTEBRISOL_BUILD_APP=OFF -DTEBRISOL_BUILD_TESTS=OFF -DTEBRISOL_WERROR=ON \
		-DTEBRISOL_FUZZ_SECONDS=$(FUZZ_SECONDS)
	cmake --build $(FUZZ_TREE) -j $(JOBS)
	cd $(FUZZ_TREE) && ctest --output-on-failure $(FUZZ_CTEST_FLAGS) -j $(JOBS)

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
	rm -rf $(TREES)
