#!/bin/bash
# SPDX-License-Identifier: GPL-2.0-or-later
# The grown-ups' page end to end: the real program in a real X server started
# with --einstellungen, a board of three pairs chosen by keys alone, the game
# closed and started again: the new board shows, from the store; a start
# option then wins for its run and is not stored.
# Usage: tests/einstellungsseite.sh path/to/zwirbelhaus path/to/brettmass [folder for screenshots]
set -u
program=$(readlink -f "$1")
brettmass=$(readlink -f "$2")
shots=${3:-$(dirname "$program")}
here=$(cd "$(dirname "$0")" && pwd)
case=einstellungen
# shellcheck source=tests/desktop-lib.sh
. "$here/desktop-lib.sh"
unset QT_QPA_PLATFORM QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_ENABLE_HIGHDPI_SCALING

yellow="245,245,53"

# A screen of 1024 x 768: the board's top-left corner at 117, 99.
left=117
top=99
"$brettmass" 3 >"$work/brett.txt" || { fail "no geometry for 3 pairs"; finish; }
centre() { # slot
    sed -n "$(($1 + 1))p" "$work/brett.txt" |
        { read -r x y side && echo $((left + x + side / 2)) $((top + y + side / 2)); }
}
card_shown() { # slot
    # shellcheck disable=SC2046
    [ "$(pixel $(centre "$1"))" != "$yellow" ]
}
# The full board's seventh card, top right; a board of three pairs leaves it bare.
seventh_card() { [ "$(pixel $((left + 3 + 6 * 113 + 54)) $((top + 3 + 54)))" != "$yellow" ]; }
small_board() { card_shown 1 && card_shown 6 && ! seventh_card; }
# The page lies over the whole board: bare yellow where its first and its
# seventh card would be. Its rows scroll, and the scroll bar ends a pixel
# short of the seventh card's middle (and covers it in Windows' wider one):
# that card is looked for in the page's margin right of it.
page_shown() {
    [ "$(pixel $((left + 3 + 54)) $((top + 3 + 54)))" = "$yellow" ] &&
        [ "$(pixel $((left + 3 + 6 * 113 + 90)) $((top + 3 + 54)))" = "$yellow" ]
}

run() { # options...
    (cd "$work" && exec "$program" "$@") >"$work/app.log" 2>&1 &
    app_pid=$!
    started="$app_pid $started"
    wait_window Zwirbelhaus >/dev/null || { fail "no window: $(cat "$work/app.log")"; finish; }
}
quit() { # "Ende" closes the program
    xdotool mousemove $((left + 64 + 88)) $((top + 472 + 38)) click 1
    expect_end 15 "$1"
}

start_x 1024x768x24
fresh_home
mkdir -m 700 "$work/run"
export XDG_RUNTIME_DIR="$work/run"
store="$XDG_CONFIG_HOME/Rezuvadavazez/registry.reg"
stored() { tr -d '\r' <"$store" 2>/dev/null | grep -qx "$1"; } # one line, as regedit writes it

run --einstellungen
check "the page shows at the start" wait_for 30 page_shown
import -window root "$shots/einstellungsseite.png"
# The focus is on "Paare": six steps down from 14 are 3 pairs; Return closes.
xdotool key --delay 100 Down Down Down Down Down Down Return
check "closed, the board has three pairs" wait_for 15 small_board
check "the choice stored" wait_for 10 stored '"paare"="3"'
quit "Ende ends the program"

run
check "started again, the board has three pairs" wait_for 30 small_board
import -window root "$shots/einstellungsseite-neustart.png"
quit "Ende ends the second run"

run --paare=14
check "--paare=14 deals the full board" wait_for 30 seventh_card
quit "Ende ends the third run"
stored '"paare"="3"' && pass "the option was not stored" || fail "store: $(cat "$store")"
grep -q '"vorlesen"\|"scannen"\|"legen"' "$store" && fail "choices never made were stored: $(cat "$store")" ||
    pass "only the choice made is stored"
finish
