# SPDX-License-Identifier: GPL-2.0-or-later
# Sourced by tests/windows/run.sh: the installer, the installed game played
# through its window, its best list carried between the Linux store and the
# registry, a game on a board of 3 pairs with its own best list
# (brettspiel.sh), the grown-ups' page choosing that board (einstellungen.sh),
# own pictures from a Windows path, and the uninstaller. Uses run.sh's wine,
# work, pass and fail.

key='HKCU\Software\Rezuvadavazez'
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Zwirbelhaus'
instdir="$WINEPREFIX/drive_c/Program Files/Zwirbelhaus"
shortcut_win='C:\ProgramData\Microsoft\Windows\Start Menu\Programs\Zwirbelhaus\Zwirbelhaus.lnk'
menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Zwirbelhaus"
temp_dir="$WINEPREFIX/drive_c/users/$(id -un)/Temp"
# The board of a 1024 x 768 screen: (1024 - 790) / 2, (768 - 570) / 2.
board_left=117
board_top=99
# The hint label's place (336, 557 on the board, 100 x 13).
hint="100x13+$((board_left + 336))+$((board_top + 557))"
# The pause hint's (688, 556, as wide as "Weiter = Taste " w "").
pause_hint="94x13+$((board_left + 688))+$((board_top + 556))"
app_pid=""
started_by=""

# A value's data as regedit exports it, in UTF-8: `reg query` prints in the
# console's OEM code page, which has no "€". DWORDs come as 0x...
reg_value() { # key, value
    rm -f "$work/value.reg"
    "$wine" reg export "$1" "$(winpath "$work/value.reg")" /y >/dev/null 2>&1 || return 0
    iconv -f UTF-16 -t UTF-8 "$work/value.reg" | tr -d '\r' | sed -n \
        -e "s/^\"$2\"=\"\(.*\)\"\$/\1/p" -e "s/^\"$2\"=dword:\(.*\)\$/0x\1/p" |
        sed 's/\\\\/\\/g; s/\\"/"/g'
}
pixel() { # x y -> "r,g,b"
    import -window root -crop 1x1+"$1"+"$2" -depth 8 txt:- 2>/dev/null |
        sed -n 's/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p' | head -n1
}
colours_in() { # WxH+X+Y -> how many colours the screen shows there
    import -window root -crop "$1" +repage -depth 8 -format '%k' info: 2>/dev/null
}
game_window() {
    xdotool search --onlyvisible --name '^Zwirbelhaus$' 2>/dev/null | head -n1 | grep .
}
# Keys for a window just shown. No window manager runs here to give it the
# keyboard, so X sends keys to the window under the pointer; the tests before
# leave the pointer where they moved it (QTest::mouseMove moves the real one),
# so it is put on the window first.
press_in() { # window, keys...
    local geometry
    geometry=$(xdotool getwindowgeometry --shell "$1" 2>/dev/null |
        awk -F= '{ v[$1] = $2 } END { print v["X"] + int(v["WIDTH"] / 2), v["Y"] + int(v["HEIGHT"] / 2) }')
    shift
    # shellcheck disable=SC2086 # the two coordinates
    xdotool mousemove $geometry key "$@"
}
painted() { # the yellow window with the first card's back at its place
    [ "$(pixel 5 5)" = "245,245,53" ] &&
        [ "$(pixel $((board_left + 3 + 54)) $((board_top + 3 + 54)))" != "245,245,53" ]
}
# The installed game's own processes, zombies left out: Wine's programs are
# children of their launcher, which may already be gone and not reap them.
game_pids() {
    ps -eo pid=,stat=,args= | awk -v exe='\\Zwirbelhaus\\zwirbelhaus.exe' \
        '$2 !~ /^Z/ && index($0, exe) { print $1 }'
}
game_processes() {
    [ -n "$(game_pids)" ]
}
ended() {
    if [ "$started_by" = shortcut ]; then
        ! game_processes
    else
        ! kill -0 "$app_pid" 2>/dev/null
    fi
}

# Starts the installed game, with more environment:
#   shortcut - the way the Start menu does: the shortcut, opened by the shell.
#     The shell hands back no process for a link's target, so `start /wait`
#     returns at once; the game's end is seen by its process, its exit code not.
#   program  - the shortcut's target in its folder, so its exit code is seen.
start_game() { # shortcut|program, environment...
    started_by=$1
    shift
    if [ "$started_by" = shortcut ]; then
        env "$@" "$wine" start "$shortcut_win" >"$work/game.log" 2>&1 &
    else
        (cd "$instdir" && exec env "$@" "$wine" 'C:\Program Files\Zwirbelhaus\zwirbelhaus.exe') \
            >"$work/game.log" 2>&1 &
    fi
    app_pid=$!
    if wait_for 120 game_window >/dev/null && wait_for 60 painted; then
        return 0
    fi
    fail "no painted game window"
    return 1
}
end_game() { # what: the End button, then the program ends by itself, with 0
    xdotool mousemove $((board_left + 64 + 88)) $((board_top + 472 + 38)) click 1
    if wait_for 60 ended; then
        wait "$app_pid"
        rc=$?
        if [ "$started_by" = shortcut ]; then
            pass "$1: \"Ende\" ends the program"
        else
            [ "$rc" -eq 0 ] && pass "$1: \"Ende\" ends the program with 0" || fail "$1: exit code $rc"
        fi
        wait_for 30 eval '! game_window >/dev/null' || fail "$1: window still shown"
    else
        fail "$1: still running 60 s after \"Ende\""
        kill "$app_pid" 2>/dev/null
    fi
    app_pid=""
}

# The recording of the null sink, in 10 ms steps of 441 samples.
record() {
    parec -d null.monitor --latency-msec=20 --format=s16le --rate=44100 --channels=1 \
        >"$work/rec.raw" 2>/dev/null &
    recording=$!
}
stop_recording() {
    kill "$recording" 2>/dev/null
    wait "$recording" 2>/dev/null
    recording=""
}
# Stretches of sound: "start length" in ms; a stretch ends after 100 ms of quiet.
sound_runs() {
    od -An -v -t d2 -w882 "$work/rec.raw" | awk '
        { e = 0; for (i = 1; i <= NF; i++) e += $i * $i; loud = (e / NF > 327.68 ^ 2) }
        loud { if (!run) start = NR; run = 1; last = NR }
        !loud && run && NR - last >= 10 { print (start - 1) * 10, (last - start + 1) * 10; run = 0 }
        END { if (run) print (start - 1) * 10, (last - start + 1) * 10 }'
}
heard() { # shortest, longest ms: a stretch of that length was recorded
    sound_runs | awk -v lo="$1" -v hi="$2" '$2 >= lo && $2 <= hi { found = 1 } END { exit !found }'
}
first_heard() { # shortest, longest ms: the first stretch recorded was that long
    sound_runs | head -n1 | awk -v lo="$1" -v hi="$2" '$2 >= lo && $2 <= hi { found = 1 } END { exit !found }'
}
cue_over() { # something sounded and has been quiet for 300 ms since
    od -An -v -t d2 -w882 "$work/rec.raw" | awk '
        { e = 0; for (i = 1; i <= NF; i++) e += $i * $i }
        e / NF > 327.68 ^ 2 { last = NR }
        END { exit !(last && NR - last >= 30) }'
}

have_audio=0
[ "${ZWIRBEL_REQUIRE_AUDIO:-}" = 1 ] && have_audio=1

# What Windows will delete at the next restart.
pending_removals() {
    "$wine" reg query 'HKLM\System\CurrentControlSet\Control\Session Manager' \
        /v PendingFileRenameOperations 2>/dev/null | tr -d '\r'
}
# The Start-menu folder: the game and its four other ways to start, each a
# shortcut to the program in FOLDER (a Windows path) with its argument.
menu_complete() { # menu folder, program's folder
    local name args
    while IFS='|' read -r name args; do
        [ -f "$1/$name.lnk" ] &&
            strings "$1/$name.lnk" | grep -qxF "$2\zwirbelhaus.exe" &&
            { [ -z "$args" ] || strings -el "$1/$name.lnk" | grep -qxF -- "$args"; } ||
            { echo "$name"; return 1; }
    done <<'LINKS'
Zwirbelhaus|
Zwirbelhaus vorlesen|--vorlesen
Zwirbelhaus mit einer Taste|--scannen
Zwirbelhaus mit den Augen|--verweilen
Zwirbelhaus Einstellungen|--einstellungen
LINKS
    [ "$(find "$1" -name '*.lnk' | wc -l)" = 5 ] || { ls "$1"; return 1; }
}
uninstalled() { # the Apps & features entry: the uninstaller's last step
    ! "$wine" reg query "$1" >/dev/null 2>&1
}

# A running game keeps its files: an installer run over it must not report
# success, nor register a version it did not install. It is asked to wait
# by its mutex, held here by a stand-in; /D= names another folder.
spiele='C:\Spiele\Zwirbelhaus'
spiele_dir="$WINEPREFIX/drive_c/Spiele/Zwirbelhaus"
if [ -f "$setup" ]; then
    "$wine" "$build_win/tests/spielmutex.exe" 120 >"$work/mutex.log" 2>&1 &
    holder=$!
    if wait_for 60 grep -q bereit "$work/mutex.log"; then
        "$wine" "$setup" /S "/D=$spiele" >"$work/setup.log" 2>&1
        rc=$?
        [ "$rc" -ne 0 ] && [ ! -e "$spiele_dir/zwirbelhaus.exe" ] && uninstalled "$uninstall_key" &&
            pass "installer /S over a running game: exit code $rc, nothing installed or registered" ||
            fail "installer /S over a running game: exit code $rc, $(ls "$spiele_dir" 2>&1 | tr '\n' ' ')"
        # Shown, it asks the player to end the game (Return: "Installieren"),
        # copies nothing meanwhile, and goes on with "Wiederholen" once it has ended.
        "$wine" "$setup" "/D=$spiele" >"$work/setup.log" 2>&1 &
        setup_pid=$!
        installer_window() { xdotool search --onlyvisible --name '^Installation von Zwirbelhaus' 2>/dev/null | head -n1; }
        installer_windows() { xdotool search --onlyvisible --name '^Installation von Zwirbelhaus' 2>/dev/null | wc -l; }
        if wait_for 60 eval '[ "$(installer_windows)" -ge 1 ]' && sleep 1 && press_in "$(installer_window)" Return &&
            wait_for 30 eval '[ "$(installer_windows)" -ge 2 ]'; then
            sleep 1
            import -window root "$shots/wine-installer-game-running.png"
            [ ! -e "$spiele_dir/zwirbelhaus.exe" ] && pass "installer asks while the game runs, nothing copied" ||
                fail "installer copied while the game ran"
            kill "$holder" 2>/dev/null
            wait "$holder" 2>/dev/null
            press_in "$(installer_window)" Return
            wait_for 60 eval '[ "$(reg_value "$uninstall_key" InstallLocation)" = "$spiele" ]' &&
                [ -f "$spiele_dir/zwirbelhaus.exe" ] &&
                pass "after the game ended, \"Wiederholen\" installs" || fail "no installation after \"Wiederholen\""
        else
            fail "installer shown over a running game: no question ($(installer_windows) windows)"
        fi
        kill "$setup_pid" 2>/dev/null
        wait "$setup_pid" 2>/dev/null
    else
        fail "the game's mutex not held: $(cat "$work/mutex.log")"
    fi
    kill "$holder" 2>/dev/null
    wait "$holder" 2>/dev/null

    # Silent, over that installation.
    "$wine" "$setup" /S "/D=$spiele" >"$work/setup.log" 2>&1
    rc=$?
    [ "$rc" -eq 0 ] && [ -f "$spiele_dir/zwirbelhaus.exe" ] && [ ! -e "$instdir" ] &&
        [ "$(reg_value "$uninstall_key" InstallLocation)" = "$spiele" ] &&
        pass "installer /S /D=$spiele installs there" ||
        fail "installer /S /D=$spiele: exit code $rc, $(ls "$spiele_dir" 2>&1 | tr '\n' ' ')"
    missing=$(menu_complete "$menu" "$spiele") && pass "Start-menu folder with five shortcuts into $spiele" ||
        fail "Start-menu folder: $missing"

    # A file of the player's in the folder: the uninstaller takes its own
    # files, leaves the folder with that file, and nothing to the restart.
    echo "Punkte von Anna" >"$spiele_dir/Notizen.txt"
    "$wine" "$spiele_dir/uninstall.exe" /S >/dev/null 2>&1
    if wait_for 180 uninstalled "$uninstall_key" && [ ! -e "$spiele_dir/zwirbelhaus.exe" ] &&
        [ ! -e "$spiele_dir/platforms" ] && [ -f "$spiele_dir/Notizen.txt" ] &&
        ! pending_removals | grep -qiF "$spiele"; then
        pass "uninstalled beside a file of the player's: it and its folder kept, nothing left to a restart"
    else
        fail "uninstall beside a file of the player's: $(cd "$spiele_dir" 2>/dev/null && find . | tr '\n' ' ') pending: $(pending_removals)"
    fi
    [ ! -e "$menu" ] && pass "Start-menu folder removed" || fail "Start-menu folder left: $(ls "$menu")"
    rm -rf "$WINEPREFIX/drive_c/Spiele"
fi

# 3. The installer, silently.
if [ ! -f "$setup" ]; then
    fail "no installer $setup"
else
    "$wine" "$setup" /S >"$work/setup.log" 2>&1
    rc=$?
    [ "$rc" -eq 0 ] && pass "installer /S" || fail "installer /S: exit code $rc"
    for f in zwirbelhaus.exe uninstall.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll platforms/qwindows.dll; do
        [ -f "$instdir/$f" ] || fail "not installed: $f"
    done
    [ -e "$instdir/Qt6Test.dll" ] && fail "the tests' Qt6Test.dll was installed"
    (cd "$instdir" && find . -type f | sed 's|^\./||' | LC_ALL=C sort) >"$work/installed"
    if [ -s "$work/installed" ] && cmp -s "$work/installed" "${setup%.exe}.files"; then
        pass "installed the $(wc -l <"$work/installed") files the installer carries into C:\\Program Files\\Zwirbelhaus"
    else
        fail "installed files differ from the installer's list: $(diff "${setup%.exe}.files" "$work/installed" 2>&1 | tr '\n' ' ')"
    fi
    missing=$(menu_complete "$menu" 'C:\Program Files\Zwirbelhaus') &&
        pass "Start-menu folder \"Zwirbelhaus\" with five shortcuts to the program" ||
        fail "Start-menu folder: $missing"
    # No console to print to from the Start menu: the help comes in a box.
    "$wine" start 'C:\Program Files\Zwirbelhaus\zwirbelhaus.exe' --help >/dev/null 2>&1
    if wait_for 60 game_window >/dev/null; then
        press_in "$(game_window)" Return
        if wait_for 30 eval '! game_processes'; then
            pass "--help without a console: a box \"Zwirbelhaus\", closed by Return"
        else
            fail "--help box: the program still runs after Return"
            # Its box bears the game window's name: left open, it would be taken for the games below.
            game_pids | xargs -r kill
        fi
    else
        fail "--help without a console shows nothing"
    fi
    "$wine" 'C:\Program Files\Zwirbelhaus\zwirbelhaus.exe' --help 2>&1 | grep -aq '^Aufruf: zwirbelhaus' &&
        pass "--help on the output it was given" || fail "--help printed nothing to its output"
    [ "$(reg_value "$uninstall_key" DisplayName)" = Zwirbelhaus ] &&
        [ "$(reg_value "$uninstall_key" DisplayVersion)" = "$version" ] &&
        [ -n "$(reg_value "$uninstall_key" Publisher)" ] &&
        [ "$(reg_value "$uninstall_key" DisplayIcon)" = 'C:\Program Files\Zwirbelhaus\zwirbelhaus.exe,0' ] &&
        [ "$(reg_value "$uninstall_key" UninstallString)" = '"C:\Program Files\Zwirbelhaus\uninstall.exe"' ] &&
        [ "$(($(reg_value "$uninstall_key" EstimatedSize)))" -gt 1000 ] &&
        pass "Apps & features entry" ||
        { fail "Apps & features entry:"; "$wine" reg query "$uninstall_key" 2>&1 | tr -d '\r'; }
fi

# What the tests above left in the registry goes: this is a new player.
"$wine" reg delete "$key" /f >/dev/null 2>&1

# No sound server and no other sound driver: no wave device, so no hint
# "Ton aus" and no sound; the first start writes the defaults.
if [ -f "$instdir/zwirbelhaus.exe" ] && start_game shortcut PULSE_SERVER="unix:$work/none" \
    WINEDLLOVERRIDES="$WINEDLLOVERRIDES;winealsa.drv,wineoss.drv=d"; then
    import -window root "$shots/wine-1024x768-nosound.png"
    geometry=$(xwininfo -id "$(game_window)" | awk '/Absolute upper-left X:/{x=$4} /Absolute upper-left Y:/{y=$4} /Width:/{w=$2} /Height:/{h=$2} END{print w "x" h "+" x "+" y}')
    [ "$geometry" = "1024x768+0+0" ] && pass "window covers the screen" || fail "window is $geometry"
    [ "$(pixel $((board_left + 1)) $((board_top + 1)))" = "245,245,53" ] &&
        [ "$(pixel $((board_left + 4)) $((board_top + 4)))" != "245,245,53" ] &&
        [ "$(pixel $((board_left + 3 + 790 - 8)) $((board_top + 3 + 3 * 113 + 100)))" != "245,245,53" ] &&
        pass "board centred at $board_left,$board_top" || fail "board not at $board_left,$board_top"
    [ "$(colours_in "$hint")" = 1 ] && pass "without a sound device no hint \"Ton aus\"" ||
        fail "hint shown without a sound device"
    # Smoothed, as on Linux: drawn in black and white, its "w" fell apart.
    xdotool key p
    sleep 1
    import -window root -crop "$pause_hint" +repage "$shots/wine-hint-weiter.png"
    colours=$(colours_in "$pause_hint")
    [ "$colours" -gt 2 ] && pass "hint \"Weiter\" drawn smoothed ($colours colours)" ||
        fail "hint \"Weiter\" drawn in $colours colours, not smoothed"
    [ "$(reg_value "$key" pos)" = 'C:\Program Files\Zwirbelhaus' ] &&
        [ "$(reg_value "$key" topname)" = "$(printf '_%.0s' $(seq 70))" ] &&
        [ "$(reg_value "$key" toppk)" = "   0   0   0   0   0   0   0" ] &&
        pass "first start: pos is the shortcut's folder, the best list its defaults" ||
        { fail "first start's values:"; "$wine" reg query "$key" 2>&1 | tr -d '\r'; }
    [ -f "$temp_dir/memorybeginn" ] && pass "opening cue written to %TEMP% also without sound" ||
        fail "no memorybeginn in $temp_dir: $(ls "$temp_dir" 2>&1)"
    end_game "without sound"
fi

# With the sound server: the hint shown, the cue files in %TEMP%, the End
# cue heard. This first sound of the prefix also warms Wine's output up.
[ "$have_audio" = 1 ] && record
if [ -f "$instdir/zwirbelhaus.exe" ] && [ "$have_audio" = 1 ] && start_game program; then
    wait_for 30 eval '[ "$(colours_in "$hint")" -gt 1 ]' && pass "with a sound device the hint \"Ton aus\"" ||
        fail "no hint with a sound device"
    import -window root "$shots/wine-1024x768.png"
    # This first sound of the prefix may come late or cut short; the End cue
    # is listened for after the game below.
    wait_for 30 cue_over
    stop_recording
    end_game "with sound"
    for cue in memorybeginn memoryende; do
        cmp -s "$temp_dir/$cue" "$here/../../assets/sounds/$(echo "${cue#memory}" | sed 's/./\U&/').wav" ||
            fail "$cue in %TEMP% is not the cue's wave file"
    done
elif [ "$have_audio" != 1 ]; then
    fail "no sound server: run through tests/with-audio.sh"
fi

# 4. A best list of the Linux program, exported from its store and imported
# by regedit: its names (code page 1252 beyond ASCII) and points are read by
# the Windows program, which moves them down when the game below wins place 1.
linux_names='  Jürgen     Weiß    €-Fee       Zoë      __________________________________'
linux_points='  50  40  30  20   0   0   0'
mkdir -p "$work/linux"
if XDG_CONFIG_HOME="$work/linux" "$storetool" write topname "$linux_names" toppk "$linux_points" &&
    "$wine" regedit /S "$(winpath "$work/linux/Rezuvadavazez/registry.reg")" >/dev/null 2>&1 &&
    [ "$(reg_value "$key" topname)" = "$linux_names" ]; then
    pass "the Linux store's file imported by regedit"
else
    fail "import of the Linux store: $(reg_value "$key" topname)"
fi

# The whole game, played through the window to the name entry.
if [ -f "$instdir/zwirbelhaus.exe" ]; then
    [ "$have_audio" = 1 ] && record
    if start_game program; then
        if [ "$have_audio" = 1 ]; then
            # The first click would cut the opening cue short.
            wait_for 30 cue_over
            # Whole: not cut short (2.02 s); a loaded machine may stretch it a little.
            first_heard 1800 3000 && pass "opening cue heard whole" ||
                fail "opening cue not heard whole: $(sound_runs | head -n 3 | tr '\n' ' ')"
        fi
        "$brettmass" 14 >"$work/brett.txt"
        if python3 "$here/spielen.py" "$board_left" "$board_top" "$work/brett.txt" >"$work/moves.txt" 2>&1; then
            pass "a whole game played: $(tail -n1 "$work/moves.txt")"
        else
            fail "game: $(tail -n3 "$work/moves.txt")"
        fi
        sleep 1
        import -window root "$shots/wine-1024x768-end.png"
        xdotool type --delay 50 Lena
        xdotool key Return
        expected="   Lena   ${linux_names:0:60}"
        if wait_for 30 eval '[ "$(reg_value "$key" topname)" = "$expected" ]'; then
            pass "name stored at place 1, the Linux list below it"
        else
            fail "topname: \"$(reg_value "$key" topname)\", expected \"$expected\""
        fi
        "$wine" reg query "$key" /v topname 2>/dev/null | grep -q "^    topname    REG_SZ       Lena     " &&
            pass "reg query shows the name" || fail "reg query: $("$wine" reg query "$key" 2>&1)"
        points=$(reg_value "$key" toppk)
        [ "${points:4}" = "${linux_points:0:24}" ] && [ "${points:0:4}" -gt 50 ] &&
            pass "points stored: $points" || fail "toppk: \"$points\""
        import -window root "$shots/wine-1024x768-bestlist.png"
        if [ "$have_audio" = 1 ]; then
            stop_recording
            # The clicks of the moves that found no pair (each about 20 ms),
            # the first pair's cue whole (1.46 s) and the end of the game
            # (1.52 s, after the last click's).
            clicks=$(sound_runs | awk '$2 >= 10 && $2 <= 60' | wc -l)
            [ "$clicks" -ge 5 ] && pass "$clicks card clicks heard" ||
                fail "$clicks card clicks heard: $(sound_runs | tr '\n' ' ')"
            [ "$(sound_runs | awk '$2 >= 1350 && $2 <= 1700' | wc -l)" -ge 2 ] &&
                pass "pair cue and end-of-game cue heard" ||
                fail "pair or end-of-game cue missing: $(sound_runs | tr '\n' ' ')"
            # "Neu" (1.85 s) deals anew after its pause, then "Ende" (1.28 s).
            record
            xdotool mousemove $((board_left + 550 + 88)) $((board_top + 472 + 38)) click 1
            wait_for 60 painted
            wait_for 30 cue_over
        fi
        end_game "after the game"
        if [ "$have_audio" = 1 ]; then
            stop_recording
            runs=$(sound_runs | tr '\n' ' ')
            sound_runs | head -n1 | awk '$2 >= 1700 && $2 <= 1950 { ok = 1 } END { exit !ok }' &&
                pass "new-game cue heard" || fail "new-game cue: $runs"
            sound_runs | tail -n1 | awk '$2 >= 1100 && $2 <= 1450 { ok = 1 } END { exit !ok }' &&
                pass "End cue heard after it" || fail "End cue: $runs"
        fi
    fi
    [ "$have_audio" = 1 ] && [ -n "$recording" ] && stop_recording
fi

# The list back on Linux: regedit's export read by the Linux store.
"$wine" reg export "$key" "$(winpath "$work/export.reg")" /y >/dev/null 2>&1
mkdir -p "$work/back/Rezuvadavazez"
cp "$work/export.reg" "$work/back/Rezuvadavazez/registry.reg" 2>/dev/null
back=$(XDG_CONFIG_HOME="$work/back" "$storetool" read topname toppk 2>&1)
if [ "$back" = "$(printf 'topname=   Lena   %s\ntoppk=%s' "${linux_names:0:60}" "$(reg_value "$key" toppk)")" ]; then
    pass "Wine's export read by the Linux store"
else
    fail "Linux store read of the export: $back"
fi

# A small board's game and its own best list; the grown-ups' page choosing it.
. "$here/brettspiel.sh"
. "$here/einstellungen.sh"

# Own pictures from a Windows path (drive Z:): imported into %APPDATA%, the
# folder itself left as it was, and the game played from the kept pictures.
photos="$work/Familie"
mkdir -p "$photos"
for n in $(seq 1 14); do
    convert -size 160x120 "xc:hsb($((n * 25)),90%,90%)" "$photos/Bild $n.png"
done
echo "kein Bild" >"$photos/Zettel.jpg"
before=$(cd "$photos" && md5sum ./*)
if [ -f "$instdir/zwirbelhaus.exe" ]; then
    started_by=program
    (cd "$instdir" && exec "$wine" 'C:\Program Files\Zwirbelhaus\zwirbelhaus.exe' \
        "--bilder=$(winpath "$photos")") >"$work/bilder.log" 2>&1 &
    app_pid=$!
    if wait_for 120 game_window >/dev/null && wait_for 60 painted; then
        kept=$(find "$WINEPREFIX/drive_c/users" -path '*/AppData/Roaming/Rezuvadavazez/Bilder/Familie' \
            -type d | head -n1)
        if [ -n "$kept" ] && [ -f "$kept/14.jpg" ] && [ ! -e "$kept/15.jpg" ]; then
            pass "--bilder with a Windows path: 14 pictures kept in %APPDATA%"
        else
            fail "--bilder: no set in %APPDATA%: $(find "$WINEPREFIX/drive_c/users" -path '*Rezuvadavazez*' | head -5)"
        fi
        [ "$(cd "$photos" && md5sum ./*)" = "$before" ] && pass "--bilder: the folder is as it was" ||
            fail "--bilder: the folder changed"
        end_game "--bilder"
    else
        fail "--bilder: no painted game window: $(tail -n 5 "$work/bilder.log")"
        kill "$app_pid" 2>/dev/null
        # One copy per user: the next start would only bring this one to the front.
        wait "$app_pid" 2>/dev/null
        app_pid=""
    fi
fi

# Uninstalled while the game still runs, as a parent might: Windows keeps the
# files the game holds, so the uninstaller leaves them to the next restart.
# It copies itself to %TEMP% and returns before it is done; removing the
# Apps & features entry is its last step.
if [ -f "$instdir/uninstall.exe" ] && start_game program; then
    # The installer over the game itself: Windows keeps its files, so it
    # fails and says so in its exit code.
    "$wine" "$setup" /S >"$work/setup.log" 2>&1
    rc=$?
    [ "$rc" -ne 0 ] && pass "installer /S over the running game: exit code $rc" ||
        fail "installer /S over the running game: exit code 0"
    "$wine" "$instdir/uninstall.exe" /S >/dev/null 2>&1
    if wait_for 180 eval '! "$wine" reg query "$uninstall_key" >/dev/null 2>&1'; then
        pass "Apps & features entry removed"
    else
        fail "Apps & features entry left"
    fi
    [ ! -e "$menu" ] && pass "Start-menu folder removed" || fail "Start-menu folder left: $(ls "$menu")"
    [ ! -e "$instdir/uninstall.exe" ] && [ -f "$instdir/zwirbelhaus.exe" ] &&
        pending_removals | grep -qF 'C:\Program Files\Zwirbelhaus\zwirbelhaus.exe' &&
        pass "the running game's files left to the next restart" ||
        fail "while the game ran: $(cd "$instdir" 2>/dev/null && find . | tr '\n' ' ') pending: $(pending_removals)"
    end_game "while uninstalling"
    "$wine" wineboot --restart >/dev/null 2>&1
    if wait_for 60 eval '[ ! -e "$instdir" ]'; then
        pass "after the restart the program's folder is gone"
    else
        fail "left after the restart: $(cd "$instdir" && find . | tr '\n' ' ')"
    fi
    [ "$(reg_value "$key" topname)" = "   Lena   ${linux_names:0:60}" ] &&
        pass "best list kept in the registry" || fail "best list gone: $(reg_value "$key" topname)"
fi

# Without administrator rights the installer installs for the user alone; Wine's
# user is an administrator, so /CurrentUser asks for it here.
user_home="$WINEPREFIX/drive_c/users/$(id -un)"
user_dir="$user_home/AppData/Local/Programs/Zwirbelhaus"
user_menu="$user_home/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Zwirbelhaus"
user_entry='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Zwirbelhaus'
if [ -f "$setup" ]; then
    "$wine" "$setup" /S /CurrentUser >/dev/null 2>&1
    if [ -f "$user_dir/zwirbelhaus.exe" ] && [ -f "$user_dir/platforms/qwindows.dll" ] &&
        [ ! -e "$instdir" ] &&
        [ "$(reg_value "$user_entry" DisplayName)" = Zwirbelhaus ] &&
        ! "$wine" reg query "$uninstall_key" >/dev/null 2>&1; then
        pass "installed for the current user alone"
    else
        fail "per-user installation: $(find "$user_home/AppData" -iname '*zwirbel*' | tr '\n' ' ')"
    fi
    missing=$(menu_complete "$user_menu" "C:\\users\\$(id -un)\\AppData\\Local\\Programs\\Zwirbelhaus") &&
        pass "the user's Start-menu folder with five shortcuts" || fail "the user's Start-menu folder: $missing"
    [ "$(cd "$user_dir" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)" = "$(cat "$work/installed")" ] &&
        pass "the same files as for all users" || fail "per-user files differ"
    "$wine" "$user_dir/uninstall.exe" /S >/dev/null 2>&1
    if wait_for 180 eval '[ ! -e "$user_dir" ]' && [ ! -e "$user_menu" ] &&
        ! "$wine" reg query "$user_entry" >/dev/null 2>&1; then
        pass "per-user uninstall removed the files, the shortcut and the entry"
    else
        fail "per-user uninstall left: $(find "$user_home/AppData" -iname '*zwirbel*' | tr '\n' ' ')"
    fi
    [ "$(reg_value "$key" topname)" = "   Lena   ${linux_names:0:60}" ] ||
        fail "best list gone after the per-user uninstall"
fi
