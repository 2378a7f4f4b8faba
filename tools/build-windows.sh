#!/bin/sh
# SPDX-License-Identifier: GPL-2.0-or-later
# Cross-builds the Windows program and its tests with MinGW-w64 into BUILD
# (default build-win), against the prefix tools/win-prefix/choose.sh picks.
#   tools/build-windows.sh [BUILD] [JOBS]
set -eu
cd "$(dirname "$0")/.."
build="${1:-build-win}"
jobs="${2:-2}"
prefix="$(tools/win-prefix/choose.sh)"
echo "Windows prefix: $prefix"
# The toolchain is fixed at the first configure: another prefix needs a fresh cache.
if [ -f "$build/CMakeCache.txt" ] &&
    ! grep -qx "ZWIRBEL_WIN_PREFIX:PATH=$prefix" "$build/CMakeCache.txt"; then
    rm -rf "$build/CMakeCache.txt" "$build/CMakeFiles"
fi
cmake -S . -B "$build" -G Ninja --no-warn-unused-cli \
    -DCMAKE_TOOLCHAIN_FILE="$prefix/qt/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DCMAKE_PREFIX_PATH="$prefix/libjpeg" \
    -DJPEG_LIBRARY="$prefix/libjpeg/lib/libjpeg.a" \
    -DJPEG_INCLUDE_DIR="$prefix/libjpeg/include" \
    -DZWIRBEL_WIN_PREFIX:PATH="$prefix" \
    -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" -j"$jobs"
