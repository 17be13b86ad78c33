"""The game shell's art: the curtain, the quit dialog, the title screen with
its sound button and more-games button."""
import math

import artgen as a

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


def _flower(x, y, r, petal, heart="#FFD54F", petals=5):
    out = []
    for k in range(petals):
        angle = 2 * math.pi * k / petals - math.pi / 2
        out.append(a.ellipse(round(x + r * 0.55 * math.cos(angle) - r * 0.42, 2),
                             round(y + r * 0.55 * math.sin(angle) - r * 0.42, 2), round(r * 0.84, 2),
                             round(r * 0.84, 2), fill=petal, line=a.stroke(1.5, "#FFFFFF", 0.7)))
    return out + [a.circle(x, y, r * 0.3, fill=heart)]


def _leaf(x, y, length, angle):
    dx, dy = length * math.cos(math.radians(angle)), length * math.sin(math.radians(angle))
    nx, ny = -dy * 0.35, dx * 0.35
    return a.path([("M", x, y), ("Q", round(x + dx / 2 + nx, 2), round(y + dy / 2 + ny, 2), round(x + dx, 2),
                                  round(y + dy, 2)),
                   ("Q", round(x + dx / 2 - nx, 2), round(y + dy / 2 - ny, 2), x, y)], fill="#66BB6A",
                  line=a.stroke(1.5, "#2E7D32"))


def _flower_bank(x0, x1, y):
    """A bank of leaves and flowers along the bottom, from x0 to x1."""
    palette = ("#F48FB1", "#FFFFFF", "#CE93D8", "#FFCC80", "#F06292")
    out = [a.ellipse(x0, y - 40, x1 - x0, 200, fill="#A5D6A7")]
    k = 0
    for x in range(int(x0) + 40, int(x1) - 20, 90):
        out += [_leaf(x, y + 10, 60, -60 - 20 * (k % 3)), _leaf(x + 20, y + 16, 56, -130 + 15 * (k % 2))]
        out += _flower(x + 10, y - 30 + 26 * (k % 3), 26 + 6 * (k % 2), palette[k % 5])
        k += 1
    return out


def _logo():
    """The name in a heart-topped ribbon: bold letters with an outline and a shadow."""
    ribbon = [a.path([("M", 40, 330), ("Q", 360, 270, 680, 330), ("L", 700, 460), ("Q", 360, 400, 20, 460),
                      ("L", 40, 330)], fill=a.gradient("linear", ["#F06292", "#C2185B"], box={"x": 0, "y": 300, "w": 180,
                                                                                            "h": 180, "rotation": 90}),
                      line=a.stroke(5, "#880E4F", joints="round")),
              a.path([("M", 40, 350), ("L", -20, 370), ("L", 10, 420), ("L", -20, 470), ("L", 30, 450)],
                     fill="#AD1457", line=a.stroke(4, "#880E4F", joints="round")),
              a.path([("M", 680, 350), ("L", 740, 370), ("L", 710, 420), ("L", 740, 470), ("L", 690, 450)],
                     fill="#AD1457", line=a.stroke(4, "#880E4F", joints="round"))]
    heart = [a.path([("M", 360, 300), ("Q", 300, 250, 320, 220), ("Q", 340, 196, 360, 224), ("Q", 380, 196, 400, 220),
                     ("Q", 420, 250, 360, 300)], fill="#FF80AB", line=a.stroke(4, "#FFFFFF"))]
    sparkles = []
    for x, y, r in ((110, 250, 16), (610, 240, 20), (560, 500, 12), (160, 500, 12)):
        sparkles.append(a.path([("M", x, y - r), ("Q", x, y, x + r, y), ("Q", x, y, x, y + r), ("Q", x, y, x - r, y),
                                ("Q", x, y, x, y - r)], fill="#FFF59D", line=a.stroke(1.5, "#FBC02D")))
    name = "Lirabelle"
    shadow = a.place(text=a.text_field(name, 700, 130, size=100, color="#6A1B4D", bold=True, align="center"),
                     x=16, y=318)
    letters = a.place(name="logo", text=a.text_field(name, 700, 130, size=100, color="#FFFFFF", bold=True,
                                                     align="center"), x=10, y=310)
    subtitle = a.place(name="subtitle", text=a.text_field("Bride Dress-up", 600, 60, size=42, color="#6A1B9A",
                                                          bold=True, align="center"), x=60, y=480)
    return [a.place(shape=ribbon + heart + sparkles), shadow, letters, subtitle]


def title_screen():
    x, y, w, h = BLEED
    rays = [a.path([("M", 360, 760), ("L", round(360 + 1600 * math.cos(t), 2), round(760 + 1600 * math.sin(t), 2)),
                    ("L", round(360 + 1600 * math.cos(t + 0.12), 2), round(760 + 1600 * math.sin(t + 0.12), 2)),
                    ("L", 360, 760)], fill=a.solid("#FFFFFF", 0.22))
            for t in (math.pi * (1.0 + k / 9) for k in range(9))]
    background = a.place(name="background", shape=[
        a.rect(x, y, w, h, fill=a.gradient("linear", ["#FFE3EE", "#F8BBD0", "#E1BEE7"],
                                           box={"x": 0, "y": y, "w": h, "h": h, "rotation": 90}))] + rays + [
        # a garden arch behind the bride
        a.path([("M", 150, 1120), ("L", 150, 700), ("Q", 360, 420, 570, 700), ("L", 570, 1120)],
               line=a.stroke(26, "#FFFFFF", 0.85)),
        a.path([("M", 150, 1120), ("L", 150, 700), ("Q", 360, 420, 570, 700), ("L", 570, 1120)],
               line=a.stroke(8, "#F48FB1", 0.8)),
        a.ellipse(x, 1040, w, 600, fill="#C5E1A5"),
        a.ellipse(-200, 1080, 1120, 300, fill=a.solid("#FFFFFF", 0.6))]
        + _flower_bank(x, 200, 1110) + _flower_bank(520, x + w, 1110)
        + sum((_flower(fx, fy, r, c) for fx, fy, r, c in ((170, 700, 22, "#FFFFFF"), (548, 690, 22, "#F8BBD0"),
                                                             (210, 590, 18, "#F48FB1"), (510, 585, 18, "#FFFFFF"),
                                                             (250, 640, 16, "#FFFFFF"), (470, 636, 16, "#CE93D8"))),
              []))
    # the first bride in her first-run outfit, under the arch and above the button
    bride = a.place(symbol="brideFigureA", x=376, y=745, scaleX=0.18, scaleY=0.18)
    play = a.place(name="playBtn", symbol="playButton", x=360, y=960)
    sound = a.place(name="soundBtn", symbol="musiconnn", x=70, y=70)
    more = a.place(name="moreGamesBtn", symbol="moregamesBtnnn", x=650, y=160)
    curtain_mc = a.place(name="tranzition_mc", symbol="tranzAnim")
    return [button_clip("playButton", "PLAY", 260, 110, GO, size=54),
            button_clip("moregamesBtnnn", "MORE\nGAMES", 120, 120, NAVIGATE, size=24),
            sound_button(),
            a.clip("introScreen", [a.layer("background", background, bride), a.layer("logo", *_logo()),
                                   a.layer("buttons", play, sound, more), a.layer("curtain", curtain_mc)])]


def add(library):
    library.add(FILE, curtain(), *quit_dialog(), *title_screen())
