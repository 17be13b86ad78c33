#!/usr/bin/env bash
# Online against the loopback site: the cross-promotion package loads its
# configuration, banner and icons; the back key on the title screen opens the
# more-games panel; a card of a game not installed opens its store page, the
# installed one (sorted last, a program on PATH) is launched; the close mark
# closes the panel and the title screen's state comes back.
set -euo pipefail
source "$(dirname "$0")/game_run.bash"
start_loopback_site "$work/www" "$work/server.log"
trap 'kill "$loopback_server" 2>/dev/null; rm -rf "$work"' EXIT
# At 720 x 1280 the panel's scale is 720 / 983; its one row of cards sits at y 711,
# the first card (Flower Run) at x 120, the third (Cake Shop, installed, last) at x 440,
# and the close mark at (679, 468).
out="$(game "${online_hosts[@]}" --set 'installedApps=["air.cake=true"]' --script - <<EOF2
await-log [QUENMoregames] Moregames finished preloading
back
wait 600
state
screenshot $work/panel.png
tap 120 711
expect-log open url: market://details?id=air.flower
tap 440 711
expect-log launch app:
tap 679 468
wait 600
state
EOF2
)"
states="$(grep '^{"DocumentClass"' <<<"$out")"
open="$(sed -n 1p <<<"$states")"
closed="$(sed -n 2p <<<"$states")"
grep -qF '"GAME_STATE":"moreGames"' <<<"$open" && grep -qF '"GAME_STATE_TEMP":"introScreen"' <<<"$open" \
    || { echo "the panel did not open: $open"; exit 1; }
grep -qF '"GAME_STATE":"introScreen"' <<<"$closed" && grep -qF '"quenMoregamesScreen":""' <<<"$closed" \
    || { echo "closing did not restore the title screen: $closed"; exit 1; }
grep -q '^launch app: .*/true$' <<<"$out" || { echo "the installed game was not launched: $out"; exit 1; }
grep -qF 'Installed games number' "$work/data/analytics.jsonl" || { echo "no grid event in analytics"; exit 1; }
[ -s "$work/panel.png" ] || { echo "no screenshot"; exit 1; }
echo ok
