#!/usr/bin/env bash
# The window opens on the title screen, runs frames with random input and
# closes cleanly on a termination request. Needs Xvfb; skipped without it.
set -uo pipefail
source "$(dirname "$0")/game_run.bash"
if ! command -v xvfb-run >/dev/null; then
    echo "xvfb-run not found: skipped"
    exit 0
fi
# Links the random taps open go to a stand-in that only records them.
mkdir -p "$work/bin"
printf '#!/bin/sh\necho "$@" >>"%s"\n' "$work/opened" >"$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"
# The X and GL driver modules SDL loads and unloads leave allocations that
# cannot be attributed once they are gone, so leak checking is off here only.
PATH="$work/bin:$PATH" SDL_AUDIODRIVER=dummy ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" xvfb-run -a timeout --preserve-status -s TERM 6 \
    "$lirabelle" --monkey 40 --device 360x640 --data-dir "$work/data" --pictures-dir "$work/pictures" \
    "${loopback_hosts[@]}" >"$work/log" 2>&1
code=$?
# SDL turns the termination signal into a window close, which exits 0.
if [ "$code" != 0 ]; then echo "window run exited $code"; cat "$work/log"; exit 1; fi
grep -q '^-- track screen: com.lirabelle.brides/intro_screen$' "$work/log" || { echo "the game did not start"; cat "$work/log"; exit 1; }
echo ok
