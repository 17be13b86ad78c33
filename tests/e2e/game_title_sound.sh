#!/usr/bin/env bash
# The title screen's sound button turns the effects and music off and on, and
# its frame follows; the driver reaches it by position, by path (class,
# instance name, `*`) and by a press that slides a little, while pinch and
# rotate at the finger press nothing. Leaving the app mutes it and coming
# back restores the sound as it was. Lines after `quit` do not run.
set -euo pipefail
source "$(dirname "$0")/game_run.bash"
out="$(game --script - <<'EOF2'
frames 2
expect-log Play : gameSoundMp3
tap 70 70
state
tree introScreen/soundBtn
tap-on introScreen/soundBtn
state
tree introScreen/soundBtn
tap-on musiconnn
state
tap-on */soundBtn
state
down 60 60
move 80 80
up 80 80
state
pinch 2
rotate 45
state
deactivate
activate
state
tap-on soundBtn
deactivate
state
activate
wait 500
state
quit
tap-on soundBtn
state
EOF2
)"
python3 - "$out" <<'PY'
import json, sys
states = [json.loads(l)["Repository"] for l in sys.argv[1].splitlines() if l.startswith('{"DocumentClass"')]
got = [(s["FX_VOLUME"], s["MUSIC_VOLUME"]) for s in states]
off, on = (0.0, 0.0), (1.0, 0.3)
#       tap    path  class  *    slide gestures  away-while-off  away  back
want = [off,   on,   off,   on,  off,  off,      off,            off,  on]
assert got == want, f"volumes {got}, want {want}"
PY
frames="$(grep 'musiconnn "soundBtn"' <<<"$out")"
grep -q 'frame 2/2' <<<"$(sed -n 1p <<<"$frames")" || { echo "sound off should show frame 2: $frames"; exit 1; }
grep -q 'frame 1/2' <<<"$(sed -n 2p <<<"$frames")" || { echo "sound on should show frame 1: $frames"; exit 1; }
echo ok
