#!/usr/bin/env bash
# The photo booth from the village's photo door: the tutorial, a sticker placed
# and dragged, the bride pinched and turned, the camera's picture written to the
# pictures folder, then Back and Yes to the village.
set -euo pipefail
source "$(dirname "$0")/game_run.bash"

{
    to_village 360 680 1500
    cat <<'SCRIPT'
# the photo door is on the village's second page, lower slot
down 600 800
move 300 800
up 300 800
wait 1200
tap 500 800
expect-log photoBtn
wait 6000
expect-log -- track screen: com.lirabelle.brides/photo_screen
tap-on */tutorialScreen
tap-on */stickerSlider/stickers2
down 376 756
expect-log -- track action: photo/Sticker Selected/2
move 300 400
frames 2
up 300 400
tree */stickerHolder/stickers2
# her dress: a drag that ends where it started, then the gestures at that finger
tap 360 700
tree */stickerHolder/pers2
pinch 0.8
rotate 30
tree */stickerHolder/pers2
tap-on */saveBtn
wait 500
expect-log saveJpg: picture saved to
back
tap-on */confirmQuitScreen/yesBtn
wait 3000
expect-log -- track action: photo/BackBtn Clicked/Exit Photo Booth
state
quit
SCRIPT
} > "$work/booth.txt"

out="$(game --script "$work/booth.txt" 2>&1)" || { echo "$out" | tail -20; exit 1; }
grep -qE '"stickers2" .*\[2[0-9.]+, 3[0-9.]+,' <<<"$out" || { echo "the sticker was not dragged: $(grep '"stickers2"' <<<"$out")"; exit 1; }
widths="$(grep -E '"pers2"' <<<"$out" | sed -E 's/.*\[[^,]+, [^,]+, ([0-9.]+) x.*/\1/')"
before="$(sed -n 1p <<<"$widths")"
after="$(sed -n 2p <<<"$widths")"
awk -v b="$before" -v a="$after" 'BEGIN { exit !(b > 0 && a != b) }' || { echo "pinch and rotate left her as she was: $widths"; exit 1; }
grep -q '"screen":"villageScreen"' <<<"$out" || { echo "not back in the village"; exit 1; }
ls "$work/pictures"/lirabelle/*.jpg >/dev/null 2>&1 || ls "$work/pictures"/*.jpg >/dev/null 2>&1 \
    || { echo "no JPEG in the pictures folder: $(ls -R "$work/pictures" 2>&1)"; exit 1; }
echo ok
