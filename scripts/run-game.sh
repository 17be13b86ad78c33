#!/usr/bin/env bash
# Builds the game and starts it in a window; extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$(nproc)" --target lirabelle
exec ./build/lirabelle "$@"
