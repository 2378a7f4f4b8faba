#!/bin/bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The Windows program under Wine, in a prefix, an X server and a sound server
# of its own (run it through tests/with-audio.sh, as `make test-windows` does):
#   1. the tests built for Windows that are about no Linux part;
#   2. the registry store under two system code pages (1252 and 1251);
#   3. the installer, the installed game started from its shortcut and played
#      to the end, its best list in the registry, its cues heard, the hint of a
#      machine without sound, a board of 3 pairs played with its own best
#      list, that board chosen on the grown-ups' page, own pictures from a
#      Windows path, the uninstaller;
#   4. the best list carried from Linux to Windows and back.
# Usage: tests/windows/run.sh BUILD_WIN LINUX_BUILD
# BUILD_WIN holds zwirbelhaus.exe, its DLLs, the installer and tests/*.exe;
# LINUX_BUILD holds tests/storetool and tests/brettmass. Screenshots stay in BUILD_WIN/wine-test.
set -u
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/xserver-lib.sh
. "$here/../xserver-lib.sh"
build_win=$(cd "$1" && pwd)
storetool=$(cd "$2" && pwd)/tests/storetool
brettmass=$(cd "$2" && pwd)/tests/brettmass
version=1.0.0
setup="$build_win/Zwirbelhaus-Setup-$version.exe"
shots="$build_win/wine-test"
mkdir -p "$shots"
rm -f "$shots"/*

work=$(mktemp -d "${TMPDIR:-/tmp}/zwirbel-wine.XXXXXX")
failures=0
xvfb_pid=""
recording=""
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "PASS: $*"; }

export WINEPREFIX="$work/prefix" WINEARCH=win64 WINEDEBUG=-all
# No menu entries or file associations in the real home; no .NET or Gecko to fetch.
export WINEDLLOVERRIDES="winemenubuilder.exe,mscoree,mshtml=d"
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
[ -x "$wine" ] || wine=$(command -v wine)

cleanup() {
    [ -n "$recording" ] && kill "$recording" 2>/dev/null && wait "$recording" 2>/dev/null
    wineserver -k 2>/dev/null
    wineserver -w 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP

# Two system code pages come from the Unix locale Wine starts under; the
# locales are made here, so the machine's own list of locales is not changed.
mkdir -p "$work/locale"
localedef -i de_DE -f UTF-8 "$work/locale/de_DE.UTF-8" 2>/dev/null
localedef -i ru_RU -f UTF-8 "$work/locale/ru_RU.UTF-8" 2>/dev/null
export LOCPATH="$work/locale"
# (This shell itself read its locales before LOCPATH was set, and says so.)
export LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 2>/dev/null
unset LANGUAGE

start_xvfb "$work/xvfb.log" -screen 0 1024x768x24 || exit 1
echo "wine: making the prefix"
"$wine" wineboot --init >"$work/wineboot.log" 2>&1 || { fail "wineboot"; cat "$work/wineboot.log"; }
# One server for the rest of the run keeps every later start quick; the one
# wineboot left behind goes first, or the new one would not take over.
wineserver -w
wineserver -p
# A program that crashes ends with its exit code instead of waiting in a dialog.
"$wine" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1

# Windows paths of our folders: Wine's drive Z: is the Unix root.
winpath() { echo "Z:${1//\//\\}"; }
# The folders of the DLLs the build left, for the tests beside them and below.
qt_bin=$(sed -n 's|^Qt6_DIR:[^=]*=\(.*\)/lib/cmake/Qt6$|\1/bin|p' "$build_win/CMakeCache.txt")
qt_plugins=$(dirname "$qt_bin")/plugins
dll_dirs=$( (
    echo "$build_win"
    [ -d "$qt_bin" ] && echo "$qt_bin"
) | while read -r d; do winpath "$d"; done | paste -sd';')
export WINEPATH="$dll_dirs"
# Qt's variables reach the program only under these names.
export WINEQT_PLUGIN_PATH
WINEQT_PLUGIN_PATH=$(winpath "$qt_plugins")
export WINEQT_FORCE_STDERR_LOGGING=1

# 1. The tests built for Windows. Those about Linux parts are not built there;
# these must be, and pass.
required="tst_mischen tst_bildklick tst_rangliste tst_namenszentrierung tst_wavedecoder
tst_codepage1252 tst_formladen tst_spielende tst_namenseingabe tst_punkte tst_uhr
tst_neuesspiel tst_tasten tst_endeknopf tst_bestenspeicher_win tst_registrykey_win
tst_meldungsfenster_win"
run_qtest() { # exe, label, extra environment...
    local exe=$1 label=$2 rc
    shift 2
    (cd "$(dirname "$exe")" && env "$@" timeout -k 10 600 "$wine" "$exe" \
        -o "$work/$label.txt,txt" >"$work/$label.log" 2>&1)
    rc=$?
    if [ "$rc" -eq 0 ] && grep -aq '^Totals: .* 0 failed' "$work/$label.txt" 2>/dev/null; then
        pass "$label: $(grep -a '^Totals:' "$work/$label.txt")"
    else
        fail "$label: exit code $rc"
        cat "$work/$label.txt" "$work/$label.log" 2>/dev/null |
            grep -av '^PASS \|EnableNonClientDpiScaling' | tail -n 40
    fi
}
for t in $required; do
    [ -f "$build_win/tests/$t.exe" ] || fail "$t.exe was not built for Windows"
done
# The build's own list of test programs, so an exe left from an older tree
# (a test since renamed or dropped) is not run.
built=$(sed -n 's|^build tests/\(tst_[A-Za-z0-9_]*\)\.exe:.*|\1|p' "$build_win/build.ninja")
[ -n "$built" ] || fail "no test programs in $build_win/build.ninja"
for name in $built; do
    exe="$build_win/tests/$name.exe"
    [ -f "$exe" ] || { fail "$name.exe is in the build but was not built"; continue; }
    case "$name" in
    tst_registrykey_win | tst_bestenspeicher_win) continue ;;
    esac
    run_qtest "$exe" "$name"
done

# 2. The registry under two system code pages: Western European and Cyrillic,
# where the bytes of "ü", "ß" and "€" stand for other letters.
for name in tst_registrykey_win tst_bestenspeicher_win; do
    exe="$build_win/tests/$name.exe"
    [ -f "$exe" ] || { fail "$name.exe was not built for Windows"; continue; }
    run_qtest "$exe" "$name-cp1252" LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 ZWIRBEL_ACP=1252
    run_qtest "$exe" "$name-cp1251" LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8 ZWIRBEL_ACP=1251
done

. "$here/spiel.sh"

echo "test-windows: $failures failed checks"
exit $((failures > 0))
