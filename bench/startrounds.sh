#!/bin/sh
# SPDX-License-Identifier: GPL-2.0-or-later
# One phase of bench/run.sh: ROUNDS rounds in each of which the bare window,
# the text window and the game start one after another in the X server of
# $DISPLAY, the order turning round by round so that a busy moment of the
# machine does not always hit the same program. Each start appends startmeter's
# line of figures to WORK/PHASE.bare, WORK/PHASE.text or WORK/PHASE.game; the
# game's first frame of round n is saved as WORK/PHASE.frame-n.ppm.
# Given PROGRAMS, the rounds start those instead: bare, text, game, or
# paare-N, the game with --paare=N (figures in WORK/PHASE.paare-N, first
# frames in WORK/PHASE.paare-N.frame-n.ppm).
#
# bench/startrounds.sh BUILD_DIR WORK_DIR PHASE ROUNDS [PROGRAMS...]
#   PHASE quiet: no sound server is reachable.
#   PHASE sound: the sound server of $PULSE_SERVER (run through
#   tests/with-audio.sh); the game is also timed until its opening cue is heard
#   on the null sink and measured again once the cue is over.
set -eu

build=$1
work=$2
phase=$3
rounds=$4
shift 4
[ "$#" -gt 0 ] || set -- bare text game

case "$phase" in
quiet) sound="PULSE_CLIENTCONFIG=$work/client.conf" ;;
sound)
    if [ -z "${ZWIRBEL_REQUIRE_AUDIO:-}" ]; then
        echo "bench: no sound server came up; the phase with sound is left out" >&2
        exit 0
    fi
    sound="PULSE_CLIENTCONFIG=$PULSE_CLIENTCONFIG PULSE_SERVER=$PULSE_SERVER PULSE_COOKIE=$PULSE_COOKIE"
    ;;
*)
    echo "bench: unknown phase '$phase'" >&2
    exit 2
    ;;
esac

# A clean, equal environment for every program: own folders for the store, the
# cue files and the runtime directory, no desktop session, and a sound client
# that never starts a server of its own.
side() {
    # shellcheck disable=SC2086
    env -i PATH="$PATH" HOME="$work" LANG=C.UTF-8 DISPLAY="$DISPLAY" \
        XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime" TMPDIR="$work/tmp" \
        $sound "$@"
}

start() {
    # $1: bare, text, game or paare-N; $2: the round.
    heard=""
    [ "$phase" = sound ] && heard=--heard
    case "$1" in
    bare) side "$build/bench/startmeter" -- "$build/bench/barewindow" ;;
    text) side "$build/bench/startmeter" -- "$build/bench/textwindow" ;;
    game)
        side "$build/bench/startmeter" $heard --grab "$work/$phase.frame-$2.ppm" \
            -- "$build/zwirbelhaus"
        ;;
    paare-*)
        side "$build/bench/startmeter" $heard --grab "$work/$phase.$1.frame-$2.ppm" \
            -- "$build/zwirbelhaus" --paare="${1#paare-}"
        ;;
    *)
        echo "bench: unknown program '$1'" >&2
        exit 2
        ;;
    esac >>"$work/$phase.$1" 2>>"$work/stderr"
}

for which in "$@"; do
    : >"$work/$phase.$which"
done
# Round i starts the programs turned by i places: a b c, c a b, b c a, ...
count=$#
i=0
while [ "$i" -lt "$rounds" ]; do
    j=0
    while [ "$j" -lt "$count" ]; do
        k=$(((j - i % count + count) % count + 1))
        eval "which=\${$k}"
        start "$which" "$i"
        j=$((j + 1))
    done
    i=$((i + 1))
done
