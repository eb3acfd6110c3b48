# The two commands a fresh Debian machine needs: `make run` and `make test`.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)

.PHONY: run test build deps configure bench clean

run: build
	./$(BUILD_DIR)/window/shtrihomat

test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

configure: deps
	cmake -S . -B $(BUILD_DIR)

deps:
	./tools/install-deps

bench: deps
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DSHTRIHOMAT_TESTS=OFF
	cmake --build build-bench -j $(JOBS)
	./build-bench/bench/shtrihomat_bench

clean:
	rm -rf $(BUILD_DIR) build-bench
