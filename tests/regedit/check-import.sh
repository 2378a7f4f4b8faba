#!/bin/bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Takes files the game's store wrote back to a real regedit (Debian's Wine): each export kept here,
# and a new store, gets a pair of texts written by the store (registrywriter from the build), is
# imported with `regedit /S`, and read back with `reg query` and `reg export`. Not part of CI:
#   tests/regedit/check-import.sh build/tests/registrywriter
set -euo pipefail

writer=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d /tmp/regedit-import.XXXXXX)
trap 'WINEPREFIX=$work/prefix wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEARCH=win64 LANG=C.UTF-8
key='HKCU\Software\Rezuvadavazez'
wine wineboot -i >/dev/null 2>&1
cd "$work"

# Ö, ß, € in code page 1252, a backslash and a quote.
text=$(printf 'Kai\xd6\xdf\x80\\"')
expected='"topname"="KaiÖß€\\\"0"'
for name in regedit4.reg version5-utf16.reg version5-utf16-nobom.reg version5-utf8.reg new; do
    mkdir -p "config-$name/Rezuvadavazez"
    [ "$name" = new ] || cp "$here/$name" "config-$name/Rezuvadavazez/registry.reg"
    XDG_CONFIG_HOME="$work/config-$name" "$writer" topname,toppk "$text" 1 >/dev/null
    cp "config-$name/Rezuvadavazez/registry.reg" "written-$name"
    wine reg delete "$key" /f >/dev/null 2>&1 || true
    wine regedit /S "written-$name"
    echo "== $name ($(file -b "written-$name"))"
    # reg prints in the console's code page 850, which has no euro sign.
    wine reg query "$key" 2>&1 | iconv -f CP850 -t UTF-8 | grep -E 'top|pos|Unable' || true
    if wine reg export "$key" "back-$name.reg" /y >/dev/null 2>&1 &&
        iconv -f UTF-16 -t UTF-8 "back-$name.reg" | grep -qF "$expected"; then
        echo "   imported exactly"
    else
        echo "   NOT imported as written"
    fi
done
