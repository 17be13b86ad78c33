#!/usr/bin/env bash
# First start on a 1200x1920 device: the canvas is 800 units wide, the title
# screen is up, the brides have their first-run outfits, the stores hold their
# first values and a screenshot is a PNG of the device's size.
set -euo pipefail
source "$(dirname "$0")/game_run.bash"
out="$(game --device 1200x1920 --script - <<EOF2
frames 2
state
screenshot $work/title.png
EOF2
)"
state="$(grep '^{"DocumentClass"' <<<"$out")"
for want in '"wr":800.0' '"hr":1280.0' '"ration":1.5' '"screen":"introScreen"' '"GAME_STATE":"introScreen"' \
            '"firstSetup":false' '"hairAccessory":1' '"quitDialog":false'; do
    grep -qF "$want" <<<"$state" || { echo "state lacks $want: $state"; exit 1; }
done
grep -q '^-- track screen: com.lirabelle.brides/intro_screen$' <<<"$out" || { echo "no title screen view"; exit 1; }
# PNG signature, then width and height from the header chunk.
[ "$(head -c 8 "$work/title.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || { echo "screenshot is not a PNG"; exit 1; }
size="$(od -An -tu1 -j16 -N8 "$work/title.png" | tr -s ' ' | sed 's/^ //')"
[ "$size" = "0 0 4 176 0 0 7 128" ] || { echo "screenshot is not 1200x1920: $size"; exit 1; }
store="$(dump_store QUEN_STORE_FLOWER_CATCHER_com.lirabelle.brides)"
grep -q '"day": *4' <<<"$store" && grep -q '"year": *2000' <<<"$store" || { echo "no first reward date: $store"; exit 1; }
dump_store lirabelle | grep -q 'firstVersion' || { echo "player store not written"; exit 1; }
echo ok
