#!/usr/bin/env bash
# On the village the back key is off until the first-visit pan has ended; then
# it opens the quit dialog, whose No returns to the village and whose Yes goes
# to the title screen with the page remembered.
set -euo pipefail
source "$(dirname "$0")/game_run.bash"
out="$(game --script - <<'SCRIPT' 2>&1
frames 2
tap-on */playBtn
wait 3000
back
wait 3000
# during the pan
back
state
wait 8000
down 600 700
move 300 700
up 300 700
wait 1500
back
state
tap-on confirmQuitScreenGame/noBtn
state
back
tap-on confirmQuitScreenGame/yesBtn
frames 2
state
SCRIPT
)" || { echo "$out" | tail -20; exit 1; }
states="$(grep '^{"DocumentClass"' <<<"$out")"
during="$(sed -n 1p <<<"$states")"; open="$(sed -n 2p <<<"$states")"; no="$(sed -n 3p <<<"$states")"; yes="$(sed -n 4p <<<"$states")"
grep -qF '"screen":"villageScreen"' <<<"$during" && grep -qF '"quitDialog":false' <<<"$during" \
    && grep -qF '"BACK_KEY_READY":false' <<<"$during" || { echo "the back key acted during the pan: $during"; exit 1; }
grep -qF '"GAME_STATE":"quitScreen"' <<<"$open" && grep -qF '"quitDialog":true' <<<"$open" \
    || { echo "no quit dialog: $open"; exit 1; }
grep -qF '"GAME_STATE":"villageScreen"' <<<"$no" && grep -qF '"quitDialog":false' <<<"$no" \
    || { echo "No did not return to the village: $no"; exit 1; }
grep -qF '"screen":"introScreen"' <<<"$yes" && grep -qF '"GAME_STATE":"introScreen"' <<<"$yes" \
    && grep -qF '"oldX":1.0' <<<"$yes" && grep -qF '"BACK_KEY_READY":true' <<<"$yes" \
    || { echo "Yes did not return to the title with the page kept: $yes"; exit 1; }
echo ok
