#!/bin/sh
# SPDX-License-Identifier: GPL-2.0-or-later
# Builds zwirbelhaus_<version>_<arch>.deb with Debian's own tools and checks it
# with lintian. Builds from a copy of the source tree, so that neither the
# tree nor its parent folder collects build output.
# Usage: tools/make-deb.sh [output folder, default build-deb]
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
out=$(mkdir -p "${1:-$top/build-deb}" && cd "${1:-$top/build-deb}" && pwd)

rm -rf "$out/src" "$out"/zwirbelhaus_* "$out"/zwirbelhaus-dbgsym_*
mkdir -p "$out/src"
# What git tracks or would track, as it stands in the work tree now.
(cd "$top" && git ls-files -z --cached --others --exclude-standard) |
    (cd "$top" && tar --null --ignore-failed-read -T - -cf -) | tar -xf - -C "$out/src"

(cd "$out/src" && dpkg-buildpackage -us -uc -b)
rm -rf "$out/src"

deb=$(ls "$out"/zwirbelhaus_*.deb)
echo "Built $deb"
# Errors fail the build; warnings and the rest are shown.
lintian --fail-on error --display-info "$out"/zwirbelhaus_*.changes
