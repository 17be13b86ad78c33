#!/usr/bin/env bash
# A monkey run whose process is killed ends the whole monkey with the signal's
# code and a line naming the run, and leaves no run's process behind. The kill
# comes once the first run has reported: it finds that run's process still
# ending, the next one playing, or both.
set -euo pipefail
source "$(dirname "$0")/game_run.bash"
"$lirabelle" --headless --data-dir "$work/k/data" --pictures-dir "$work/k/pictures" "${loopback_hosts[@]}" \
    --monkey 100000000 --seed 1 >"$work/out" 2>"$work/err" &
monkey=$!
# Whatever happens here, nothing of this monkey is left running.
trap 'kill "$monkey" 2>/dev/null || true; pkill -f -- "--data-dir $work/k/data" || true; rm -rf "$work"' EXIT
for _ in $(seq 1200); do
    grep -q '^monkey: run 1: ' "$work/out" && break
    sleep 0.1
done
grep -q '^monkey: run 1: ' "$work/out" || { echo "the first run never ended"; kill "$monkey"; exit 1; }
killed=""
for _ in $(seq 400); do
    for run in $(pgrep -P "$monkey" || true); do
        kill -TERM "$run" 2>/dev/null && killed=1
    done
    [ -n "$killed" ] && break
    sleep 0.05
done
[ -n "$killed" ] || { echo "no run to kill"; exit 1; }
code=0
wait "$monkey" || code=$?
[ "$code" = 143 ] || { echo "exit code $code, not 143"; tail -5 "$work/err"; exit 1; }
grep -qE '^monkey: run [0-9]+ died of signal 15 after [0-9]+ earlier actions$' "$work/err" \
    || { echo "no line for the killed run: $(tail -5 "$work/err")"; exit 1; }
left="$(pgrep -f -- "--data-dir $work/k/data" || true)"
[ -z "$left" ] || { echo "runs left behind: $left"; exit 1; }
