#!/usr/bin/env python3
"""Writes the game's art library under assets/ (see assets/FORMAT.md).
The sounds it lists are made by tools/make_sounds.py.

Run from anywhere: python3 tools/make_art.py. The output is deterministic.
Each group of symbols (a screen, a widget, the wardrobe) is a module in
tools/art/ with a function add(library); modules run in name order.
"""
import importlib
import os
import sys

TOOLS = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, TOOLS)
import artgen  # noqa: E402
import make_sounds  # noqa: E402

ASSETS = os.path.join(os.path.dirname(TOOLS), "assets")


def build():
    library = artgen.Library(frame_rate=30)
    library.font("DejaVu Sans", "fonts/DejaVuSans.ttf")
    library.font("DejaVu Sans", "fonts/DejaVuSans-Bold.ttf", bold=True)
    groups = sorted(f[:-3] for f in os.listdir(os.path.join(TOOLS, "art"))
                    if f.endswith(".py") and not f.startswith("_"))
    for name in groups:
        importlib.import_module("art." + name).add(library)
    make_sounds.register(library)
    return library


if __name__ == "__main__":
    build().write(ASSETS)
