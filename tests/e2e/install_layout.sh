#!/usr/bin/env bash
# `cmake --install` puts the program, its art, a desktop entry and an icon where
# a desktop finds them, and the installed program reads the art installed beside
# it, from any folder.
set -uo pipefail
source "$(dirname "$0")/game_run.bash"
build="$(dirname "$lirabelle")"
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || { cat "$work/install.log"; exit 1; }
for f in bin/lirabelle share/lirabelle/assets/library.json share/applications/lirabelle.desktop \
         share/icons/hicolor/scalable/apps/lirabelle.svg; do
    [ -e "$prefix/$f" ] || { echo "not installed: $f"; exit 1; }
done
grep -qx 'Exec=lirabelle' "$prefix/share/applications/lirabelle.desktop" || { echo "the entry does not start lirabelle"; exit 1; }
grep -qx 'Icon=lirabelle' "$prefix/share/applications/lirabelle.desktop" || { echo "the entry names another icon"; exit 1; }

run_installed() {  # the log of a few frames, run from /
    (cd / && printf 'frames 3\n' | "$prefix/bin/lirabelle" --headless --data-dir "$work/data" \
        --pictures-dir "$work/pictures" "${loopback_hosts[@]}" --script - >"$work/run.log" 2>&1)
}
run_installed
grep -q '^-- track screen: com.lirabelle.brides/intro_screen$' "$work/run.log" \
    || { echo "the installed game did not start from /"; tail -5 "$work/run.log"; exit 1; }
# Its own copy is what it reads: damaged, the game says so (the build's art is intact).
echo 'not json' >"$prefix/share/lirabelle/assets/library.json"
run_installed
grep -q '^ERROR: art: library.json: not valid JSON' "$work/run.log" \
    || { echo "the installed game read other art than its own"; tail -5 "$work/run.log"; exit 1; }
echo ok
