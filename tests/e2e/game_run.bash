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
