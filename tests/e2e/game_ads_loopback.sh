#!/usr/bin/env bash
# The game against a loopback ads host: the configuration names a house
# banner and a house interstitial, each in its own document with one picture.
# The ad layer fetches all three documents and both pictures in the
# background, logs them, keeps the banner hidden (nothing asks for one) and
# the title screen plays as ever; the banner's refresh fetches again.
set -euo pipefail
source "$(dirname "$0")/game_run.bash"
www="$work/www"
mkdir -p "$www/SistemReclameXML"
write_png "$www/banner.png" 320 50 233 30 99
write_png "$www/interstitial.png" 400 600 30 136 229
serve_dir "$www"
cat >"$www/SistemReclameXML/com.lirabelle.brides.xml" <<XML
<ads><testMode>true</testMode>
  <banner active="custom" custom="${host}house-banner.xml"/>
  <interstitial active="priority" customPriority="1" customCap="2" custom="${host}house-interstitial.xml" interval="30"/>
</ads>
XML
cat >"$www/house-banner.xml" <<XML
<banners><refreshTime value="30"/><b1 image="${host}banner.png" link="https://maker.example/banner"/></banners>
XML
cat >"$www/house-interstitial.xml" <<XML
<interstitials><expireTime value="10"/><i1 image="${host}interstitial.png" link="https://maker.example/i"/></interstitials>
XML

# The answers come on the real clock: frames are fed slowly until the pictures are in.
script() {
    echo "frames 2"
    for _ in $(seq 60); do
        sleep 0.1
        echo "frames 2"
    done
    echo "wait 31000"
    for _ in $(seq 20); do
        sleep 0.1
        echo "frames 2"
    done
    echo "state"
}
out="$(script | game --set "adsHost=$host" --script -)"
for want in "[ADS XML]: XML_PATH ${host}SistemReclameXML/com.lirabelle.brides.xml?0." \
            "[ADS XML]: XML Load Complete <ads>" "[ADS XML]: Testing mode is true" \
            "[ADS XML]: XML Load Complete Banner <banners>" "[ADS XML]: XML Load Complete Interstitial <interstitials>" \
            "[CUSTOM BANNER]: refresh time is 30" "[CUSTOM BANNER]: banner number is 1" \
            "[CUSTOM BANNER]: ${host}banner.png" "[CUSTOM BANNER]: Loading starts..." "[CUSTOM BANNER]: bannerHeight " \
            "[CUSTOM INTERSTITIAL]: expireTime is 10" "[CUSTOM INTERSTITIAL]: interstitial number is 1" \
            "[CUSTOM INTERSTITIAL]: https://maker.example/i" "[CUSTOM INTERSTITIAL]: Loading starts..."; do
    grep -qF -- "$want" <<<"$out" || { echo "log lacks: $want"; echo "$out" | grep -F '[' | head -40; exit 1; }
done
grep -q '"screen":"introScreen"' <<<"$out" || { echo "the title screen is not up"; exit 1; }
grep -q 'XML NOT FOUND' <<<"$out" && { echo "a document was not found"; exit 1; }
# Both pictures fetched, and the banner's again at its refresh.
[ "$(grep -c 'GET /banner.png' "$work/server.log")" -ge 2 ] || { echo "banner not refreshed"; cat "$work/server.log"; exit 1; }
grep -q 'GET /interstitial.png' "$work/server.log" || { echo "interstitial picture not fetched"; exit 1; }
echo ok
