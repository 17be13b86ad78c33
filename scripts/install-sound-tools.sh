#!/usr/bin/env bash
# Installs what tools/make_sounds.py needs to remake the sounds, beside the
# build's packages (the build and tests do not need these).
set -euo pipefail
exec bash "$(dirname "$0")/install-deps.sh" fluidsynth fluid-soundfont-gm festival festvox-us-slt-hts sox vorbis-tools
