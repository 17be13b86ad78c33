# Sourced (not run): the game's real window on the X display in $DISPLAY, driven by taps.
# Sets $window_pid and $window_log; every host is a closed loopback port, sound a dummy device.

# start_window LIRABELLE DIR [ARGS...]: starts the window at 720 x 1280 on the folders under DIR.
start_window() {
    local lirabelle="$1" dir="$2"
    shift 2
    window_log="$dir/window.log"
    SDL_AUDIODRIVER=dummy XDG_STATE_HOME="$dir/state" "$lirabelle" --verbose --data-dir "$dir/data" \
        --pictures-dir "$dir/pictures" \
        --set connectivityProbeUrl=http://127.0.0.1:9/ --set adsHost=http://127.0.0.1:9/ \
        --set configHost=http://127.0.0.1:9/ --set moreGamesMonitorUrl=http://127.0.0.1:9/ "$@" >"$window_log" 2>&1 &
    window_pid=$!
}

# wait_for_log TEXT: waits up to 60 s for a line of the window's log holding TEXT.
wait_for_log() {
    for _ in $(seq 600); do
        grep -qF -- "$1" "$window_log" && return 0
        kill -0 "$window_pid" 2>/dev/null || break
        sleep 0.1
    done
    echo "no \"$1\" in the window's log"
    tail -20 "$window_log"
    return 1
}

window_tap() { python3 "$(dirname "${BASH_SOURCE[0]}")/window_tap.py" 720 "$1" "$2"; }

# From the title screen to the village, its first visit's pan over and the window at rest.
window_to_village() {
    window_tap 360 960 && sleep 3 &&   # play
        window_tap 140 560 && sleep 0.8 &&  # the first bride
        window_tap 250 340 &&               # choose her
        wait_for_log "-- track screen: com.lirabelle.brides/village_screen" &&
        sleep 10 && window_settle           # the first visit's pan
}

# window_counts: asks the window for its counts and prints the frames run and presented so far.
window_counts() {
    local before
    before=$(grep -c '^window: ' "$window_log" || true)
    kill -USR1 "$window_pid"
    for _ in $(seq 50); do
        [ "$(grep -c '^window: ' "$window_log" || true)" -gt "$before" ] && break
        sleep 0.1
    done
    grep '^window: ' "$window_log" | tail -1 | awk '{ print $2, $5 }'
}

# window_settle: waits up to 60 s for a second in which the window ran at most 3 frames and presented none.
window_settle() {
    local frames0 presents0 frames1 presents1
    read -r frames0 presents0 <<<"$(window_counts)"
    for _ in $(seq 60); do
        sleep 1
        read -r frames1 presents1 <<<"$(window_counts)"
        [ $((frames1 - frames0)) -le 3 ] && [ "$presents1" = "$presents0" ] && return 0
        frames0=$frames1 presents0=$presents1
    done
    echo "the window never came to rest"
    return 1
}
