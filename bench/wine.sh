#!/bin/bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The Windows program's start under Wine against its floor, a bare Qt window
# built the same way (bench/barewindow.cpp cross-built), side by side: each
# started in turn by startmeter in a private Xvfb of 1024x768 and a private
# Wine prefix kept running between starts, with no sound server. Prints a
# table of medians; nothing passes or fails.
#
# bench/wine.sh BUILD_DIR BUILD_WIN_DIR
#   BUILD_DIR holds bench/startmeter (Linux); BUILD_WIN_DIR zwirbelhaus.exe,
#   its DLLs and bench/barewindow.exe.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/xserver-lib.sh
. "$here/../tests/xserver-lib.sh"
build=$(cd "$1" && pwd)
build_win=$(cd "$2" && pwd)
rounds=${ZWIRBEL_BENCH_ROUNDS:-7}

work=$(mktemp -d)
xvfb_pid=""
export WINEPREFIX="$work/prefix" WINEARCH=win64 WINEDEBUG=-all
export WINEDLLOVERRIDES="winemenubuilder.exe,mscoree,mshtml=d"
cleanup() {
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT INT TERM

start_xvfb "$work/xvfb.log" -screen 0 1024x768x24 || { echo "bench: Xvfb did not start" >&2; exit 1; }

wine=$(command -v wine)
winpath() { echo "Z:$1" | sed 's|/|\\|g'; }
qt_bin=$(sed -n 's|^Qt6_DIR:[^=]*=\(.*\)/lib/cmake/Qt6$|\1/bin|p' "$build_win/CMakeCache.txt")
# Both find the same DLLs and the same platform plugin: those beside the game.
export WINEPATH
WINEPATH="$(winpath "$build_win");$(winpath "$qt_bin")"
export WINEQT_PLUGIN_PATH
WINEQT_PLUGIN_PATH=$(winpath "$build_win")
# No sound server: the quiet start of bench/run.sh.
printf 'autospawn = no\n' >"$work/client.conf"
export PULSE_CLIENTCONFIG="$work/client.conf" PULSE_SERVER="unix:$work/none"

echo "bench: making a Wine prefix" >&2
"$wine" wineboot --init >"$work/wineboot.log" 2>&1
# One server kept running for all the starts, as on a desktop where Wine is in use.
wineserver -w
wineserver -p

start() { # bare or game
    case "$1" in
    bare) (cd "$build_win/bench" && "$build/bench/startmeter" -- "$wine" barewindow.exe) ;;
    game) (cd "$build_win" && "$build/bench/startmeter" -- "$wine" zwirbelhaus.exe) ;;
    esac >>"$work/$1" 2>>"$work/stderr"
}

echo "bench: warming up under Wine" >&2
start bare
start game
: >"$work/bare"
: >"$work/game"
echo "bench: $rounds rounds under Wine" >&2
i=0
while [ "$i" -lt "$rounds" ]; do
    if [ $((i % 2)) -eq 0 ]; then
        start bare
        start game
    else
        start game
        start bare
    fi
    i=$((i + 1))
done

median() { # column, file
    [ -s "$2" ] || { echo -; return; }
    cut -d' ' -f"$1" "$2" | sort -n | awk '{ v[NR] = $1 } END {
        m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; printf "%.1f", m }'
}
mib() { [ "$1" = - ] && echo - || awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }
ratio() {
    awk -v a="$1" -v b="$2" 'BEGIN { if (a != "-" && b != "-" && b > 0) printf "%.2f", a / b; else print "-" }'
}
row() { printf '%-40s %8s %8s %7s\n' "$1" "$2" "$3" "$(ratio "$3" "$2")"; }

printf '\n%-40s %8s %8s %7s\n' "Wine $("$wine" --version | sed 's/^wine-//'), median of $rounds rounds" \
    bare game "g/bare"
row "start -> window mapped (ms)" "$(median 1 "$work/bare")" "$(median 1 "$work/game")"
row "start -> first painted frame (ms)" "$(median 2 "$work/bare")" "$(median 2 "$work/game")"
row "  processor time until then (ms)" "$(median 3 "$work/bare")" "$(median 3 "$work/game")"
row "peak memory after 2 s (MiB)" "$(mib "$(median 4 "$work/bare")")" "$(mib "$(median 4 "$work/game")")"
printf 'bare: bench/barewindow.cpp, cross-built like the game and started beside its\n'
printf 'DLLs; both as Windows programs of one running wineserver, without a sound\n'
printf 'server. Processor time and memory are those of the program'"'"'s own process.\n'
if [ -s "$work/stderr" ]; then
    echo "bench: what the programs said:" >&2
    grep -v "^ALSA lib" "$work/stderr" | sort | uniq -c | sort -rn | head -10 >&2
fi
