#!/usr/bin/env bash
# Online against a loopback server: the cross-promotion package loads its
# configuration, banner and icons; the back key on the title screen opens the
# more-games panel; a card of a game not installed opens its store page, the
# installed one (sorted last, a program on PATH) is launched; the close mark
# closes the panel and the title screen's state comes back.
set -euo pipefail
source "$(dirname "$0")/game_run.bash"
site="$work/site"
mkdir -p "$site/moregames"
write_png "$site/icon.png" 140 140 200 60 120 255
write_png "$site/banner.png" 903 192 40 120 200 255
serve_dir "$site"
cat >"$site/moregames/moregames_config_v2.xml" <<EOF
<config>
  <banner_config><banner image="${host}banner.png" link="http://promo.example/" apk="air.promo"/></banner_config>
  <more_games>
    <game image="${host}icon.png" name="Flower Run" link="market://details?id=air.flower" apk="air.flower" new_tag="true"/>
    <game image="${host}icon.png" name="Cake Shop" link="market://details?id=air.cake" apk="air.cake"/>
    <game image="${host}missing.png" name="Pet Salon" link="market://details?id=air.pet" apk="air.pet"/>
  </more_games>
</config>
EOF
waits="$(for _ in $(seq 100); do echo "wait 1000"; done)"
# At 720 x 1280 the panel's scale is 720 / 983; its one row of cards sits at y 711,
# the first card (Flower Run) at x 120, the third (Cake Shop, installed, last) at x 440,
# and the close mark at (679, 468).
out="$(game --set "connectivityProbeUrl=$host" --set "adsHost=$host" --set "configHost=$host" \
    --set "moreGamesMonitorUrl=$host" --set 'installedApps=["air.cake=true"]' --script - <<EOF2
$waits
expect-log [QUENMoregames] Moregames finished preloading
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
