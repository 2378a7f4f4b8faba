#!/bin/bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Builds the Windows installer from the cross-built program.
# Usage: tools/make-installer.sh FOLDER VERSION OUTFILE [ICON]
# FOLDER holds zwirbelhaus.exe with its DLLs and Qt's plugin folders beside it.
# Beside OUTFILE (Name.exe) it writes Name.files, the files it installs.
# The installer carries the program, the DLLs it and its plugins import (found
# by following the import tables inside FOLDER; the system's own DLLs are not
# there) and the plugins shipped beside it, nothing else: the test programs and
# their DLLs in the same folder stay out.
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
stage=$(cd "$1" && pwd)
version=$2
out=$3
icon=${4:-$src/assets/icon/zwirbelhaus.ico}
exe=zwirbelhaus.exe
objdump=x86_64-w64-mingw32-objdump

[ -f "$stage/$exe" ] || { echo "make-installer: no $stage/$exe" >&2; exit 1; }

# The plugins Qt loads from the folders beside the program.
plugins=$(cd "$stage" && for d in platforms styles imageformats; do
    if [ -d "$d" ]; then find "$d" -maxdepth 1 -name "*.dll"; fi
done | sort)

# Follows the imports from the program and its plugins to the DLLs in the folder.
declare -A seen=()
queue=("$exe" $plugins)
files=()
while [ "${#queue[@]}" -gt 0 ]; do
    f=${queue[0]}
    queue=("${queue[@]:1}")
    key=${f,,}
    [ -n "${seen[$key]:-}" ] && continue
    seen[$key]=1
    files+=("$f")
    while read -r dll; do
        local_dll=$(cd "$stage" && find . -maxdepth 1 -iname "$dll" -printf '%f\n' | head -n1)
        [ -n "$local_dll" ] && queue+=("$local_dll")
    done < <("$objdump" -p "$stage/$f" | sed -n 's/^[[:space:]]*DLL Name: //p')
done

lists=$(mktemp -d)
trap 'rm -rf "$lists"' EXIT
# Install: one SetOutPath per folder. Uninstall: each file (what a running
# game still holds goes at the next restart), and the folders, deepest first,
# for the script to remove each as it decides.
{
    for dir in $(printf '%s\n' "${files[@]}" | xargs -n1 dirname | sort -u); do
        if [ "$dir" = . ]; then
            echo "SetOutPath \"\$INSTDIR\""
        else
            echo "SetOutPath \"\$INSTDIR\\${dir//\//\\}\""
        fi
        for f in "${files[@]}"; do
            [ "$(dirname "$f")" = "$dir" ] && echo "File \"$stage/$f\""
        done
    done
    echo "SetOutPath \"\$INSTDIR\""
} >"$lists/files.nsh"
{
    for f in "${files[@]}"; do
        echo "Delete /REBOOTOK \"\$INSTDIR\\${f//\//\\}\""
    done
    echo '!macro ForEachFolder DO'
    for dir in $(printf '%s\n' "${files[@]}" | xargs -n1 dirname | sort -ru); do
        [ "$dir" != . ] && echo "    !insertmacro \${DO} \"\$INSTDIR\\${dir//\//\\}\""
    done
    echo '!macroend'
} >"$lists/unfiles.nsh"
# The size in KiB, as Apps & features shows it: what the installer writes.
size_kb=$(cd "$stage" && stat -c %s "${files[@]}" | awk '{ s += $1 } END { printf "%d", (s + 1023) / 1024 }')

# What the installation holds, beside the installer, for the tests to compare with.
printf '%s\n' "${files[@]}" uninstall.exe | LC_ALL=C sort >"${out%.exe}.files"

echo "make-installer: ${files[*]}"
makensis -V2 -WX -INPUTCHARSET UTF8 \
    -DVERSION="$version" -DSTAGE="$stage" -DICON="$icon" -DSIZE_KB="$size_kb" -DOUTFILE="$(realpath -m "$out")" \
    -DFILES="$lists/files.nsh" -DUNFILES="$lists/unfiles.nsh" \
    "$src/desktop/windows/zwirbelhaus.nsi"
