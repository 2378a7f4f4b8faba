#!/bin/sh
# SPDX-License-Identifier: GPL-2.0-or-later
# Writes the seed corpora of the fuzz targets into tests/fuzz/corpus/: small
# files of every kind each parser takes. Run by hand when a kind is added
# (needs sox and imagemagick: `./setup.sh fuzz`); the files are kept in git,
# together with the crashes the fuzzers found, which this leaves alone.
set -eu
cd "$(dirname "$0")/corpus"
mkdir -p registry wave jpeg photo rangliste codepage1252

# Store files: every value type, continued hex lists, escapes, code page
# 1252, other keys, comments, both line ends, and texts that are no store.
key='[HKEY_CURRENT_USER\Software\Rezuvadavazez]'
printf 'REGEDIT4\r\n\r\n%s\r\n"pos"="C:\\\\Spiele"\r\n"topname"="______________________________________________________________________"\r\n"toppk"="   0   0   0   0   0   0   0"\r\n\r\n' "$key" >registry/defaults.reg
printf 'REGEDIT4\n\n%s\n"topname"="  Lotte      M\344x   \\"Q\\"   \200uro"\n"toppk"=" 999 998 997"\n' "$key" >registry/escapes-1252-lf.reg
printf 'REGEDIT4\r\n\r\n%s\r\n@="standard"\r\n"dw"=dword:0000002a\r\n"bin"=hex:00,01,ff\r\n"exp"=hex(2):25,54,45,4d,50,25,00\r\n"multi"=hex(7):61,00,62,00,00\r\n"none"=hex(0):\r\n"qword"=hex(b):01,02,03,04,05,06,07,08\r\n"topname"=hex(1):4c,6f,74,74,65,00\r\n' "$key" >registry/every-type.reg
printf 'REGEDIT4\r\n\r\n%s\r\n"toppk"=hex(1):20,39,39,39,20,39,39,38,20,39,39,37,20,39,39,36,20,39,39,35,20,\\\r\n  39,39,34,20,39,39,33,00\r\n"bin"=hex:00,01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,10,11,12,13,14,15,\\\r\n  16,17\r\n' "$key" >registry/continued.reg
printf 'REGEDIT4\r\n\r\n; edited by hand\r\n[HKEY_CURRENT_USER\\Software\\Anderer]\r\n"x"="y"\r\n\r\n[hkey_current_user\\software\\REZUVADAVAZEZ\\Unter]\r\n"a"="b"\r\n%s\r\n  "topname" = "Name"\r\n"toppk"=dword:00000007\r\n' "$key" >registry/keys-comments-case.reg
printf 'REGEDIT4\r\n\r\n%s\r\n"topname"="unterminated\r\n' "$key" >registry/broken-value.reg
printf 'REGEDIT4\r\n' >registry/header-only.reg
printf 'Hallo Welt\n"topname"="x"\n' >registry/no-store.reg
# The registry editor's later format: UTF-16LE with a byte order mark.
printf 'Windows Registry Editor Version 5.00\r\n\r\n%s\r\n"topname"="Lotte"\r\n"toppk"=" 999"\r\n' "$key" |
    iconv -f UTF-8 -t UTF-16LE | { printf '\377\376'; cat; } >registry/version5-utf16.reg

# Wave files: the encodings and chunk layouts the cues may come in.
synth() { # name, sox output options
    name=$1
    shift
    sox -D -n -r 8000 -c 1 "$@" "wave/$name.wav" synth 0.004 sine 440
}
synth pcm-u8 -b 8 -e unsigned-integer
synth pcm-s16 -b 16 -e signed-integer
synth pcm-s24 -b 24 -e signed-integer
synth float32 -b 32 -e floating-point
synth ulaw -e u-law
synth alaw -e a-law
synth ima-adpcm -e ima-adpcm
synth ms-adpcm -e ms-adpcm
sox -D -n -r 22050 -c 2 -b 16 wave/stereo-s16.wav synth 0.002 sine 440
# More than two channels take the extensible format chunk.
sox -D -n -r 8000 -c 3 -b 16 wave/extensible.wav synth 0.002 sine 440
# 8-bit with an 18-byte format chunk and a fact chunk, as two of the cues are.
python3 - <<'PY'
import struct
samples = bytes(128 + (i % 16) * 4 for i in range(32))
fmt = struct.pack('<HHIIHHH', 1, 1, 22050, 22050, 1, 8, 0)
body = b'WAVE' + b'fmt ' + struct.pack('<I', len(fmt)) + fmt + b'fact' + struct.pack('<II', 4, len(samples)) + b'data' + struct.pack('<I', len(samples)) + samples
open('wave/fmt18-fact.wav', 'wb').write(b'RIFF' + struct.pack('<I', len(body)) + body)

# Headers that claim far more samples than the file holds.
def patched(source, target, marker, offset, form, value):
    data = bytearray(open(source, 'rb').read())
    struct.pack_into(form, data, data.find(marker) + offset, value)
    open(target, 'wb').write(data)
patched('wave/pcm-s16.wav', 'wave/claims-long-data.wav', b'data', 4, '<I', 0x7ffffff0)
patched('wave/fmt18-fact.wav', 'wave/claims-long-fact.wav', b'fact', 8, '<I', 0x7fffffff)
patched('wave/ima-adpcm.wav', 'wave/ima-huge-blocks.wav', b'fmt ', 20, '<H', 4)
patched('wave/ima-huge-blocks.wav', 'wave/ima-huge-blocks.wav', b'fmt ', 26, '<H', 65535)
PY
head -c 40 wave/pcm-s16.wav >wave/truncated.wav

# JPEG pictures: baseline, progressive, grey, subsampled, restart markers,
# and damaged ones.
/usr/bin/convert -size 8x8 gradient:red-blue -strip -quality 75 jpeg/baseline.jpg
/usr/bin/convert -size 16x8 gradient:yellow-green -strip -interlace Plane jpeg/progressive.jpg
/usr/bin/convert -size 8x8 gradient: -strip -colorspace Gray jpeg/grey.jpg
/usr/bin/convert -size 16x16 radial-gradient:red-blue -strip -sampling-factor 2x2 jpeg/subsampled.jpg
/usr/bin/convert -size 16x16 gradient:red-blue -strip -define jpeg:restart-interval=1 jpeg/restart.jpg
size=$(wc -c <jpeg/baseline.jpg)
head -c $((size / 2)) jpeg/baseline.jpg >jpeg/truncated.jpg
cp jpeg/baseline.jpg jpeg/damaged.jpg
printf '\377\377\377\377' | dd of=jpeg/damaged.jpg bs=1 seek=$((size - 20)) conv=notrunc 2>/dev/null

# Pictures for the import: PNGs of every colour type, transparent, interlaced
# and cut; JPEGs with an EXIF orientation in either byte order, a damaged
# EXIF block, and a text file that only has a picture's name.
/usr/bin/convert -size 8x8 gradient:red-blue -strip photo/rgb.png
/usr/bin/convert -size 8x8 gradient: -strip -colorspace Gray photo/grey.png
/usr/bin/convert -size 8x8 gradient:red-blue -strip -colors 4 PNG8:photo/palette.png
/usr/bin/convert -size 8x8 gradient:red-none -strip PNG32:photo/alpha.png
/usr/bin/convert -size 8x8 gradient:red-blue -strip -depth 16 PNG48:photo/deep.png
/usr/bin/convert -size 8x8 gradient:red-blue -strip -interlace PNG photo/interlaced.png
size=$(wc -c <photo/rgb.png)
head -c $((size - 20)) photo/rgb.png >photo/truncated.png
cp jpeg/baseline.jpg jpeg/progressive.jpg jpeg/grey.jpg photo/
printf 'Ein Hund bellt.\n' >photo/text.jpg
python3 - <<'PY'
import struct
jpeg = open('jpeg/baseline.jpg', 'rb').read()
def exif(orientation, order, tail=b''):
    e = '<' if order == b'II' else '>'
    tiff = order + struct.pack(e + 'HI', 42, 8) + struct.pack(e + 'H', 1)
    tiff += struct.pack(e + 'HHIHH', 0x0112, 3, 1, orientation, 0) + struct.pack(e + 'I', 0) + tail
    block = b'Exif\0\0' + tiff
    return jpeg[:2] + b'\xff\xe1' + struct.pack('>H', len(block) + 2) + block + jpeg[2:]
open('photo/exif6-intel.jpg', 'wb').write(exif(6, b'II'))
open('photo/exif8-motorola.jpg', 'wb').write(exif(8, b'MM'))
open('photo/exif5-intel.jpg', 'wb').write(exif(5, b'II'))
# A directory that claims many entries past the end of its block.
bad = bytearray(exif(3, b'II'))
at = bad.find(b'II*') + 8
bad[at:at + 2] = struct.pack('<H', 5000)
open('photo/exif-overlong.jpg', 'wb').write(bytes(bad))
PY

# Points captions and a score, one a line; texts of all kinds for the code page.
printf ' 500\n   0\n 999\n 998\n 500\n 500\n  12\n   0\n' >rangliste/list.txt
printf '   1\n$FF\n0x1F\nX10\n-12\n+7\n12ab\n    \n' >rangliste/notations.txt
printf '9999\n99999999999999\n-99999999999\n$7FFFFFFF\n\n\n\n\n' >rangliste/large.txt
printf '  Lotte   \200\201\215\217\220\235\237\240\344\377' >codepage1252/bytes.txt
printf 'L\000o\000t\000t\000e\000\254\040\344\000\000\330\074\330\055\337\377\377' >codepage1252/utf16.txt
