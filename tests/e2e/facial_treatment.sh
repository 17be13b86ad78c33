#!/usr/bin/env bash
# The facial from the village's door: the back key and Home do nothing; every
# step done through the driver (masks held over the face, pimples squeezed, the
# star placed, the stray hairs plucked, brow wax, sparkles, showers), the
# all-done back button, and back to the village.
set -euo pipefail
source "$(dirname "$0")/game_run.bash"
source "$(dirname "$0")/treatment_steps.bash"

{
    to_treatment_page
    echo "tap 500 800"
    echo "expect-log cleanupBtn"
    echo "wait 1500"
    echo "expect-log totalChecks 10"
    echo "back"
    # Home has no screen to act on here (the village that registered is gone).
    echo "tap-on */menuButoane/menuBtn"
    echo "wait 600"
    echo "tap-on */menuButoane/homeBtn"
    echo "expect-log nothing to do"
    echo "tap-on */menuButoane/menuBtn"
    echo "wait 600"
    hold 200 360 560 58
    echo "expect-log totalChecks 9"
    hold 520 360 600 58
    echo "expect-log totalChecks 8"
    echo "screenshot $work/facial_masks.png"
    next_page
    visit 200 300 444 430 459 240 694 480 799 360 864
    echo "expect-log totalChecks 7"
    hold 520 360 640 58
    echo "expect-log totalChecks 6"
    next_page
    visit 200 470 640 470 645
    echo "expect-log totalChecks 5"
    echo "screenshot $work/facial_star.png"
    visit 520 240 510 265 548 318 540 402 540 452 550 482 508
    echo "expect-log totalChecks 4"
    next_page
    hold 200 360 480 58
    echo "expect-log totalChecks 3"
    hold 520 360 560 58
    echo "expect-log totalChecks 2"
    next_page
    hold 200 360 450 58
    echo "expect-log totalChecks 1"
    hold 520 360 450 58
    done_and_leave cleanupScreen "$work/facial_done.png"
} > "$work/facial.txt"

out="$(game --script "$work/facial.txt" 2>&1)" || { echo "$out" | tail -30; exit 1; }
grep -q 'track screen: com.lirabelle.brides/facial_screen' <<<"$out" || { echo "no facial screen view"; exit 1; }
check_done_and_back "$out" || exit 1
for shot in facial_masks facial_star facial_done; do
    [ -s "$work/$shot.png" ] || { echo "no screenshot $shot"; exit 1; }
done
[ -z "${TREATMENT_SHOTS:-}" ] || cp "$work"/facial_*.png "$TREATMENT_SHOTS"
echo ok
