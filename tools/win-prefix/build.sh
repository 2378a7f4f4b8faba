#!/bin/bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Builds the Windows prefix the game is cross-built against: qtbase and
# libjpeg-turbo from Debian 12's own source packages, with the MinGW-w64
# toolchain. The result lands in CACHE/win-prefix-KEY (KEY from key.sh) only
# when it is whole, so a broken run is never taken for a prefix.
#   build.sh [--cache DIR]     default: ${XDG_CACHE_HOME:-~/.cache}/zwirbelhaus
# Prints the prefix's path on its last line.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
cache="${XDG_CACHE_HOME:-$HOME/.cache}/zwirbelhaus"
while [ $# -gt 0 ]; do
    case "$1" in
    --cache) cache="$2"; shift 2 ;;
    *) echo "build.sh: unknown argument '$1'" >&2; exit 2 ;;
    esac
done
key="$("$here/key.sh")"
final="$cache/win-prefix-$key"
if [ -d "$final" ]; then
    echo "$final"
    exit 0
fi
jobs="${JOBS:-2}"
work="$cache/work-$key"
rm -rf "$work"
mkdir -p "$work/apt/sources.list.d" "$work/apt/lists/partial" "$work/apt/cache/archives/partial" "$work/src"
stage="$work/prefix"
mkdir -p "$stage"
started=$(date +%s)
say() { echo "[win-prefix $(($(date +%s) - started))s] $*" >&2; }

# The sources file is read through apt's own options: the machine's lists stay as they are.
cp "$here/debian-src.sources" "$work/apt/sources.list.d/"
apt_opts=(-o "Dir::Etc::SourceParts=$work/apt/sources.list.d" -o Dir::Etc::SourceList=/dev/null
    -o "Dir::State::Lists=$work/apt/lists" -o "Dir::Cache=$work/apt/cache"
    -o Debug::NoLocking=1 -o APT::Sandbox::User=root)
say "fetching the source lists"
apt-get "${apt_opts[@]}" -qq update
say "fetching and unpacking the sources"
host_qt="$(dpkg-query -W -f='${Version}' qt6-base-dev | sed 's/[+-].*//')"
(cd "$work/src" && apt-get "${apt_opts[@]}" -qq source qt6-base libjpeg-turbo >/dev/null)
qtsrc="$(find "$work/src" -maxdepth 1 -type d -name 'qt6-base-*' | head -1)"
jpegsrc="$(find "$work/src" -maxdepth 1 -type d -name 'libjpeg-turbo-*' | head -1)"
# moc, rcc and uic come from the host's Qt: the target Qt must be the same version.
case "$(basename "$qtsrc")" in
"qt6-base-$host_qt"*) ;;
*) echo "build.sh: $(basename "$qtsrc") does not match the host's Qt $host_qt" >&2; exit 1 ;;
esac

cp "$here/mingw64-toolchain.cmake" "$stage/"
toolchain="$stage/mingw64-toolchain.cmake"

say "libjpeg-turbo from $(basename "$jpegsrc")"
cmake -S "$jpegsrc" -B "$work/build-jpeg" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$stage/libjpeg" \
    -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF >/dev/null
cmake --build "$work/build-jpeg" -j"$jobs" >/dev/null
cmake --install "$work/build-jpeg" >/dev/null

say "qtbase from $(basename "$qtsrc")"
cmake -S "$qtsrc" -B "$work/build-qt" -G Ninja -C "$here/qtbase.cmake" \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$stage/qt" >/dev/null
cmake --build "$work/build-qt" -j"$jobs" >/dev/null
cmake --install "$work/build-qt" >/dev/null

# Qt's toolchain file names ours by the path it had while building: make it
# relative, so the prefix may be moved.
sed -i "s|\"$toolchain\"|\"\${CMAKE_CURRENT_LIST_DIR}/../../../../mingw64-toolchain.cmake\"|" \
    "$stage/qt/lib/cmake/Qt6/qt.toolchain.cmake"
grep -q 'CMAKE_CURRENT_LIST_DIR}/../../../../mingw64-toolchain.cmake' \
    "$stage/qt/lib/cmake/Qt6/qt.toolchain.cmake"
{
    echo "Made by tools/win-prefix/build.sh (key $key) from $(basename "$qtsrc") and $(basename "$jpegsrc")"
    echo "in $(($(date +%s) - started)) s on $(date -u +%Y-%m-%dT%H:%MZ)."
} >"$stage/MADE.txt"
mv "$stage" "$final"
rm -rf "$work"
say "done"
echo "$final"
