#!/usr/bin/env bash
# The window opens on the title screen, runs frames with random input and
# closes cleanly on a termination request; its log goes to the state folder,
# which keeps the last five runs, and the terminal shows only warnings and
# errors. Needs Xvfb; skipped without it.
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
logs="$work/state/lirabelle"
mkdir -p "$logs"
for age in 0 1 2 3 4; do
    name=lirabelle.log
    [ $age = 0 ] || name=lirabelle.$age.log
    echo "run $age ago" >"$logs/$name"
done
PATH="$work/bin:$PATH" XDG_STATE_HOME="$work/state" SDL_AUDIODRIVER=dummy ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" xvfb-run -a timeout --preserve-status -s TERM 6 \
    "$lirabelle" --monkey 40 --device 360x640 --data-dir "$work/data" --pictures-dir "$work/pictures" \
    "${loopback_hosts[@]}" >"$work/log" 2>&1
code=$?
# SDL turns the termination signal into a window close, which exits 0.
if [ "$code" != 0 ]; then echo "window run exited $code"; cat "$work/log"; exit 1; fi
grep -q '^-- track screen: com.lirabelle.brides/intro_screen$' "$logs/lirabelle.log" \
    || { echo "the game did not start"; cat "$work/log" "$logs/lirabelle.log"; exit 1; }
if grep -v -i 'error\|warning' "$work/log" | grep -q .; then
    echo "the terminal shows more than warnings and errors:"; cat "$work/log"; exit 1
fi
for age in 1 2 3 4; do
    want="run $((age - 1)) ago"
    [ "$(cat "$logs/lirabelle.$age.log")" = "$want" ] || { echo "lirabelle.$age.log is not \"$want\""; exit 1; }
done
[ ! -e "$logs/lirabelle.5.log" ] || { echo "a sixth log is kept"; exit 1; }

# A machine without a sound card: one line says so, not ALSA's search for one.
XDG_STATE_HOME="$work/state" SDL_AUDIODRIVER=alsa ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" \
    xvfb-run -a timeout --preserve-status -s TERM 3 "$lirabelle" --data-dir "$work/data" \
    --pictures-dir "$work/pictures" "${loopback_hosts[@]}" >"$work/log" 2>&1
if grep -q '^ALSA lib' "$work/log"; then echo "ALSA's messages reach the terminal:"; cat "$work/log"; exit 1; fi
echo ok
