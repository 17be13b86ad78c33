#!/usr/bin/env python3
"""Writes the game's art library under assets/ (see assets/FORMAT.md).

Run from anywhere: python3 tools/make_art.py. The output is deterministic.
Screens add their symbols here, one symbol file per group of symbols.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import artgen  # noqa: E402

ASSETS = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "assets")


def build():
    library = artgen.Library(frame_rate=30)
    library.font("DejaVu Sans", "fonts/DejaVuSans.ttf")
    library.font("DejaVu Sans", "fonts/DejaVuSans-Bold.ttf", bold=True)
    return library


if __name__ == "__main__":
    build().write(ASSETS)
