# Two entry points: `make run` and `make test`. Both install what is missing, build and
# build the content first.
BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
# Seconds each fuzz program runs for, and how many run at once.
FUZZ_SECONDS ?= 60
FUZZ_JOBS  ?= 1
JOBS       ?= $(shell nproc)
CMAKE_GEN  := -G Ninja

.PHONY: all deps configure build content run test test-release test-asan soak bench fuzz format clean

all: build content

deps:
	@scripts/install-deps.sh

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release

# The sanitizer build is for the tests only: line tables (-g1) are all a report needs. -Og
# compiles the instrumented game no slower than -O0 and runs the tests faster; the test
# sources themselves stay at -O0 (cmake/Modules.cmake).
$(ASAN_BUILD)/build.ninja: | deps
	cmake -S . -B $(ASAN_BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g1 -Og" -DTHALORIC_SANITIZE=ON \
	  -DTHALORIC_BUILD_TOOLS=OFF -DTHALORIC_BUILD_BENCH=OFF \
	  -DTHALORIC_CONTENT_DIR=$(abspath $(BUILD))

configure: $(BUILD)/build.ninja

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

content: build
	cmake --build $(BUILD) --target content -j $(JOBS)

run: content
	cd $(BUILD) && ./thaloric

test: test-release test-asan

test-release: content
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 600

test-asan: content $(ASAN_BUILD)/build.ninja
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS) --timeout 600

# The long soak run (the tests run short ones): the game under seeded random input, from the
# splash, from a start save built at run time (START=midgame) or from a save file (SAVE=path),
# with map points entered in turn (ENTER="22 25") and a start beside a figure (BESIDE=misc id).
SEED   ?= 1
FRAMES ?= 100000
START  ?=
SAVE   ?=
ENTER  ?=
BESIDE ?=
soak: content
	cmake --build $(BUILD) -j $(JOBS) --target thaloric_soak
	$(BUILD)/tests/thaloric_soak --frames $(FRAMES) --seed $(SEED) --content $(abspath $(BUILD)) \
	  $(if $(START),--start $(START)) $(if $(SAVE),--save $(abspath $(SAVE))) \
	  $(foreach p,$(ENTER),--enter $(p)) $(if $(BESIDE),--beside $(BESIDE))

bench: build
	for b in $(BUILD)/bench/bench_*; do $$b; done

# libFuzzer programs of the record readers, built with clang under the sanitizers; clang is
# installed here only. Each runs FUZZ_SECONDS from its committed corpus (fuzz/corpus/).
$(FUZZ_BUILD)/build.ninja: | deps
	@scripts/install-deps.sh scripts/fuzz-packages.txt
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug \
	  -DCMAKE_CXX_FLAGS_DEBUG="-g1 -O1" -DTHALORIC_FUZZ=ON -DTHALORIC_BUILD_TOOLS=OFF -DTHALORIC_BUILD_BENCH=OFF

fuzz: $(FUZZ_BUILD)/build.ninja
	@scripts/install-deps.sh scripts/fuzz-packages.txt
	cmake --build $(FUZZ_BUILD) --target fuzzers -j $(JOBS)
	scripts/run-fuzzers.sh $(FUZZ_BUILD) $(FUZZ_SECONDS) $(FUZZ_JOBS)

format:
	find src tests tools bench -name '*.h' -o -name '*.cpp' | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
