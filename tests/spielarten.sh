#!/bin/bash
# SPDX-License-Identifier: GPL-2.0-or-later
# End to end for the easier games: the real program in a real X server,
# started with the options a parent gives. With --offen --ohne-punkte every
# card shows its face from the start; a click picks a card (its blue frame on
# the screen), the pairs found by their pictures as the screen shows them end
# the game without a clock shown and without a best list in the store. With
# --zeigen the cards show until a click on the bare board turns them all down;
# the next click turns one card.
# Usage: tests/spielarten.sh path/to/zwirbelhaus [folder for screenshots]
set -u
program=$(readlink -f "$1")
shots=${2:-$(dirname "$program")}
case=ways
# shellcheck source=tests/desktop-lib.sh
. "$(dirname "$0")/desktop-lib.sh"
unset QT_QPA_PLATFORM QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_ENABLE_HIGHDPI_SCALING

# A screen of 1024 x 768: the board's top-left corner at 117, 99.
left=117
top=99
picked="0,70,220"

card_x() { echo $((left + 3 + 113 * (($1 - 1) % 7))); }
card_y() { echo $((top + 3 + 113 * (($1 - 1) / 7))); }
# A fingerprint of the middle of a card as the screen shows it.
face() {
    import -window root -crop 60x60+$(($(card_x "$1") + 24))+$(($(card_y "$1") + 24)) -depth 8 rgb:- 2>/dev/null |
        md5sum | cut -c1-32
}
until_true() {
    for _ in $(seq 100); do "$@" && return 0; sleep 0.1; done
    return 1
}
click() { xdotool mousemove "$1" "$2" click 1; }
click_card() { click $(($(card_x "$1") + 54)) $(($(card_y "$1") + 54)); }
# Reads every card from the screen into `picture`.
declare -A picture
read_cards() { for s in $(seq 28); do picture[$s]=$(face "$s"); done; }
distinct() { printf '%s\n' "${picture[@]}" | sort -u | wc -l; }
# Fourteen pictures, each on two cards: every face shows.
all_open() { read_cards; [ "$(distinct)" -eq 14 ]; }
# One picture on every card: the back.
all_covered() { read_cards; [ "$(distinct)" -eq 1 ]; }
# The picked card's frame, just inside its left edge.
picked_frame() { [ "$(pixel $(($(card_x "$1") + 3)) $(($(card_y "$1") + 54)))" = "$picked" ]; }
shows() { [ "$(face "$1")" = "$2" ]; } # card, fingerprint
cards_showed() { [ "$(pixel $((left + 60)) $((top + 60)))" != "245,245,53" ]; }

run() { # options
    fresh_home
    (cd "$work" && exec "$program" "$@") >"$work/app.log" 2>&1 &
    app_pid=$!
    started="$app_pid $started"
    if ! wait_window Zwirbelhaus >/dev/null; then
        fail "no window with $*"
        cat "$work/app.log"
        finish
    fi
    until_true cards_showed || fail "the cards never showed with $*"
}

start_x 1024x768x24
mkdir -m 700 "$work/run"
export XDG_RUNTIME_DIR="$work/run"

run --offen --ohne-punkte
check "--offen: every card shows its face" until_true all_open
# What the start-up stores (its place, the empty list), before the game is played.
store="$XDG_CONFIG_HOME/Rezuvadavazez/registry.reg"
until_true test -s "$store" && cp "$store" "$work/store-at-start"
declare -A seen
for s in $(seq 28); do seen[$s]=${picture[$s]}; done
click_card 1
check "a click picks the card: a blue frame inside it" until_true picked_frame 1
done_cards=" "
for a in $(seq 28); do
    case "$done_cards" in *" $a "*) continue ;; esac
    for b in $(seq $((a + 1)) 28); do
        [ "${seen[$a]}" = "${seen[$b]}" ] || continue
        click_card "$a"
        click_card "$b"
        done_cards="$done_cards$a $b "
        break
    done
done
# The result lies over the cards: card 1's place shows none of the pictures.
covered_by_result() {
    local f
    f=$(face 1)
    for s in $(seq 28); do [ "$f" = "${seen[$s]}" ] && return 1; done
    return 0
}
check "the pairs found by their pictures end the game" until_true covered_by_result
import -window root "$shots/spielarten-geschafft.png"
# Where the time would read "Spielzeit:", nothing in the labels' blue.
spielzeit="$work/spielzeit.png"
import -window root -crop 153x32+$((left + 3 + 424))+$((top + 3 + 64)) "$spielzeit"
check "no clock on the result" [ "$(colour_count "$spielzeit" 1834B5)" -eq 0 ]
check "the finished game leaves the best list in the store as the start left it" \
    cmp -s "$work/store-at-start" "$store"
stop "$app_pid"

run --zeigen
check "--zeigen: the deal shows every card" until_true all_open
click $((left + 400)) $((top + 460))
check "a click on the bare board turns them all down" until_true all_covered
back=${picture[1]}
click_card 5
check "the next click turns its card" until_true eval '! shows 5 "$back"'
check "and that one only" shows 6 "$back"
stop "$app_pid"
finish
