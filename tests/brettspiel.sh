#!/bin/bash
# SPDX-License-Identifier: GPL-2.0-or-later
# A small board end to end: the real program in a real X server started with
# --paare=3, its six cards played by clicks from what the screen shows
# (tests/windows/spielen.py, with the cards' places from the game's own
# geometry), then the name entered: the result goes to the board's own best
# list, and the full board's list is never written.
# Usage: tests/brettspiel.sh path/to/zwirbelhaus path/to/brettmass [folder for screenshots]
set -u
program=$(readlink -f "$1")
brettmass=$(readlink -f "$2")
shots=${3:-$(dirname "$program")}
here=$(cd "$(dirname "$0")" && pwd)
case=paare-3
# shellcheck source=tests/desktop-lib.sh
. "$here/desktop-lib.sh"
unset QT_QPA_PLATFORM QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_ENABLE_HIGHDPI_SCALING

# A screen of 1024 x 768: the board's top-left corner at 117, 99.
left=117
top=99
board_geometry "$brettmass" 3 && "$brettmass" 3 >"$work/brett.txt" ||
    { fail "no geometry for 3 pairs"; finish; }
# The middle of a slot on the screen.
centre() { echo $((left + xs[$1] + side / 2)) $((top + ys[$1] + side / 2)); }
card_shown() { # slot
    # shellcheck disable=SC2046
    [ "$(pixel $(centre "$1"))" != "245,245,53" ]
}

start_x 1024x768x24
fresh_home
mkdir -m 700 "$work/run"
export XDG_RUNTIME_DIR="$work/run"
(cd "$work" && exec "$program" --paare=3) >"$work/app.log" 2>&1 &
app_pid=$!
started="$app_pid $started"
if ! wait_window Zwirbelhaus >/dev/null; then
    fail "no window"
    cat "$work/app.log"
    finish
fi
check "the cards showed" wait_for 30 card_shown 1
import -window root "$shots/brettspiel-start.png"
check "six cards in $rows rows of $cols" card_shown 6
# Where the full board's seventh card and its second row would lie, the board is bare.
[ "$(pixel $((left + 3 + 6 * 113 + 54)) $((top + 3 + 54)))" = "245,245,53" ] &&
    [ "$(pixel $((left + 3 + 54)) $((top + 3 + 2 * 113 + 54)))" = "245,245,53" ] &&
    pass "nothing where the full board has more cards" || fail "the full board's cards show"

store="$XDG_CONFIG_HOME/Rezuvadavazez/registry.reg"
if python3 "$here/windows/spielen.py" "$left" "$top" "$work/brett.txt" >"$work/moves.txt" 2>&1; then
    pass "the whole game played by clicks: $(tail -n1 "$work/moves.txt")"
else
    fail "game: $(tail -n3 "$work/moves.txt")"
fi
# The game won place 1 of its own list, stored with a blank name until it is entered.
check "the result stored in toppk3" wait_for 10 grep -qE '^"toppk3"="[ 0-9]{3}[0-9](   0){6}"' "$store"
import -window root "$shots/brettspiel-end.png"
sleep 0.5
xdotool type --delay 50 Ida
xdotool key Return
check "the name stored in topname3" wait_for 10 \
    grep -qF "\"topname3\"=\"   Ida    $(printf '_%.0s' $(seq 60))\"" "$store"
grep -q '^"topname"=\|^"toppk"=' "$store" && fail "the full board's list was written: $(cat "$store")" ||
    pass "the full board's list is untouched"

# "Ende" closes the program.
xdotool mousemove $((left + 64 + 88)) $((top + 472 + 38)) click 1
expect_end 15 "Ende ends the program"
finish
