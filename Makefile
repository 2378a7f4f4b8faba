# SPDX-License-Identifier: GPL-2.0-or-later
# `make run` and `make test` install what is missing, build and go.
BUILD ?= build
BUILD_ASAN ?= build-asan
JOBS ?= 2

.PHONY: all setup build run bench test test-asan build-asan format assets clean

all: build

setup:
	@./setup.sh

$(BUILD)/CMakeCache.txt: | setup
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: setup $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j$(JOBS)

# Only the game itself: the tests and benchmarks are left for `make test` and `make bench`.
run: setup $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j$(JOBS) --target zwirbelhaus
	./$(BUILD)/zwirbelhaus

# Start-up, memory, card clicks and idle wake-ups against their floors: a table, no verdict.
bench: setup $(BUILD)/CMakeCache.txt
	@./setup.sh bench
	cmake -S . -B $(BUILD)
	cmake --build $(BUILD) -j$(JOBS) --target zwirbelhaus barewindow startmeter bench_brett
	bench/run.sh $(BUILD)

test: build
	tests/with-audio.sh ctest --test-dir $(BUILD) --output-on-failure

# The same tests under AddressSanitizer and UndefinedBehaviorSanitizer.
build-asan: setup
	cmake -S . -B $(BUILD_ASAN) -DCMAKE_BUILD_TYPE=Debug -DZWIRBEL_SANITIZE=ON
	cmake --build $(BUILD_ASAN) -j$(JOBS)

test-asan: build-asan
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp \
	    tests/with-audio.sh ctest --test-dir $(BUILD_ASAN) --output-on-failure

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

assets:
	@./setup.sh assets
	tools/make-assets.sh

clean:
	rm -rf $(BUILD) $(BUILD_ASAN)
