# The two commands a fresh Debian machine needs: `make run` and `make test`.
BUILD_DIR ?= build
SANITIZE_DIR ?= build-sanitize
BENCH_DIR ?= build-bench
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 600
FUZZ_TARGET ?= editor
PREFIX ?= /usr/local
# What PC-BASIC answered, kept beside both builds for their tests, so that each program is
# interpreted once.
PCBASIC_RESULTS ?= $(abspath build-pcbasic)
CTEST = QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

.PHONY: run test build sanitize-build deps bench fuzz install package clean

run: build
	./$(BUILD_DIR)/window/shtrihomat

# The whole suite twice: as built for use, then under AddressSanitizer and
# UndefinedBehaviorSanitizer with the fuzzer searching for a bounded time. PC-BASIC interprets
# each program once a run: the first half asks, the second reads its answers.
test: build sanitize-build
	rm -rf $(PCBASIC_RESULTS)
	cd $(BUILD_DIR) && $(CTEST)
	cd $(SANITIZE_DIR) && $(CTEST)

build: deps
	cmake -S . -B $(BUILD_DIR) -DSHTRIHOMAT_PCBASIC_RESULTS=$(PCBASIC_RESULTS)
	cmake --build $(BUILD_DIR) -j $(JOBS)

sanitize-build: deps
	cmake -S . -B $(SANITIZE_DIR) -DCMAKE_CXX_COMPILER=clang++ -DSHTRIHOMAT_SANITIZE=ON \
	    -DSHTRIHOMAT_FUZZ=ON -DSHTRIHOMAT_BENCHMARKS=OFF -DSHTRIHOMAT_PCBASIC_RESULTS=$(PCBASIC_RESULTS)
	cmake --build $(SANITIZE_DIR) -j $(JOBS)

deps:
	./tools/install-deps

bench: deps
	cmake -S . -B $(BENCH_DIR) -DCMAKE_BUILD_TYPE=Release -DSHTRIHOMAT_TESTS=OFF
	cmake --build $(BENCH_DIR) -j $(JOBS)
	./$(BENCH_DIR)/bench/shtrihomat_bench

# make fuzz [FUZZ_TARGET=editor|reader|journal|raster|escape] [FUZZ_SECONDS=...]
fuzz: sanitize-build
	./$(SANITIZE_DIR)/tests/fuzz/$(FUZZ_TARGET)_fuzzer -max_total_time=$(FUZZ_SECONDS) \
	    -timeout=10 -max_len=4096 -print_final_stats=1 \
	    $(addprefix -dict=,$(wildcard tests/fuzz/$(FUZZ_TARGET).dict)) \
	    $(SANITIZE_DIR)/tests/fuzz/found/$(FUZZ_TARGET) tests/fuzz/corpus/$(FUZZ_TARGET)

install: build
	cmake --install $(BUILD_DIR) --prefix $(PREFIX)

# $(BUILD_DIR)/shtrihomat_<version>_<arch>.deb, of the same files as install.
package: build
	cd $(BUILD_DIR) && cpack -G DEB

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR) $(BENCH_DIR) $(PCBASIC_RESULTS)
