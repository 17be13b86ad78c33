#!/usr/bin/env python3
"""Fails on any #include that runs the wrong way between the layers: each
runtime folder uses only the folders below it, each of the game's packages
only the packages below it, the runtime never the game or the program, and the
game never the program. See docs/ARCHITECTURE.md."""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SRC = os.path.join(ROOT, "src")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)

# What each runtime folder may include besides itself.
RUNTIME = {
    "core": set(),
    "time": {"core"},
    "render": {"core"},
    "art": {"core"},
    "particles": {"core", "time"},
    "services": {"core", "time"},
    "ads": {"core", "time"},
    "app": {"core", "time", "services"},
}


# The game's packages, by their folder under src/game, and what each may include
# besides the runtime and itself. "base" is what every package shares: the build
# settings' names and the art accessor. com/ holds the screens, widgets and the
# mini-game, which reach the root (start-up, the controller) only through
# com/utils/ScreenServices.h; the other classes at the top of src/game (the
# curtain, the more-games button, the roulette's host) may use everything.
GAME_BASE = {"BuildSettings.h", "BuildSettings.cpp", "com/utils/Assets.h", "com/utils/Assets.cpp"}
GAME_ROOT = {"DocumentClass", "codeIgniter", "game_application", "ClassBindings"}
GAME = {
    "base": set(),
    "dorv": {"base"},
    "more_games": {"base"},
    "ads": {"base"},
    "quen_store": {"base", "dorv"},
    "com": {"base", "dorv", "quen_store", "top"},
    "top": {"base", "dorv", "more_games", "ads", "quen_store", "com", "root"},
    "root": {"base", "dorv", "more_games", "ads", "quen_store", "com", "top"},
}


def game_package(rel):
    """The package of a path relative to src/game."""
    if rel in GAME_BASE:
        return "base"
    if "/" not in rel:
        return "root" if os.path.splitext(rel)[0] in GAME_ROOT else "top"
    top = rel.split("/")[0]
    return top if top in ("dorv", "more_games", "ads", "quen_store", "com") else "top"


def layer_of_include(path, including_file):
    """The layer an include names: ("runtime", folder), ("app",), or ("game",)."""
    parts = path.split("/")
    if parts[0] == "runtime" and len(parts) > 2:
        return ("runtime", parts[1])
    if parts[0] == "app":
        return ("app",)
    if parts[0] == "game":
        return ("game", game_package("/".join(parts[1:])))
    # A path relative to the including file's folder, or to src/game (the game's own include root).
    if os.path.exists(os.path.join(os.path.dirname(including_file), path)):
        return layer_of_file(os.path.join(os.path.dirname(including_file), path))
    if os.path.exists(os.path.join(SRC, "game", path)):
        return ("game", game_package(path))
    return None  # a system or third-party header


def layer_of_file(file):
    rel = os.path.relpath(os.path.abspath(file), SRC).split(os.sep)
    if rel[0] == "runtime":
        return ("runtime", rel[1])
    if rel[0] == "game":
        return ("game", game_package("/".join(rel[1:])))
    return (rel[0],)


def allowed(source, target):
    if source == target:
        return True
    if source[0] == "runtime":
        return target[0] == "runtime" and target[1] in RUNTIME.get(source[1], set())
    if source[0] == "game":
        return target[0] == "runtime" or (target[0] == "game" and target[1] in GAME[source[1]])
    return True  # the program uses everything


def main():
    faults = []
    for folder, _, files in os.walk(SRC):
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            file = os.path.join(folder, name)
            source = layer_of_file(file)
            with open(file, encoding="utf-8") as f:
                text = f.read()
            for match in INCLUDE.finditer(text):
                target = layer_of_include(match.group(1), file)
                if target and not allowed(source, target):
                    line = text.count("\n", 0, match.start()) + 1
                    faults.append(f"{os.path.relpath(file, ROOT)}:{line}: {'/'.join(source)} may not include "
                                  f"\"{match.group(1)}\" ({'/'.join(target)})")
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) run the wrong way between the layers", file=sys.stderr)
        return 1
    print("includes: every layer uses only the layers below it")
    return 0


if __name__ == "__main__":
    sys.exit(main())
