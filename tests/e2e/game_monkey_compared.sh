#!/usr/bin/env bash
# Random input drawn both ways: the first 1,000 actions of seed 18, which goes
# through every door of the village, each frame damage-clipped and in full,
# with no pixel between them differing.
set -euo pipefail
source "$(dirname "$0")/game_run.bash"
checked="$(game_in "$work/c" --monkey 1000 --seed 18)"
grep -qE '^monkey: 1000 actions, seed 18, [0-9]+ restarts$' <<<"$checked" \
    || { echo "seed 18 compared: $(tail -5 <<<"$checked")"; exit 1; }
echo ok
