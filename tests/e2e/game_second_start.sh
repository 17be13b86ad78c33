#!/usr/bin/env bash
# A second start reads the stores the first one wrote and leaves their values.
set -euo pipefail
source "$(dirname "$0")/game_run.bash"
run() { game --script - <<<'frames 2'; }
dump() { for s in lirabelle lirabelle-quen-store QUEN_STORE_FLOWER_CATCHER_com.lirabelle.brides; do dump_store "$s"; done; }
run >/dev/null
after_first="$(dump)"
grep -q 'totalUnblockedPrizes' <<<"$after_first" || { echo "item-level store not written: $after_first"; exit 1; }
second="$(run)"
after_second="$(dump)"
[ "$after_first" = "$after_second" ] || { echo "the second start changed the stores"; diff <(echo "$after_first") <(echo "$after_second"); exit 1; }
grep -q 'Player Level: ' <<<"$second" || { echo "second start did not read the item-level store: $second"; exit 1; }
echo ok
