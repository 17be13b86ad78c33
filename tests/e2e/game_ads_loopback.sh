#!/usr/bin/env bash
# The game against a loopback ads host: the configuration names a house
# banner and a house interstitial, each in its own document with one picture.
# The ad layer fetches all three documents and both pictures in the
# background, logs them, keeps the banner hidden (nothing asks for one) and
# the title screen plays as ever; the banner's refresh fetches again.
set -euo pipefail
source "$(dirname "$0")/game_run.bash"
start_loopback_site "$work/www" "$work/server.log"
trap 'kill "$loopback_server" 2>/dev/null; rm -rf "$work"' EXIT

# The answers come on the real clock: the script awaits each in the log. The
# house interstitial logs nothing when its picture arrives, so frames go on
# until the site has served it.
script() {
    cat <<'SCRIPT'
frames 2
await-log [CUSTOM BANNER]: bannerHeight
await-log [CUSTOM INTERSTITIAL]: Loading starts...
expect-log [CUSTOM BANNER]: bannerHeight
wait 31000
await-log [CUSTOM BANNER]: bannerHeight
SCRIPT
    for _ in $(seq 1200); do
        grep -q 'GET /house-interstitial.png' "$work/server.log" && break
        echo "frames 1"
        sleep 0.05
    done
    echo "state"
}
out="$(script | game --set "adsHost=$host" --script - 2>&1)" || { echo "$out" | tail -30; exit 1; }
for want in "[ADS XML]: XML_PATH ${host}SistemReclameXML/com.lirabelle.brides.xml?0." \
            "[ADS XML]: XML Load Complete <ads>" "[ADS XML]: Testing mode is true" \
            "[ADS XML]: XML Load Complete Banner <banners>" "[ADS XML]: XML Load Complete Interstitial <interstitials>" \
            "[CUSTOM BANNER]: refresh time is 30" "[CUSTOM BANNER]: banner number is 1" \
            "[CUSTOM BANNER]: ${host}house-banner.png" "[CUSTOM BANNER]: Loading starts..." "[CUSTOM BANNER]: bannerHeight " \
            "[CUSTOM INTERSTITIAL]: expireTime is 10" "[CUSTOM INTERSTITIAL]: interstitial number is 1" \
            "[CUSTOM INTERSTITIAL]: https://maker.example/i" "[CUSTOM INTERSTITIAL]: Loading starts..."; do
    grep -qF -- "$want" <<<"$out" || { echo "log lacks: $want"; echo "$out" | grep -F '[' | head -40; exit 1; }
done
grep -q '"screen":"introScreen"' <<<"$out" || { echo "the title screen is not up"; exit 1; }
grep -q 'XML NOT FOUND' <<<"$out" && { echo "a document was not found"; exit 1; }
# Both pictures fetched, and the banner's again at its refresh.
[ "$(grep -c 'GET /house-banner.png' "$work/server.log")" -ge 2 ] || { echo "banner not refreshed"; cat "$work/server.log"; exit 1; }
grep -q 'GET /house-interstitial.png' "$work/server.log" || { echo "interstitial picture not fetched"; exit 1; }
echo ok
