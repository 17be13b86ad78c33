"""The dress-up and makeup screen: its symbol with the children in the order the
screen code expects, both category bars (17 labelled buttons with a check mark
`bifa` each), the item list with its backdrop, mask and fill, the clear button,
the makeup tray, the brush `drawElem` with its four labelled frames and tips,
and the two backgrounds.

The bride clip `brideClip`, the menu bar, the more-games button and the curtain
come from their own modules; this one only places them."""
import math

from artgen import (circle, clip, ellipse, gradient, layer, path, place, rect, round_rect, solid, stroke,
                    text_field)

from art.spine import BX, BY, BW, BH

FILE = "symbols/dressup.json"

# Bar order left to right. Makeup: the six painted or face categories (6 x 120 = 720, so the bar
# does not move); dress-up: the other eleven.
MAKEUP_BAR = ["eyes", "eyebrows", "eyelashes", "eyeshadow", "blush", "lips"]
DRESSUP_BAR = ["dress", "hair", "veil", "earrings", "necklace", "bouquet", "bag", "overtop", "gloves", "shoes",
               "hairAccessory"]
LABELS = {"hairAccessory": "Tiara", "eyeshadow": "Shadow", "eyelashes": "Lashes", "eyebrows": "Brows",
          "necklace": "Necklace", "earrings": "Earrings", "bouquet": "Bouquet"}
PITCH = 120
BUTTON = 100

INK = "#5B3A55"
GOLD = "#D4A62A"


def _label(name):
    return LABELS.get(name, name[0].upper() + name[1:])


# Category icons, drawn in a 64 x 48 box centred at (0, -14) of the button --------------------------------

def _icon(name):
    line = stroke(2, INK)
    cy = -14
    if name == "dress":
        return [path([("M", -10, cy - 22), ("L", 10, cy - 22), ("L", 8, cy - 8), ("L", 26, cy + 22),
                      ("L", -26, cy + 22), ("L", -8, cy - 8), ("L", -10, cy - 22)], fill="#FFF8EE", line=line)]
    if name == "hair":
        return [ellipse(-24, cy - 22, 48, 50, fill="#8B5A2B", line=line),
                ellipse(-14, cy - 10, 28, 32, fill="#F6D7C3")]
    if name == "veil":
        return [path([("M", 0, cy - 24), ("L", 28, cy + 22), ("L", -28, cy + 22), ("L", 0, cy - 24)],
                     fill=solid("#E8F0FF", 0.8), line=stroke(2, "#8AA0C8")),
                circle(0, cy - 22, 5, fill=GOLD)]
    if name == "earrings":
        return [circle(-14, cy - 12, 5, fill=GOLD, line=line), circle(14, cy - 12, 5, fill=GOLD, line=line),
                path([("M", -14, cy - 7), ("L", -14, cy + 4)], line=line),
                path([("M", 14, cy - 7), ("L", 14, cy + 4)], line=line),
                circle(-14, cy + 11, 8, fill="#7FD3F0", line=line), circle(14, cy + 11, 8, fill="#7FD3F0", line=line)]
    if name == "necklace":
        beads = [circle(x, round(cy + 7 - 23 * (x / 26) ** 2, 2), 4, fill="#F4F4F4", line=stroke(1, INK))
                 for x in range(-24, 25, 8)]
        return [path([("M", -26, cy - 16), ("Q", 0, cy + 30, 26, cy - 16)], line=stroke(2, GOLD))] + beads
    if name == "bouquet":
        return [path([("M", -4, cy + 4), ("L", 0, cy + 24), ("L", 4, cy + 4)], fill="#5E9E4A", line=line),
                circle(-12, cy - 8, 10, fill="#F27BB8", line=line), circle(12, cy - 8, 10, fill="#FFD84A", line=line),
                circle(0, cy - 16, 10, fill="#FFFFFF", line=line), circle(0, cy, 9, fill="#E85A5A", line=line)]
    if name == "bag":
        return [path([("M", -12, cy - 8), ("Q", 0, cy - 30, 12, cy - 8)], line=stroke(3, INK)),
                round_rect(-22, cy - 8, 44, 30, 6, fill="#C9A0DC", line=line)]
    if name == "overtop":
        return [path([("M", -26, cy - 18), ("L", -8, cy - 22), ("L", 0, cy - 6), ("L", 8, cy - 22), ("L", 26, cy - 18),
                      ("L", 22, cy + 20), ("L", 6, cy + 20), ("L", 0, cy), ("L", -6, cy + 20), ("L", -22, cy + 20),
                      ("L", -26, cy - 18)], fill="#F7E3EC", line=line)]
    if name == "gloves":
        return [round_rect(-26, cy - 20, 20, 42, 8, fill="#FFFFFF", line=line),
                round_rect(6, cy - 20, 20, 42, 8, fill="#FFFFFF", line=line)]
    if name == "shoes":
        return [path([("M", -26, cy + 14), ("L", -26, cy - 2), ("Q", -10, cy + 2, 0, cy + 8), ("L", 22, cy + 10),
                      ("Q", 28, cy + 16, 22, cy + 18), ("L", -18, cy + 18), ("L", -26, cy + 14)],
                     fill="#F2B8D0", line=line),
                path([("M", -24, cy + 18), ("L", -22, cy + 26)], line=stroke(3, INK))]
    if name == "hairAccessory":
        return [path([("M", -26, cy + 12), ("L", -26, cy - 4), ("L", -13, cy + 4), ("L", 0, cy - 20), ("L", 13, cy + 4),
                      ("L", 26, cy - 4), ("L", 26, cy + 12), ("L", -26, cy + 12)], fill=GOLD, line=line),
                circle(0, cy - 2, 4, fill="#E85A92")]
    if name == "eyes":
        return [ellipse(-28, cy - 12, 56, 26, fill="#FFFFFF", line=line), circle(0, cy + 1, 10, fill="#4A90D9"),
                circle(0, cy + 1, 4, fill="#202020")]
    if name == "eyebrows":
        return [path([("M", -28, cy + 6), ("Q", -16, cy - 14, -4, cy)], line=stroke(5, "#6B4226")),
                path([("M", 4, cy), ("Q", 16, cy - 14, 28, cy + 6)], line=stroke(5, "#6B4226"))]
    if name == "eyelashes":
        lashes = [path([("M", x, cy), ("L", round(x * 1.25, 1), cy - 14)], line=stroke(2, "#202020"))
                  for x in (-18, -9, 0, 9, 18)]
        return [path([("M", -26, cy + 4), ("Q", 0, cy - 10, 26, cy + 4)], line=stroke(4, "#202020"))] + lashes
    if name == "eyeshadow":
        return [round_rect(-28, cy - 16, 56, 34, 6, fill="#F4F0F4", line=line),
                circle(-14, cy - 4, 7, fill="#9B7BD4"), circle(0, cy - 4, 7, fill="#4A90D9"),
                circle(14, cy - 4, 7, fill="#3D9A5B"), circle(-7, cy + 9, 6, fill="#E86A92"),
                circle(7, cy + 9, 6, fill="#D4A62A")]
    if name == "blush":
        return [circle(0, cy, 20, fill="#FFD3DC", line=line), circle(0, cy, 12, fill="#F49AAE")]
    if name == "lips":
        return [path([("M", -26, cy), ("Q", -14, cy - 16, 0, cy - 6), ("Q", 14, cy - 16, 26, cy),
                      ("Q", 0, cy + 22, -26, cy)], fill="#E0245E", line=line),
                path([("M", -26, cy), ("Q", 0, cy + 4, 26, cy)], line=stroke(1.5, "#8C0E36"))]
    raise ValueError(name)


# The check mark and the category buttons ----------------------------------------------------------------------

def _check_mark():
    return clip("categoryBifa", [layer("mark", place(shape=[
        circle(0, 0, 15, fill="#3DB35A", line=stroke(2, "#FFFFFF")),
        path([("M", -7, 0), ("L", -2, 6), ("L", 8, -6)], line=stroke(4, "#FFFFFF", caps="round", joints="round"))]))])


def _category_button(name):
    half = BUTTON / 2
    idle = round_rect(-half, -half, BUTTON, BUTTON, 18, fill=gradient("linear", ["#FFFFFF", "#FBE4EF"],
                                                                       box={"x": -half, "y": -half, "w": BUTTON,
                                                                            "h": BUTTON, "rotation": 90}),
                      line=stroke(3, "#E3A6C4"))
    chosen = round_rect(-half, -half, BUTTON, BUTTON, 18, fill=gradient("linear", ["#FFF4C8", "#F7C6DC"],
                                                                         box={"x": -half, "y": -half, "w": BUTTON,
                                                                              "h": BUTTON, "rotation": 90}),
                        line=stroke(5, "#C2185B"))
    label = text_field(_label(name), BUTTON - 8, 22, size=15, color=INK, bold=True, align="center")
    return clip("categoryBtn_" + name, [
        layer("frame", place(shape=[idle], to=1), place(shape=[chosen], from_=2)),
        layer("icon", place(shape=_icon(name))),
        layer("label", place(text=label, x=-half + 4, y=20)),
        layer("check", place(symbol="categoryBifa", name="bifa", x=half - 14, y=-half + 14)),
    ], frames=2, stops=(1, 2))


def _bar(symbol, names):
    width = PITCH * len(names)
    backdrop = rect(0, 0, width, PITCH, fill="#FFF0F6")
    buttons = [place(symbol="categoryBtn_" + n, name=n, x=60 + PITCH * i, y=60) for i, n in enumerate(names)]
    return clip(symbol, [layer("backdrop", place(shape=[backdrop])), layer("buttons", *buttons)])


# The item list and its parts ----------------------------------------------------------------------------------

def _list_parts():
    fill = clip("fillMovieClip", [layer("fill", place(shape=[rect(-5, 0, 10, 10, fill=solid("#FFFFFF", 0.3))]))])
    clear = clip("clearCategory", [layer("art", place(shape=[
        round_rect(-50, -30, 100, 60, 14, fill="#E85A5A", line=stroke(3, "#FFFFFF")),
        path([("M", -34, -10), ("L", -20, 4), ("M", -20, -10), ("L", -34, 4)], line=stroke(4, "#FFFFFF")),
    ]), place(text=text_field("Clear", 60, 24, size=17, color="#FFFFFF", bold=True, align="center"), x=-14, y=-14))])
    # The list's origin is its top edge; its content comes from the screen code.
    item_list = clip("dressesSliderss", [layer("content")])
    backdrop = clip("dressupListBackdrop", [layer("art", place(shape=[
        round_rect(575, 330, 130, 620, 24, fill=solid("#FFFFFF", 0.75), line=stroke(3, "#E3A6C4"))]))])
    mask = clip("dressupListMask", [layer("art", place(shape=[rect(575, 340, 130, 600, fill="#000000")]))])
    return [fill, clear, item_list, backdrop, mask]


def _tray():
    wells = [circle(-60 + 30 * i, 0, 12, fill=c, line=stroke(1.5, "#FFFFFF"))
             for i, c in enumerate(["#E0245E", "#F49AAE", "#9B7BD4", "#4A90D9", "#202020"])]
    return clip("makeupTray", [layer("art", place(shape=[
        round_rect(-90, -28, 180, 56, 20, fill="#F7E3EC", line=stroke(3, "#C2185B"))] + wells))])


# The brush: origin at the finger, tip `hitZone` at (-45, -75) on every frame ---------------------------------

TIP = (-45, -75)


def _brush_head(kind):
    tx, ty = TIP
    if kind == "lips":  # a lipstick
        return [path([("M", tx - 8, ty + 6), ("L", tx - 2, ty - 6), ("L", tx + 8, ty + 2), ("L", tx + 10, ty + 14),
                      ("L", tx - 6, ty + 18), ("L", tx - 8, ty + 6)], fill="#E0245E", line=stroke(1.5, INK))]
    if kind == "eyelashes":  # a mascara wand
        bristles = [path([("M", tx + 3 * i - 6, ty + 3 * i - 8), ("L", tx + 3 * i + 4, ty + 3 * i - 14)],
                         line=stroke(1.5, "#202020")) for i in range(6)]
        return [path([("M", tx - 8, ty - 6), ("L", tx + 14, ty + 16)], line=stroke(6, "#202020"))] + bristles
    if kind == "eyeshadow":  # a sponge applicator
        return [ellipse(tx - 10, ty - 8, 22, 30, fill="#9B7BD4", line=stroke(1.5, INK))]
    if kind == "blush":  # a round brush
        return [circle(tx + 2, ty + 2, 15, fill="#F49AAE", line=stroke(1.5, INK))]
    raise ValueError(kind)


def _brush():
    kinds = ["lips", "eyelashes", "eyeshadow", "blush"]
    tip = clip("drawElemTip", [layer("zone", place(shape=[rect(-7, -7, 14, 14, fill=solid("#000000", 0.0))]))])
    handle = [path([("M", TIP[0] + 10, TIP[1] + 14), ("L", 34, 44)], line=stroke(12, GOLD, caps="round")),
              path([("M", TIP[0] + 10, TIP[1] + 14), ("L", 34, 44)], line=stroke(6, "#FFF4C8", caps="round"))]
    bodies = []
    for i, kind in enumerate(kinds, start=1):
        # The drawn parts sit in a clip so that a finger on them reaches the brush.
        body = clip("drawElemBody_" + kind, [layer("art", place(shape=handle + _brush_head(kind)))])
        bodies.append(body)
    brush = clip("drawElem", [
        layer("body", *[place(symbol="drawElemBody_" + k, from_=i, to=i) for i, k in enumerate(kinds, start=1)]),
        layer("tip", place(symbol="drawElemTip", name="hitZone", x=TIP[0], y=TIP[1])),
    ], frames=4, labels={k: i for i, k in enumerate(kinds, start=1)}, stops=(1, 2, 3, 4))
    return [tip] + bodies + [brush]


# Backgrounds, the band under the bar, the screen ------------------------------------------------------------

def _wall(top, bottom):
    """A wall from the bleed's left to its right with soft wallpaper stripes."""
    stripes = [rect(x, BY, 40, BH, fill=solid("#FFFFFF", 0.18)) for x in range(BX, BX + BW, 120)]
    return [rect(BX, BY, BW, BH, fill=gradient("linear", [top, bottom], box={"x": 0, "y": BY, "w": BH, "h": BH,
                                                                              "rotation": 90}))] + stripes


def _drape(x0, x1, tie_y, color):
    """A drape from the top, gathered at tie_y towards x1 and falling to the floor."""
    folds = [path([("M", x0 + (x1 - x0) * k / 5, BY), ("Q", x0 + (x1 - x0) * k / 7, tie_y, x0 + (x1 - x0) * k / 9,
                   1120)], line=stroke(6, "#FFFFFF", 0.2, caps="round")) for k in range(1, 5)]
    return [path([("M", x0, BY), ("L", x1, BY), ("Q", x1 - (x1 - x0) * 0.5, tie_y - 200, x1 - (x1 - x0) * 0.35, tie_y),
                  ("Q", x1 - (x1 - x0) * 0.2, tie_y + 300, x1 - (x1 - x0) * 0.15, 1120), ("L", x0, 1120), ("L", x0, BY)],
                 fill=color)] + folds + [
        ellipse(x1 - (x1 - x0) * 0.35 - 24, tie_y - 14, 48, 28, fill=GOLD, line=stroke(2, "#9A7A1A"))]


def _garland(y):
    dots = []
    for k in range(-8, 17):
        x = 90 * k
        dots.append(circle(x, y + 18 * (1 - ((k % 4) - 1.5) ** 2 / 2.25), 9,
                           fill=("#F48FB1", "#FFFFFF", "#CE93D8", "#FFE082")[k % 4]))
    return [path([("M", BX, y)] + [("Q", 90 * k + 45, y + 36, 90 * k + 90, y) for k in range(-9, 17)],
                 line=stroke(3, "#B39DDB"))] + dots


def _backgrounds():
    makeup = (_wall("#FCE4EC", "#F8BBD0") + [
              # a vanity mirror with bulbs behind the face
              ellipse(40, 280, 500, 660, fill=solid("#FFFFFF", 0.6), line=stroke(16, GOLD))]
              + [circle(290 + 270 * math.cos(t / 10 * 6.283), 610 + 350 * math.sin(t / 10 * 6.283),
                        12, fill="#FFF59D", line=stroke(2, GOLD)) for t in range(10)]
              + [rect(BX, 980, BW, 600, fill=gradient("linear", ["#E8A0BF", "#D48AAE"], box={"x": 0, "y": 980,
                                                                                          "w": 600, "h": 600,
                                                                                          "rotation": 90})),
                 rect(BX, 980, BW, 10, fill="#C2185B")])
    dressup = (_wall("#F3E5F5", "#D1C4E9") + _garland(40)
               + [rect(BX, 1000, BW, 580, fill=gradient("linear", ["#B39DDB", "#9575CD"], box={"x": 0, "y": 1000,
                                                                                          "w": 580, "h": 580,
                                                                                          "rotation": 90}))]
               + [path([("M", 360, 1000), ("L", 360 + 700 * k, 1580)], line=stroke(2, "#FFFFFF", 0.25))
                  for k in range(-4, 5)]
               + _drape(BX, 130, 560, "#9575CD") + _drape(BX + BW, 590, 560, "#9575CD")
               # a round stage under the bride
               + [ellipse(110, 980, 500, 100, fill="#E1D5F0", line=stroke(4, GOLD)),
                  ellipse(130, 972, 460, 80, fill="#FFFFFF", line=stroke(4, GOLD))])
    bg = clip("dressupBg", [layer("art", place(shape=makeup, to=1), place(shape=dressup, from_=2))],
              frames=2, stops=(1, 2))
    band = clip("dressupBand", [layer("art", place(shape=[rect(BX, 1130, BW, 450, fill="#F8BBD0"),
                                                         rect(BX, 1130, BW, 6, fill="#C2185B")]))])
    return [bg, band]


def _screen():
    return clip("dressupScreen", [layer("screen",
        place(symbol="dressupBg", name="bg"),
        place(symbol="brideClip", name="pers1", x=384, y=664, scaleX=0.45, scaleY=0.45),
        place(symbol="makeupTray", name="makeupHolder", x=369, y=1060),
        place(symbol="dressupListBackdrop", name="bgSlider"),
        place(symbol="dressesSliderss", name="mySlider", x=640, y=344),
        place(symbol="dressupListMask", name="mymask"),
        place(symbol="dressupBand", name="slider"),
        place(symbol="Dressupbuttons", name="dressupButtonsHolder", x=0, y=1140),
        place(symbol="Makeupbuttonsss", name="makeupButtonsHolder", x=0, y=1140),
        # Beside the stage the band covers the bars, so a wide screen shows them as a phone does.
        place(shape=[rect(BX, 1130, -BX, 450, fill="#F8BBD0"), rect(720, 1130, BX + BW - 720, 450, fill="#F8BBD0"),
                     rect(BX, 1130, -BX, 6, fill="#C2185B"), rect(720, 1130, BX + BW - 720, 6, fill="#C2185B")]),
        place(symbol="moregamesBtnnn", name="moreGamesBtn", x=650, y=160),
        place(symbol="menuButoaneee", name="menuButoane", x=70, y=160),
        place(symbol="tranzAnim", name="tranzition_mc"),
    )])


def add(library):
    buttons = [_category_button(n) for n in MAKEUP_BAR + DRESSUP_BAR]
    library.add(FILE, _check_mark(), *buttons, _bar("Dressupbuttons", DRESSUP_BAR), _bar("Makeupbuttonsss", MAKEUP_BAR),
                *_list_parts(), _tray(), *_brush(), *_backgrounds(), _screen())
