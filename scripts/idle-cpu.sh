#!/usr/bin/env bash
# The window left alone under Xvfb, on the title screen and on the village (reached by taps):
# the CPU-seconds a second the whole process (every thread) spends over SECONDS, and the frames
# the window ran and presented meanwhile. Every host is a closed loopback port, sound a dummy device.
#   bash scripts/idle-cpu.sh [BUILD_DIR] [SECONDS]     (build-rel and 15 by default)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build-rel}"
seconds="${2:-15}"

if [ "${IDLE_CPU_SCREEN:-}" = "" ]; then
    [ -x "$build/lirabelle" ] || { echo "no $build/lirabelle: build it first (Release)"; exit 1; }
    command -v xvfb-run >/dev/null || { echo "xvfb-run not found"; exit 1; }
    for screen in title village; do
        IDLE_CPU_SCREEN=$screen xvfb-run -a -s "-screen 0 800x1400x24" bash "$0" "$build" "$seconds"
    done
    exit 0
fi

source scripts/window_session.bash
work="$(mktemp -d)"
trap 'kill -TERM "$window_pid" 2>/dev/null || true; rm -rf "$work"' EXIT
start_window "$build/lirabelle" "$work"
wait_for_log "-- track screen: com.lirabelle.brides/intro_screen"
window_settle
[ "$IDLE_CPU_SCREEN" = village ] && window_to_village
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$window_pid/stat"; }
read -r frames0 presents0 <<<"$(window_counts)"
before=$(cpu_ticks)
sleep "$seconds"
after=$(cpu_ticks)
read -r frames1 presents1 <<<"$(window_counts)"
awk -v t="$((after - before))" -v hz="$(getconf CLK_TCK)" -v s="$seconds" -v name="$IDLE_CPU_SCREEN" \
    -v f="$((frames1 - frames0))" -v p="$((presents1 - presents0))" \
    'BEGIN { printf "%s: %.4f CPU-seconds a second over %d s; %d frames run, %d presented\n", name, t / hz / s, s, f, p }'
