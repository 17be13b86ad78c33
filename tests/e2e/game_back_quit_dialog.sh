#!/usr/bin/env bash
# Offline, the back key on the title screen opens the quit dialog; No returns
# to the title screen, Yes ends the run. The driver's `back` and `key` with
# the back key's code both reach it; another key does nothing.
set -euo pipefail
source "$(dirname "$0")/game_run.bash"
out="$(game --script - <<'EOF2'
frames 2
back
state
back
tap-on confirmQuitScreenGame/noBtn
key 65
state
key 16777238
tap-on confirmQuitScreenGame/yesBtn
frames 1
state
EOF2
)"
states="$(grep '^{"DocumentClass"' <<<"$out")"
first="$(sed -n 1p <<<"$states")"
second="$(sed -n 2p <<<"$states")"
grep -qF '"GAME_STATE":"quitScreen"' <<<"$first" && grep -qF '"quitDialog":true' <<<"$first" \
    || { echo "no quit dialog: $first"; exit 1; }
grep -qF '"GAME_STATE":"introScreen"' <<<"$second" && grep -qF '"quitDialog":false' <<<"$second" \
    || { echo "No did not return, or another key acted: $second"; exit 1; }
grep -q '^exit requested at script line 9$' <<<"$out" || { echo "Yes did not exit: $out"; exit 1; }
[ "$(wc -l <<<"$states")" -eq 2 ] || { echo "the run went on after Yes"; exit 1; }
echo ok
