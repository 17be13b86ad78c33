# Sourced by the treatment end-to-end scripts (not a test itself): script lines
# that walk the game to the village's page 3 and work the tools of a treatment.

# To the village with bride 2, its pan over, then two swipes to the page with the spa and the facial.
to_treatment_page() {
    to_village 360 700 800
    cat <<'SCRIPT'
down 600 700
move 300 700
up 300 700
wait 1500
down 600 700
move 300 700
up 300 700
wait 2000
SCRIPT
}

# hold X CX CY FRAMES: pulls the tool at shelf x X up and works it around
# (CX, CY) for FRAMES frames, moving along both axes every frame, then lets go.
hold() {
    local x="$1" cx="$2" cy="$3" n="$4" i px py
    echo "down $x 1150"
    echo "move $x 1000"
    echo "frames 2"
    for ((i = 1; i <= n; i++)); do
        px=$((cx + (i * 7) % 40 - 20))
        py=$((cy + (i * 11) % 50 - 25))
        echo "move $px $py"
        echo "frames 1"
    done
    echo "up $px $py"
    echo "frames 2"
}

# visit X PX PY ...: pulls the tool at shelf x X up, stops two frames at each
# point and ten at the last (what it set going there plays to its end), then lets go.
visit() {
    local x="$1"
    shift
    echo "down $x 1150"
    echo "move $x 1000"
    echo "frames 2"
    while (($# >= 2)); do
        echo "move $1 $2"
        echo "frames 2"
        shift 2
    done
    echo "frames 10"
    echo "up 360 900"
    echo "frames 2"
}

next_page() {
    echo "tap-on */mySlider/arrowNext"
    echo "wait 600"
}

# done_and_leave SCREEN_STATE SHOT: the last check mark's award, the back
# button on its done frame, a screenshot, and back to the village.
done_and_leave() {
    echo "expect-log Give Award !!! for $1"
    echo "tree */menuButoane/backBtn"
    echo "screenshot $2"
    echo "tap-on */menuButoane/backBtn"
    echo "wait 2500"
    echo "expect-log -- track screen: com.lirabelle.brides/village_screen"
    echo "state"
}

# check_done_and_back OUTPUT: what done_and_leave showed.
check_done_and_back() {
    grep -qE '"backBtn" .*frame 2' <<<"$1" || { echo "the back button is not on its done frame"; return 1; }
    grep -q '"GAME_STATE":"villageScreen"' <<<"$1" || { echo "not back in the village"; return 1; }
    grep -q '"oldX":2' <<<"$1" || { echo "the village did not keep its page"; return 1; }
}
