#!/usr/bin/env bash
# A 16:9 landscape device (1920 x 1080) shows far more than the 720-unit stage:
# the title, the bride selection, the village, the dress-up and the facial must
# fill those side columns with art, with no white page showing there.
set -euo pipefail
source "$(dirname "$0")/game_run.bash"

{
    echo "frames 2"
    echo "screenshot $work/title.png"
    echo "tap-on */playBtn"
    echo "wait 3000"
    echo "screenshot $work/brides.png"
    echo "tap 360 700"
    echo "wait 800"
    echo "tap-on */selectBtn"
    echo "wait 12000"
    echo "screenshot $work/village.png"
    echo "tap 480 300"
    echo "wait 6000"
    echo "screenshot $work/dressup.png"
    echo "back"
    echo "wait 5000"
    for _ in 1 2; do
        printf 'down 600 700\nmove 300 700\nup 300 700\nwait 1500\n'
    done
    echo "tap 500 800"
    echo "expect-log cleanupBtn"
    echo "wait 6000"
    echo "screenshot $work/facial.png"
} > "$work/wide.txt"

out="$(game --device 1920x1080 --script "$work/wide.txt" 2>&1)" || { echo "$out" | tail -20; exit 1; }

# The stage spans device x 656..1264 (720 units at 1080 / 1280); every column
# outside it, in bands of 16 pixels, must hold less than 20% pure white.
python3 - "$work" <<'PY'
import struct, sys, zlib

def read_png(path):
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", path
    pos, idat = 8, b""
    while pos < len(data):
        length, tag = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if tag == b"IHDR":
            width, height, depth, kind = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and kind in (2, 6), (path, depth, kind)
        elif tag == b"IDAT":
            idat += body
        pos += 12 + length
    raw, bpp = zlib.decompress(idat), 4 if kind == 6 else 3
    stride, rows, prev = width * bpp, [], bytearray(width * bpp)
    for y in range(height):
        f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b, c = prev[i], prev[i - bpp] if i >= bpp else 0
            if f == 1: line[i] = (line[i] + a) & 255
            elif f == 2: line[i] = (line[i] + b) & 255
            elif f == 3: line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return width, height, bpp, rows

failed = False
for screen in ("title", "brides", "village", "dressup", "facial"):
    width, height, bpp, rows = read_png("%s/%s.png" % (sys.argv[1], screen))
    assert (width, height) == (1920, 1080), (screen, width, height)
    for left in list(range(0, 656 - 15, 16)) + list(range(1264, width - 15, 16)):
        white = sum(1 for row in rows[::4] for x in range(left, left + 16, 2)
                    if row[x * bpp:x * bpp + 3] == b"\xff\xff\xff")
        share = white / (len(rows[::4]) * 8)
        if share >= 0.2:
            print("%s: device columns %d..%d are %.0f%% white" % (screen, left, left + 15, 100 * share))
            failed = True
            break
sys.exit(1 if failed else 0)
PY
echo ok
