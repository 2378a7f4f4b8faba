#!/bin/bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Measures the game against its floors and prints one table of medians and
# ratios. Start-up and memory are taken from outside in a private Xvfb of
# 1024x768, against two floors: a bare Qt window, and the same window showing
# one line of bold text in the board's font, as every program whose first
# frame shows text pays for a font. The three start in turn, round by round,
# first with no sound server and then with a private PulseAudio and a null
# sink (tests/with-audio.sh), where the game is also timed until its opening
# cue is heard and measured once the cue is over. The game then starts on
# boards of 2, 6 and 14 pairs (--paare=N) in fewer rounds of their own, without
# sound, beside the floors of the first phase. Idle wake-ups are taken the
# same way; the card and board figures come from bench_brett, offscreen.
# Nothing here passes or fails.
#
# bench/run.sh BUILD_DIR
set -eu
# Set ZWIRBEL_BENCH_KEEP=1 to keep the working folder, its logs and the
# first frames the game showed.

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/xserver-lib.sh
. "$here/../tests/xserver-lib.sh"
build=$(cd "$1" && pwd)
rounds=${ZWIRBEL_BENCH_ROUNDS:-7}
size_rounds=${ZWIRBEL_BENCH_SIZE_ROUNDS:-3}
sizes=(2 6 14)
idle_rounds=${ZWIRBEL_BENCH_IDLE_ROUNDS:-3}
idle_seconds=10

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    if [ -s "$work/stderr" ]; then
        echo "bench: what the programs said:" >&2
        sort "$work/stderr" | uniq -c | sort -rn | head -20 >&2
    fi
    [ "${ZWIRBEL_BENCH_KEEP:-0}" = 1 ] || rm -rf "$work"
}
trap cleanup EXIT INT TERM

start_xvfb "$work/xvfb.log" -screen 0 1024x768x24 || { echo "bench: Xvfb did not start" >&2; exit 1; }

mkdir -p "$work/config" "$work/tmp" "$work/runtime"
chmod 700 "$work/runtime"
printf 'autospawn = no\n' >"$work/client.conf"
side() {
    env -i PATH="$PATH" HOME="$work" LANG=C.UTF-8 DISPLAY="$DISPLAY" \
        XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime" TMPDIR="$work/tmp" \
        PULSE_CLIENTCONFIG="$work/client.conf" "$@"
}

median() {
    # The median of column $1 of file $2, with one decimal; "-" for no figures.
    [ -s "$2" ] || { echo -; return; }
    cut -d' ' -f"$1" "$2" | sort -n | awk '{ v[NR] = $1 } END {
        m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; printf "%.1f", m }'
}
mib() {
    [ "$1" = - ] && { echo -; return; }
    awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'
}
ratio() {
    awk -v a="$1" -v b="$2" 'BEGIN { if (a != "-" && b != "-" && b > 0) printf "%.2f", a / b; else print "-" }'
}

echo "bench: warming up" >&2
"$here/startrounds.sh" "$build" "$work" quiet 1

echo "bench: start-up and memory, $rounds rounds without a sound server" >&2
"$here/startrounds.sh" "$build" "$work" quiet "$rounds"
echo "bench: start-up, memory and the opening cue, $rounds rounds with a sound server" >&2
"$here/../tests/with-audio.sh" "$here/startrounds.sh" "$build" "$work" sound "$rounds"

echo "bench: start-up and memory by board size, $size_rounds rounds without a sound server" >&2
"$here/startrounds.sh" "$build" "$work" quiet "$size_rounds" "${sizes[@]/#/paare-}"

echo "bench: idle wake-ups, $idle_rounds rounds of ${idle_seconds} s each" >&2
: >"$work/bare.idle"
: >"$work/game.idle"
: >"$work/game.running"
# The middle of card slot 1 on the board centred in 1024x768.
i=0
while [ "$i" -lt "$idle_rounds" ]; do
    side "$build/bench/startmeter" --idle "$idle_seconds" -- "$build/bench/barewindow" \
        >>"$work/bare.idle" 2>>"$work/stderr"
    side "$build/bench/startmeter" --idle "$idle_seconds" -- "$build/zwirbelhaus" \
        >>"$work/game.idle" 2>>"$work/stderr"
    side "$build/bench/startmeter" --idle "$idle_seconds" --click 174 156 -- "$build/zwirbelhaus" \
        >>"$work/game.running" 2>>"$work/stderr"
    i=$((i + 1))
done

echo "bench: card, board and button figures (offscreen)" >&2
side env QT_QPA_PLATFORM=offscreen "$build/bench/bench_brett" >"$work/brett.out" 2>>"$work/stderr"

echo "bench: reading aloud, key to the first spoken sound against the click cue" >&2
env QT_QPA_PLATFORM=offscreen "$here/../tests/with-audio.sh" "$build/bench/bench_vorlesen" \
    >"$work/vorlesen.out" 2>>"$work/stderr" || true
figure() { awk -v n="$1" '$1 == "figure" && $2 == n { print $3 }' "$work/brett.out"; }

row() {
    # label, bare, text, game
    printf '%-40s %8s %8s %8s %7s %7s\n' "$1" "$2" "$3" "$4" "$(ratio "$4" "$2")" "$(ratio "$4" "$3")"
}
startup_rows() {
    # The rows of one phase; $1: quiet or sound.
    row "start -> window mapped (ms)" \
        "$(median 1 "$work/$1.bare")" "$(median 1 "$work/$1.text")" "$(median 1 "$work/$1.game")"
    row "start -> first painted frame (ms)" \
        "$(median 2 "$work/$1.bare")" "$(median 2 "$work/$1.text")" "$(median 2 "$work/$1.game")"
    row "  processor time until then (ms)" \
        "$(median 3 "$work/$1.bare")" "$(median 3 "$work/$1.text")" "$(median 3 "$work/$1.game")"
    row "peak memory after 2 s (MiB)" "$(mib "$(median 4 "$work/$1.bare")")" \
        "$(mib "$(median 4 "$work/$1.text")")" "$(mib "$(median 4 "$work/$1.game")")"
}
frames() {
    # How many different first frames the game showed in the rounds of phase $1.
    ls "$work/$1".frame-*.ppm >/dev/null 2>&1 || { echo 0; return; }
    sha256sum "$work/$1".frame-*.ppm | cut -d' ' -f1 | sort -u | wc -l
}

printf '\n%-40s %8s %8s %8s %7s %7s\n' "median of $rounds rounds (idle: $idle_rounds)" \
    bare text game "g/bare" "g/text"
echo "no sound server"
startup_rows quiet
if [ -s "$work/sound.game" ]; then
    echo "with a sound server"
    startup_rows sound
    row "start -> opening cue heard (ms)" "" "" "$(median 6 "$work/sound.game")"
    row "  cue over, peak memory (MiB)" "$(mib "$(median 4 "$work/sound.bare")")" \
        "$(mib "$(median 4 "$work/sound.text")")" "$(mib "$(median 8 "$work/sound.game")")"
    row "  cue over, processor time (ms)" "" "" "$(median 9 "$work/sound.game")"
fi
echo "board sizes, --paare=N: median of $size_rounds rounds, no sound server; floors as above"
size_rows() {
    # label, column of startmeter's line, unit converter
    echo "$1"
    for n in "${sizes[@]}"; do
        row "  $n pairs" "$($3 "$(median "$2" "$work/quiet.bare")")" \
            "$($3 "$(median "$2" "$work/quiet.text")")" "$($3 "$(median "$2" "$work/quiet.paare-$n")")"
    done
}
size_rows "start -> window mapped (ms)" 1 echo
size_rows "start -> first painted frame (ms)" 2 echo
size_rows "  processor time until then (ms)" 3 echo
size_rows "peak memory after 2 s (MiB)" 4 mib
echo "card, board and idle"
printf '%-40s %8s %8s %8s %7s\n' "card click on a face vs libjpeg decode (us)" \
    "$(figure decode_face_us)" "" "$(figure click_face_us)" \
    "$(ratio "$(figure click_face_us)" "$(figure decode_face_us)")"
printf '%-40s %8s %8s %8s %7s\n' "cover all 28 cards vs decode of back (us)" \
    "$(figure decode_back_us)" "" "$(figure cover_all_us)" \
    "$(ratio "$(figure cover_all_us)" "$(figure decode_back_us)")"
printf '%-40s %8s %8s %8s\n' "  decodes of the back per cover-all" 1 "" "$(figure cover_all_decodes)"
printf '%-40s %8s %8s %8s\n' "wake-ups in ${idle_seconds} s, clock stopped" \
    "$(median 5 "$work/bare.idle" | cut -d. -f1)" "" "$(median 5 "$work/game.idle" | cut -d. -f1)"
printf '%-40s %8s %8s %8s\n' "wake-ups in ${idle_seconds} s, clock running" "$idle_seconds" "" \
    "$(median 5 "$work/game.running" | cut -d. -f1)"
printf '%-40s %8s %8s %8s\n' "button fade in (ms / repaints)" "" "" \
    "$(figure fade_in_ms) / $(figure fade_in_repaints)"
if [ -s "$work/vorlesen.out" ]; then
    echo "reading aloud (--vorlesen), offscreen window, null sink"
    sed 's/^/  /' "$work/vorlesen.out"
fi

printf '\nbare: bench/barewindow.cpp; text: bench/textwindow.cpp, the same window with\n'
printf 'one bold line in the board'"'"'s font. Processor time counts every thread, ended\n'
printf 'ones too. The floors play no cue: their memory after it is the one at 2 s.\n'
printf 'Card and board against bare libjpeg decodes of the same 375x375 face and\n'
printf '200x200 back; the clock wakes up once a second.\n'
for phase in quiet sound "${sizes[@]/#/quiet.paare-}"; do
    set -- "$work/$phase".frame-*.ppm
    [ -f "$1" ] || continue
    printf 'first frame %s: %s different in %s rounds, sha256 %s\n' "$phase" "$(frames "$phase")" \
        "$#" "$(sha256sum "$1" | cut -c1-16)"
    # Kept beside the build, to compare a frame before and after a change with cmp.
    cp "$1" "$build/bench/first-frame-${phase#quiet.}.ppm"
done

echo "bench: a whole game with one switch (offscreen)" >&2
printf '\n'
side env QT_QPA_PLATFORM=offscreen "$build/bench/bench_scannen" 2>>"$work/stderr"

echo "bench: own pictures, the import against djpeg (offscreen)" >&2
printf '\n'
side env QT_QPA_PLATFORM=offscreen "$build/bench/bench_bilder" 2>>"$work/stderr"
