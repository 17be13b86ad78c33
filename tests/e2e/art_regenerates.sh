#!/usr/bin/env bash
# The art tools are the single source of the art: tools/make_art.py, run on a
# copy of the tree, writes assets/ byte for byte as committed (the sounds,
# which tools/make_sounds.py renders with tools CI does not install, only as
# the library lists them).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -r "$root/tools" "$root/assets" "$work/"
find "$work/tools" -name __pycache__ -prune -exec rm -rf {} +
python3 "$work/tools/make_art.py" >"$work/make_art.log" 2>&1 || { cat "$work/make_art.log"; exit 1; }
if ! diff -r -q "$root/assets" "$work/assets" -x __pycache__ >"$work/diff.txt"; then
    echo "tools/make_art.py no longer gives the committed assets/:"
    cat "$work/diff.txt"
    exit 1
fi
echo ok
