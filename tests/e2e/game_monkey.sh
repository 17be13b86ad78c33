#!/usr/bin/env bash
# Random input: a run is reproducible from its seed (two runs on fresh stores
# print the same log) and reaches past the title screen. `--monkey N` performs
# N actions whatever the game does: when a run taps the quit dialog's Yes (the
# back key offline opens it) the game is reopened on the same folders and the
# count goes on. 20,000 actions over three seeds end with no crash, the runs'
# actions adding up to the summary's count, and at least one seed reopens the
# game after its own exit.
set -euo pipefail
source "$(dirname "$0")/game_run.bash"
# A run's peak memory is the one line that may differ between two runs.
without_memory() { sed -E 's/, peak memory [0-9]+ kB$//'; }
a="$(game_in "$work/a" --monkey 300 --seed 7 | without_memory)"
b="$(game_in "$work/b" --monkey 300 --seed 7 | without_memory)"
grep -qE '^monkey: 300 actions, seed 7, [0-9]+ restarts$' <<<"$a" || { echo "no summary: $(tail -5 <<<"$a")"; exit 1; }
[ "$a" = "$b" ] || { echo "same seed, different runs"; diff <(echo "$a") <(echo "$b") | head -20; exit 1; }
grep -q '^-- track screen: com.lirabelle.brides/village_screen$' <<<"$a" \
    || { echo "300 random actions never left the title screen"; exit 1; }

# Three seeds side by side, each on its own folders, drawn one way only, for time.
compare=()
declare -A actions=([18]=7000 [2]=7000 [6]=6000)
for seed in "${!actions[@]}"; do
    game_in "$work/s$seed" --monkey "${actions[$seed]}" --seed "$seed" >"$work/s$seed.log" 2>&1 &
done
wait_all=0
for job in $(jobs -p); do wait "$job" || wait_all=1; done
[ "$wait_all" = 0 ] || { for seed in "${!actions[@]}"; do tail -5 "$work/s$seed.log"; done; echo "a monkey run failed"; exit 1; }

restarted=0
for seed in "${!actions[@]}"; do
    log="$work/s$seed.log"
    want="${actions[$seed]}"
    summary="$(grep -E "^monkey: [0-9]+ actions, seed $seed, [0-9]+ restarts$" "$log")" \
        || { echo "seed $seed: no summary: $(tail -5 "$log")"; exit 1; }
    [[ "$summary" == "monkey: $want actions, seed $seed,"* ]] || { echo "seed $seed: $summary, want $want"; exit 1; }
    sum="$(sed -nE 's/^monkey: run [0-9]+: ([0-9]+) actions.*/\1/p' "$log" | awk '{ s += $1 } END { print s + 0 }')"
    [ "$sum" = "$want" ] || { echo "seed $seed: the runs did $sum actions, the summary says $want"; exit 1; }
    restarts="$(sed -nE 's/.* ([0-9]+) restarts$/\1/p' <<<"$summary")"
    ended="$(grep -c '^monkey: run [0-9]*: [0-9]* actions, the game ended its run, ' "$log" || true)"
    [ "$ended" = "$restarts" ] || { echo "seed $seed: $ended runs ended by the game, $restarts restarts"; exit 1; }
    if [ "$restarts" -gt 0 ]; then
        grep -qx 'Exit' "$log" || { echo "seed $seed restarted without the quit dialog's Yes"; exit 1; }
        restarted=1
    fi
done
[ "$restarted" = 1 ] || { echo "no seed passed through the quit dialog's Yes"; exit 1; }
echo ok
