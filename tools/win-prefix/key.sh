#!/bin/sh
# SPDX-License-Identifier: GPL-2.0-or-later
# Prints the key of the recipe: a prefix made by another recipe is not reused.
set -eu
cd "$(dirname "$0")"
cat build.sh key.sh mingw64-toolchain.cmake debian-src.sources qtbase.cmake | sha256sum | cut -c1-16
