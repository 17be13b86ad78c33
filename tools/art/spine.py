"""The game shell's art: the curtain, the quit dialog, the title screen with
its sound button and more-games button, and the title music."""
import math
import os
import struct
import wave

import artgen as a

ASSETS = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))), "assets")
FILE = "symbols/spine.json"

# The widest and tallest screens (a 16:9 landscape device, a 21:9 portrait one) show
# x -780..1500 and y -300..1580.
BLEED = (-780, -300, 2280, 1880)
BX, BY, BW, BH = BLEED

GO = "#43A047"
STOP = "#E53935"
NAVIGATE = "#1E88E5"


def label(text, width, height, size, color="#FFFFFF", y=None):
    return a.place(text=a.text_field(text, width, height, size=size, color=color, bold=True, align="center"),
                   x=-width / 2, y=-height / 2 if y is None else y)


def button_clip(name, text, width, height, color, size=40):
    """A rounded button centred on its origin; its inner art takes no taps."""
    lines = text.count("\n") + 1
    face = a.place(shape=[a.round_rect(-width / 2, -height / 2, width, height, 28, fill=color,
                                       line=a.stroke(5, "#263238"))])
    return a.clip(name, [a.layer("face", face), a.layer("label", label(text, width, size * 1.3 * lines, size))],
                  mouse_children=False)


# Curtain ---------------------------------------------------------------------

def curtain_panel(width=BW / 2, height=2080):
    folds = []
    for i in range(19):
        x = i * width / 19
        folds.append(a.rect(x, 0, width / 38, height, fill=a.solid("#6A0F1F", 0.55)))
    return ([a.rect(0, 0, width, height, fill=a.gradient("linear", ["#B71C3A", "#7B0F25"]))] + folds
            + [a.rect(0, height - 60, width, 60, fill="#D4A62A"), a.rect(0, 0, width, 40, fill="#D4A62A")])


def curtain():
    # Panels close over frames 2..34 (fully covering the bleed, y -400..1680
    # at 34) and open again over 35..67; frame 1 shows nothing.
    def panel(name, shut_x, away_x):
        return a.place(name=name, shape=curtain_panel(), x=away_x, y=-400, tween=True, from_=2, to=67,
                       keys=[a.key(34, x=shut_x), a.key(35, tween=True, x=shut_x), a.key(67, x=away_x)])
    return a.clip("tranzAnim", [a.layer("left", panel("curtainLeft", BX, BX - BW / 2)),
                                a.layer("right", panel("curtainRight", 360, BX + BW))],
                  frames=67, labels={"close": 2, "open": 35}, stops=(1, 34))


# Quit dialog -----------------------------------------------------------------

def quit_dialog():
    x, y, w, h = BLEED
    dimmer = a.place(name="dimmer", shape=[a.rect(x, y, w, h, fill=a.solid("#000000", 0.6))])
    box = a.place(name="box", x=360, y=640,
                  shape=[a.round_rect(-270, -200, 540, 400, 40, fill="#FFF8F0", line=a.stroke(6, "#B71C3A"))])
    question = a.place(text=a.text_field("Quit the game?", 520, 60, size=44, color="#4A148C", bold=True,
                                         align="center"), x=100, y=540)
    yes = a.place(name="yesBtn", symbol="quitYesButton", x=250, y=720)
    no = a.place(name="noBtn", symbol="quitNoButton", x=470, y=720)
    return [button_clip("quitYesButton", "YES", 180, 90, GO), button_clip("quitNoButton", "NO", 180, 90, STOP),
            a.clip("confirmQuitScreenGame", [a.layer("dimmer", dimmer), a.layer("box", box, question),
                                              a.layer("buttons", yes, no)])]


# Title screen ----------------------------------------------------------------

def speaker(crossed):
    body = [a.round_rect(-38, -38, 76, 76, 18, fill=NAVIGATE, line=a.stroke(4, "#0D47A1")),
            a.path([("M", -22, -10), ("L", -10, -10), ("L", 4, -22), ("L", 4, 22), ("L", -10, 10), ("L", -22, 10),
                    ("L", -22, -10)], fill="#FFFFFF")]
    if crossed:
        body.append(a.path([("M", 10, -12), ("L", 26, 12)], line=a.stroke(6, STOP, caps="round")))
        body.append(a.path([("M", 26, -12), ("L", 10, 12)], line=a.stroke(6, STOP, caps="round")))
    else:
        body.append(a.path([("M", 12, -12), ("Q", 22, 0, 12, 12)], line=a.stroke(5, "#FFFFFF", caps="round")))
        body.append(a.path([("M", 18, -20), ("Q", 34, 0, 18, 20)], line=a.stroke(5, "#FFFFFF", caps="round")))
    return body


def sound_button():
    # Frame 1: sound on (it rests there); frame 2: sound off.
    return a.clip("musiconnn", [a.layer("icon", a.place(shape=speaker(False), to=1),
                                        a.place(shape=speaker(True), from_=2))],
                  frames=2, stops=(1, 2), mouse_children=False)


def title_screen():
    x, y, w, h = BLEED
    background = a.place(name="background", shape=[
        a.rect(x, y, w, h, fill=a.gradient("linear", ["#FCE4EC", "#E1BEE7"],
                                           box={"x": x, "y": y, "w": w, "h": h, "rotation": 90})),
        a.ellipse(60, 1060, 600, 260, fill=a.solid("#FFFFFF", 0.5)),
        a.circle(120, 420, 60, fill=a.solid("#F8BBD0", 0.8)),
        a.circle(610, 470, 44, fill=a.solid("#CE93D8", 0.8)),
    ])
    logo = a.place(name="logo", text=a.text_field("Lirabelle", 700, 130, size=104, color="#880E4F", bold=True,
                                                  align="center"), x=10, y=300)
    subtitle = a.place(name="subtitle", text=a.text_field("Bride Dress-up", 600, 60, size=44, color="#6A1B9A",
                                                          align="center"), x=60, y=440)
    ring = a.place(name="ring", x=360, y=700, shape=[
        a.circle(0, 0, 90, line=a.stroke(18, "#D4A62A")),
        a.path([("M", -30, -100), ("L", 0, -140), ("L", 30, -100), ("L", -30, -100)], fill="#B3E5FC",
               line=a.stroke(4, "#4FC3F7"))])
    play = a.place(name="playBtn", symbol="playButton", x=360, y=960)
    sound = a.place(name="soundBtn", symbol="musiconnn", x=70, y=70)
    more = a.place(name="moreGamesBtn", symbol="moregamesBtnnn", x=650, y=160)
    curtain_mc = a.place(name="tranzition_mc", symbol="tranzAnim")
    return [button_clip("playButton", "PLAY", 260, 110, GO, size=54),
            button_clip("moregamesBtnnn", "MORE\nGAMES", 120, 120, NAVIGATE, size=24),
            sound_button(),
            a.clip("introScreen", [a.layer("background", background, ring), a.layer("logo", logo, subtitle),
                                   a.layer("buttons", play, sound, more), a.layer("curtain", curtain_mc)])]


# Sounds ----------------------------------------------------------------------

def write_tune(target, notes, beat_ms, volume=0.25, rate=16000):
    """A little melody of (frequency, beats) notes, soft-edged, 16-bit mono WAV;
    frequency 0 rests. It loops cleanly: every note fades to silence."""
    frames = bytearray()
    for frequency, beats in notes:
        count = rate * beat_ms * beats // 1000
        fade = max(1, min(count // 4, rate // 50))
        for i in range(count):
            envelope = min(1.0, i / fade, (count - 1 - i) / fade)
            tone = math.sin(2 * math.pi * frequency * i / rate) + 0.3 * math.sin(4 * math.pi * frequency * i / rate)
            frames.extend(struct.pack("<h", int(32767 * volume * envelope * tone / 1.3) if frequency else 0))
    os.makedirs(os.path.dirname(target), exist_ok=True)
    with wave.open(target, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(rate)
        out.writeframes(bytes(frames))


C5, D5, E5, F5, G5, A5, C6 = 523.25, 587.33, 659.25, 698.46, 783.99, 880.0, 1046.5
TUNE = [(E5, 1), (G5, 1), (C6, 2), (A5, 1), (G5, 1), (E5, 2), (F5, 1), (E5, 1), (D5, 1), (G5, 1), (C5, 3), (0, 1)]


def sounds(library):
    write_tune(os.path.join(ASSETS, "sounds/gameSoundMp3.wav"), TUNE, 200)
    library.sound("gameSoundMp3", "sounds/gameSoundMp3.wav")


def add(library):
    library.add(FILE, curtain(), *quit_dialog(), *title_screen())
    sounds(library)
