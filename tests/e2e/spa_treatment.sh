#!/usr/bin/env bash
# The spa from the village's door: every step held through the driver (four
# masks, sparkles, three showers, the towel, the massage), the all-done back
# button, and back to the village on the page it was left on.
set -euo pipefail
source "$(dirname "$0")/game_run.bash"
source "$(dirname "$0")/treatment_steps.bash"

{
    to_treatment_page
    echo "tap 480 300"
    echo "expect-log spaBtn"
    echo "wait 1500"
    echo "expect-log totalChecks 10"
    echo "back"
    hold 200 360 560 58
    echo "expect-log totalChecks 9"
    hold 520 300 600 58
    echo "expect-log totalChecks 8"
    next_page
    hold 200 360 640 58
    echo "expect-log totalChecks 7"
    hold 520 420 560 58
    echo "expect-log totalChecks 6"
    echo "screenshot $work/spa_oil.png"
    next_page
    hold 200 360 560 58
    echo "expect-log totalChecks 5"
    hold 520 360 450 58
    echo "expect-log totalChecks 4"
    next_page
    hold 200 360 450 58
    echo "expect-log totalChecks 3"
    hold 520 360 450 58
    echo "expect-log totalChecks 2"
    next_page
    hold 200 360 560 58
    echo "expect-log totalChecks 1"
    hold 520 360 450 58
    echo "expect-log Give Award !!! for spaScreen"
    echo "tree */menuButoane/backBtn"
    echo "screenshot $work/spa_done.png"
    echo "tap-on */menuButoane/backBtn"
    echo "wait 2500"
    echo "expect-log -- track screen: com.lirabelle.brides/village_screen"
    echo "state"
} > "$work/spa.txt"

out="$(game --script "$work/spa.txt" 2>&1)" || { echo "$out" | tail -30; exit 1; }
grep -q 'track screen: com.lirabelle.brides/spa$' <<<"$out" || { echo "no spa screen view"; exit 1; }
grep -qE '"backBtn" .*frame 2' <<<"$out" || { echo "the back button is not on its done frame"; exit 1; }
grep -q '"GAME_STATE":"villageScreen"' <<<"$out" || { echo "not back in the village"; exit 1; }
grep -q '"oldX":2' <<<"$out" || { echo "the village did not keep its page"; exit 1; }
for shot in spa_oil spa_done; do
    [ -s "$work/$shot.png" ] || { echo "no screenshot $shot"; exit 1; }
done
[ -z "${TREATMENT_SHOTS:-}" ] || cp "$work"/spa_*.png "$TREATMENT_SHOTS"
echo ok
