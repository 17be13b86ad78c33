#!/usr/bin/env bash
# Random inputs from the title screen, 5,000 a run, over several seeds: no
# crash. A run may end early by the quit dialog's Yes (the back key offline
# opens it), which is the game's own exit, so more seeds cover more ground.
set -euo pipefail
lirabelle="$1"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
for seed in 11 12 13; do
    out="$("$lirabelle" --headless --data-dir "$data" --set connectivityProbeUrl=http://127.0.0.1:9/ \
           --monkey 5000 --seed "$seed")"
    grep -q "monkey: 5000 actions, seed $seed" <<<"$out" || { echo "seed $seed: run did not finish: $(tail -5 <<<"$out")"; exit 1; }
done
echo ok
