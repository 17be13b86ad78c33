#!/usr/bin/env bash
# The flower catcher's daily prize end to end, against a loopback date host:
# a good game ends on the prize card instead of the end panel, its tap goes
# back to the village, and after a restart the item-level store holds the
# prized category one level up and the player level one higher.
set -euo pipefail
source "$(dirname "$0")/game_run.bash"

python3 "$(dirname "$0")/date_host.py" > "$work/port" &
host=$!
trap 'kill "$host" 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 100); do [ -s "$work/port" ] && break; sleep 0.05; done
port="$(cat "$work/port")"
[ -n "$port" ] || { echo "the date host did not start"; exit 1; }
loopback_hosts+=(--set "configHost=http://127.0.0.1:$port/")

script="$work/prize.txt"
{
    route_to_flower_catcher
    printf 'wait 4000\ntap-on */playBtn\n'
    sweep_whole_game
    cat <<SCRIPT
expect-log -- track action: daily_reward/Minigame Done/Item Awarded
wait 500
screenshot $work/prize.png
tap 360 665
wait 4000
expect-log -- track screen: com.lirabelle.brides/village_screen
state
quit
SCRIPT
} > "$script"

out="$(game --seed 11 --script "$script" 2>&1)" || { echo "$out" | grep -v 'Flowers on screen' | tail -30; exit 1; }
grep -q 'GameDoneScreen destroyed !' <<<"$out" && { echo "a prized game showed the end panel"; exit 1; }
grep -q '^???????????????????$' <<<"$out" || { echo "the date host's reply never came"; exit 1; }
grep -q '"screen":"villageScreen"' <<<"$out" || { echo "not back in the village"; exit 1; }
[ -s "$work/prize.png" ] || { echo "no screenshot of the prize card"; exit 1; }
category="$(grep -o 'element Unloacked is .*' <<<"$out" | head -1 | sed 's/element Unloacked is //')"

restart="$work/restart.txt"
printf 'frames 2\nquit\n' > "$restart"
again="$(game --script "$restart" 2>&1)" || { echo "$again" | tail -20; exit 1; }
grep -q 'Player Level: 116' <<<"$again" || { echo "the restart did not read the new player level"; exit 1; }
store="$(dump_store lirabelle-quen-store)"
python3 - "$category" "$store" <<'PY'
import json, sys
category, store = sys.argv[1], json.loads(sys.argv[2])
assert store.get(category) == 6, f"{category} is {store.get(category)}, not 6"
assert store.get("totalUnblockedPrizes") == 116, f"total is {store.get('totalUnblockedPrizes')}"
others = [k for k, v in store.items() if k not in (category, "totalUnblockedPrizes") and v != 5]
assert not others, f"other categories changed: {others}"
PY
echo "ok: $category prized, level 6, player level 116 after a restart"
