"""Note names to MIDI numbers, and General MIDI programs by name."""
_STEPS = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def pitch(name):
    """'C4' is 60 (middle C); '#' and 'b' raise and lower."""
    step = _STEPS[name[0]]
    rest = name[1:]
    while rest and rest[0] in "#b":
        step += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return 12 * (int(rest) + 1) + step


# General MIDI programs (numbered from 0) and drum keys used here.
CELESTA, GLOCKENSPIEL, MUSIC_BOX, VIBRAPHONE, MARIMBA, XYLOPHONE, TUBULAR_BELLS = 8, 9, 10, 11, 12, 13, 14
ACOUSTIC_BASS, PIZZICATO, HARP, STRINGS, WARM_STRINGS = 32, 45, 46, 48, 49
BASSOON, FLUTE, KALIMBA, WOODBLOCK = 70, 73, 108, 115
TRIANGLE, BELL_TREE, FINGER_CYMBAL = 81, 84, 80
