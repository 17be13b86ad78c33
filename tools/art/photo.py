"""The photo booth: its screen with the children in the order the booth code
expects, four backdrops, the frame, the trash can with its lid and drop zone,
twenty stickers and the sticker bar with a button for each, the background
button, the flash, the remove-all and leave panels, the tutorial overlay, the
and the picture-not-saved notice.

The bride clip `brideClip`, the camera button `photooo`, the picture-saved
notice, the menu bar, the more-games button, the yes/no buttons and the
curtain come from their own modules; this one only places them."""
import math

import artgen as a
from art.spine import BLEED, BX, BW

FILE = "symbols/photo.json"

INK = "#37474F"
GOLD = "#D4A62A"
WHITE = "#FFFFFF"
NAVIGATE = "#1E88E5"
STOP = "#E53935"


def _text(text, x, y, width, height, size, color=INK, bold=True, align="center", **fields):
    return a.place(text=a.text_field(text, width, height, size=size, color=color, bold=bold, align=align,
                                     multiline="\n" in text), x=x, y=y, **fields)


# Backdrops: one per frame of `myBg` ------------------------------------------------------------------------------

def _sky(top, bottom):
    x, y, w, h = BLEED
    return a.rect(x, y, w, h, fill=a.gradient("linear", [top, bottom], box={"x": x, "y": y, "w": w, "h": h,
                                                                            "rotation": 90}))


def _garden():
    hedges = [a.circle(-40 + 110 * i, 900 + (i % 2) * 20, 90, fill="#66BB6A") for i in range(-7, 15)]
    roses = [a.circle(-10 + 110 * i, 860 + (i % 3) * 30, 14, fill=("#F06292", "#FFFFFF", "#FFD54F")[i % 3])
             for i in range(-7, 15)]
    return ([_sky("#B3E5FC", "#E1F5FE"), a.circle(600, 260, 70, fill="#FFF59D"),
             a.rect(BX, 900, BW, 680, fill="#81C784")] + hedges + roses)


def _chapel():
    arch = a.path([("M", 140, 1100), ("L", 140, 520), ("Q", 360, 180, 580, 520), ("L", 580, 1100)],
                  fill="#F3E5F5", line=a.stroke(18, GOLD))
    window = a.circle(360, 430, 60, fill="#CE93D8", line=a.stroke(8, GOLD))
    pews = [a.rect(BX + 240 * i, 1000, 180, 60, fill="#8D6E63") for i in range(10)]
    return [_sky("#D1C4E9", "#EDE7F6"), arch, window, a.rect(BX, 1060, BW, 520, fill="#B39DDB")] + pews


def _beach():
    waves = [a.path([("M", BX, 760 + 40 * i), ("Q", -210, 730 + 40 * i, 360, 760 + 40 * i),
                     ("Q", 930, 790 + 40 * i, BX + BW, 760 + 40 * i)], line=a.stroke(6, WHITE, alpha=0.7))
             for i in range(3)]
    palm = [a.rect(70, 520, 24, 480, fill="#8D6E63")] + [
        a.ellipse(82 + 90 * math.cos(t) - 70, 520 + 50 * math.sin(t) - 20, 140, 40, fill="#43A047")
        for t in (0.0, 1.2, 2.4, 3.6, 4.8)]
    return ([_sky("#FFCC80", "#FFF3E0"), a.circle(520, 620, 110, fill="#FFB74D"),
             a.rect(BX, 680, BW, 300, fill="#29B6F6")] + waves
            + [a.rect(BX, 960, BW, 620, fill="#FFE0B2")] + palm)


def _night():
    stars = [a.circle((137 * k) % BW + BX, (223 * k) % 900 - 200, 3 + k % 3, fill="#FFF9C4") for k in range(1, 80)]
    lanterns = [a.circle(40 + 160 * i, 240 + 40 * (i % 2), 26, fill="#FFB300", line=a.stroke(3, "#FFE082"))
                for i in range(5)]
    return ([_sky("#1A237E", "#4A148C"), a.circle(560, 220, 80, fill="#FFF9C4"),
             a.path([("M", BX, 230), ("Q", 360, 380, BX + BW, 230)], line=a.stroke(3, "#FFE082"))]
            + stars + lanterns + [a.rect(BX, 1000, BW, 580, fill="#311B92")])


BACKDROPS = [("Garden", _garden), ("Chapel", _chapel), ("Beach", _beach), ("Night", _night)]


def _backdrops():
    frames = [a.place(shape=draw(), from_=k, to=k) for k, (_, draw) in enumerate(BACKDROPS, start=1)]
    return a.clip("photoBackdrops", [a.layer("art", *frames)], frames=len(BACKDROPS),
                  stops=tuple(range(1, len(BACKDROPS) + 1)), mouse_children=False)


# The frame: a ring whose touch ends a drag ----------------------------------------------------------------------

def _border():
    outer, inner = (20, 140, 700, 1080), (44, 164, 676, 1056)
    ox0, oy0, ox1, oy1 = outer
    ix0, iy0, ix1, iy1 = inner
    bands = [a.rect(ox0, oy0, ox1 - ox0, iy0 - oy0), a.rect(ox0, iy1, ox1 - ox0, oy1 - iy1),
             a.rect(ox0, iy0, ix0 - ox0, iy1 - iy0), a.rect(ix1, iy0, ox1 - ix1, iy1 - iy0)]
    for band in bands:
        band["fill"] = GOLD
    trim = [a.rect(ox0 + 6, oy0 + 6, ox1 - ox0 - 12, oy1 - oy0 - 12, line=a.stroke(3, "#FFF8E1")),
            a.rect(ix0, iy0, ix1 - ix0, iy1 - iy0, line=a.stroke(3, "#8D6E00"))]
    corners = [a.circle(x, y, 9, fill="#FFF8E1", line=a.stroke(2, "#8D6E00")) for x in (32, 688) for y in (152, 1068)]
    return a.clip("photoBorder", [a.layer("ring", a.place(shape=bands + trim + corners))])


# The trash can: body from y -69 to 0, the lid at -69 closed, the drop zone above ----------------------------------

def _trash():
    lid = a.clip("photoTrashLid", [a.layer("art", a.place(shape=[
        a.round_rect(-45, -14, 90, 14, 5, fill="#78909C", line=a.stroke(2, INK)),
        a.round_rect(-12, -22, 24, 10, 4, fill="#78909C", line=a.stroke(2, INK))]))])
    zone = a.clip("photoTrashZone", [a.layer("zone", a.place(shape=[a.rect(-55, -120, 110, 120,
                                                                            fill=a.solid("#000000", 0.0))]))])
    ribs = [a.path([("M", x, -60), ("L", x * 0.85, -8)], line=a.stroke(3, "#ECEFF1")) for x in (-22, 0, 22)]
    body = a.place(shape=[a.path([("M", -40, -69), ("L", 40, -69), ("L", 32, 0), ("L", -32, 0), ("L", -40, -69)],
                                 fill="#90A4AE", line=a.stroke(3, INK))] + ribs)
    can = a.clip("photoTrash", [
        a.layer("zone", a.place(name="hitZone", symbol="photoTrashZone")),
        a.layer("body", body),
        a.layer("lid", a.place(name="topRecicle", symbol="photoTrashLid", y=-69)),
    ])
    return [lid, zone, can]


# Stickers: ten shapes in two colourings, centred on their origin ------------------------------------------------

def _heart(s, color):
    return [a.path([("M", 0, 30 * s), ("Q", -60 * s, -10 * s, -30 * s, -40 * s), ("Q", -5 * s, -55 * s, 0, -25 * s),
                    ("Q", 5 * s, -55 * s, 30 * s, -40 * s), ("Q", 60 * s, -10 * s, 0, 30 * s)],
                   fill=color, line=a.stroke(3, WHITE))]


def _star(s, color):
    steps = []
    for i in range(10):
        r = (50 if i % 2 == 0 else 22) * s
        t = math.pi * i / 5 - math.pi / 2
        steps.append(("L" if steps else "M", round(r * math.cos(t), 2), round(r * math.sin(t), 2)))
    steps.append(("L",) + steps[0][1:])
    return [a.path(steps, fill=color, line=a.stroke(3, WHITE))]


def _flower(s, color):
    petals = [a.circle(round(26 * s * math.cos(2 * math.pi * k / 6), 2), round(26 * s * math.sin(2 * math.pi * k / 6), 2),
                       20 * s, fill=color, line=a.stroke(2, WHITE)) for k in range(6)]
    return petals + [a.circle(0, 0, 16 * s, fill="#FFD54F", line=a.stroke(2, WHITE))]


def _rings(s, color):
    return [a.circle(-16 * s, 8 * s, 26 * s, line=a.stroke(9 * s, color)),
            a.circle(16 * s, 8 * s, 26 * s, line=a.stroke(9 * s, GOLD)),
            a.path([("M", -26 * s, -26 * s), ("L", -16 * s, -40 * s), ("L", -6 * s, -26 * s), ("L", -26 * s, -26 * s)],
                   fill="#B3E5FC", line=a.stroke(2, WHITE))]


def _crown(s, color):
    return [a.path([("M", -45 * s, 25 * s), ("L", -45 * s, -20 * s), ("L", -22 * s, 0), ("L", 0, -35 * s),
                    ("L", 22 * s, 0), ("L", 45 * s, -20 * s), ("L", 45 * s, 25 * s), ("L", -45 * s, 25 * s)],
                   fill=color, line=a.stroke(3, WHITE)),
            a.circle(0, 8 * s, 7 * s, fill="#E91E63"), a.circle(-26 * s, 12 * s, 5 * s, fill="#2196F3"),
            a.circle(26 * s, 12 * s, 5 * s, fill="#2196F3")]


def _butterfly(s, color):
    return [a.ellipse(-50 * s, -40 * s, 48 * s, 50 * s, fill=color, line=a.stroke(2, WHITE)),
            a.ellipse(2 * s, -40 * s, 48 * s, 50 * s, fill=color, line=a.stroke(2, WHITE)),
            a.ellipse(-40 * s, 4 * s, 38 * s, 36 * s, fill=color, line=a.stroke(2, WHITE)),
            a.ellipse(2 * s, 4 * s, 38 * s, 36 * s, fill=color, line=a.stroke(2, WHITE)),
            a.round_rect(-5 * s, -36 * s, 10 * s, 76 * s, 5 * s, fill=INK)]


def _bow(s, color):
    return [a.path([("M", 0, 0), ("L", -48 * s, -28 * s), ("L", -48 * s, 28 * s), ("L", 0, 0)], fill=color,
                   line=a.stroke(3, WHITE)),
            a.path([("M", 0, 0), ("L", 48 * s, -28 * s), ("L", 48 * s, 28 * s), ("L", 0, 0)], fill=color,
                   line=a.stroke(3, WHITE)),
            a.circle(0, 0, 11 * s, fill=color, line=a.stroke(3, WHITE))]


def _balloon(s, color):
    return [a.ellipse(-30 * s, -50 * s, 60 * s, 72 * s, fill=color, line=a.stroke(3, WHITE)),
            a.path([("M", 0, 22 * s), ("Q", 12 * s, 38 * s, 0, 52 * s)], line=a.stroke(2, INK))]


def _diamond(s, color):
    return [a.path([("M", -40 * s, -14 * s), ("L", -20 * s, -38 * s), ("L", 20 * s, -38 * s), ("L", 40 * s, -14 * s),
                    ("L", 0, 40 * s), ("L", -40 * s, -14 * s)], fill=color, line=a.stroke(3, WHITE)),
            a.path([("M", -40 * s, -14 * s), ("L", 40 * s, -14 * s)], line=a.stroke(2, WHITE))]


def _bell(s, color):
    return [a.path([("M", -38 * s, 26 * s), ("Q", -30 * s, -40 * s, 0, -42 * s), ("Q", 30 * s, -40 * s, 38 * s, 26 * s),
                    ("L", -38 * s, 26 * s)], fill=color, line=a.stroke(3, WHITE)),
            a.circle(0, 32 * s, 8 * s, fill=color, line=a.stroke(2, WHITE))]


SHAPES = [_heart, _star, _flower, _rings, _crown, _butterfly, _bow, _balloon, _diamond, _bell]
FIRST_COLOURS = ["#E91E63", "#FFC107", "#F48FB1", "#90CAF9", GOLD, "#AB47BC", "#EC407A", "#EF5350", "#4FC3F7",
                 "#FFD54F"]
SECOND_COLOURS = ["#9C27B0", "#4DD0E1", "#FFFFFF", "#A5D6A7", "#B0BEC5", "#FF8A65", "#42A5F5", "#66BB6A", "#F06292",
                  "#CE93D8"]


def sticker_art(n):
    """Sticker n (1..20): shape (n - 1) % 10, the first colouring for 1..10 and a larger second one for 11..20."""
    shape = SHAPES[(n - 1) % 10]
    second = n > 10
    color = (SECOND_COLOURS if second else FIRST_COLOURS)[(n - 1) % 10]
    art = shape(1.45 if second else 1.1, color)
    if second:  # a sparkle marks the second set
        art.append(a.circle(round(52 * 1.0, 2), -48, 7, fill=WHITE, line=a.stroke(2, GOLD)))
    return art


def _stickers():
    # An invisible disc behind each one, so that a finger takes hold of it anywhere in its outline.
    grip = a.circle(0, 0, 52, fill=a.solid("#000000", 0.0))
    return [a.clip("stickers%d" % n, [a.layer("art", a.place(shape=[grip] + sticker_art(n)))], mouse_children=False)
            for n in range(1, 21)]


# The sticker bar: 20 buttons of 90 x 90 at (50 + 100i, 0) over a backdrop 0..2000 ------------------------------------

def _sticker_bar():
    face = a.round_rect(-45, -45, 90, 90, 16, fill="#FFFFFF", line=a.stroke(3, "#F48FB1"))
    buttons = []
    for n in range(1, 21):
        buttons.append(a.clip("stickerBtn%d" % n, [
            a.layer("face", a.place(shape=[face])),
            a.layer("icon", a.place(symbol="stickers%d" % n, scaleX=0.55, scaleY=0.55)),
        ], mouse_children=False))
    backdrop = a.place(shape=[a.rect(0, -55, 2000, 110, fill=a.solid("#FCE4EC", 0.9))])
    places = [a.place(name="stickers%d" % n, symbol="stickerBtn%d" % n, x=50 + 100 * (n - 1), y=0)
              for n in range(1, 21)]
    bar = a.clip("sliderStick", [a.layer("backdrop", backdrop), a.layer("buttons", *places)])
    mask = a.clip("photoBarMask", [a.layer("art", a.place(shape=[a.rect(168, 1120, 384, 120, fill="#000000")]))])
    return buttons + [bar, mask]


def _band():
    return a.clip("photoBand", [a.layer("art", a.place(shape=[
        a.rect(BX, 1110, BW, 470, fill="#F8BBD0"), a.rect(BX, 1110, BW, 6, fill="#C2185B")]))])


def _background_button():
    icon = [a.round_rect(-26, -30, 52, 38, 4, fill="#B3E5FC", line=a.stroke(2, WHITE)),
            a.path([("M", -26, 8), ("L", -8, -12), ("L", 6, 2), ("L", 14, -6), ("L", 26, 8)], fill="#66BB6A"),
            a.circle(14, -20, 5, fill="#FFF59D")]
    return a.clip("photoBgButton", [a.layer("art", a.place(shape=[
        a.round_rect(-40, -40, 80, 80, 18, fill=NAVIGATE, line=a.stroke(4, "#263238"))] + icon),
        _text("BACKGR.", -40, 16, 80, 20, 13, color=WHITE))], mouse_children=False)


# The flash: frame 1 idle; 2..9 white fading; 10 draws nothing and is captured -------------------------------------

def _flash():
    x, y, w, h = BLEED
    white = a.place(shape=[a.rect(x, y, w, h, fill=WHITE)], from_=2, to=9, alpha=1.0, tween=True,
                    keys=[a.key(9, alpha=0.1)], mouseEnabled=False)
    return a.clip("photoFlash", [a.layer("white", white)], frames=12, stops=(1,), hooks={10: "blitzDone"},
                  mouse_children=False)


# Panels -----------------------------------------------------------------------------------------------------------

def _yes_no_panel(name, question):
    x, y, w, h = BLEED
    dimmer = a.place(name="dimmer", shape=[a.rect(x, y, w, h, fill=a.solid("#000000", 0.6))])
    box = a.place(name="box", x=360, y=640,
                  shape=[a.round_rect(-270, -200, 540, 400, 40, fill="#FFF8F0", line=a.stroke(6, "#C2185B"))])
    words = _text(question, 110, 520, 500, 130, 40, color="#4A148C")
    yes = a.place(name="yesBtn", symbol="quitYesButton", x=250, y=720)
    no = a.place(name="noBtn", symbol="quitNoButton", x=470, y=720)
    return a.clip(name, [a.layer("dimmer", dimmer), a.layer("box", box, words), a.layer("buttons", yes, no)])


def _tutorial():
    x, y, w, h = BLEED
    lines = [("Drag the bride", 330), ("Pinch to resize, twist to turn", 420),
             ("Tap a sticker in the bar below", 510), ("Drag a sticker into the bin", 600),
             ("BACKGR. changes the backdrop", 690), ("SAVE takes the picture", 780)]
    card = a.place(shape=[a.rect(x, y, w, h, fill=a.solid("#000000", 0.7)),
                          a.round_rect(50, 180, 620, 800, 40, fill="#FFF8F0", line=a.stroke(6, "#C2185B"))])
    title = _text("Photo booth", 60, 210, 600, 70, 52, color="#C2185B")
    tips = [_text(t, 80, ty, 560, 60, 30) for t, ty in lines]
    go = a.place(shape=[a.round_rect(210, 860, 300, 90, 28, fill="#43A047", line=a.stroke(5, "#263238"))])
    go_label = _text("TAP TO START", 210, 885, 300, 44, 30, color=WHITE)
    return a.clip("photoTutorial", [a.layer("card", card, title, *tips), a.layer("go", go, go_label)],
                  mouse_children=False)


# The screen -------------------------------------------------------------------------------------------------------

def _screen():
    holder = a.sprite("photoStickerLayer",
                      a.place(symbol="brideClip", name="pers2", x=396, y=620, scaleX=0.4, scaleY=0.4))
    return [holder, a.clip("photoScreen", [a.layer("screen",
        a.place(symbol="photoBackdrops", name="myBg"),
        a.place(symbol="photoStickerLayer", name="stickerHolder"),
        a.place(symbol="photoBorder", name="border"),
        a.place(symbol="photoTrash", name="recicle", x=620, y=1045),
        a.place(symbol="photoBand", name="slider"),
        a.place(symbol="photoBarMask", name="maskSlider"),
        a.place(symbol="sliderStick", name="stickerSlider", x=-1500, y=1180),
        a.place(symbol="photoBgButton", name="bgBtn", x=84, y=1180),
        a.place(symbol="photooo", name="saveBtn", x=636, y=1180),
        a.place(symbol="photoFlash", name="blitzEfect", mouseEnabled=False),
        a.place(symbol="photoRemoveAllPanel", name="confirmPannel"),
        a.place(symbol="moregamesBtnnn", name="moreGamesBtn", x=650, y=160),
        a.place(symbol="menuButoaneee", name="menuButoane", x=70, y=160),
        a.place(symbol="photoTutorial", name="tutorialScreen"),
        a.place(symbol="tranzAnim", name="tranzition_mc"),
    )])]


def add(library):
    library.add(FILE, _backdrops(), _border(), *_trash(), *_stickers(), *_sticker_bar(), _band(),
                _background_button(), _flash(), _yes_no_panel("photoRemoveAllPanel", "Remove all\nstickers?"),
                _yes_no_panel("confirmQuitScreen", "Leave the\nphoto booth?"), _tutorial(),
                *_screen())
