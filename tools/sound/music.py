"""The title music: a gentle waltz of 24 bars that loops. A flute sings the
tune, a celesta joins it in the middle part, a harp rolls the chords under
it, pizzicato strings and a soft string pad keep the waltz's two and three,
a bass gives the one and a triangle marks the phrases."""
from sound import dsp
from sound.midi import PERCUSSION, Song
from sound.notes import (ACOUSTIC_BASS, CELESTA, FLUTE, HARP, PIZZICATO, TRIANGLE, WARM_STRINGS, pitch)

TEMPO = 125  # beats a minute: 0.48 s a beat, a whole number of microseconds and samples
BEATS_PER_BAR = 3

# One chord a bar: the root's name and the chord's kind.
CHORDS = ["C", "Am", "F", "G", "C", "Am", "Dm", "G7",
          "F", "G", "Em", "Am", "Dm", "G", "C", "G7",
          "C", "Am", "F", "G", "F", "G7", "C", "G7"]

# The tune, a bar a line: (note, beats); None rests.
MELODY = [
    [("G4", 1), ("C5", 1), ("E5", 1)], [("A5", 2), ("G5", 1)], [("F5", 1), ("E5", 1), ("D5", 1)],
    [("D5", 2), ("G4", 1)], [("G4", 1), ("C5", 1), ("E5", 1)], [("C6", 2), ("B5", 1)],
    [("A5", 1.5), ("G5", 0.5), ("F5", 1)], [("D5", 3)],
    [("C6", 2), ("A5", 1)], [("B5", 2), ("G5", 1)], [("G5", 2), ("E5", 1)], [("A5", 3)],
    [("F5", 1), ("A5", 1), ("D6", 1)], [("C6", 1), ("B5", 1), ("A5", 1)], [("G5", 2), ("E5", 1)],
    [("F5", 1), ("D5", 1), ("B4", 1)],
    [("G4", 1), ("C5", 1), ("E5", 1)], [("A5", 2), ("G5", 1)], [("F5", 1), ("A5", 1), ("C6", 1)],
    [("B5", 2), ("G5", 1)], [("A5", 1), ("F5", 1), ("A5", 1)], [("B5", 1.5), ("A5", 0.5), ("G5", 1)],
    [("C6", 2), ("G5", 1)], [("F5", 1), ("D5", 1), ("B4", 1)],
]

_KINDS = {"": (0, 4, 7), "m": (0, 3, 7), "7": (0, 4, 7, 10)}


def chord(name):
    """The chord's root (MIDI, octave 3) and its intervals."""
    root = name[0] + ("#" if name[1:2] == "#" else "")
    return pitch(root + "3"), _KINDS[name[len(root):]]


def song():
    s = Song(TEMPO)
    melody = s.part(0, FLUTE, volume=110, pan=60, reverb=60)
    sparkle = s.part(1, CELESTA, volume=70, pan=80, reverb=70)
    harp = s.part(2, HARP, volume=95, pan=40, reverb=55)
    pizzicato = s.part(3, PIZZICATO, volume=70, pan=88, reverb=45)
    pad = s.part(4, WARM_STRINGS, volume=60, pan=64, reverb=60)
    bass = s.part(5, ACOUSTIC_BASS, volume=85, pan=64, reverb=30)
    drums = s.part(PERCUSSION, 0, volume=70, reverb=60)
    for bar, (name, line) in enumerate(zip(CHORDS, MELODY)):
        start = bar * BEATS_PER_BAR
        root, kind = chord(name)
        at = start
        for note, beats in line:
            if note:
                melody.note(at, beats * 0.95, pitch(note), 92 if at == start else 80)
                if 8 <= bar < 16:
                    sparkle.note(at, beats * 0.5, pitch(note) + 12, 50)
            at += beats
        fifth = root + 7
        rolled = [root, fifth, root + 12, root + 12 + kind[1], fifth + 12, root + 12 + kind[1]]
        for i, note in enumerate(rolled):
            harp.note(start + i * 0.5, 1.0, note, 70 if i == 0 else 56)
        upper = [root + 12 + k for k in kind[1:]] + [root + 24]
        for beat in (1, 2):
            for note in upper:
                pizzicato.note(start + beat, 0.4, note, 50)
        for note in [root + 12 + k for k in kind]:
            pad.note(start, BEATS_PER_BAR, note, 42)
        bass.note(start, 2.5, root - 12, 78)
        if bar % 4 == 0:
            drums.note(start, 1, TRIANGLE, 34)
    return s


def loop():
    """One period of the waltz, stereo, whose end runs on into its start."""
    s = song()
    bars = len(CHORDS)
    period = s.seconds(bars * BEATS_PER_BAR)
    rendered = dsp.render(s, bars * BEATS_PER_BAR + 8)
    return dsp.fold(rendered, period)
