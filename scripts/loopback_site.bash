# Sourced by the soak and the online end-to-end scripts (not a script of its
# own): a loopback web site standing in for every host of the maker, the
# connectivity probe's page, the ad configuration with a house banner and a
# house interstitial, the cross-promotion configuration with its pictures,
# and the date service.

# start_loopback_site DIR LOG: writes the site under DIR and serves it on a free
# loopback port; sets host (its root URL), online_hosts (the game's --set
# arguments pointing every host at it) and loopback_server (the server's pid).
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

# start_file_server DIR LOG: a threading file server for DIR on a free loopback
# port, its request log in LOG; sets host (its root URL) and loopback_server (its pid).
start_file_server() {
    local portfile="$2.port"
    python3 -u - "$1" >"$portfile" 2>"$2" <<'PY' &
import functools, http.server, sys
handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=sys.argv[1])
server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
print(server.server_address[1])
server.serve_forever()
PY
    loopback_server=$!
    for _ in $(seq 100); do [ -s "$portfile" ] && break; sleep 0.05; done
    [ -s "$portfile" ] || { echo "no loopback server"; cat "$2"; exit 1; }
    host="http://127.0.0.1:$(cat "$portfile")/"
}

start_loopback_site() {
    local www="$1" log="$2"
    mkdir -p "$www/SistemReclameXML" "$www/moregames" "$www/dailyreward"
    write_png "$www/house-banner.png" 320 50 233 30 99
    write_png "$www/house-interstitial.png" 400 600 30 136 229
    write_png "$www/banner.png" 903 192 40 120 200
    write_png "$www/icon.png" 140 140 200 60 120
    start_file_server "$www" "$log"
    cat >"$www/SistemReclameXML/com.lirabelle.brides.xml" <<XML
<ads><testMode>true</testMode>
  <banner active="custom" custom="${host}house-banner.xml"/>
  <interstitial active="priority" customPriority="1" customCap="2" custom="${host}house-interstitial.xml" interval="30"/>
</ads>
XML
    cat >"$www/house-banner.xml" <<XML
<banners><refreshTime value="30"/><b1 image="${host}house-banner.png" link="https://maker.example/banner"/></banners>
XML
    cat >"$www/house-interstitial.xml" <<XML
<interstitials><expireTime value="10"/><i1 image="${host}house-interstitial.png" link="https://maker.example/i"/></interstitials>
XML
    cat >"$www/moregames/moregames_config_v2.xml" <<XML
<config>
  <banner_config><banner image="${host}banner.png" link="http://promo.example/" apk="air.promo"/></banner_config>
  <more_games>
    <game image="${host}icon.png" name="Flower Run" link="market://details?id=air.flower" apk="air.flower" new_tag="true"/>
    <game image="${host}icon.png" name="Cake Shop" link="market://details?id=air.cake" apk="air.cake"/>
    <game image="${host}missing.png" name="Pet Salon" link="market://details?id=air.pet" apk="air.pet"/>
  </more_games>
</config>
XML
    echo "12/30/00/27/11/2026" >"$www/dailyreward/date_v2.php"

    online_hosts=(--set "connectivityProbeUrl=$host" --set "adsHost=$host" --set "configHost=$host"
                  --set "moreGamesMonitorUrl=$host" --set "frameworkBaseUrl=$host")
}
