#!/usr/bin/env bash
# The main road at a phone's usual sizes, every drawn frame checked against a
# full redraw: the title, a bride chosen, the village's pan, the dress-up list
# with an item chosen and dragged, back to the village and its map dragged;
# the art scaled 1.5 and 2 times, and at 720 x 1280 with render caches of
# 1 MB (at 1080 x 1920), so small that rasters are dropped and made again
# nearly every frame.
set -euo pipefail
source "$(dirname "$0")/game_run.bash"

{
    to_village 140 560 800
    cat <<'SCRIPT'
tap 480 300
wait 6000
tap-on */dressupButtonsHolder/hair
wait 1200
tap-on */mySlider/hair2
wait 500
down 640 700
move 640 650
move 640 560
wait 100
up 640 560
wait 800
back
wait 5000
down 600 700
move 400 700
move 200 700
up 200 700
wait 2000
screenshot SHOT
SCRIPT
} > "$work/road.txt"

for run in 1080x1920 1440x2560 "720x1280 --set renderCacheMB=1"; do
    read -r size budget <<<"$run"
    sed "s|SHOT|$work/$size.png|" "$work/road.txt" > "$work/road-$size.txt"
    # shellcheck disable=SC2086  # the budget's words, when there are any
    out="$(game_in "$work/$size" --device "$size" $budget --script "$work/road-$size.txt")" \
        || { echo "$size: the run failed"; tail -5 <<<"$out"; exit 1; }
    grep -q -- '-- track action: dressup/hair clicked/2' <<<"$out" || { echo "$size: the hair was not chosen"; exit 1; }
    # The picture has the device's size (PNG header: width and height at bytes 16..23).
    read -r w h < <(od -An -tu1 -j16 -N8 "$work/$size.png" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
    [ "${w}x${h}" = "$size" ] || { echo "$size: screenshot is ${w}x${h}"; exit 1; }
done
echo ok
