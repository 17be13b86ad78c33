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
    done_and_leave spaScreen "$work/spa_done.png"
} > "$work/spa.txt"

out="$(game --script "$work/spa.txt" 2>&1)" || { echo "$out" | tail -30; exit 1; }
grep -q 'track screen: com.lirabelle.brides/spa$' <<<"$out" || { echo "no spa screen view"; exit 1; }
check_done_and_back "$out" || exit 1
for shot in spa_oil spa_done; do
    [ -s "$work/$shot.png" ] || { echo "no screenshot $shot"; exit 1; }
done
[ -z "${TREATMENT_SHOTS:-}" ] || cp "$work"/spa_*.png "$TREATMENT_SHOTS"
echo ok
