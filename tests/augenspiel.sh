#!/bin/bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Played with the eyes end to end: the real program in a real X server started
# with --verweilen=0.5 on a small board, and only the pointer moved, as an eye
# tracker moves it; no button is ever pressed. Each step waits for what the
# screen shows: the ring filling on the card looked at, the card turning, the
# whole game (tests/windows/spielen.py --verweilen), the name entry and "OK",
# a new deal by "Neu", and "Ende", which takes twice as long, ending it.
# Usage: tests/augenspiel.sh path/to/zwirbelhaus path/to/brettmass [folder for screenshots] [pairs]
set -u
program=$(readlink -f "$1")
brettmass=$(readlink -f "$2")
shots=${3:-$(dirname "$program")}
pairs=${4:-3}
here=$(cd "$(dirname "$0")" && pwd)
case=verweilen-$pairs
# shellcheck source=tests/desktop-lib.sh
. "$here/desktop-lib.sh"
unset QT_QPA_PLATFORM QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_ENABLE_HIGHDPI_SCALING

# A screen of 1024 x 768: the board's top-left corner at 117, 99.
left=117
top=99
board_geometry "$brettmass" "$pairs" && "$brettmass" "$pairs" >"$work/brett.txt" ||
    { fail "no geometry for $pairs pairs"; finish; }
centre() { echo $((left + xs[$1] + side / 2)) $((top + ys[$1] + side / 2)); }
# shellcheck disable=SC2046
card_shown() { [ "$(pixel $(centre "$1"))" != "245,245,53" ]; }
look_at() { xdotool mousemove "$1" "$2"; }
# The buttons' middles: "Neu" and "Ende" on the board, "OK" on the name entry.
neu="$((left + 550 + 60)) $((top + 472 + 30))"
ende="$((left + 64 + 60)) $((top + 472 + 30))"
ok="$((left + 3 + 168 + 128 + 60)) $((top + 3 + 192 + 93 + 30))"
bare="$((left + 400)) $((top + 460))"
violet="110,0,190"
# The ring fills clockwise from the middle of the top edge: just right of it,
# in the middle of the band along the card's edge (an eighth of its side
# wide), it is the first to turn violet.
ring_begun() {
    [ "$(pixel $((left + xs[$1] + side / 2 + side / 16)) $((top + ys[$1] + side / 16)))" = "$violet" ]
}
# The "OK" button's body, where the best list shows the board's yellow once
# the name entry has gone.
name_entry_shown() {
    [ "$(pixel $((left + 3 + 168 + 128 + 14)) $((top + 3 + 192 + 93 + 48)))" != "245,245,53" ]
}
face() { # slot: a fingerprint of its middle
    # shellcheck disable=SC2046
    import -window root -crop 40x40+$(($(centre "$1" | cut -d' ' -f1) - 20))+$(($(centre "$1" | cut -d' ' -f2) - 20)) \
        -depth 8 rgb:- 2>/dev/null | md5sum | cut -c1-32
}
all_backs() {
    local first s
    first=$(face 1)
    for s in $(seq 2 $((2 * pairs))); do [ "$(face "$s")" = "$first" ] || return 1; done
}

start_x 1024x768x24
fresh_home
mkdir -m 700 "$work/run"
export XDG_RUNTIME_DIR="$work/run"
# The pointer waits off the board, where nothing can be chosen.
# shellcheck disable=SC2086
look_at $bare
(cd "$work" && exec "$program" --verweilen=0.5 --paare="$pairs") >"$work/app.log" 2>&1 &
app_pid=$!
started="$app_pid $started"
if ! wait_window Zwirbelhaus >/dev/null; then
    fail "no window"
    cat "$work/app.log"
    finish
fi
check "the cards showed" wait_for 30 card_shown 1
back=$(face 1)

# shellcheck disable=SC2046
look_at $(centre 1)
check "resting on a card fills a violet ring round it" wait_for 5 ring_begun 1
import -window root "$shots/augenspiel-ring.png"
check "and then turns it" wait_for 5 eval '[ "$(face 1)" != "$back" ]'
check "no other card turned" eval '[ "$(face 2)" = "$back" ]'
# Looking away and back: card 1 is the first of the move and stays as it is.
# shellcheck disable=SC2086
look_at $bare
sleep 0.5
# A fresh game for the player, who knows nothing of card 1: "Neu" deals anew.
# shellcheck disable=SC2086
look_at $neu
check "resting on Neu deals anew" wait_for 10 all_backs
# shellcheck disable=SC2086
look_at $bare
sleep 0.5

store="$XDG_CONFIG_HOME/Rezuvadavazez/registry.reg"
if python3 "$here/windows/spielen.py" "$left" "$top" "$work/brett.txt" --verweilen >"$work/moves.txt" 2>&1; then
    pass "the whole game played by looking alone: $(tail -n1 "$work/moves.txt")"
else
    fail "game: $(tail -n3 "$work/moves.txt")"
fi
check "the result stored in toppk$pairs" wait_for 10 grep -qE "^\"toppk$pairs\"=\"[ 0-9]{3}[0-9](   0){6}\"" "$store"
check "the name entry shows" wait_for 10 name_entry_shown
import -window root "$shots/augenspiel-ende.png"
# shellcheck disable=SC2086
look_at $ok
check "resting on OK takes the name as it stands" wait_for 10 eval '! name_entry_shown'
import -window root "$shots/augenspiel-liste.png"
# shellcheck disable=SC2086
look_at $neu
check "resting on Neu deals the next game" wait_for 10 all_backs
# Twice the time for "Ende": still there after one dwell time and a bit.
# shellcheck disable=SC2086
look_at $ende
sleep 0.7
check "Ende waits twice the time" kill -0 "$app_pid"
expect_end 15 "resting on Ende ends the program"
finish
