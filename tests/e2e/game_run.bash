# Sourced by the end-to-end scripts (not a test itself). Every run of the game
# gets fresh folders under $work and every host on a closed loopback port, so
# that the game runs offline and no run reaches another machine.
lirabelle="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

loopback_hosts=(--set connectivityProbeUrl=http://127.0.0.1:9/ --set adsHost=http://127.0.0.1:9/
                --set configHost=http://127.0.0.1:9/ --set moreGamesMonitorUrl=http://127.0.0.1:9/)

# Every drawn frame is checked against a full redraw; a long run may set compare=() to skip that.
compare=(--compare-render)

# game_in DIR ARGS...: the headless game on the stores and pictures under DIR.
game_in() {
    local dir="$1"
    shift
    "$lirabelle" --headless "${compare[@]}" --data-dir "$dir/data" --pictures-dir "$dir/pictures" \
        "${loopback_hosts[@]}" "$@"
}
game() { game_in "$work" "$@"; }
dump_store() { "$lirabelle" --data-dir "$work/data" --dump-store "$1"; }

# to_village X Y WAIT: script lines from the title to the village, its first-visit
# pan over: the bride under (X, Y) tapped, WAIT ms, then chosen.
to_village() {
    cat <<SCRIPT
frames 2
tap-on */playBtn
wait 3000
tap $1 $2
wait $3
tap-on */selectBtn
wait 12000
SCRIPT
}

# write_png PATH WIDTH HEIGHT R G B [A]: a picture of one colour, RGB or (with A) RGBA.
write_png() {
    python3 - "$@" <<'PY'
import struct, sys, zlib
path, w, h, colour = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), [int(c) for c in sys.argv[4:]]
rows = b"".join(b"\0" + bytes(colour) * w for _ in range(h))
def chunk(tag, data):
    return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)
with open(path, "wb") as out:
    colour_type = 6 if len(colour) == 4 else 2
    out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, colour_type, 0, 0, 0))
              + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))
PY
}

# serve_dir DIR: a threading file server for DIR on a free loopback port, stopped at exit;
# sets $host to its URL. Its request log is $work/server.log.
serve_dir() {
    python3 -u - "$1" >"$work/port" 2>"$work/server.log" <<'PY' &
import functools, http.server, sys
handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=sys.argv[1])
server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
print(server.server_address[1])
server.serve_forever()
PY
    server_pid=$!
    trap 'kill "$server_pid" 2>/dev/null; rm -rf "$work"' EXIT
    for _ in $(seq 100); do [ -s "$work/port" ] && break; sleep 0.05; done
    [ -s "$work/port" ] || { echo "no loopback server"; cat "$work/server.log"; exit 1; }
    host="http://127.0.0.1:$(cat "$work/port")/"
}

# Script lines from the title screen through the bride selection and three
# village pages to the flower catcher's door, tapped.
route_to_flower_catcher() {
    to_village 360 600 800
    cat <<'SCRIPT'
# three pages to the left: the game door stands on page 3
down 600 1100
move 300 1100
up 300 1100
wait 1200
down 600 1100
move 300 1100
up 300 1100
wait 1200
down 600 1100
move 300 1100
up 300 1100
wait 1200
tap 500 800
SCRIPT
}

# Script lines in which a held finger sweeps the basket over the field for a whole game.
sweep_whole_game() {
    echo "down 360 800"
    for i in $(seq 0 249); do
        echo "move $((130 + (i * 97) % 460)) 820"
        echo "wait 500"
    done
    echo "up 400 820"
}
