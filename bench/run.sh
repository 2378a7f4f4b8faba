#!/bin/sh
# SPDX-License-Identifier: GPL-2.0-or-later
# Measures the game against its floors and prints one table of medians and
# ratios. Start-up, memory and idle wake-ups are taken from outside, in a
# private Xvfb of 1024x768 with no sound server, alternating the game and a
# bare Qt window round by round; the card and board figures come from
# bench_brett, offscreen. Nothing here passes or fails.
#
# bench/run.sh BUILD_DIR
set -eu
# Set ZWIRBEL_BENCH_KEEP=1 to keep the working folder and its logs.

build=$(cd "$1" && pwd)
rounds=${ZWIRBEL_BENCH_ROUNDS:-7}
idle_rounds=${ZWIRBEL_BENCH_IDLE_ROUNDS:-3}
idle_seconds=10

work=$(mktemp -d)
xvfb=""
cleanup() {
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
    if [ -s "$work/stderr" ]; then
        echo "bench: what the programs said:" >&2
        sort "$work/stderr" | uniq -c | sort -rn | head -20 >&2
    fi
    [ "${ZWIRBEL_BENCH_KEEP:-0}" = 1 ] || rm -rf "$work"
}
trap cleanup EXIT INT TERM

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 50); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || { echo "bench: Xvfb did not start" >&2; exit 1; }

# A clean, equal environment for both sides: own folders for the store, the
# cue files and the runtime directory, no desktop session, and a sound client
# that never starts a server of its own.
mkdir -p "$work/config" "$work/tmp" "$work/runtime"
chmod 700 "$work/runtime"
printf 'autospawn = no\n' >"$work/client.conf"
side() {
    env -i PATH="$PATH" HOME="$work" LANG=C.UTF-8 DISPLAY=":$(cat "$work/display")" \
        XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime" TMPDIR="$work/tmp" \
        PULSE_CLIENTCONFIG="$work/client.conf" "$@"
}
start() {
    # $1: bare or game; the rest goes to startmeter before the program.
    which=$1
    shift
    if [ "$which" = bare ]; then
        side "$build/bench/startmeter" "$@" -- "$build/bench/barewindow" 2>>"$work/stderr"
    else
        side "$build/bench/startmeter" "$@" -- "$build/zwirbelhaus" 2>>"$work/stderr"
    fi
}

median() {
    # The median of column $1 of file $2, with one decimal.
    cut -d' ' -f"$1" "$2" | sort -n | awk '{ v[NR] = $1 } END {
        m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; printf "%.1f", m }'
}
ratio() {
    awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'
}

echo "bench: warming up" >&2
start bare >/dev/null
start game >/dev/null

echo "bench: start-up and memory, $rounds rounds" >&2
: >"$work/bare.start"
: >"$work/game.start"
i=0
while [ "$i" -lt "$rounds" ]; do
    if [ $((i % 2)) -eq 0 ]; then
        start bare >>"$work/bare.start"
        start game >>"$work/game.start"
    else
        start game >>"$work/game.start"
        start bare >>"$work/bare.start"
    fi
    i=$((i + 1))
done

echo "bench: idle wake-ups, $idle_rounds rounds of ${idle_seconds} s each" >&2
: >"$work/bare.idle"
: >"$work/game.idle"
: >"$work/game.running"
# The middle of card slot 1 on the board centred in 1024x768.
i=0
while [ "$i" -lt "$idle_rounds" ]; do
    start bare --idle "$idle_seconds" >>"$work/bare.idle"
    start game --idle "$idle_seconds" >>"$work/game.idle"
    start game --idle "$idle_seconds" --click 174 156 >>"$work/game.running"
    i=$((i + 1))
done

echo "bench: card, board and button figures (offscreen)" >&2
side env QT_QPA_PLATFORM=offscreen "$build/bench/bench_brett" >"$work/brett.out" 2>>"$work/stderr"
figure() { awk -v n="$1" '$1 == "figure" && $2 == n { print $3 }' "$work/brett.out"; }

bare_map=$(median 1 "$work/bare.start")
game_map=$(median 1 "$work/game.start")
bare_frame=$(median 2 "$work/bare.start")
game_frame=$(median 2 "$work/game.start")
bare_cpu=$(median 3 "$work/bare.start")
game_cpu=$(median 3 "$work/game.start")
bare_hwm=$(median 4 "$work/bare.start" | awk '{ printf "%.1f", $1 / 1024 }')
game_hwm=$(median 4 "$work/game.start" | awk '{ printf "%.1f", $1 / 1024 }')
bare_idle=$(median 5 "$work/bare.idle" | cut -d. -f1)
game_idle=$(median 5 "$work/game.idle" | cut -d. -f1)
game_running=$(median 5 "$work/game.running" | cut -d. -f1)
decode_face=$(figure decode_face_us)
click_face=$(figure click_face_us)
decode_back=$(figure decode_back_us)
cover_all=$(figure cover_all_us)

printf '\n%-44s %12s %12s %7s\n' "median of $rounds rounds (idle: $idle_rounds)" floor zwirbelhaus ratio
printf '%-44s %12s %12s %7s\n' "start -> window mapped (ms)" "$bare_map" "$game_map" "$(ratio "$game_map" "$bare_map")"
printf '%-44s %12s %12s %7s\n' "start -> first painted frame (ms)" "$bare_frame" "$game_frame" "$(ratio "$game_frame" "$bare_frame")"
printf '%-44s %12s %12s %7s\n' "  processor time until then, all threads (ms)" "$bare_cpu" "$game_cpu" "$(ratio "$game_cpu" "$bare_cpu")"
printf '%-44s %12s %12s %7s\n' "peak memory VmHWM (MiB)" "$bare_hwm" "$game_hwm" "$(ratio "$game_hwm" "$bare_hwm")"
printf '%-44s %12s %12s %7s\n' "card click on a face vs libjpeg decode (us)" "$decode_face" "$click_face" "$(ratio "$click_face" "$decode_face")"
printf '%-44s %12s %12s %7s\n' "cover all 28 cards vs decode of back (us)" "$decode_back" "$cover_all" "$(ratio "$cover_all" "$decode_back")"
printf '%-44s %12s %12s %7s\n' "  decodes of the back per cover-all" 1 "$(figure cover_all_decodes)" ""
printf '%-44s %12s %12s %7s\n' "wake-ups in ${idle_seconds} s, clock stopped" "$bare_idle" "$game_idle" ""
printf '%-44s %12s %12s %7s\n' "wake-ups in ${idle_seconds} s, clock running" "$idle_seconds" "$game_running" ""
printf '%-44s %12s %12s %7s\n' "button fade in (ms / repaints)" "" "$(figure fade_in_ms) / $(figure fade_in_repaints)" ""
printf '\nfloor: bench/barewindow.cpp (start-up, memory, idle); bare libjpeg decode of the\nsame 375x375 face and 200x200 back (card, board); one wake-up a second.\n'
