#!/usr/bin/env bash
# Soak: scripts/soak.sh N [BUILD_DIR] plays N random monkey actions in all,
# split over seeds that together reach every screen, on the sanitizer build,
# with every host on a loopback server (the probe page, the ad and
# cross-promotion documents and pictures, the date service). It fails on a
# crash, a sanitizer report, a run that stops short or a screen no seed
# reached, and prints each seed's peak memory.
set -euo pipefail
cd "$(dirname "$0")/.."
total="${1:?usage: scripts/soak.sh N [BUILD_DIR]}"
build="${2:-build-asan}"
lirabelle="$build/lirabelle"
[ -x "$lirabelle" ] || { echo "no $lirabelle: build the sanitizer build first"; exit 1; }
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# Seeds known to walk, between them, through every door of the village.
seeds=(18 2 6 11)
# Screens (their analytics views) that the seeds together must reach.
screens=(intro_screen character_select village_screen dressup makeup photo_screen flower_catcher_screen
         facial_screen spa)

work="$(mktemp -d)"
server=""
cleanup() {
    [ -n "$server" ] && kill "$server" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

www="$work/www"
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
python3 -u -m http.server 0 --bind 127.0.0.1 --directory "$www" >"$work/server.log" 2>&1 &
server=$!
for _ in $(seq 100); do grep -q 'port [0-9]' "$work/server.log" && break; sleep 0.05; done
port="$(sed -n 's/.* port \([0-9]*\).*/\1/p' "$work/server.log" | head -1)"
[ -n "$port" ] || { echo "no loopback server"; cat "$work/server.log"; exit 1; }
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

hosts=(--set "connectivityProbeUrl=$host" --set "adsHost=$host" --set "configHost=$host"
       --set "moreGamesMonitorUrl=$host" --set "frameworkBaseUrl=$host")
per_seed=$(( (total + ${#seeds[@]} - 1) / ${#seeds[@]} ))
started=$(date +%s)
for seed in "${seeds[@]}"; do
    mkdir -p "$work/s$seed"
    /usr/bin/time -f "peak-rss-kb %M" -o "$work/s$seed.time" \
        "$lirabelle" --headless --data-dir "$work/s$seed/data" --pictures-dir "$work/s$seed/pictures" \
        "${hosts[@]}" --monkey "$per_seed" --seed "$seed" >"$work/s$seed.log" 2>&1 &
done
failed=0
for job in $(jobs -p); do
    [ "$job" = "$server" ] && continue
    wait "$job" || failed=1
done

status=0
for seed in "${seeds[@]}"; do
    log="$work/s$seed.log"
    peak="$(sed -n 's/^peak-rss-kb //p' "$work/s$seed.time" 2>/dev/null || true)"
    reports="$(grep -cE 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$log" || true)"
    summary="$(grep -E "^monkey: [0-9]+ actions, seed $seed, [0-9]+ restarts$" "$log" || true)"
    echo "seed $seed: ${summary:-no summary}; sanitizer reports $reports; peak memory ${peak:-?} kB"
    if [ -z "$summary" ] || [ "$reports" != 0 ]; then
        tail -20 "$log"
        status=1
    fi
done
for screen in "${screens[@]}"; do
    grep -qhx -- "-- track screen: com.lirabelle.brides/$screen" "$work"/s*.log \
        || { echo "no seed reached $screen"; status=1; }
done
grep -qh '^open url: market://details?id=air\.' "$work"/s*.log \
    || { echo "no seed opened the more-games panel and tapped a card"; status=1; }
echo "soak: $((per_seed * ${#seeds[@]})) actions over ${#seeds[@]} seeds in $(( $(date +%s) - started )) s"
[ "$failed" = 0 ] && [ "$status" = 0 ] || { echo "soak failed"; exit 1; }
echo "soak: ok"
