#!/bin/bash
# SPDX-License-Identifier: GPL-2.0-or-later
# End to end without a mouse: the real program in a real X server, played by
# key presses alone as a keyboard or a switch interface sends them. Every card
# is turned once with Tab and Space and remembered from the screen, as a child
# remembers it; then the pairs are found with the arrows and Space, the name is
# typed and a new game started; that game is played with Tab and Space alone,
# as two switches send them, past the name entry to the next game; then the
# program is ended, all by keys.
# Usage: tests/tastenspiel.sh path/to/zwirbelhaus path/to/brettmass [folder for screenshots]
set -u
program=$(readlink -f "$1")
brettmass=$(readlink -f "$2")
shots=${3:-$(dirname "$program")}
case=keys
# shellcheck source=tests/desktop-lib.sh
. "$(dirname "$0")/desktop-lib.sh"
unset QT_QPA_PLATFORM QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_ENABLE_HIGHDPI_SCALING

# A screen of 1024 x 768: the board's top-left corner at 117, 99.
left=117
top=99
ring="176,0,64"

# The full board, its cards where the game's geometry puts them.
board_geometry "$brettmass" 14 || { fail "no geometry from brettmass"; finish; }
cards=$((rows * cols))
card_x() { echo $((left + xs[$1])); }
card_y() { echo $((top + ys[$1])); }
# A fingerprint of the middle of a card as the screen shows it.
face() {
    import -window root -crop 60x60+$(($(card_x "$1") + side / 2 - 30))+$(($(card_y "$1") + side / 2 - 30)) -depth 8 rgb:- 2>/dev/null |
        md5sum | cut -c1-32
}
# Waits up to ten seconds for a command to succeed.
until_true() {
    for _ in $(seq 100); do "$@" && return 0; sleep 0.1; done
    return 1
}
shows_face() { [ "$(face "$1")" != "$back" ]; }
shows_back() { [ "$(face "$1")" = "$back" ]; }
ring_left_of() { [ "$(pixel $(($1 - 2)) $(($2 + 20)))" = "$ring" ]; }
all_covered() {
    for s in $(seq "$cards"); do shows_back "$s" || return 1; done
}
key() { xdotool key --delay 40 "$@"; }
times() { for _ in $(seq "$2"); do printf '%s ' "$1"; done; } # key, count

start_x 1024x768x24
# A runtime folder of its own: the cue files of this run stay out of other tests' way.
mkdir -m 700 "$work/run"
export XDG_RUNTIME_DIR="$work/run"
start_program
if ! wait_window Zwirbelhaus >/dev/null; then
    fail "no window"
    cat "$work/app.log"
    finish
fi
until_true eval '[ "$(pixel $((left + 60)) $((top + 60)))" != "245,245,53" ]' ||
    fail "the cards never showed"
back=$(face 1)

# The first key shows the ring on the top-left card and turns nothing.
key Tab
check "first Tab shows the ring on card 1" until_true ring_left_of "$(card_x 1)" "$(card_y 1)"
check "and turns no card" shows_back 1

# Every card once, in reading order: Space turns it, Tab moves on.
declare -A picture
for s in $(seq "$cards"); do
    key space
    if ! until_true shows_face "$s"; then
        fail "Space did not turn card $s"
        import -window root "$shots/tastenspiel-failed.png"
        finish
    fi
    picture[$s]=$(face "$s")
    [ "$s" -lt "$cards" ] && key Tab
done
pass "Tab and Space turned all $cards cards"

# The pairs, found with the arrows; moves of the first round that were pairs stay found.
found=""
for s in $(seq 1 2 $((cards - 1))); do
    [ "${picture[$s]}" = "${picture[$((s + 1))]}" ] && found="$found $s $((s + 1))"
done
here=$cards
moves=""
for a in $(seq "$cards"); do
    case " $found " in *" $a "*) continue ;; esac
    for b in $(seq $((a + 1)) "$cards"); do
        [ "${picture[$a]}" = "${picture[$b]}" ] || continue
        found="$found $a $b"
        for target in $a $b; do
            right=$(((((target - 1) % cols) - ((here - 1) % cols) + cols) % cols))
            down=$(((((target - 1) / cols) - ((here - 1) / cols) + rows) % rows))
            moves="$moves $(times Right $right)$(times Down $down)space"
            here=$target
        done
    done
done
# shellcheck disable=SC2086
[ -n "$moves" ] && key $moves
# The name entry opens with the result over the cards: a pixel of its yellow
# box where the best list's rows were.
name_box() { [ "$(pixel $((left + 3 + 168 + 20)) $((top + 3 + 192 + 150)))" = "245,245,53" ]; }
if until_true name_box; then
    pass "the arrows and Space found every pair"
else
    fail "no name entry after the pairs"
    import -window root "$shots/tastenspiel-failed.png"
    finish
fi
import -window root "$shots/tastenspiel-result.png"

xdotool type --delay 40 Kim
key Return
store="$XDG_CONFIG_HOME/Rezuvadavazez/registry.reg"
check "the typed name stored at place 1" until_true grep -q '^"topname"="   Kim    ' "$store"

# "Neu" by key: the first Tab shows the ring on it, Space deals anew.
key Tab
check "Tab shows the ring on Neu" until_true ring_left_of $((left + 550)) $((top + 472))
key space
for _ in $(seq 5); do all_covered && break; sleep 1; done
check "Space on Neu dealt a new game" all_covered
import -window root "$shots/tastenspiel-new.png"

# A second game with two switches alone, Tab and Space, as a switch interface sends them:
# from "Neu" two Tabs lead round past "Ende" to card 1; every card is seen once, then
# each pair is reached by Tabs alone (the cards, "Neu" and "Ende" make the round).
key Tab Tab
check "Tab from Neu leads round to card 1" until_true ring_left_of "$(card_x 1)" "$(card_y 1)"
for s in $(seq "$cards"); do
    key space
    if ! until_true shows_face "$s"; then
        fail "Space did not turn card $s in the second game"
        import -window root "$shots/tastenspiel-failed.png"
        finish
    fi
    picture[$s]=$(face "$s")
    [ "$s" -lt "$cards" ] && key Tab
done
found=""
for s in $(seq 1 2 $((cards - 1))); do
    [ "${picture[$s]}" = "${picture[$((s + 1))]}" ] && found="$found $s $((s + 1))"
done
here=$cards
moves=""
for a in $(seq "$cards"); do
    case " $found " in *" $a "*) continue ;; esac
    for b in $(seq $((a + 1)) "$cards"); do
        [ "${picture[$a]}" = "${picture[$b]}" ] || continue
        found="$found $a $b"
        for target in $a $b; do
            moves="$moves $(times Tab $(((target - here + cards + 2) % (cards + 2))))space"
            here=$target
        done
    done
done
# shellcheck disable=SC2086
[ -n "$moves" ] && key $moves
if until_true name_box; then
    pass "Tab and Space alone found every pair of the second game"
else
    fail "no name entry after the second game"
    import -window root "$shots/tastenspiel-failed.png"
    finish
fi
# At the name: Tab leads to "OK", Space presses it; the empty name is stored as ten blanks.
key Tab
check "Tab moves the ring from the name box to OK" \
    until_true ring_left_of $((left + 3 + 168 + 128)) $((top + 3 + 192 + 93))
key space
check "Space on OK stored the empty name" until_true grep -q '^"topname"=".*          ' "$store"
key Tab
check "Tab after the name shows the ring on Neu" until_true ring_left_of $((left + 550)) $((top + 472))
key space
for _ in $(seq 5); do all_covered && break; sleep 1; done
check "Space on Neu dealt the next game" all_covered

# "Ende" by key ends the program.
key Tab
check "Tab moves the ring to Ende" until_true ring_left_of $((left + 64)) $((top + 472))
key space
expect_end 8 "Space on Ende ends the program"
finish
