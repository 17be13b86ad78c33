#!/usr/bin/env bash
# The window opens, runs frames with random input and closes cleanly on a
# termination request. Needs Xvfb; skipped without it.
set -uo pipefail
lirabelle="$1"
if ! command -v xvfb-run >/dev/null; then
    echo "xvfb-run not found: skipped"
    exit 0
fi
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
SDL_AUDIODRIVER=dummy xvfb-run -a timeout --preserve-status -s TERM 4 "$lirabelle" --monkey 40 --device 360x640 >"$log" 2>&1
code=$?
# SDL turns the termination signal into a window close, which exits 0.
if [ "$code" != 0 ]; then echo "window run exited $code"; cat "$log"; exit 1; fi
grep -q 'demo scene started' "$log" || { echo "the scene did not start"; cat "$log"; exit 1; }
echo ok
