#!/usr/bin/env bash
# The flower catcher end to end: the village's game door, the intro, a whole
# 120 s game with the basket following a scripted finger, the end panel, the
# score in the analytics event, back to the village. The same seed plays the
# same game; another seed another one.
set -euo pipefail
source "$(dirname "$0")/game_run.bash"

# play SEED SHOT: one run on fresh stores; prints the game's output.
play() {
    local script="$work/catch$1.txt"
    {
        route_to_flower_catcher
        cat <<'SCRIPT'
expect-log gameBtn
wait 4000
expect-log -- track screen: com.lirabelle.brides/flower_catcher_screen
tree */tutorial
tap-on */playBtn
expect-log Flower generator started with flower spawn delay: 1000
SCRIPT
        # the finger takes the basket and sweeps the field for the whole game
        sweep_whole_game
        cat <<SCRIPT
expect-log -- track action: flower_catcher/Game Done/
tree */replay_btn
screenshot $2
tap-on */back_btn
expect-log -- track action: flower_catcher/Score points/
wait 4000
expect-log -- track screen: com.lirabelle.brides/village_screen
state
quit
SCRIPT
    } > "$script"
    rm -rf "$work/run$1"
    game_in "$work/run$1" --seed "$1" --script "$script"
}

score_of() { grep -o 'track action: flower_catcher/Score points/.*' <<<"$1" | sed 's|.*/||'; }

a="$(play 11 "$work/end.png" 2>&1)" || { echo "$a" | grep -v 'Flowers on screen' | tail -20; exit 1; }
grep -q 'Current flower spawn time value: 400' <<<"$a" || { echo "the game never reached its last level"; exit 1; }
grep -q "Play : GameOverMp3" <<<"$a" && grep -q "Total available time elapsed !" <<<"$a" \
    && grep -q "GameDoneScreen destroyed !" <<<"$a" || { echo "no end of the game"; exit 1; }
grep -q 'Play : PointUpMp3' <<<"$a" || { echo "the swept basket caught nothing"; exit 1; }
grep -q '"screen":"villageScreen"' <<<"$a" || { echo "not back in the village"; exit 1; }
[ -s "$work/end.png" ] || { echo "no screenshot of the end panel"; exit 1; }
score="$(score_of "$a")"
[ -n "$score" ] && [ "$score" != 0 ] || { echo "no score sent: '$score'"; exit 1; }

b="$(play 11 "$work/end2.png" 2>&1)" || { echo "$b" | tail -20; exit 1; }
[ "$(score_of "$b")" = "$score" ] || { echo "same seed, another score: $score against $(score_of "$b")"; exit 1; }
c="$(play 12 "$work/end3.png" 2>&1)" || { echo "$c" | tail -20; exit 1; }
[ "$(score_of "$c")" != "$score" ] || { echo "another seed, the same score $score"; exit 1; }
echo "ok: seed 11 scored $score, seed 12 $(score_of "$c")"
