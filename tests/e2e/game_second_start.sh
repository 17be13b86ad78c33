#!/usr/bin/env bash
# A second start reads the stores the first one wrote and leaves their values.
set -euo pipefail
lirabelle="$1"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
run() { "$lirabelle" --headless --data-dir "$data" --set connectivityProbeUrl=http://127.0.0.1:9/ --script - <<<'frames 2'; }
dump() { for s in lirabelle lirabelle-quen-store QUEN_STORE_FLOWER_CATCHER_com.lirabelle.brides; do
             "$lirabelle" --data-dir "$data" --dump-store "$s"; done; }
run >/dev/null
after_first="$(dump)"
grep -q 'totalUnblockedPrizes' <<<"$after_first" || { echo "item-level store not written: $after_first"; exit 1; }
second="$(run)"
after_second="$(dump)"
[ "$after_first" = "$after_second" ] || { echo "the second start changed the stores"; diff <(echo "$after_first") <(echo "$after_second"); exit 1; }
grep -q 'Player Level: ' <<<"$second" || { echo "second start did not read the item-level store: $second"; exit 1; }
echo ok
