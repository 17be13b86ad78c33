#!/usr/bin/env bash
# A full session online, every host on a loopback site: the ad layer and the
# cross-promotion package load their documents, the panel preloads; then
# every door of the village is taken and left (bride selection, dress-up,
# makeup, photo booth, spa, facial, flower catcher), and the village's
# more-games button opens the panel whose close mark brings the village back.
set -euo pipefail
source "$(dirname "$0")/game_run.bash"
start_loopback_site "$work/www" "$work/server.log"
trap 'kill "$loopback_server" 2>/dev/null; rm -rf "$work"' EXIT

swipe() { printf 'down 600 1100\nmove 300 1100\nup 300 1100\nwait 1500\n'; }
# door X Y BUTTON VIEW: takes the door and waits for its screen's view.
door() { printf 'tap %s %s\nexpect-log %s\nwait 6000\nexpect-log -- track screen: com.lirabelle.brides/%s\n' "$@"; }
village() { printf 'wait 5000\nexpect-log -- track screen: com.lirabelle.brides/village_screen\n'; }
leave_by_menu_bar() { printf 'tap-on */menuButoane/menuBtn\nwait 700\ntap-on */menuButoane/backBtn\n'; }
# The loopback answers come on the real clock: the first checks await them.
session() {
    echo "frames 2"
    echo "await-log [ADS XML]: XML Load Complete <ads>"
    echo "await-log [QUENMoregames] Moregames finished preloading"
    echo "tap-on */playBtn"
    echo "wait 3000"
    echo "tap 360 700"
    echo "wait 800"
    echo "tap-on */selectBtn"
    echo "wait 12000"
    door 480 300 dressupBtn dressup; echo "back"; village
    door 500 800 playerSelectBtn character_select; echo "back"; village
    swipe
    door 480 300 makeupBtn makeup; echo "back"; village
    door 500 800 photoBtn photo_screen; echo "tap-on */tutorialScreen"; echo "back"
    echo "tap-on */confirmQuitScreen/yesBtn"; village
    swipe
    door 480 300 spaBtn spa; leave_by_menu_bar; village
    door 500 800 cleanupBtn facial_screen; leave_by_menu_bar; village
    swipe
    door 500 800 gameBtn flower_catcher_screen; echo "back"; village
    echo "tap-on */moreGamesBtn"
    echo "wait 600"
    echo "state"
    echo "screenshot $work/panel.png"
    echo "tap 679 468"
    echo "wait 600"
    echo "state"
    echo "quit"
}
out="$(session | game "${online_hosts[@]}" --script - 2>&1)" || { echo "$out" | tail -30; exit 1; }
states="$(grep '^{"DocumentClass"' <<<"$out")"
grep -qF '"GAME_STATE":"moreGamesClicked"' <<<"$(sed -n 1p <<<"$states")" \
    || { echo "the village's button did not open the panel: $(sed -n 1p <<<"$states")"; exit 1; }
grep -qF '"GAME_STATE":"villageScreen"' <<<"$(sed -n 2p <<<"$states")" \
    || { echo "closing the panel did not restore the village: $(sed -n 2p <<<"$states")"; exit 1; }
grep -qF '[ADS XML]: XML Load Complete <ads>' <<<"$out" || { echo "the ad configuration did not load"; exit 1; }
[ -s "$work/panel.png" ] || { echo "no screenshot"; exit 1; }
echo ok
