#!/usr/bin/env bash
# The main road: title, bride 1 chosen on the bride selection, the village's
# first-visit pan, the dress-up door, a dress, Back; the village then shows
# her new snapshot where her default body stood, and so does the next start.
set -euo pipefail
source "$(dirname "$0")/game_run.bash"

cat > "$work/road.txt" <<'SCRIPT'
frames 2
tap-on */playBtn
wait 3000
# Anastasia stands left; her dress is under the finger
tap 140 560
expect-log select pers 1
wait 800
tap-on */selectBtn
expect-log -- track action: Personaje/Character Selected/Anastasia
wait 1500
expect-log -- track screen: com.lirabelle.brides/village_screen
# the pan runs 8 s after the curtain has opened; a tap before its end does nothing
tap 480 300
wait 10500
tree */bodyA
tap 480 300
expect-log dressupBtn
wait 6000
tap-on */dressupButtonsHolder/dress
wait 1200
tap-on */mySlider/dress2
expect-log -- track action: dressup/dress clicked/2
back
wait 5000
expect-log -- track screen: com.lirabelle.brides/village_screen
tree */bridePicture
tree */bodyA
screenshot SHOT
state
quit
SCRIPT
sed -i "s|SHOT|$work/village.png|" "$work/road.txt"

out="$(game --script "$work/road.txt" 2>&1)" || { echo "$out" | tail -20; exit 1; }
grep -q '"persSelected":1' <<<"$out" || { echo "bride 1 is not selected"; exit 1; }
bodies="$(grep -E '^ *[A-Za-z]+ "bodyA"' <<<"$out")"
[ "$(sed -n 1p <<<"$bodies" | grep -c ' visible')" -eq 1 ] || { echo "her default body was not shown first: $bodies"; exit 1; }
[ "$(sed -n 2p <<<"$bodies" | grep -c 'hidden')" -eq 1 ] || { echo "her default body still shows: $bodies"; exit 1; }
grep -qE '^ *[A-Za-z]+ "bridePicture" visible' <<<"$out" || { echo "no snapshot picture on the village"; exit 1; }
[ -s "$work/village.png" ] || { echo "no screenshot"; exit 1; }

# After a restart, with bride 1 chosen again, the village shows her stored snapshot at once.
out2="$(game --script - <<'SCRIPT' 2>&1
frames 2
tap-on */playBtn
wait 3000
tap 140 560
wait 800
tap-on */selectBtn
wait 1500
tree */bridePicture
SCRIPT
)" || { echo "$out2" | tail -20; exit 1; }
grep -q 'bmd1 length: ' <<<"$out2" || { echo "the village did not decode her block"; exit 1; }
grep -qE '"bridePicture" visible' <<<"$out2" || { echo "no snapshot after a restart"; exit 1; }
echo ok
