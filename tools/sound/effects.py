"""The effects: short instrument phrases from the General MIDI sound font and
shaped noise. Each maker returns a mono signal; looping ones return exactly
one period."""
import math
import random

from sound import dsp
from sound.midi import PERCUSSION, Song
from sound.notes import (BASSOON, BELL_TREE, CELESTA, FINGER_CYMBAL, GLOCKENSPIEL, HARP, KALIMBA, MARIMBA,
                         MUSIC_BOX, PIZZICATO, STRINGS, TRIANGLE, TUBULAR_BELLS, VIBRAPHONE, WOODBLOCK, XYLOPHONE,
                         pitch)


def phrase(*voices, tail=1.5, loop=None):
    """Plays (program, [(seconds, length, note, velocity), ...]) voices at once.
    A note is a name or a drum key. With `loop` (seconds) the result is one
    period that runs on into itself; otherwise silence is trimmed off."""
    song = Song(60)  # a beat a second, so beats are seconds
    end = 0.0
    for channel, (program, notes) in enumerate(voices):
        drums = program is None
        part = song.part(PERCUSSION if drums else channel, program or 0, volume=110, reverb=50)
        for at, length, note, velocity in notes:
            part.note(at, length, note if drums else pitch(note), velocity)
            end = max(end, at + length)
    rendered = dsp.render(song, (loop or end) + tail)
    if loop:
        return dsp.mono(dsp.fold(rendered, loop))
    return dsp.mono(dsp.trim(dsp.cut(rendered, end + tail)))


def arpeggio(names, step, length, velocity, start=0.0):
    return [(start + i * step, length, n, velocity) for i, n in enumerate(names)]


def pop(seconds=0.09, low=320, high=1100, seed=1):
    """A soft pop: a tone whose pitch leaps up as it dies, over a breath of noise."""
    tone = dsp.decay(dsp.glide(seconds, low, high, (1.0, 0.35, 0.12)), seconds / 4, attack=0.001)
    puff = dsp.decay(dsp.biquad(dsp.noise(seconds, seed), "band", 1800, 0.9), seconds / 8, attack=0.0005)
    return dsp.mix((0, 1.0, tone), (0, 0.5, puff))


def swish(seconds, start_hz, end_hz, seed, shape=((0, 0), (0.4, 1), (1, 0)), q=1.4):
    """Air moving past: band-passed noise whose centre glides, under a swell."""
    band = dsp.sweep_band(dsp.noise(seconds, seed), start_hz, end_hz, q)
    return dsp.envelope(band, [(t * seconds, g) for t, g in shape] + [(seconds + 1, 0)])


def click(seed, ring_hz=2600, seconds=0.012):
    """A mechanical click: a crack of noise and a short metal ring."""
    crack = dsp.decay(dsp.noise(seconds, seed), seconds / 6, attack=0.0002)
    ring = dsp.decay(dsp.biquad(dsp.noise(seconds * 3, seed + 1), "band", ring_hz, 8), seconds, attack=0.0002)
    return dsp.mix((0, 0.8, crack), (0, 1.2, ring))


def looped_noise(seconds, seed, kind, frequency, q, wobble_hz, depth):
    """Filtered noise whose loudness sways a whole number of times a period, so
    that it loops without a seam."""
    filtered = dsp.biquad(dsp.noise(seconds, seed), kind, frequency, q, wrap=True)
    n = len(filtered)
    turns = max(1, round(wobble_hz * seconds))
    return [v * (1 - depth / 2 + depth / 2 * math.cos(2 * math.pi * turns * i / n)) for i, v in enumerate(filtered)]


# Dress-up and makeup ----------------------------------------------------------------------------------------

def category_tap():
    """A category tab: a quick marimba roll up a chord."""
    return phrase((MARIMBA, arpeggio(["E5", "G5", "C6"], 0.045, 0.2, 100)), tail=0.6)


def item_pick():
    """An item put on: a pop under a xylophone fifth."""
    notes = phrase((XYLOPHONE, [(0, 0.2, "C6", 90), (0.04, 0.2, "G6", 80)]), tail=0.5)
    return dsp.mix((0, 0.6, pop()), (0.01, 1.0, notes))


def check_mark():
    """A category or a step done: a harp runs up, a celesta answers."""
    harp = arpeggio(["C5", "E5", "G5", "C6", "E6", "G6"], 0.045, 0.8, 95)
    return phrase((HARP, harp), (CELESTA, [(0.27, 0.6, "C7", 70), (0.27, 0.6, "G6", 55)]), tail=0.9)


def brush():
    """A makeup brush: two soft strokes of noise."""
    stroke_a = swish(0.28, 2500, 5500, 11, q=0.8)
    stroke_b = swish(0.32, 5000, 2200, 12, q=0.8)
    return dsp.mix((0, 1.0, stroke_a), (0.24, 0.9, stroke_b))


# Flower catcher ---------------------------------------------------------------------------------------------

def point_up():
    """A flower caught: celesta and glockenspiel run up."""
    run = ["E6", "G6", "C7"]
    return phrase((CELESTA, arpeggio(run, 0.055, 0.5, 100)), (GLOCKENSPIEL, arpeggio(run, 0.055, 0.3, 60)),
                  tail=0.8)


def point_down():
    """A wilted flower: a bassoon and pizzicato fall away."""
    return phrase((BASSOON, [(0, 0.16, "E3", 95), (0.18, 0.4, "C3", 95)]),
                  (PIZZICATO, [(0, 0.2, "E3", 70), (0.18, 0.3, "B2", 70)]), tail=0.5)


def game_over():
    """The round ends: a vibraphone run, a harp and strings close on the chord."""
    run = arpeggio(["C5", "E5", "G5", "C6"], 0.12, 1.0, 95)
    chord = [(0.48, 1.1, n, 70) for n in ("C4", "G4", "C5", "E5")]
    return phrase((VIBRAPHONE, run), (HARP, arpeggio(["C4", "E4", "G4", "C5", "E5", "G5"], 0.05, 1.0, 70, 0.46)),
                  (STRINGS, chord), tail=1.2)


# Photo booth and menu bar -----------------------------------------------------------------------------------

def sticker():
    """A sticker put on: a soft pop with a music-box twinkle."""
    return dsp.mix((0, 1.0, pop(0.1, 260, 900, seed=21)),
                   (0.02, 0.5, phrase((MUSIC_BOX, [(0, 0.3, "E6", 70), (0.05, 0.3, "B6", 55)]), tail=0.5)))


def trash():
    """Stickers thrown away: a swish down into the bin and a soft thump."""
    down = swish(0.38, 4000, 500, 31)
    thump = dsp.decay(dsp.glide(0.25, 140, 55, (1.0, 0.3)), 0.06)
    rustle = dsp.envelope(dsp.biquad(dsp.noise(0.3, 32), "high", 2500), [(0, 0), (0.02, 0.5), (0.3, 0)])
    return dsp.mix((0, 1.0, down), (0.3, 0.9, thump), (0.3, 0.5, rustle))


def shutter():
    """A camera shutter: the mirror's click, a short whirr, the second click."""
    whirr = dsp.envelope(dsp.biquad(dsp.noise(0.08, 41), "band", 1200, 2.0), [(0, 0.2), (0.04, 0.35), (0.08, 0)])
    return dsp.mix((0, 1.0, click(42, 3100)), (0.012, 0.8, whirr), (0.095, 0.9, click(44, 2300)))


# Treatments -------------------------------------------------------------------------------------------------

def cream():
    """Cream spread on the face, held: a soft, swaying smear of noise (loops)."""
    return looped_noise(1.6, 51, "band", 900, 0.7, 2.5, 0.7)


def shower():
    """Water from a shower, held: a hiss with drops in it (loops)."""
    seconds = 2.0
    hiss = looped_noise(seconds, 61, "high", 3000, 0.6, 1.5, 0.25)
    low = looped_noise(seconds, 62, "band", 700, 0.8, 0.5, 0.3)
    rnd = random.Random(63)
    n = len(hiss)
    drops = [0.0] * n
    for _ in range(26):
        at = rnd.randrange(n)
        drop = dsp.decay(dsp.glide(0.03, rnd.uniform(900, 1800), rnd.uniform(2000, 3200)), 0.008)
        for i, v in enumerate(drop):
            drops[(at + i) % n] += 0.35 * v  # wraps round the loop's end
    return [h + 0.6 * w + d for h, w, d in zip(hiss, low, drops)]


def sparkles():
    """Sparkles trailing the wand (loops; also a box opening): celesta notes and a bell tree."""
    run = ["E6", "G6", "B6", "D7", "E7", "B6", "G6", "D7", "A6", "E7", "B6", "G6"]
    celesta = [(i * 0.15, 0.4, n, 60 + (i * 7) % 30) for i, n in enumerate(run)]
    bells = [(0.0, 1.0, BELL_TREE, 45), (0.9, 1.0, FINGER_CYMBAL, 30)]
    return phrase((CELESTA, celesta), (None, bells), tail=2.0, loop=1.8)


def pimple():
    """A spot pressed away: a small pop and a kalimba note."""
    return dsp.mix((0, 1.0, pop(0.08, 420, 1400, seed=71)),
                   (0.03, 0.6, phrase((KALIMBA, [(0, 0.3, "A5", 90)]), tail=0.5)))


def spot_shadow():
    """The mark under a spot wiped off: a short wipe and a glockenspiel note."""
    return dsp.mix((0, 0.8, swish(0.18, 1500, 4500, 81, q=0.9)),
                   (0.1, 0.7, phrase((GLOCKENSPIEL, [(0, 0.3, "E6", 70), (0.06, 0.3, "A6", 60)]), tail=0.6)))


def tweezers():
    """A stray hair plucked: the tweezers' tick and a high pizzicato."""
    return dsp.mix((0, 0.6, click(91, 5200, 0.006)),
                   (0.02, 1.0, phrase((PIZZICATO, [(0, 0.15, "E6", 100)]), (XYLOPHONE, [(0, 0.1, "B6", 50)]),
                                      tail=0.4)))


# Village ----------------------------------------------------------------------------------------------------

def door():
    """A house's door opens: a ding-dong of tubular bells over a triangle."""
    return phrase((TUBULAR_BELLS, [(0, 0.6, "E5", 90), (0.35, 0.9, "C5", 85)]), (None, [(0, 0.5, TRIANGLE, 35)]),
                  tail=1.0)


def locked():
    """A locked house: a padlock's rattle and a low woodblock no-no."""
    rattle = dsp.mix((0, 1.0, click(101, 3800, 0.008)), (0.07, 0.8, click(103, 3400, 0.008)))
    no = phrase((WOODBLOCK, [(0, 0.1, "D5", 90), (0.14, 0.1, "A4", 90)]),
                (PIZZICATO, [(0, 0.2, "D3", 80), (0.14, 0.3, "A2", 80)]), tail=0.4)
    return dsp.mix((0, 0.6, rattle), (0.12, 1.0, no))
