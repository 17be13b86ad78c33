#!/usr/bin/env bash
# The real window left alone on the title screen and on the village runs next to no frames and
# presents none: it sleeps until something is due. Counted in frames, not CPU time, so that the
# machine's speed does not matter. Needs Xvfb; skipped without it.
set -uo pipefail
source "$(dirname "$0")/game_run.bash"
source "$(dirname "$0")/../../scripts/window_session.bash"
if ! command -v xvfb-run >/dev/null; then
    echo "xvfb-run not found: skipped"
    exit 0
fi
if [ -z "${WINDOW_IDLE_INSIDE:-}" ]; then
    WINDOW_IDLE_INSIDE=1 ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" \
        xvfb-run -a -s "-screen 0 800x1400x24" bash "$0" "$lirabelle"
    exit $?
fi
trap 'kill -TERM "$window_pid" 2>/dev/null || true; rm -rf "$work"' EXIT
start_window "$lirabelle" "$work"

# idle NAME: 5 s left alone run at most 30 frames (a connectivity probe's few) and present nothing.
idle() {
    local frames0 presents0 frames1 presents1
    read -r frames0 presents0 <<<"$(window_counts)"
    sleep 5
    read -r frames1 presents1 <<<"$(window_counts)"
    echo "$1: $((frames1 - frames0)) frames run, $((presents1 - presents0)) presented in 5 s"
    if [ -z "$frames1" ] || [ $((frames1 - frames0)) -gt 30 ] || [ $((presents1 - presents0)) -gt 0 ]; then
        echo "$1: the window did not rest"
        tail -20 "$window_log"
        exit 1
    fi
}

wait_for_log "-- track screen: com.lirabelle.brides/intro_screen" || exit 1
window_settle || exit 1
idle title
window_to_village || exit 1
idle village
# A tap on the village still runs frames and presents them: the sparkles.
read -r frames0 presents0 <<<"$(window_counts)"
window_tap 360 1200
sleep 1
read -r frames1 presents1 <<<"$(window_counts)"
[ $((presents1 - presents0)) -gt 0 ] || { echo "a tap presented nothing"; tail -20 "$window_log"; exit 1; }
kill -TERM "$window_pid"
wait "$window_pid"
code=$?
[ "$code" = 0 ] || { echo "window run exited $code"; tail -20 "$window_log"; exit 1; }
echo ok
