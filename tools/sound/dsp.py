"""Sample buffers and the outside programs that make and shape them.

A sound is a list of channels, each a list of floats (full scale 1.0) at RATE.
FluidSynth renders notes, Festival speaks, SoX reads them, resamples and adds reverb, and
oggenc compresses; everything else is plain Python, so the output depends only
on the inputs and those programs' versions.
"""
import array
import math
import os
import random
import struct
import subprocess
import tempfile
import zlib

RATE = 44100
SOUND_FONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
VOICE = "(voice_cmu_us_slt_arctic_hts)"


# Outside programs -------------------------------------------------------------------------------------------

def _run(args, data=None):
    return subprocess.run(args, input=data, stdout=subprocess.PIPE, stderr=subprocess.PIPE, check=True).stdout


def _raw_args(channels):
    return ["-t", "raw", "-e", "floating-point", "-b", "32", "-r", str(RATE), "-c", str(channels)]


def _read(file, channels, effects=()):
    """Decodes any file SoX reads into `channels` channels at RATE."""
    data = _run(["sox", "-R", "-V1", file] + _raw_args(channels) + ["-", "rate", "-v", str(RATE)] + list(effects))
    samples = array.array("f")
    samples.frombytes(data)
    return [list(samples[c::channels]) for c in range(channels)]


def _interleave(sound):
    out = array.array("f", [0.0]) * (len(sound[0]) * len(sound))
    for c, channel in enumerate(sound):
        out[c::len(sound)] = array.array("f", channel)
    return out.tobytes()


def render(song, end_beats):
    """Plays a midi.Song through FluidSynth with the General MIDI sound font: stereo."""
    with tempfile.TemporaryDirectory() as work:
        mid, wav = os.path.join(work, "song.mid"), os.path.join(work, "song.wav")
        song.write(mid, end_beats)
        # Float output has no dither (which would add noise of its own); chorus is
        # off because its sweep would make a loop's two ends differ.
        _run(["fluidsynth", "-q", "-n", "-i", "-F", wav, "-T", "wav", "-O", "float", "-r", str(RATE), "-g", "0.5",
              "-o", "synth.chorus.active=0", "-o", "synth.cpu-cores=1", "-o", "synth.reverb.room-size=0.45",
              "-o", "synth.reverb.level=0.6", SOUND_FONT, mid])
        return _read(wav, 2)


def speak(text, *effects):
    """A line spoken by the synthetic voice: mono."""
    with tempfile.TemporaryDirectory() as work:
        txt, wav = os.path.join(work, "line.txt"), os.path.join(work, "line.wav")
        with open(txt, "w") as out:
            out.write(text + "\n")
        _run(["text2wave", "-eval", VOICE, txt, "-o", wav])
        return _read(wav, 1, effects)


def encode(sound, target, quality):
    """Writes Ogg Vorbis. The stream's serial number comes from the file name, so
    that a second run writes the same bytes."""
    serial = zlib.crc32(os.path.basename(target).encode()) & 0x7FFFFFFF
    os.makedirs(os.path.dirname(target), exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        wav = os.path.join(work, "in.wav")
        write_float_wav(wav, sound)
        _run(["oggenc", "-Q", "-q", str(quality), "-s", str(serial), "-o", target, wav])


def write_float_wav(target, sound):
    data = _interleave(sound)
    n = len(sound)
    header = b"RIFF" + struct.pack("<I", 38 + len(data)) + b"WAVEfmt " + struct.pack(
        "<IHHIIHHH", 18, 3, n, RATE, RATE * n * 4, n * 4, 32, 0) + b"data" + struct.pack("<I", len(data))
    with open(target, "wb") as out:
        out.write(header + data)


# Synthesis --------------------------------------------------------------------------------------------------

def noise(seconds, seed):
    rnd = random.Random(seed)
    return [rnd.uniform(-1.0, 1.0) for _ in range(round(seconds * RATE))]


def biquad(x, kind, frequency, q=0.707, wrap=False):
    """An RBJ filter: 'low', 'high' or 'band' (constant peak gain). With `wrap`
    the filter runs over the signal twice and keeps the second pass, so a
    looping sound's filter state at its start is the one at its end."""
    w = 2 * math.pi * frequency / RATE
    alpha = math.sin(w) / (2 * q)
    cw = math.cos(w)
    if kind == "low":
        b = [(1 - cw) / 2, 1 - cw, (1 - cw) / 2]
    elif kind == "high":
        b = [(1 + cw) / 2, -(1 + cw), (1 + cw) / 2]
    else:
        b = [alpha, 0.0, -alpha]
    a0 = 1 + alpha
    b0, b1, b2 = (v / a0 for v in b)
    a1, a2 = -2 * cw / a0, (1 - alpha) / a0
    x1 = x2 = y1 = y2 = 0.0
    out = []
    for _pass in range(2 if wrap else 1):
        out = []
        for v in x:
            y = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
            x2, x1, y2, y1 = x1, v, y1, y
            out.append(y)
    return out


def sweep_band(x, start_hz, end_hz, q=1.2):
    """A band-pass whose centre glides (exponentially) across the sound: a swish."""
    out = []
    x1 = x2 = y1 = y2 = 0.0
    n = max(1, len(x) - 1)
    for i, v in enumerate(x):
        f = start_hz * (end_hz / start_hz) ** (i / n)
        w = 2 * math.pi * f / RATE
        alpha = math.sin(w) / (2 * q)
        a0 = 1 + alpha
        y = (alpha * v - alpha * x2 + 2 * math.cos(w) * y1 - (1 - alpha) * y2) / a0
        x2, x1, y2, y1 = x1, v, y1, y
        out.append(y)
    return out


def envelope(x, points):
    """Shapes a sound by (seconds, gain) points, with straight lines between them
    and silence after the last."""
    out = []
    k = 0
    for i, v in enumerate(x):
        t = i / RATE
        while k + 1 < len(points) and points[k + 1][0] <= t:
            k += 1
        if k + 1 >= len(points):
            break
        (t0, g0), (t1, g1) = points[k], points[k + 1]
        out.append(v * (g0 + (g1 - g0) * (t - t0) / (t1 - t0)))
    return out + [0.0] * (len(x) - len(out))


def decay(x, seconds, attack=0.002):
    """A quick attack and an exponential fall: a struck or plucked shape."""
    a = max(1, round(attack * RATE))
    return [v * min(1.0, i / a) * math.exp(-i / (seconds * RATE)) for i, v in enumerate(x)]


def glide(seconds, start_hz, end_hz, harmonics=(1.0,)):
    """A tone whose pitch glides exponentially, with the given harmonic weights."""
    n = round(seconds * RATE)
    out, phase = [], 0.0
    for i in range(n):
        f = start_hz * (end_hz / start_hz) ** (i / max(1, n - 1))
        phase += 2 * math.pi * f / RATE
        out.append(sum(w * math.sin((h + 1) * phase) for h, w in enumerate(harmonics)))
    return out


def mix(*layers):
    """Adds (offset seconds, gain, mono signal) layers into one mono signal."""
    length = max(round(at * RATE) + len(x) for at, _g, x in layers)
    out = [0.0] * length
    for at, gain, x in layers:
        start = round(at * RATE)
        for i, v in enumerate(x):
            out[start + i] += gain * v
    return out


def mono(sound):
    return [sum(frame) / len(sound) for frame in zip(*sound)]


def cut(sound, seconds, fade=0.2):
    """Ends a sound after `seconds`, fading out over the last `fade` of them."""
    n, f = round(seconds * RATE), round(fade * RATE)
    return [[v * min(1.0, (n - i) / f) for i, v in enumerate(channel[:n])] for channel in sound]


def trim(sound, floor_db=-50.0, keep=0.02):
    """Cuts silence off both ends (sounds below `floor_db` of the peak), keeping a
    little lead-in and ending with a short fade."""
    m = mono(sound)
    top = max(abs(v) for v in m) or 1.0
    limit = top * 10 ** (floor_db / 20)
    loud = [i for i, v in enumerate(m) if abs(v) > limit]
    start = max(0, loud[0] - round(keep * RATE))
    end = min(len(m), loud[-1] + round(keep * RATE))
    fade = round(0.01 * RATE)
    out = []
    for channel in sound:
        part = channel[start:end]
        n = len(part)
        out.append([v * min(1.0, (n - 1 - i) / fade) for i, v in enumerate(part)])
    return out


def fold(sound, period):
    """Makes one period of a looping sound from a rendering that starts in
    silence: what rings on past the period is added back onto its start, as it
    would sound when the period follows itself."""
    n = round(period * RATE)
    out = []
    for channel in sound:
        loop = channel[:n] + [0.0] * max(0, n - len(channel))
        for at in range(n, len(channel), n):
            for i, v in enumerate(channel[at:at + n]):
                loop[i] += v
        out.append(loop)
    return out


# Levels -----------------------------------------------------------------------------------------------------

BLOCK_SECONDS = 0.05
GATE_DB = -20.0


def level_db(sound):
    """Loudness: the mean power of the 50 ms blocks within 20 dB of the loudest
    one, so that a short sound and a long one with pauses compare fairly."""
    m = mono(sound)
    size = round(BLOCK_SECONDS * RATE)
    powers = [sum(v * v for v in m[i:i + size]) / size for i in range(0, max(1, len(m) - size + 1), size)]
    top = max(powers)
    kept = [p for p in powers if p >= top * 10 ** (GATE_DB / 10)]
    return 10 * math.log10(sum(kept) / len(kept))


def peak_db(sound):
    return 20 * math.log10(max(abs(v) for channel in sound for v in channel))


def _scaled(sound, gain):
    return [[v * gain for v in channel] for channel in sound]


def _limited(sound, ceiling):
    """Holds the peaks under `ceiling` (linear) with a gain that falls at once
    (2 ms ahead of each peak) and recovers over about 60 ms."""
    m = [max(abs(c[i]) for c in sound) for i in range(len(sound[0]))]
    want = [min(1.0, ceiling / v) if v > 0 else 1.0 for v in m]
    ahead = round(0.002 * RATE)
    held = [min(want[i:i + ahead + 1]) for i in range(len(want))]
    release = math.exp(-1 / (0.06 * RATE))
    gains, g = [], 1.0
    for i, target in enumerate(held):
        g = target if target < g else target + (g - target) * release
        gains.append(g)
    return [[v * gains[i] for i, v in enumerate(channel)] for channel in sound]


def matched(sound, target_db, ceiling_db, limit=True):
    """Brings a sound to the target level with its peaks under the ceiling."""
    ceiling = 10 ** (ceiling_db / 20)
    for _ in range(6):
        sound = _scaled(sound, 10 ** ((target_db - level_db(sound)) / 20))
        if peak_db(sound) <= ceiling_db and abs(level_db(sound) - target_db) < 0.2:
            return sound
        if not limit:
            raise ValueError("peaks at %.1f dBFS at the target level" % peak_db(sound))
        sound = _limited(sound, ceiling * 0.97)
    if peak_db(sound) > ceiling_db:
        sound = _scaled(sound, ceiling / 10 ** (peak_db(sound) / 20))
    return sound
