#!/bin/bash
# SPDX-License-Identifier: GPL-2.0-or-later
# End to end on the desktops people have: the real program under a window
# manager with a panel, on X11 scaled to 200 %, on a Wayland compositor at
# scales 1 and 2, on an 8-bit display it refuses, and started in the same
# instant as its window manager. Each case checks from screenshots where the
# board stands and that nothing of a panel shows.
# Usage: tests/desktop.sh CASE path/to/zwirbelhaus path/to/dock [folder for screenshots]
#   CASE: panel | x11-scaled | wayland-1 | wayland-2 | depth8 | wm-start
set -u
case=$1
program=$(readlink -f "$2")
dock=$(readlink -f "$3")
shots=${4:-$(dirname "$program")}
# shellcheck source=tests/desktop-lib.sh
. "$(dirname "$0")/desktop-lib.sh"
unset QT_QPA_PLATFORM QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_ENABLE_HIGHDPI_SCALING

panel=FF00FF

stop_all() {
    for pid in $started; do stop "$pid"; done
    started=""
}

# Whether a screenshot taken now is (or is not) the same as an earlier one.
screen_same() { # image taken before, image to take
    import -window root "$2" && [ "$(compare -metric AE "$1" "$2" null: 2>&1)" = 0 ]
}
screen_changed() { # image taken before, image to take
    import -window root "$2" && [ "$(compare -metric AE "$1" "$2" null: 2>&1)" != 0 ]
}
# A screenshot with no pixel of the panel (or desktop) in it, once the window
# manager and the game have settled.
no_panel_shows() { # image to take
    import -window root "$1" && [ "$(colour_count "$1" "$panel")" = 0 ]
}

# Pause and resume reach the window (it has the keyboard), and the End button
# ends the program; positions in device pixels of a board at scale s.
keys_and_end() { # W, H, scale, where
    local left=$((($1 - 790) / 2)) top=$((($2 - 570) / 2)) s=$3
    import -window root "$work/before.png"
    xdotool key p
    wait_for 20 screen_changed "$work/before.png" "$work/paused.png"
    xdotool key w
    wait_for 20 screen_same "$work/before.png" "$work/resumed.png"
    [ "$(compare -metric AE "$work/before.png" "$work/paused.png" null: 2>&1)" != 0 ] &&
        [ "$(compare -metric AE "$work/before.png" "$work/resumed.png" null: 2>&1)" = 0 ] &&
        pass "$4: keys p and w pause and resume" || fail "$4: keys do not reach the window"
    xdotool mousemove $(((left + 64 + 88) * s)) $(((top + 472 + 38) * s)) click 1
    expect_end 60 "$4: End button ends the program"
}

# An error while playing: its report shows above the full-screen window and
# takes the keyboard. The click cue cannot be written where a folder stands
# in its place, so the first card click ends in the error report.
error_above() { # W, H, where
    local left=$((($1 - 790) / 2)) top=$((($2 - 570) / 2)) cues box=""
    cues=$(dirname "$(find "$TMPDIR" ${XDG_RUNTIME_DIR:+"$XDG_RUNTIME_DIR"} -name memorybeginn 2>/dev/null | head -n1)")
    mkdir "$cues/memoryklick"
    xdotool mousemove $((left + 3 + 54)) $((top + 3 + 54)) click 1
    report() {
        box=$(xdotool search --onlyvisible --name '^Zwirbelhaus$' 2>/dev/null | grep -vx "$win" | head -n1)
        [ -n "$box" ]
    }
    if ! wait_for 60 report; then
        fail "$3: no error report"
        return
    fi
    # Bottom to top, as the window manager stacks them, once it has placed the report.
    stacked() {
        local stacking
        stacking=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/, / /g')
        order=$(for id in $stacking; do printf '%d\n' "$id"; done | grep -nxE "$win|$box" | cut -d: -f2 | tr '\n' ' ')
        [ "$order" = "$win $box " ]
    }
    local order=""
    wait_for 30 stacked
    check "$3: the error report stands above the game" test "$order" = "$win $box "
    wait_for 30 no_panel_shows "$shots/desktop-openbox-error.png"
    check "$3: the game keeps the screen while its report is open" \
        test "$(colour_count "$shots/desktop-openbox-error.png" "$panel")" = 0
    xdotool key Return
    report_closed() { ! xwininfo -id "$box" 2>/dev/null | grep -q IsViewable; }
    wait_for 30 report_closed
    check "$3: Return closes the error report" report_closed
    rmdir "$cues/memoryklick"
}

full_screen() { # window id, device width x height
    local geometry
    geometry=$(xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4}
        /Width:/{w=$2} /Height:/{h=$2} END{print w "x" h "+" x "+" y}')
    [ "$geometry" = "$2+0+0" ]
}

under_openbox() { # screen WxH, panel edge, W, H
    start_x "$1x24"
    background openbox --sm-disable
    wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window; }
    wait_for 60 wm_running
    background "$dock" "$2" 30 ff00ff
    # The window manager has taken the panel's strip off the work area.
    local area="0, 0, $3, $(($4 - 30))"
    [ "$2" = top ] && area="0, 30, $3, $(($4 - 30))"
    reserved() { xprop -root _NET_WORKAREA 2>/dev/null | grep -q "= $area"; }
    wait_for 60 reserved
    check "$1: panel at the $2 reserves 30 pixels" reserved
    start_program
    local size="$3x$4" shot="$shots/desktop-openbox-$1-$2.png" W=$3 H=$4
    if win=$(wait_window Zwirbelhaus); then
        # Placed, painted and above the panel: the window manager and the game settle on their own time.
        wait_for 30 eval 'full_screen "$win" "$size" && no_panel_shows "$shot" && board_at "$shot" "$W" "$H" 1'
        check "$1, panel at the $2: window covers the whole screen" full_screen "$win" "$3x$4"
        check "$1, panel at the $2: no pixel of the panel shows" \
            test "$(colour_count "$shots/desktop-openbox-$1-$2.png" "$panel")" = 0
        check_board "$shots/desktop-openbox-$1-$2.png" "$3" "$4" 1 "openbox, panel at the $2"
        [ "$2" = top ] && error_above "$3" "$4" "openbox $1"
        keys_and_end "$3" "$4" 1 "openbox $1"
    else
        fail "$1 under openbox: no window named Zwirbelhaus"
        cat "$work/app.log"
    fi
    stop_all
}

# Taken in by the window manager, which marks its windows with WM_STATE, and
# on the screen.
wm_shows() { # window id, where
    local id=$1
    shown() {
        xprop -id "$id" WM_STATE 2>/dev/null | grep -q "window state: Normal" &&
            xwininfo -id "$id" | grep -q IsViewable
    }
    if wait_for 30 shown; then
        pass "$2: the window manager shows the window"
        return 0
    fi
    fail "$2: the window manager never shows the window ($(xwininfo -id "$id" |
        awk '/Map State/ { print $3 }'), $(xprop -id "$id" WM_STATE | head -n1))"
    return 1
}
board_shown() { # window id, screenshot, where
    local id=$1 shot=$2
    rm -f "$shot"
    wait_for 30 eval 'full_screen "$id" 1024x768 && import -window root "$shot" &&
        board_at "$shot" 1024 768 1'
    check "$3: window covers the whole screen" full_screen "$id" 1024x768
    check_board "$shot" 1024 768 1 "$3"
}

# The game started in the same instant as its window manager, as a kiosk's
# session starts both. Openbox keeps the events that reach it while it starts
# until the next one comes; a request to be shown made in that instant found
# no answer. The instant is pinned: openbox waits in its start, after it has
# taken the screen and before it looks at the windows already there, for a
# menu file it reads from a pipe, until the game's window has asked to be
# shown. Sets `win`.
start_with_openbox_held() { # name of the game's window, where
    rm -f "$work/menu.xml"
    mkfifo "$work/menu.xml"
    cat >"$work/rc.xml" <<XML
<?xml version="1.0"?>
<openbox_config xmlns="http://openbox.org/3.4/rc"><menu><file>$work/menu.xml</file></menu></openbox_config>
XML
    background openbox --sm-disable --config-file "$work/rc.xml"
    wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window; }
    wait_for 60 wm_running
    start_program
    # Qt gives a window its state (full screen, modal) right before it asks to be shown.
    asked() {
        local id
        for id in $(xdotool search --name "^$1\$" 2>/dev/null); do
            xprop -id "$id" _NET_WM_STATE 2>/dev/null | grep -q "= _NET_WM_STATE" &&
                win=$id && return 0
        done
        return 1
    }
    win=""
    if ! wait_for 60 asked "$1"; then
        fail "$2: the game never asked to show a window named $1"
        cat "$work/app.log"
        return 1
    fi
    check "$2: nothing has taken the window in while openbox starts" \
        eval '! xprop -id "$win" WM_STATE 2>/dev/null | grep -q window'
    timeout 20 sh -c 'echo "<openbox_menu xmlns=\"http://openbox.org/3.4/menu\"/>" >"$1"' \
        sh "$work/menu.xml" || fail "$2: openbox never read its menu"
}
# The game asks again only if openbox held its first request: else the instant
# was missed, and the checks of the window proved nothing.
check_request_held() { # where
    check "$1: openbox held the game's first request (the game asked again)" \
        grep -q "asking again" "$work/app.log"
}

case $case in
wm-start)
    export QT_LOGGING_RULES="zwirbelhaus.desktop=true"
    start_x 1024x768x24
    if start_with_openbox_held Zwirbelhaus "held start"; then
        wm_shows "$win" "held start" && board_shown "$win" "$shots/desktop-wm-start-held.png" "held start"
        check_request_held "held start"
    fi
    stop_all
    # A screen too narrow: the program waits for its message to be closed.
    start_x 640x480x24
    if start_with_openbox_held Hinweis "held start, 640 x 480"; then
        if wm_shows "$win" "held start, 640 x 480"; then
            xdotool key Return
            expect_end 30 "held start, 640 x 480: Return closes the message and the program ends"
        fi
        check_request_held "held start, 640 x 480"
    fi
    stop_all
    # And as the kiosk does it, with no pause between, a few times.
    for round in 1 2 3; do
        start_x 1024x768x24
        background openbox --sm-disable
        start_program
        if win=$(wait_for 30 visible_window Zwirbelhaus); then
            wm_shows "$win" "together, round $round" &&
                board_shown "$win" "$shots/desktop-wm-start-together.png" "together, round $round"
        else
            fail "together, round $round: no window named Zwirbelhaus shows"
            cat "$work/app.log"
        fi
        stop_all
    done
    ;;
panel)
    under_openbox 800x600 bottom 800 600
    under_openbox 1024x768 top 1024 768
    ;;
x11-scaled)
    # The desktop at 200 % and at 150 %: 2 magnifies, 1.5 rounds down to 1.
    for dpi in 192 144; do
        # Our servers never reset, so the resource outlives xrdb's connection.
        start_x 2560x1600x24
        echo "Xft.dpi: $dpi" | xrdb -nocpp -merge
        s=$((dpi / 96))
        start_program
        if win=$(wait_window Zwirbelhaus); then
            shot="$shots/desktop-x11-dpi$dpi.png"
            wait_for 30 eval 'full_screen "$win" 2560x1600 && import -window root "$shot" &&
                board_at "$shot" $((2560 / s)) $((1600 / s)) "$s"'
            check "Xft.dpi $dpi: window covers the screen" full_screen "$win" 2560x1600
            check_board "$shots/desktop-x11-dpi$dpi.png" $((2560 / s)) $((1600 / s)) "$s" "X11 at Xft.dpi $dpi"
            if [ "$s" = 2 ]; then
                keys_and_end $((2560 / s)) $((1600 / s)) "$s" "X11 at Xft.dpi $dpi"
            fi
        else
            fail "Xft.dpi $dpi: no window named Zwirbelhaus"
            cat "$work/app.log"
        fi
        stop_all
    done
    ;;
wayland-1 | wayland-2)
    s=${case#wayland-}
    export XDG_RUNTIME_DIR="$work/runtime"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    # Background and panel in the panel colour: wherever the game's window is
    # not, the screenshot shows that colour.
    cat >"$work/weston.ini" <<INI
[core]
shell=desktop-shell.so
idle-time=0
[shell]
background-color=0xffff00ff
panel-color=0xffff00ff
locking=false
animation=none
startup-animation=none
close-animation=none
INI
    # The output's size in layout pixels; its device pixels are s times as many.
    W=1024 H=768
    unset DISPLAY
    background weston --backend=headless-backend.so --use-pixman --debug --config="$work/weston.ini" \
        --socket=zwirbel-$$ --width="$W" --height="$H" --scale="$s" --log="$work/weston.log"
    export WAYLAND_DISPLAY=zwirbel-$$
    mkdir "$work/shots"
    # Whatever the compositor shows now, as a file; the panel colour wherever
    # the game's window is not.
    screenshot() {
        rm -f "$work"/shots/*.png
        (cd "$work/shots" && weston-screenshooter >/dev/null 2>&1)
        image=$(ls "$work"/shots/*.png 2>/dev/null | head -n1)
        [ -n "$image" ]
    }
    # The panel is up before the game starts.
    wait_for 60 eval 'screenshot && [ "$(colour_count "$image" "$panel")" -gt 0 ]'
    start_program
    image=""
    wait_for 60 eval 'screenshot && [ "$(colour_count "$image" "$panel")" = 0 ] &&
        board_at "$image" "$W" "$H" "$s"'
    if [ -n "$image" ]; then
        cp "$image" "$shots/desktop-wayland-scale$s.png"
        check "Wayland at scale $s: screenshot of ${W}x$H at scale $s" \
            test "$(identify -format %wx%h "$image")" = "$((W * s))x$((H * s))"
        check "Wayland at scale $s: no pixel of the panel or desktop shows" \
            test "$(colour_count "$image" "$panel")" = 0
        check_board "$image" "$W" "$H" "$s" "Wayland at scale $s"
    else
        fail "Wayland at scale $s: no screenshot"
        cat "$work/weston.log"
    fi
    kill -0 "$app_pid" 2>/dev/null && pass "Wayland at scale $s: the program runs" ||
        { fail "Wayland at scale $s: the program ended"; cat "$work/app.log"; }
    ;;
depth8)
    # Qt cannot paint at 8 bits per pixel; the message is drawn all the same.
    start_x 1024x768x8
    start_program
    if box=$(wait_window Hinweis); then
        # Drawn once it shows text.
        wait_for 20 eval 'import -window "$box" "$shots/desktop-depth8.png" &&
            [ "$(colour_count "$shots/desktop-depth8.png" 000000)" -gt 500 ]'
        black=$(colour_count "$shots/desktop-depth8.png" 000000)
        white=$(colour_count "$shots/desktop-depth8.png" FFFFFF)
        size=$(identify -format '%w %h' "$shots/desktop-depth8.png")
        read -r bw bh <<<"$size"
        check "8 bits: the box shows dark text on a light ground ($black dark, $white light)" \
            test "$white" -gt $((bw * bh / 2)) -a "$black" -gt 500
        # Rows of text in the box, above the button: runs of rows with ink.
        rows=$(convert "$shots/desktop-depth8.png" -crop "${bw}x$((bh - 40))+0+0" -threshold 50% \
            -negate -scale "1x$((bh - 40))!" -depth 8 txt:- |
            awk -F'[(,]' 'NR > 1 { ink = ($3 + 0 > 0) } NR > 1 && ink && !was { n++ } NR > 1 { was = ink } END { print n + 0 }')
        check "8 bits: three lines of text ($rows)" test "$rows" = 3
        xdotool key Return
        expect_end 60 "8 bits: Return closes the message and the program ends"
        written=$(find "$XDG_CONFIG_HOME/Rezuvadavazez" "$TMPDIR"/memory* 2>/dev/null)
        check "8 bits: nothing written" test -z "$written"
        grep -q "engine == 0" "$work/app.log" && fail "8 bits: Qt tried to paint: $(head -n3 "$work/app.log")"
    else
        fail "8 bits: no window named Hinweis"
        cat "$work/app.log"
    fi
    ;;
*)
    echo "unknown case $case" >&2
    exit 2
    ;;
esac
finish
