# SPDX-License-Identifier: GPL-2.0-or-later
# `make run` and `make test` install what is missing, build and go.
BUILD ?= build
BUILD_ASAN ?= build-asan
BUILD_FUZZ ?= build-fuzz
# Seconds each fuzz target runs in `make fuzz`, and which targets.
FUZZ_SECONDS ?= 120
FUZZ_TARGETS ?= registry wave jpeg photo rangliste codepage1252 einstellungen
JOBS ?= 2

.PHONY: all setup build run bench test test-asan build-asan build-fuzz fuzz format assets clean windows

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

# Start-up, memory, card clicks and idle wake-ups against their floors, and the
# Windows program's start under Wine against a bare window built the same way:
# tables, no verdict.
bench: setup $(BUILD)/CMakeCache.txt
	@./setup.sh bench
	cmake -S . -B $(BUILD)
	cmake --build $(BUILD) -j$(JOBS) --target zwirbelhaus barewindow textwindow startmeter bench_brett bench_scannen bench_vorlesen bench_bilder
	bench/run.sh $(BUILD)
	$(MAKE) windows
	cmake --build $(BUILD_WIN) -j$(JOBS) --target barewindow
	bench/wine.sh $(BUILD) $(BUILD_WIN)

# Every test runs once: a fault that shows only now and then fails the run.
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

# libFuzzer with AddressSanitizer and UndefinedBehaviorSanitizer on every
# place where outside bytes enter; `make test` replays the corpora.
build-fuzz: setup
	@./setup.sh fuzz
	cmake -S . -B $(BUILD_FUZZ) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    -DCMAKE_CXX_COMPILER=clang++-14 -DZWIRBEL_FUZZ=ON
	cmake --build $(BUILD_FUZZ) -j$(JOBS) --target $(addprefix fuzz_,$(FUZZ_TARGETS))

fuzz: build-fuzz
	tests/fuzz/run.sh $(BUILD_FUZZ) $(FUZZ_SECONDS) $(FUZZ_TARGETS)

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

assets:
	@./setup.sh assets
	tools/make-assets.sh

clean:
	rm -rf $(BUILD) $(BUILD_ASAN) $(BUILD_FUZZ) $(BUILD_WIN)

# The Windows program, cross-built with MinGW-w64 into $(BUILD_WIN), with its
# tests: against Qt and libjpeg-turbo built from Debian's sources by the
# recipe in tools/win-prefix/ (kept in ~/.cache/zwirbelhaus/), or a prefix of
# one's own with WIN_PREFIX=DIR. The program and what it loads land in
# $(BUILD_WIN)/; the CMake target windows-program is that step alone.
BUILD_WIN ?= build-win
WIN_PREFIX ?=

windows:
	@./setup.sh windows
	WIN_PREFIX="$(WIN_PREFIX)" tools/build-windows.sh $(BUILD_WIN) $(JOBS)
	@$(MAKE) --no-print-directory $(SETUP_EXE)

.PHONY: install deb test-deb

# Installs the program, its menu entry, icons and AppStream metadata.
PREFIX ?= /usr/local
DEB_OUT ?= build-deb

install: setup $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j$(JOBS) --target zwirbelhaus
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

# The Debian package, built with dpkg-buildpackage into $(DEB_OUT)/.
deb:
	@./setup.sh deb
	tools/make-deb.sh $(DEB_OUT)

# The package on a freshly bootstrapped Debian 12: install, play, remove (as root).
test-deb: deb
	@./setup.sh fresh
	tests/fresh-debian.sh $(DEB_OUT)/zwirbelhaus_*.deb

.PHONY: installer test-windows
SETUP_EXE = $(BUILD_WIN)/Zwirbelhaus-Setup-1.0.0.exe

# The installer, from the cross-built program in $(BUILD_WIN): `make windows`
# makes it again when the program, the script or the icon changed.
installer: windows

$(SETUP_EXE): $(BUILD_WIN)/zwirbelhaus.exe desktop/windows/zwirbelhaus.nsi tools/make-installer.sh assets/icon/zwirbelhaus.ico
	@./setup.sh windows
	tools/make-installer.sh $(BUILD_WIN) 1.0.0 $@

# The Windows program and its tests under Wine, with an X server, a Wine
# prefix and a sound server of their own; the Linux store's helper moves the
# best list between the two systems.
test-windows: windows $(BUILD)/CMakeCache.txt
	@./setup.sh windows
	cmake --build $(BUILD) -j$(JOBS) --target storetool brettmass
	tests/with-audio.sh tests/windows/run.sh $(BUILD_WIN) $(BUILD)
