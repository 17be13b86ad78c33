#!/usr/bin/env bash
# Random input: a run is reproducible from its seed (two runs on fresh stores
# print the same log) and reaches past the title screen; 5,000 random inputs
# from the title screen end with no crash. A run ends early when it taps the
# quit dialog's Yes (the back key offline opens it), the game's own exit; seed
# 18 keeps going through every door of the village. The first 1,000 actions of
# seed 18 draw every frame both ways too; the long run alone does not, for time.
set -euo pipefail
source "$(dirname "$0")/game_run.bash"
a="$(game_in "$work/a" --monkey 300 --seed 7)"
b="$(game_in "$work/b" --monkey 300 --seed 7)"
grep -q 'monkey: 300 actions, seed 7' <<<"$a" || { echo "no summary: $(tail -5 <<<"$a")"; exit 1; }
[ "$a" = "$b" ] || { echo "same seed, different runs"; diff <(echo "$a") <(echo "$b") | head -20; exit 1; }
grep -q '^-- track screen: com.lirabelle.brides/village_screen$' <<<"$a" \
    || { echo "300 random actions never left the title screen"; exit 1; }

checked="$(game_in "$work/c" --monkey 1000 --seed 18)"
grep -q "monkey: 1000 actions, seed 18" <<<"$checked" || { echo "seed 18 compared: $(tail -5 <<<"$checked")"; exit 1; }

compare=()
out="$(game --monkey 5000 --seed 18)"
grep -q "monkey: 5000 actions, seed 18" <<<"$out" || { echo "seed 18: run did not finish: $(tail -5 <<<"$out")"; exit 1; }
echo ok
