#!/bin/bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Two players end to end: the real program in a real X server started with
# --spieler=Lena,Ben on a board of six pairs, played to the end by clicks from
# what the screen shows (tests/windows/spielen.py). The board's edge shows
# whose turn it is: Lena's blue at the start, Ben's green after a mismatch
# and the next click. A game of turns writes no best list.
# Usage: tests/spielerspiel.sh path/to/zwirbelhaus path/to/brettmass [folder for screenshots]
set -u
program=$(readlink -f "$1")
brettmass=$(readlink -f "$2")
shots=${3:-$(dirname "$program")}
here=$(cd "$(dirname "$0")" && pwd)
case=spieler
# shellcheck source=tests/desktop-lib.sh
. "$here/desktop-lib.sh"
unset QT_QPA_PLATFORM QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_ENABLE_HIGHDPI_SCALING

# A screen of 1024 x 768: the board's top-left corner at 117, 99.
left=117
top=99
blau=0,110,200
gruen=0,140,60
# On the left edge, beside the cards' first row.
edge() { pixel $((left + 1)) $((top + 200)); }
board_geometry "$brettmass" 6 && "$brettmass" 6 >"$work/brett.txt" ||
    { fail "no geometry for 6 pairs"; finish; }

start_x 1024x768x24
fresh_home
mkdir -m 700 "$work/run"
export XDG_RUNTIME_DIR="$work/run"
(cd "$work" && exec "$program" --paare=6 --spieler=Lena,Ben) >"$work/app.log" 2>&1 &
app_pid=$!
started="$app_pid $started"
if ! wait_window Zwirbelhaus >/dev/null; then
    fail "no window"
    cat "$work/app.log"
    finish
fi
edge_is() { [ "$(edge)" = "$1" ]; }
check "Lena begins: the edge is blue" wait_for 30 edge_is "$blau"

# The edge's colours while the game is played, a look every fifth of a second.
(while :; do edge; sleep 0.2; done) >"$work/kanten.txt" 2>/dev/null &
watcher=$!
started="$watcher $started"
if python3 "$here/windows/spielen.py" "$left" "$top" "$work/brett.txt" >"$work/moves.txt" 2>&1; then
    pass "the whole game played by clicks: $(tail -n1 "$work/moves.txt")"
else
    fail "game: $(tail -n3 "$work/moves.txt")"
fi
sleep 0.5
stop "$watcher"
import -window root "$shots/spielerspiel-end.png"
if grep -q "no pair" "$work/moves.txt"; then
    check "after a mismatch and the next click the edge turned Ben's green" grep -qx "$gruen" "$work/kanten.txt"
else
    fail "the game had no mismatch: $(cat "$work/moves.txt")"
fi
store="$XDG_CONFIG_HOME/Rezuvadavazez/registry.reg"
# The start-up leaves an empty list; the game's end puts nothing in it.
if grep -q '^"toppk6"=' "$store" && ! grep -q '^"toppk6"="\(   0\)\{7\}"' "$store"; then
    fail "a result went into the best list: $(cat "$store")"
else
    pass "no result in the best list after a game of turns"
fi

# "Ende" closes the program.
xdotool mousemove $((left + 64 + 88)) $((top + 472 + 38)) click 1
expect_end 15 "Ende ends the program"
finish
