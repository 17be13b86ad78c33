#!/usr/bin/env bash
# Offline, the back key on the title screen opens the quit dialog; No returns
# to the title screen, Yes ends the run.
set -euo pipefail
lirabelle="$1"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
out="$("$lirabelle" --headless --data-dir "$data" --set connectivityProbeUrl=http://127.0.0.1:9/ --script - <<'EOF2'
frames 2
back
state
back
tap-on confirmQuitScreenGame/noBtn
state
back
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
    || { echo "No did not return: $second"; exit 1; }
grep -q '^exit requested at script line 8$' <<<"$out" || { echo "Yes did not exit: $out"; exit 1; }
[ "$(wc -l <<<"$states")" -eq 2 ] || { echo "the run went on after Yes"; exit 1; }
echo ok
