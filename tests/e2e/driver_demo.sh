#!/usr/bin/env bash
# The headless driver runs the demo scene from a script: taps by position and
# by path, log expectations, state, tree and a screenshot at the device's size.
set -euo pipefail
lirabelle="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

cat > "$work/script.txt" <<'SCRIPT'
# taps reach the button by position and by path
frames 2
tap 360 1000
expect-log demo button clicked 1
tap-on demoButton
tap-on Sprite/label
tap-on */label
expect-log demo button clicked 4
tap 20 20
# gestures go to the object under the last finger
down 560 760
up 560 760
pinch 2
rotate 45
back
expect-log demo back key
deactivate
expect-log demo deactivated
activate
wait 500
state
tree demoButton
screenshot SHOT
quit
tap 360 1000
SCRIPT
sed -i "s|SHOT|$work/shot.png|" "$work/script.txt"

out="$("$lirabelle" --headless --device 1080x1920 --script "$work/script.txt")"
grep -q '"clicks":4' <<<"$out" || { echo "state lacks 4 clicks: $out"; exit 1; }
grep -q '"starScale":2.0' <<<"$out" || { echo "pinch did not reach the star: $out"; exit 1; }
grep -q '"starRotation":45' <<<"$out" || { echo "rotate did not reach the star: $out"; exit 1; }
grep -q '^Sprite "demoButton" visible' <<<"$out" || { echo "tree lacks the button: $out"; exit 1; }
grep -q '^  TextField "label"' <<<"$out" || { echo "tree lacks the label: $out"; exit 1; }
if grep -q 'clicked 5' <<<"$out"; then echo "lines after quit ran"; exit 1; fi

# PNG signature, then width and height from the header chunk.
[ "$(head -c 8 "$work/shot.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || { echo "not a PNG"; exit 1; }
size="$(od -An -tu1 -j16 -N8 "$work/shot.png" | tr -s ' ' | sed 's/^ //')"
[ "$size" = "0 0 4 56 0 0 7 128" ] || { echo "screenshot is not 1080x1920: $size"; exit 1; }

# A script on standard input.
printf 'tap-on demoButton\nexpect-log clicked 1\n' | "$lirabelle" --headless --script - >/dev/null
echo ok
