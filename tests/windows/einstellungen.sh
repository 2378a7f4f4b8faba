# SPDX-License-Identifier: GPL-2.0-or-later
# Sourced by tests/windows/spiel.sh after brettspiel.sh, while the game is
# installed: the grown-ups' page opened with --einstellungen, a board of three
# pairs chosen there by keys alone and kept in the registry, the program
# started again and the new board seen; a start option then wins for its run
# and is not stored. The stored choice goes at the end, so that later starts
# deal the full board again.
# Uses brettspiel.sh's and spiel.sh's helpers and run.sh's wine, work, pass and fail.

# The page lies over the whole board: bare yellow where the first card of
# either board would be and where the full board's seventh card would, and
# its heading written across the top. Its rows scroll, and the scroll bar
# stands over the seventh card's middle: that card is looked for in the
# page's margin right of it (a blue of the card's back on the full board).
page_shown() {
    # shellcheck disable=SC2046
    [ "$(pixel 5 5)" = "245,245,53" ] && [ "$(pixel $(small_centre 1))" = "245,245,53" ] &&
        [ "$(pixel $((board_left + 3 + 54)) $((board_top + 3 + 54)))" = "245,245,53" ] &&
        [ "$(pixel $((board_left + 3 + 6 * 113 + 90)) $((board_top + 3 + 54)))" = "245,245,53" ] &&
        [ "$(colours_in "790x120+$board_left+$board_top")" -gt 2 ]
}

if [ -f "$instdir/zwirbelhaus.exe" ] && [ -s "$work/brett3.txt" ]; then
    "$wine" reg delete "$key" /v paare /f >/dev/null 2>&1
    if start_with --einstellungen && wait_for 60 page_shown; then
        pass "the page shows at the start with --einstellungen"
        import -window root "$shots/wine-einstellungen.png"
        # The focus is on "Paare": six steps down from 14 are 3 pairs; Return closes.
        xdotool key --delay 100 Down Down Down Down Down Down Return
        wait_for 30 small_painted && ! seventh_card && pass "page closed by keys: the board has three pairs" ||
            fail "page closed: no board of three pairs"
        wait_for 10 eval '[ "$(reg_value "$key" paare)" = 3 ]' && pass "the choice stored in the registry: paare 3" ||
            { fail "the choice not stored:"; "$wine" reg query "$key" 2>&1 | tr -d '\r'; }
        end_game "after the page"
    else
        fail "no page with --einstellungen"
        kill "$app_pid" 2>/dev/null
        wait "$app_pid" 2>/dev/null
    fi
    if start_with && wait_for 60 small_painted && ! seventh_card; then
        pass "started again without options: the stored board of three pairs"
        import -window root "$shots/wine-einstellungen-neustart.png"
        end_game "the restart"
    else
        fail "started again: no board of three pairs"
        end_game "the restart"
    fi
    if start_with --paare=14 && wait_for 60 painted && seventh_card; then
        pass "--paare=14 deals the full board over the stored choice"
        end_game "--paare=14"
    else
        fail "--paare=14: no full board"
        end_game "--paare=14"
    fi
    [ "$(reg_value "$key" paare)" = 3 ] && pass "the start option was not stored" ||
        fail "paare after --paare=14: \"$(reg_value "$key" paare)\""
    "$wine" reg delete "$key" /v paare /f >/dev/null 2>&1
fi
