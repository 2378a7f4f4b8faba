#!/bin/sh
# SPDX-License-Identifier: GPL-2.0-or-later
# Makes the store fixtures with a real regedit (Debian's Wine) so that the store is tested against
# what families bring from a Windows PC. CI uses the files as they are kept; run this only to make
# them again: tests/regedit/make-exports.sh [folder]; no X display is needed
# (it starts its own Xvfb). Needs wine, xvfb, xdotool and iconv (`./setup.sh regedit`).
#   regedit4.reg           "REGEDIT4", code page 1252 (regedit's export dialog; /E cannot write it)
#   version5-utf16.reg     "Windows Registry Editor Version 5.00", UTF-16LE with BOM (regedit /E)
#   version5-utf16-nobom.reg, version5-utf8.reg: the same export as other tools write it
set -eu

out=$(cd "${1:-$(dirname "$0")}" && pwd)
work=$(mktemp -d /tmp/regedit-exports.XXXXXX)
trap 'WINEPREFIX=$work/prefix wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEARCH=win64 LANG=C.UTF-8
key='HKEY_CURRENT_USER\Software\Rezuvadavazez'

wine wineboot -i >/dev/null 2>&1
# The three values of a best list, with what trips an export up: umlauts, the euro sign (0x80 in
# code page 1252), a backslash and a quote. A subkey with other types is to be kept as it is.
wine reg add "$key" /v pos /t REG_SZ /d 'C:\Spiele\Mein "Memory"' /f >/dev/null
wine reg add "$key" /v topname /t REG_SZ \
    /d '  Jürgen     Groß     €-Maxi  ________________________________________' /f >/dev/null
wine reg add "$key" /v toppk /t REG_SZ /d '8510 720 650   0   0   0   0' /f >/dev/null
wine reg add "$key\\Extra" /v Zahl /t REG_DWORD /d 42 /f >/dev/null
wine reg add "$key\\Extra" /v Pfad /t REG_EXPAND_SZ /d '%USERPROFILE%\Spiele' /f >/dev/null

cd "$work"
wine regedit /E version5-utf16.reg "$key"

# The REGEDIT4 format is only offered by the export dialog: drive it by keys and clicks.
cat >gui.sh <<'GUI'
#!/bin/sh
wine regedit &
w=$(xdotool search --sync --name "Registry Editor" | head -1)
sleep 2
xdotool windowfocus "$w" 2>/dev/null || true
xdotool key alt+r; sleep 1; xdotool key e; sleep 3
xdotool type --delay 50 regedit4.reg
xdotool mousemove 28 426 click 1; sleep 0.5                 # "Selected branch"
xdotool mousemove 220 446 click 1; sleep 0.5
xdotool type --delay 50 'HKEY_CURRENT_USER\Software\Rezuvadavazez'
xdotool mousemove 323 349 click 1; sleep 1                  # "Files of type"
xdotool key Down Return; sleep 1                            # the REGEDIT4 type
xdotool mousemove 509 322 click 1; sleep 3                  # "Save"
wineserver -k
GUI
chmod +x gui.sh
xvfb-run -a -s "-screen 0 1024x768x24" ./gui.sh >/dev/null 2>&1 || true
head -c 10 regedit4.reg | grep -q '^REGEDIT4' || { echo "the REGEDIT4 export failed" >&2; exit 1; }

tail -c +3 version5-utf16.reg >version5-utf16-nobom.reg
iconv -f UTF-16LE -t UTF-8 version5-utf16-nobom.reg >version5-utf8.reg
cp regedit4.reg version5-utf16.reg version5-utf16-nobom.reg version5-utf8.reg "$out/"
echo "made in $out"
