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

# The layout is checked with this clang-format only: other versions lay some lines out
# differently. Where it is missing (Debian 13 has none) the check says so and is skipped.
CLANG_FORMAT_VERSION = 14
CLANG_FORMAT ?= $(shell command -v clang-format-$(CLANG_FORMAT_VERSION) 2>/dev/null)

# Operands per operation and range in `make soak`.
SOAK_COUNT ?= 100000000
# Runs the programs of the aarch64 tree.
QEMU_AARCH64 = qemu-aarch64 -L /usr/aarch64-linux-gnu

# Every tree a target here builds, and so what `make clean` removes.
ASAN_TREE = $(BUILD)-asan
BENCH_TREE = $(BUILD)-bench
BENCH_SOFT_TREE = $(BUILD)-bench-soft
FUZZ_TREE = $(BUILD)-fuzz
SOFT_TREE = $(BUILD)-soft
AARCH64_TREE = $(BUILD)-aarch64
SOAK_TREE = $(BUILD)-soak
TREES = $(BUILD) $(ASAN_TREE) $(BENCH_TREE) $(BENCH_SOFT_TREE) $(FUZZ_TREE) $(SOFT_TREE) \
	$(AARCH64_TREE) $(SOAK_TREE)

.PHONY: all deps build test test-soft test-aarch64 test-trixie aarch64-configure aarch64-build run \
	bench soak fuzz fuzz-run package format format-check clean

all: build

deps:
	@bash scripts/install-deps

# The package check again only when what it checks has changed: its list, or the installed
# packages (dpkg's status file changes with every install and removal).
DEPS_STAMP = $(BUILD)/deps-checked.stamp
$(DEPS_STAMP): scripts/install-deps $(wildcard /var/lib/dpkg/status)
	@bash scripts/install-deps
	@mkdir -p $(BUILD) && touch $@

# The benchmarks are built here too, so that the test run compiles and runs them briefly.
$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DTEBRISOL_WERROR=ON -DTEBRISOL_BUILD_BENCH=ON $(CMAKE_FLAGS)

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

# Every test: the normal build (with one short run of each benchmark), the core tests again
# under ASan and UBSan, in the software extended type and on aarch64, every fuzz target for 10
# seconds, and the format check.
test: build format-check
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cmake -S . -B $(ASAN_TREE) -DTEBRISOL_WERROR=ON -DTEBRISOL_SANITIZE=ON \
		-DTEBRISOL_BUILD_APP=OFF -DCMAKE_BUILD_TYPE=Debug
	cmake --build $(ASAN_TREE) -j $(JOBS)
	cd $(ASAN_TREE) && ctest --output-on-failure -j $(JOBS)
	$(MAKE) --no-print-directory test-soft test-aarch64
	$(MAKE) --no-print-directory fuzz-run FUZZ_SECONDS=10 FUZZ_CTEST_FLAGS=

# The core's whole suite with SoftExtended on x86: the same transcripts and fuzz corpus.
test-soft:
	cmake -S . -B $(SOFT_TREE) -DTEBRISOL_WERROR=ON -DTEBRISOL_SOFT_EXTENDED=ON \
		-DTEBRISOL_BUILD_APP=OFF
	cmake --build $(SOFT_TREE) -j $(JOBS)
	cd $(SOFT_TREE) && ctest --output-on-failure -j $(JOBS)

# The core, its tests and the transcripts cross-built for aarch64 and run under qemu-user. -O2
# without debug information: it builds in half the time, and GCC 12 warns falsely at -O3.
aarch64-configure: deps
	cmake -S . -B $(AARCH64_TREE) -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake \
		-DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" \
		-DTEBRISOL_WERROR=ON -DTEBRISOL_BUILD_APP=OFF -DTEBRISOL_BUILD_BENCH=ON

aarch64-build: aarch64-configure
	cmake --build $(AARCH64_TREE) -j $(JOBS)

test-aarch64: aarch64-build
	cd $(AARCH64_TREE) && ctest --output-on-failure -j $(JOBS)

# Only the program is built, not the tests and benchmarks, and only when a file it is built
# from is newer than it: on a busy machine even a build with nothing to do takes seconds.
RUN_SOURCES = CMakeLists.txt cmake solver dialogue files cli app $(BUILD)/CMakeCache.txt
run: $(DEPS_STAMP) $(BUILD)/CMakeCache.txt
	@if [ ! -x $(BUILD)/app/tebrisol ] \
		|| [ -n "$$(find $(RUN_SOURCES) -newer $(BUILD)/app/tebrisol -print -quit)" ]; then \
		cmake --build $(BUILD) --target tebrisol -j $(JOBS); \
	fi
	@bash scripts/run-window $(BUILD)/app/tebrisol

# Benchmarks in a Release tree of their own, each figure beside its baseline from the same run;
# then the whole session again in a tree that computes in software, and the elimination on
# aarch64 under qemu for information. The summaries are printed together again at the end. No
# -Werror in these trees: GCC 12 at -O3 warns falsely (-Wrestrict) inside std::string.
bench: deps aarch64-configure
	cmake --build $(AARCH64_TREE) --target elimination_timing -j $(JOBS)
	cmake -S . -B $(BENCH_TREE) -DCMAKE_BUILD_TYPE=Release -DTEBRISOL_BUILD_BENCH=ON \
		-DTEBRISOL_BUILD_TESTS=OFF
	cmake --build $(BENCH_TREE) -j $(JOBS)
	cmake -S . -B $(BENCH_SOFT_TREE) -DCMAKE_BUILD_TYPE=Release -DTEBRISOL_BUILD_BENCH=ON \
		-DTEBRISOL_BUILD_TESTS=OFF -DTEBRISOL_BUILD_APP=OFF -DTEBRISOL_SOFT_EXTENDED=ON
	cmake --build $(BENCH_SOFT_TREE) --target core_bench -j $(JOBS)
	rm -f $(BENCH_TREE)/*.summary
	$(BENCH_TREE)/bench/core_bench --summary=$(BENCH_TREE)/core.summary
	$(BENCH_SOFT_TREE)/bench/core_bench --benchmark_filter=Session \
		--summary=$(BENCH_TREE)/core-soft.summary
	$(QEMU_AARCH64) $(AARCH64_TREE)/bench/elimination_timing "aarch64 under qemu-user" \
		--summary=$(BENCH_TREE)/aarch64.summary
	$(BENCH_TREE)/bench/exact_bench --summary=$(BENCH_TREE)/exact.summary
	$(BENCH_TREE)/bench/window_bench --summary=$(BENCH_TREE)/window.summary
	$(BENCH_TREE)/bench/batch_bench --summary=$(BENCH_TREE)/batch.summary
	bash bench/startup.sh $(BENCH_TREE) --summary=$(BENCH_TREE)/startup.summary
	@cat $(BENCH_TREE)/core.summary $(BENCH_TREE)/core-soft.summary \
		$(BENCH_TREE)/aarch64.summary $(BENCH_TREE)/exact.summary $(BENCH_TREE)/window.summary \
		$(BENCH_TREE)/batch.summary \
		$(BENCH_TREE)/startup.summary

# SoftExtended against the x87 on SOAK_COUNT random operands per operation and range.
soak: deps
	cmake -S . -B $(SOAK_TREE) -DCMAKE_BUILD_TYPE=Release -DTEBRISOL_BUILD_SOAK=ON \
		-DTEBRISOL_BUILD_TESTS=OFF -DTEBRISOL_BUILD_APP=OFF
	cmake --build $(SOAK_TREE) --target extended_soak -j $(JOBS)
	$(SOAK_TREE)/soak/extended_soak $(SOAK_COUNT)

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

# `make test` on Debian 13 in a chroot kept in /var/cache/tebrisol/trixie (see the script).
test-trixie: deps
	bash scripts/test-trixie

format:
	@[ -n "$(CLANG_FORMAT)" ] || { echo "make format: clang-format-$(CLANG_FORMAT_VERSION) is not installed" >&2; exit 1; }
	$(CLANG_FORMAT) -i $$(git ls-files '*.cpp' '*.h')

format-check:
	@if [ -z "$(CLANG_FORMAT)" ]; then \
		echo "format-check: SKIPPED: clang-format-$(CLANG_FORMAT_VERSION) is not installed"; \
	else \
		echo "$(CLANG_FORMAT) --dry-run --Werror (every tracked .cpp and .h)"; \
		$(CLANG_FORMAT) --dry-run --Werror $$(git ls-files '*.cpp' '*.h'); \
	fi

clean:
	rm -rf $(TREES)
