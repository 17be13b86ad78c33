#!/usr/bin/env bash
# 5,000 random inputs from the title screen: no crash. A run ends early when it
# taps the quit dialog's Yes (the back key offline opens it), the game's own
# exit; this seed keeps going through every door of the village.
set -euo pipefail
lirabelle="$1"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
for seed in 18; do
    out="$("$lirabelle" --headless --data-dir "$data" --set connectivityProbeUrl=http://127.0.0.1:9/ \
           --monkey 5000 --seed "$seed")"
    grep -q "monkey: 5000 actions, seed $seed" <<<"$out" || { echo "seed $seed: run did not finish: $(tail -5 <<<"$out")"; exit 1; }
done
echo ok
