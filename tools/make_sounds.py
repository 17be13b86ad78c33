#!/usr/bin/env python3
"""Writes the game's sounds under assets/sounds/ as Ogg Vorbis, at 44.1 kHz:
the title music rendered from notes, effects from instrument phrases and
shaped noise, and voice lines from a speech synthesizer (see tools/sound/).

Run from anywhere: python3 tools/make_sounds.py [--out DIR] [NAME ...] (all
sounds, or only those named; into DIR/sounds/ instead of assets/sounds/). It needs fluidsynth, fluid-soundfont-gm, festival,
festvox-us-slt-hts, sox and vorbis-tools (scripts/install-sound-tools.sh). The
output is deterministic for the same versions of those programs.

make_art.py lists the sounds in assets/library.json through register(), which
needs none of them.
"""
import argparse
import os
import sys

TOOLS = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, TOOLS)
from sound import dsp, effects, music, voices  # noqa: E402

ASSETS = os.path.join(os.path.dirname(TOOLS), "assets")

# Every sound matches this loudness (see dsp.level_db) with its peaks below the ceiling.
LEVEL_DB = -20.0
CEILING_DB = -1.5
QUALITY = 3  # Vorbis quality: about 80 kbit/s for the mono sounds
MUSIC_QUALITY = 4


def _voiced(prefix, lines):
    return [("%s%d" % (prefix, k), lambda text=text: voices.line(text)) for k, text in enumerate(lines, 1)]


# (folder under sounds/, [(linkage name, maker)]); the game plays them by name.
CATALOGUE = [
    ("dressup", [("butonCategory", effects.category_tap), ("butonSubcategory", effects.item_pick),
                 ("clingMp3", effects.check_mark), ("fardMp3", effects.brush)]
     + _voiced("elemSelectDressup", voices.DRESSUP) + _voiced("elemSelectMakeup", voices.MAKEUP)),
    ("minigame", [("PointUpMp3", effects.point_up), ("PointDownMp3", effects.point_down),
                  ("GameOverMp3", effects.game_over)]),
    ("photo", [("stickerSound", effects.sticker), ("gunoiSound", effects.trash)]),
    ("", [("gameSoundMp3", None)]),
    ("treatments", [("cremaMp3", effects.cream), ("dusMp3", effects.shower), ("liliacMp3", effects.sparkles),
                    ("cosMp3", effects.pimple), ("shadowCosMp3", effects.spot_shadow),
                    ("pensetaMp3", effects.tweezers)]
     + _voiced("voicemask", voices.MASK) + _voiced("facial", voices.FACIAL)),
    ("village", [("casutaMp3", effects.door), ("lockedMp3", effects.locked),
                 ("characterSelect", lambda: voices.line(voices.LEAVING))]
     + _voiced("genericSound", voices.GREETINGS)),
    ("", [("saveSound", effects.shutter)]),
]

# Sounds the game loops: no fade at their ends, which must join.
LOOPS = {"gameSoundMp3", "cremaMp3", "dusMp3", "liliacMp3"}


def entries():
    for folder, sounds in CATALOGUE:
        for name, maker in sounds:
            yield name, "sounds/%s%s.ogg" % (folder + "/" if folder else "", name), maker


def register(library):
    for name, file, _maker in entries():
        library.sound(name, file)


def make(name, maker):
    if name == "gameSoundMp3":
        # Scaled only: a limiter's gain would differ at the loop's two ends.
        return dsp.matched(music.loop(), LEVEL_DB, CEILING_DB, limit=False), MUSIC_QUALITY
    return dsp.matched([maker()], LEVEL_DB, CEILING_DB, limit=name not in LOOPS), QUALITY


def main(names, root):
    known = {name for name, _f, _m in entries()}
    unknown = set(names) - known
    if unknown:
        sys.exit("no such sound: " + ", ".join(sorted(unknown)))
    for name, file, maker in entries():
        if names and name not in names:
            continue
        sound, quality = make(name, maker)
        dsp.encode(sound, os.path.join(root, file), quality)
        print("%-20s %5.2f s  level %6.1f dB  peak %5.1f dBFS" % (name, len(sound[0]) / dsp.RATE,
                                                                 dsp.level_db(sound), dsp.peak_db(sound)))


if __name__ == "__main__":
    parser = argparse.ArgumentParser(description="Writes the game's sounds.")
    parser.add_argument("--out", default=ASSETS, help="the library root to write sounds/ into")
    parser.add_argument("names", nargs="*", help="linkage names of the sounds to make (default: all)")
    args = parser.parse_args()
    main(args.names, args.out)
