#!/usr/bin/env bash
# First start on a 1200x1920 device: the canvas is 800 units wide, the title
# screen is up, the brides have their first-run outfits and the stores hold
# their first values.
set -euo pipefail
lirabelle="$1"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
out="$("$lirabelle" --headless --device 1200x1920 --data-dir "$data" --set connectivityProbeUrl=http://127.0.0.1:9/ \
      --script - <<EOF2
frames 2
state
screenshot $data/title.png
EOF2
)"
state="$(grep '^{"DocumentClass"' <<<"$out")"
for want in '"wr":800.0' '"hr":1280.0' '"ration":1.5' '"screen":"introScreen"' '"GAME_STATE":"introScreen"' \
            '"firstSetup":false' '"hairAccessory":1' '"quitDialog":false'; do
    grep -qF "$want" <<<"$state" || { echo "state lacks $want: $state"; exit 1; }
done
grep -q '^-- track screen: com.lirabelle.brides/intro_screen$' <<<"$out" || { echo "no title screen view"; exit 1; }
[ -s "$data/title.png" ] || { echo "no screenshot"; exit 1; }
store="$("$lirabelle" --data-dir "$data" --dump-store QUEN_STORE_FLOWER_CATCHER_com.lirabelle.brides)"
grep -q '"day": *4' <<<"$store" && grep -q '"year": *2000' <<<"$store" || { echo "no first reward date: $store"; exit 1; }
"$lirabelle" --data-dir "$data" --dump-store lirabelle | grep -q 'firstVersion' || { echo "player store not written"; exit 1; }
echo ok
