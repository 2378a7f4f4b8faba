#!/bin/sh
# SPDX-License-Identifier: GPL-2.0-or-later
# Prints the Qt and libjpeg prefix the Windows build uses, in this order:
# WIN_PREFIX when given, as it is; a prefix of this recipe kept in the cache;
# the prefix handed over on this machine, made with the same settings;
# else the recipe builds one (about 40 minutes).
set -eu
here="$(cd "$(dirname "$0")" && pwd)"
shared=/work/shared/win-prefix
if [ -n "${WIN_PREFIX:-}" ]; then
    (cd "$WIN_PREFIX" && pwd)
    exit 0
fi
own="${XDG_CACHE_HOME:-$HOME/.cache}/zwirbelhaus/win-prefix-$("$here/key.sh")"
if [ -d "$own" ]; then
    echo "$own"
elif [ -f "$shared/qt/lib/cmake/Qt6/qt.toolchain.cmake" ]; then
    echo "$shared"
else
    "$here/build.sh" | tail -n 1
fi
