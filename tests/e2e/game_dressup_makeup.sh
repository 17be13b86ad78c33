#!/usr/bin/env bash
# Bride 2 is dressed (dress 1, hair 3) and has her lips painted, leaves by
# Back each time, and after a restart her stored record holds the dress and
# the hair with the lips at 0 (painted makeup is not kept).
set -euo pipefail
source "$(dirname "$0")/game_run.bash"

{
    # bride 2 stands front-centre
    to_village 360 680 1500
    cat <<'SCRIPT'
tap-on */dressupBtn
wait 6000
tap-on */dressupButtonsHolder/dress
wait 1200
tap-on */mySlider/dress1
expect-log -- track action: dressup/dress clicked/1
tap-on */dressupButtonsHolder/hair
wait 1200
tap-on */mySlider/hair3
expect-log -- track action: dressup/hair clicked/3
back
wait 5000
expect-log -- track screen: com.lirabelle.brides/village_screen
# the makeup door is on the village's second page
down 600 700
move 400 700
move 200 700
up 200 700
wait 2000
tap-on */makeupBtn
wait 6000
tap-on */makeupButtonsHolder/lips
wait 1200
tap-on */mySlider/lipsB2
expect-log -- track action: makeup/lips clicked/2
down 368 1025
move 300 620
wait 100
move 340 640
wait 100
up 340 640
wait 500
state
tap-on */menuButoane/backBtn
wait 5000
expect-log -- track screen: com.lirabelle.brides/village_screen
quit
SCRIPT
} > "$work/dress.txt"

out="$(game --script "$work/dress.txt" 2>&1)" || { echo "$out" | tail -20; exit 1; }
# Before leaving, the live record held the paint.
grep -q '"lipsB":{' <<<"$out" || grep -q '"lipsB":\[' <<<"$out" || { echo "no paint in the live record"; echo "$out" | grep lipsB | head -3; exit 1; }

dump="$(dump_store lirabelle)"
python3 - "$dump" <<'PY'
import json, sys
store = json.loads(sys.argv[1])
pers2 = store["pers2"]
assert pers2["dress"] == 1, pers2
assert pers2["hair"] == 3, pers2
assert pers2["lipsB"] == 0, pers2
assert pers2["dressedDefault"] is False, pers2
assert store["bmd2"]["bytes"] > 0, store["bmd2"]
PY

# The restarted game restores her record from the store.
state="$(printf 'frames 2\nstate\nquit\n' | game --script - 2>&1)"
python3 - "$state" <<'PY'
import json, sys
line = next(l for l in sys.argv[1].splitlines() if l.startswith("{"))
pers2 = json.loads(line)["Repository"]["PERS2"]
assert pers2["dress"] == 1 and pers2["hair"] == 3 and pers2["lipsB"] == 0, pers2
PY
echo ok
