#!/usr/bin/env bash
# Writes a screenshot of every screen at 720 x 1280 and 1920 x 1080 into
# docs/screens/ (or the folder given as the first argument), played by the
# headless driver on fresh stores with every host on a closed loopback port.
# A second argument names the game program to use instead of building one.
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-docs/screens}"
game="${2:-}"
if [ -z "$game" ]; then
    bash scripts/install-deps.sh
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build build -j "$(nproc)" --target lirabelle
    game=./build/lirabelle
fi
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

swipe_left() { printf 'down 600 1100\nmove 300 1100\nup 300 1100\nwait 1500\n'; }

# Script lines from the title to the village with bride 2 chosen; shots on the way when $1 is set.
to_village() {
    echo "frames 2"
    [ -n "${1:-}" ] && echo "screenshot SHOT-01-title.png"
    echo "tap-on */playBtn"
    echo "wait 3000"
    [ -n "${1:-}" ] && echo "screenshot SHOT-02-brides.png"
    echo "tap 360 700"
    echo "wait 1200"
    [ -n "${1:-}" ] && echo "screenshot SHOT-03-bride-chosen.png"
    echo "tap-on */selectBtn"
    echo "wait 12000"
}

# One run a screen, each from a fresh start; SHOT stands for the file name's stem.
runs=(main makeup photo facial spa flowers quit)
run_main() {
    to_village shots
    printf 'screenshot SHOT-04-village.png\ntap 480 300\nwait 6000\n'
    printf 'tap-on */dressupButtonsHolder/dress\nwait 1200\ntap-on */mySlider/dress3\nwait 1500\n'
    printf 'screenshot SHOT-05-dressup.png\n'
    printf 'back\nwait 5000\n'
    swipe_left
    swipe_left
    printf 'screenshot SHOT-06-village-page3.png\n'
}
run_makeup() {
    to_village
    swipe_left
    printf 'tap 480 300\nwait 6000\ntap-on */makeupButtonsHolder/lips\nwait 1200\nscreenshot SHOT-07-makeup.png\n'
}
run_photo() {
    to_village
    swipe_left
    printf 'tap 500 800\nwait 6000\nscreenshot SHOT-08-photo-tutorial.png\ntap-on */tutorialScreen\nwait 300\n'
    printf 'tap-on */stickerSlider/stickers2\nwait 500\nscreenshot SHOT-09-photo.png\n'
}
run_facial() {
    to_village
    swipe_left
    swipe_left
    printf 'tap 500 800\nwait 6000\nscreenshot SHOT-10-facial.png\n'
}
run_spa() {
    to_village
    swipe_left
    swipe_left
    printf 'tap 480 300\nwait 6000\nscreenshot SHOT-11-spa.png\n'
}
run_flowers() {
    to_village
    swipe_left
    swipe_left
    swipe_left
    printf 'tap 500 800\nwait 4000\nscreenshot SHOT-12-flower-game-intro.png\n'
    printf 'tap-on */playBtn\nwait 6000\nscreenshot SHOT-13-flower-game.png\n'
}
run_quit() {
    printf 'frames 2\nback\nwait 500\nscreenshot SHOT-14-quit.png\n'
}

for size in 720x1280 1920x1080; do
    for run in "${runs[@]}"; do
        "run_$run" | sed "s|SHOT|$work/$size|" > "$work/$run.txt"
        rm -rf "$work/data" "$work/pictures"
        "$game" --headless --device "$size" --data-dir "$work/data" --pictures-dir "$work/pictures" \
            --set connectivityProbeUrl=http://127.0.0.1:9/ --set adsHost=http://127.0.0.1:9/ \
            --set configHost=http://127.0.0.1:9/ --set moreGamesMonitorUrl=http://127.0.0.1:9/ \
            --script "$work/$run.txt" > "$work/$run.log" \
            || { echo "$size $run:"; tail -20 "$work/$run.log"; exit 1; }
    done
done
# Pictures are kept small: a palette of 256 colours (pngquant), or as drawn without it.
for picture in "$work"/*.png; do
    target="$out/$(basename "$picture")"
    if command -v pngquant >/dev/null; then
        pngquant --force --quality 60-95 --output "$target" -- "$picture"
    else
        cp "$picture" "$target"
    fi
done
echo "screenshots in $out"
