# Sourced by the soak and the online end-to-end scripts (not a script of its
# own): a loopback web site standing in for every host of the maker, the
# connectivity probe's page, the ad configuration with a house banner and a
# house interstitial, the cross-promotion configuration with its pictures,
# and the date service.

# start_loopback_site DIR LOG: writes the site under DIR and serves it on a free
# loopback port; sets host (its root URL), online_hosts (the game's --set
# arguments pointing every host at it) and loopback_server (the server's pid).
start_loopback_site() {
    local www="$1" log="$2" port
    mkdir -p "$www/SistemReclameXML" "$www/moregames" "$www/dailyreward"
    python3 - "$www" <<'PY'
import struct, sys, zlib
def png(path, w, h, rgb):
    raw = b"".join(b"\0" + bytes(rgb) * w for _ in range(h))
    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))
png(sys.argv[1] + "/house-banner.png", 320, 50, (233, 30, 99))
png(sys.argv[1] + "/house-interstitial.png", 400, 600, (30, 136, 229))
png(sys.argv[1] + "/banner.png", 903, 192, (40, 120, 200))
png(sys.argv[1] + "/icon.png", 140, 140, (200, 60, 120))
PY
    python3 -u -m http.server 0 --bind 127.0.0.1 --directory "$www" >"$log" 2>&1 &
    loopback_server=$!
    for _ in $(seq 100); do grep -q 'port [0-9]' "$log" && break; sleep 0.05; done
    port="$(sed -n 's/.* port \([0-9]*\).*/\1/p' "$log" | head -1)"
    [ -n "$port" ] || { echo "no loopback server"; cat "$log"; exit 1; }
    host="http://127.0.0.1:$port/"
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
