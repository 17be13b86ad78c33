#!/usr/bin/env bash
# Monkey runs survive and are reproducible from their seed.
set -euo pipefail
lirabelle="$1"
a="$("$lirabelle" --headless --monkey 300 --seed 7)"
b="$("$lirabelle" --headless --monkey 300 --seed 7)"
grep -q 'monkey: 300 actions, seed 7' <<<"$a" || { echo "no summary: $a"; exit 1; }
[ "$a" = "$b" ] || { echo "same seed, different runs"; exit 1; }
grep -q 'demo button clicked' <<<"$a" || { echo "300 random actions never hit the button"; exit 1; }
echo ok
