# Sourced by the end-to-end scripts (not a test itself). Every run of the game
# gets fresh folders under $work and every host on a closed loopback port, so
# that the game runs offline and no run reaches another machine.
lirabelle="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

loopback_hosts=(--set connectivityProbeUrl=http://127.0.0.1:9/ --set adsHost=http://127.0.0.1:9/
                --set configHost=http://127.0.0.1:9/ --set moreGamesMonitorUrl=http://127.0.0.1:9/)

# Every drawn frame is checked against a full redraw; a long run may set compare=() to skip that.
compare=(--compare-render)

# game_in DIR ARGS...: the headless game on the stores and pictures under DIR.
game_in() {
    local dir="$1"
    shift
    "$lirabelle" --headless "${compare[@]}" --data-dir "$dir/data" --pictures-dir "$dir/pictures" \
        "${loopback_hosts[@]}" "$@"
}
game() { game_in "$work" "$@"; }
dump_store() { "$lirabelle" --data-dir "$work/data" --dump-store "$1"; }

# to_village X Y WAIT: script lines from the title to the village, its first-visit
# pan over: the bride under (X, Y) tapped, WAIT ms, then chosen.
to_village() {
    cat <<SCRIPT
frames 2
tap-on */playBtn
wait 3000
tap $1 $2
wait $3
tap-on */selectBtn
wait 12000
SCRIPT
}

source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/loopback_site.bash"

# Script lines from the title screen through the bride selection and three
# village pages to the flower catcher's door, tapped.
route_to_flower_catcher() {
    to_village 360 600 800
    cat <<'SCRIPT'
# three pages to the left: the game door stands on page 3
down 600 1100
move 300 1100
up 300 1100
wait 1200
down 600 1100
move 300 1100
up 300 1100
wait 1200
down 600 1100
move 300 1100
up 300 1100
wait 1200
tap 500 800
SCRIPT
}

# Script lines in which a held finger sweeps the basket over the field for a whole game.
sweep_whole_game() {
    echo "down 360 800"
    for i in $(seq 0 249); do
        echo "move $((130 + (i * 97) % 460)) 820"
        echo "wait 500"
    done
    echo "up 400 820"
}
