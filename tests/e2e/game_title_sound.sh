#!/usr/bin/env bash
# The title screen's sound button turns the effects and music off and on, and
# its frame follows.
set -euo pipefail
lirabelle="$1"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
out="$("$lirabelle" --headless --data-dir "$data" --set connectivityProbeUrl=http://127.0.0.1:9/ --script - <<'EOF2'
frames 2
expect-log Play : gameSoundMp3
tap-on introScreen/soundBtn
state
tree introScreen/soundBtn
tap-on introScreen/soundBtn
state
tree introScreen/soundBtn
EOF2
)"
states="$(grep '^{"DocumentClass"' <<<"$out")"
first="$(sed -n 1p <<<"$states")"
second="$(sed -n 2p <<<"$states")"
grep -qF '"FX_VOLUME":0.0' <<<"$first" && grep -qF '"MUSIC_VOLUME":0.0' <<<"$first" || { echo "not muted: $first"; exit 1; }
grep -qF '"FX_VOLUME":1.0' <<<"$second" && grep -qF '"MUSIC_VOLUME":0.3' <<<"$second" || { echo "not back on: $second"; exit 1; }
frames="$(grep 'musiconnn "soundBtn"' <<<"$out")"
grep -q 'frame 2/2' <<<"$(sed -n 1p <<<"$frames")" || { echo "sound off should show frame 2: $frames"; exit 1; }
grep -q 'frame 1/2' <<<"$(sed -n 2p <<<"$frames")" || { echo "sound on should show frame 1: $frames"; exit 1; }
echo ok
