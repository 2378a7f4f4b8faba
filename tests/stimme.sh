#!/bin/bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The real program's own voice, heard from the null sink of a private sound
# server: started plainly it stays silent when the ring moves; started with
# --vorlesen it speaks the card the ring moves to. Tab plays no cue, so what
# sounds after it is the voice.
# Usage: tests/with-audio.sh tests/stimme.sh path/to/zwirbelhaus
set -u
program=$(readlink -f "$1")
case=voice
# shellcheck source=tests/desktop-lib.sh
. "$(dirname "$0")/desktop-lib.sh"
unset QT_QPA_PLATFORM QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_ENABLE_HIGHDPI_SCALING

if [ "$(pactl get-default-sink 2>/dev/null)" != null ]; then
    if [ "${ZWIRBEL_REQUIRE_AUDIO:-0}" = 1 ]; then
        fail "no null sink"
        finish
    fi
    echo "SKIP: no null sink; run through tests/with-audio.sh"
    exit 0
fi

rate=8000
recording="$work/recording.raw"
background parec -d null.monitor --latency-msec=20 --format=s16le --rate=$rate --channels=1 --raw \
    --file-format=raw >"$recording"
# Milliseconds of sound (10 ms pieces above a whisper) in the recording from byte offset $1 on.
sounding_ms() {
    python3 - "$recording" "$1" <<'PY'
import sys, array
data = open(sys.argv[1], "rb").read()[int(sys.argv[2]) // 2 * 2:]
s = array.array("h", data[: len(data) // 2 * 2])
piece = 80  # 10 ms at 8000 Hz
loud = sum(1 for i in range(0, len(s) - piece + 1, piece)
           if max(abs(v) for v in s[i:i + piece]) > 130)
print(loud * 10)
PY
}
bytes() { stat -c %s "$recording"; }
# The opening cue over: sound heard since the start, and the last half second quiet.
settled() {
    local size
    size=$(bytes)
    [ "$(sounding_ms 0)" -gt 0 ] && [ "$size" -gt $((rate * 2)) ] &&
        [ "$(sounding_ms $((size - rate)))" -eq 0 ]
}
spoke() { [ "$(sounding_ms "$1")" -ge 300 ]; }

start_x 1024x768x24
mkdir -m 700 "$work/run"
export XDG_RUNTIME_DIR="$work/run"

run() { # arguments for the program
    fresh_home
    : >"$recording"
    (cd "$work" && exec "$program" "$@") >"$work/app.log" 2>&1 &
    app_pid=$!
    started="$app_pid $started"
    if ! wait_window Zwirbelhaus >/dev/null; then
        fail "no window ($*)"
        cat "$work/app.log"
        finish
    fi
    wait_for 30 settled || fail "the opening cue was not heard to its end ($*)"
}

run
at=$(bytes)
xdotool key Tab
# Nothing to wait for but time: the voice, were it on, starts within milliseconds.
sleep 2
check "without --vorlesen the ring moves in silence" [ "$(sounding_ms "$at")" -eq 0 ]
stop "$app_pid"

run --vorlesen
at=$(bytes)
xdotool key Tab
check "with --vorlesen the card the ring moves to is spoken" wait_for 10 spoke "$at"
echo "heard $(sounding_ms "$at") ms after Tab"
at=$(bytes)
xdotool key Right
check "and the next one" wait_for 10 spoke "$at"
stop "$app_pid"
finish
