"""The facial `cleanupScreen` and the spa `spaScreen`, drawn over one face.

Both screens: a room, the bride's face (oval at (360,560), 440 x 560, brows at
y 460), the cream layers `<tool>Mask` (3 frames, one per bride, a 420 x 540 oval
over the face), the eyes `eyes` with `ochi`, the invisible face zone
`soundHolder`, the empty dot layer `maskHolder_mc`, the tool slider `mySlider`
and the menu bar and curtain on top. The facial adds pimples `cos1..5` over red
spots `shadowCos1..5`, stray brow hairs `pensetaRemove1..6`, the star piece
`stea1` with its outline `stea1Remove`, and the frame-advance glows `cosAnim`
and `shadowCosAnim`; the spa adds the wet sheen `prosopRemove1`.

The slider stays at (0,0); its pages `grup1..grup5` stand 720 apart with the
shown page's origin at (360,1150). Each page holds two tools at x -160 and 160,
each with its check mark `<tool>Bifa` at (+60,-60) and a caption. Tool buttons
take taps as a whole; their `hitZone` is the working tip (centre origin).
A paint dot `maskBubbleDot` is a circle 90 across: the dot layer bakes settled
dots into circles of that size."""
import math

import artgen as a
from art.spine import BLEED, BX, BW

FILE = "symbols/treatments.json"

INK = "#263238"
WHITE = "#FFFFFF"
SKIN = "#F3D2BE"
SKIN_SHADE = "#E2B59C"
HAIR = "#6D4C41"
FACE = (360, 560, 440, 560)  # centre and size
MASK = (420, 540)
PAGE_Y = 1150
PAGE_GAP = 720
TOOL_X = (-160, 160)
BIFA = (60, -60)
BRIDE_ACCENT = ("#E86A92", "#9B7BD4", "#D4A62A")

# Tools by page: (tool, caption).
FACIAL_PAGES = [
    [("mascaAlbastra", "BLUE CLAY"), ("mascaFlori", "FLOWER MASK")],
    [("cos", "PIMPLES"), ("shadowCos", "CONCEALER")],
    [("stea1", "STAR"), ("penseta", "TWEEZERS")],
    [("mascaSprancene", "BROW WAX"), ("mascaSparkles", "SPARKLES")],
    [("dus1", "SHOWER"), ("dus2", "RAIN SHOWER")],
]
SPA_PAGES = [
    [("mascaMov", "LAVENDER"), ("mascaAlbastra", "BLUE CLAY")],
    [("mascaFlori", "FLOWER MASK"), ("mascaUlei", "FACE OIL")],
    [("mascaSparkles", "SPARKLES"), ("dus1", "SHOWER")],
    [("dus2", "RAIN SHOWER"), ("dus3", "MIST")],
    [("prosop", "TOWEL"), ("masaj", "MASSAGE")],
]

# Cream colours: (main, light, dark).
CREAMS = {
    "mascaAlbastra": ("#5C9BD6", "#A8CBEE", "#2F6EA8"),
    "mascaFlori": ("#F7C6D9", "#FFE6EF", "#E27FA6"),
    "mascaSparkles": ("#FFF3C4", "#FFFBEA", "#E8B93A"),
    "mascaMov": ("#B39DDB", "#DCD0F2", "#7E57C2"),
    "mascaUlei": ("#F2C14E", "#FBE3A3", "#C98F17"),
    "mascaSprancene": ("#F5E1A4", "#FFF4D2", "#C9A13B"),
}

PIMPLES = [(300, 380), (430, 395), (240, 630), (480, 735), (360, 800)]
STRAY_HAIRS = [(240, 440, -30), (265, 478, 20), (318, 470, -15), (402, 470, 15), (452, 480, -20), (482, 438, 30)]
STAR = (470, 640)


def _r(v):
    return round(v, 2)


def star_points(radius, inner, points=5, dx=0.0, dy=0.0):
    steps = []
    for i in range(points * 2):
        r = radius if i % 2 == 0 else inner
        angle = math.pi * i / points - math.pi / 2
        steps.append(("L" if steps else "M", _r(dx + r * math.cos(angle)), _r(dy + r * math.sin(angle))))
    steps.append(("L",) + steps[0][1:])
    return steps


def label(text, width, size, color=INK, y=0.0):
    return a.place(text=a.text_field(text, width, size * 1.35, size=size, color=color, bold=True, align="center"),
                   x=-width / 2, y=y)


def hit_zone(w, h, x=0, y=0):
    """An invisible clip centred on its origin: the tool's working tip."""
    return a.place(name="hitZone", symbol="treatHitZone%dx%d" % (w, h), x=x, y=y)


def hit_zone_symbols():
    sizes = {(40, 40), (24, 24), (120, 120), (160, 100), (60, 60)}
    return [a.clip("treatHitZone%dx%d" % (w, h),
                   [a.layer("zone", a.place(shape=[a.rect(-w / 2, -h / 2, w, h, fill=a.solid("#FFFFFF", 0))]))])
            for w, h in sorted(sizes)]


# The room and the face ---------------------------------------------------------------------------------------------

def room(spa):
    x, y, w, h = BLEED
    top, bottom = ("#B2EBF2", "#E0F7FA") if spa else ("#F8BBD0", "#FCE4EC")
    tiles = []
    for row in range(-3, 11):
        for col in range(-7, 13):
            if (row + col) % 2 == 0:
                tiles.append(a.rect(col * 120, row * 120, 120, 120, fill=a.solid(WHITE, 0.25)))
    return [a.rect(x, y, w, h, fill=a.gradient("linear", [top, bottom], box={"x": x, "y": y, "w": w, "h": h,
                                                                           "rotation": 90}))] + tiles + [
        a.ellipse(-80, 960, 880, 260, fill=a.solid(WHITE, 0.5))]


def face(spa):
    cx, cy, fw, fh = FACE
    left, top = cx - fw / 2, cy - fh / 2
    band = "#80DEEA" if spa else "#F48FB1"
    elements = [
        # hair behind, neck, shoulders in a robe
        a.ellipse(left - 70, top - 60, fw + 140, fh + 120, fill=HAIR, line=a.stroke(4, "#4E342E")),
        a.rect(cx - 80, cy + fh / 2 - 60, 160, 160, fill=SKIN_SHADE),
        a.path([("M", 40, 1040), ("Q", 60, 880, 280, 860), ("L", 440, 860), ("Q", 660, 880, 680, 1040),
                ("L", 40, 1040)], fill=WHITE, line=a.stroke(4, "#B0BEC5")),
        a.path([("M", 280, 860), ("L", 360, 960), ("L", 440, 860)], fill=SKIN_SHADE, line=a.stroke(3, "#B0BEC5")),
        # ears and the face itself
        a.ellipse(left - 24, cy - 60, 60, 110, fill=SKIN_SHADE, line=a.stroke(3, "#C68E73")),
        a.ellipse(left + fw - 36, cy - 60, 60, 110, fill=SKIN_SHADE, line=a.stroke(3, "#C68E73")),
        a.ellipse(left, top, fw, fh, fill=a.gradient("radial", [SKIN, SKIN_SHADE], ratios=[150, 255]),
                  line=a.stroke(4, "#C68E73")),
        # a headband keeps the hair off the face
        a.path([("M", left + 10, top + 150), ("Q", cx, top - 80, left + fw - 10, top + 150),
                ("L", left + fw - 30, top + 110), ("Q", cx, top - 30, left + 30, top + 110), ("L", left + 10, top + 150)],
               fill=band, line=a.stroke(3, INK)),
        # a shine on the hair
        a.path([("M", left - 20, top + 120), ("Q", left + 20, top - 20, cx - 40, top - 40)],
               line=a.stroke(16, "#A1887F", 0.6, caps="round")),
        # soft arched brows, a small nose, rosy cheeks and a smile
        a.path([("M", 228, 468), ("Q", 276, 436, 332, 456)], line=a.stroke(9, "#6D4C41", caps="round")),
        a.path([("M", 388, 456), ("Q", 444, 436, 492, 468)], line=a.stroke(9, "#6D4C41", caps="round")),
        a.path([("M", 352, 600), ("Q", 360, 630, 376, 622)], line=a.stroke(5, "#C68E73", caps="round")),
        a.ellipse(190, 596, 110, 64, fill=a.gradient("radial", ["#F48FB1", "#F48FB1"], alphas=[0.55, 0])),
        a.ellipse(420, 596, 110, 64, fill=a.gradient("radial", ["#F48FB1", "#F48FB1"], alphas=[0.55, 0])),
        a.path([("M", 296, 690), ("Q", 360, 716, 424, 690), ("Q", 360, 780, 296, 690)],
               fill="#D9627D", line=a.stroke(3, "#A33A55", joints="round")),
        a.path([("M", 312, 696), ("Q", 360, 716, 408, 696), ("Q", 360, 722, 312, 696)], fill=WHITE),
        a.path([("M", 336, 748), ("Q", 360, 756, 384, 748)], line=a.stroke(4, WHITE, 0.6, caps="round")),
    ]
    return elements


def eyes_clip():
    """`ochi`, 9 frames: 1 open (stop); 2-5 closing, stop at 5; 6-9 opening, then 1."""
    def eye(dx, openness):
        h = 44 * openness
        parts = [a.ellipse(dx - 45, -22, 90, 44, fill=SKIN_SHADE)]
        if openness > 0.05:
            r = min(21, h / 2)
            parts += [a.ellipse(dx - 42, -h / 2, 84, h, fill=WHITE, line=a.stroke(3, INK)),
                      a.circle(dx, 0, r, fill=a.gradient("radial", ["#90CAF9", "#4A90D9", "#1E5A9A"],
                                                          ratios=[0, 150, 255])),
                      a.circle(dx, 0, r * 0.45, fill=INK)]
            if openness > 0.6:
                parts += [a.circle(dx - 7, -7, 6, fill=WHITE), a.circle(dx + 8, 7, 2.5, fill=WHITE)]
        lid_y = -22 + 44 * (1 - openness) / 2
        parts.append(a.path([("M", dx - 46, lid_y), ("Q", dx, lid_y - 14 * openness - 4, dx + 46, lid_y)],
                            line=a.stroke(5, INK, caps="round")))
        side = 1 if dx > 0 else -1
        parts += [a.path([("M", dx + side * (30 + 6 * k), lid_y - 6 + 2 * k), ("L", dx + side * (40 + 8 * k),
                          lid_y - 14 + 3 * k)], line=a.stroke(3, INK, caps="round")) for k in range(3)]
        if openness <= 0.05:
            parts += [a.path([("M", dx - 30, 2), ("L", dx - 36, 14)], line=a.stroke(3, INK, caps="round")),
                      a.path([("M", dx + 30, 2), ("L", dx + 36, 14)], line=a.stroke(3, INK, caps="round"))]
        return parts
    openness = {1: 1.0, 2: 0.75, 3: 0.5, 4: 0.25, 5: 0.0, 6: 0.25, 7: 0.5, 8: 0.75, 9: 1.0}
    frames = [a.place(shape=eye(-80, o) + eye(80, o), from_=f, to=f) for f, o in openness.items()]
    return [a.clip("treatEyesOchi", [a.layer("eyes", *frames)], frames=9, stops=(1, 5)),
            a.clip("treatEyes", [a.layer("ochi", a.place(name="ochi", symbol="treatEyesOchi"))])]


# Cream layers ------------------------------------------------------------------------------------------------------

def cream(tool):
    main, light, dark = CREAMS[tool]
    w, h = MASK
    oval = [a.ellipse(-w / 2, -h / 2, w, h, fill=a.gradient("radial", [light, main], ratios=[60, 255]),
                      line=a.stroke(6, dark))]
    if tool == "mascaFlori":
        for i, (x, y) in enumerate([(-120, -150), (90, -170), (-150, 40), (140, 60), (-40, 190), (60, -30),
                                    (-60, -40), (120, 190)]):
            color = ("#F06292", "#FFFFFF", "#BA68C8")[i % 3]
            oval += [a.circle(x + 18 * math.cos(k * 1.257), y + 18 * math.sin(k * 1.257), 14, fill=color)
                     for k in range(5)] + [a.circle(x, y, 9, fill="#FFD54F")]
    elif tool == "mascaSparkles":
        for i in range(26):
            x, y = -170 + (i * 67) % 340, -230 + (i * 97) % 460
            oval.append(a.path(star_points(16 if i % 3 else 24, 6, 4, x, y), fill="#FFD54F" if i % 2 else "#FFFFFF"))
    elif tool == "mascaUlei":
        oval += [a.ellipse(-150 + 60 * (i % 5), -200 + 90 * (i // 5), 40, 22, fill=a.solid(WHITE, 0.55))
                 for i in range(25)]
    elif tool == "mascaSprancene":
        # Only two wax strips over the brows.
        oval = [a.round_rect(-150, -118, 130, 44, 22, fill=main, line=a.stroke(4, dark)),
                a.round_rect(20, -118, 130, 44, 22, fill=main, line=a.stroke(4, dark)),
                a.rect(-140, -108, 110, 8, fill=light), a.rect(30, -108, 110, 8, fill=light)]
    else:
        # clay: a grainy texture
        oval += [a.circle(-170 + (i * 53) % 340, -230 + (i * 89) % 460, 6, fill=dark) for i in range(30)]
    return oval


def mask_layer(tool):
    """Three frames, one per bride: the same cream with her accent on the rim."""
    w, h = MASK
    art = []
    for bride in range(3):
        rim = [] if tool == "mascaSprancene" else [a.ellipse(-w / 2 + 8, -h / 2 + 8, w - 16, h - 16,
                                                              line=a.stroke(4, BRIDE_ACCENT[bride], 0.6))]
        art.append(a.place(shape=cream(tool) + rim, from_=bride + 1, to=bride + 1))
    return a.clip("treatLayer_" + tool, [a.layer("cream", *art)], frames=3, stops=(1, 2, 3), mouse_children=False)


# Facial objects ----------------------------------------------------------------------------------------------------

def pimple():
    """8 frames: 1 a red bump (stop), 2-7 shrinking, 8 gone (stop)."""
    frames = []
    for f in range(1, 8):
        s = 1 - (f - 1) / 7
        frames.append(a.place(shape=[a.circle(0, 0, _r(14 * s), fill="#E57373", line=a.stroke(2, "#C62828")),
                                     a.circle(0, _r(-3 * s), _r(5 * s), fill="#FFF9C4")], from_=f, to=f))
    return a.clip("treatPimple", [a.layer("bump", *frames)], frames=8, stops=(1, 8), mouse_children=False)


def red_spot():
    """8 frames: 1 a red blotch (stop), fading to 8, gone (stop)."""
    frames = [a.place(shape=[a.circle(0, 0, 30, fill=a.gradient("radial", ["#EF9A9A", "#EF9A9A"],
                                                                 alphas=[0.9 * (1 - (f - 1) / 7), 0]))],
                      from_=f, to=f) for f in range(1, 8)]
    return a.clip("treatRedSpot", [a.layer("spot", *frames)], frames=8, stops=(1, 8), mouse_children=False)


def stray_hair(rotation):
    return a.place(shape=[a.path([("M", 0, -14), ("Q", 5, 0, 0, 14)], line=a.stroke(3, "#3E2723", caps="round"))],
                   rotation=rotation)


def glow():
    """Frame-advance clip of a type 5 tool: clean skin glows more with every held frame."""
    frames = [a.place(shape=[a.ellipse(-190, -250, 380, 500, fill=a.gradient("radial", ["#FFFFFF", "#FFFFFF"],
                                                                             alphas=[0.30 * (f - 1) / 54, 0]))],
                      from_=f, to=f) for f in range(2, 56)]
    return a.clip("treatGlow", [a.layer("glow", *frames)], frames=55, stops=(1,), mouse_children=False)


def star_piece():
    return [a.clip("treatStar", [a.layer("star", a.place(shape=[
                a.path(star_points(40, 17), fill="#FFD54F", line=a.stroke(3, "#F57F17")),
                a.circle(-8, -8, 6, fill=a.solid(WHITE, 0.8))]))], mouse_children=False),
            a.clip("treatStarOutline", [a.layer("outline", a.place(shape=[
                a.path(star_points(40, 17), fill=a.solid(WHITE, 0.25), line=a.stroke(3, "#F57F17", 0.8))]))],
                   mouse_children=False)]


# Tools -------------------------------------------------------------------------------------------------------------

def jar(tool):
    """A cream pot on a spatula: the grip at the origin, the cream blob at (0,-70)."""
    main, light, dark = CREAMS[tool]
    return [a.round_rect(-10, -50, 20, 110, 8, fill="#D7CCC8", line=a.stroke(3, "#795548")),
            a.ellipse(-34, -98, 68, 56, fill=main, line=a.stroke(4, dark)),
            a.ellipse(-18, -90, 26, 16, fill=light),
            a.round_rect(-44, 40, 88, 36, 10, fill=main, line=a.stroke(3, dark))]


def shower(color):
    """A shower head held by the handle: water falls below, around (0,90)."""
    return [a.round_rect(-12, -80, 24, 90, 10, fill="#B0BEC5", line=a.stroke(3, "#546E7A")),
            a.path([("M", -56, 30), ("Q", 0, -30, 56, 30), ("L", -56, 30)], fill=color, line=a.stroke(4, "#455A64")),
            a.rect(-56, 26, 112, 10, fill="#78909C")]


def water_anim(name, color):
    """`anim`: 1 idle (stop); 2-5 falling drops; the hook "loop" at 5 goes back to 2."""
    frames = []
    for f in range(2, 6):
        drops = []
        for k in range(7):
            x = -48 + 16 * k
            y = 50 + ((f * 14 + k * 23) % 80)
            drops.append(a.path([("M", x, y - 12), ("L", x, y + 12)], line=a.stroke(5, color, caps="round")))
        frames.append(a.place(shape=drops, from_=f, to=f))
    return a.clip(name, [a.layer("water", *frames)], frames=5, stops=(1,), hooks={5: "loop"}, mouse_children=False)


def massage_anim():
    frames = []
    for f in range(2, 6):
        ring = 30 + 10 * (f - 2)
        frames.append(a.place(shape=[a.circle(0, 90, ring, line=a.stroke(4, "#CE93D8", 0.8))], from_=f, to=f))
    return a.clip("treatMassageAnim", [a.layer("rings", *frames)], frames=5, stops=(1,), hooks={5: "loop"},
                  mouse_children=False)


def tool_art(tool):
    if tool.startswith("masca"):
        return jar(tool), hit_zone(40, 40, 0, -70)
    if tool == "cos":
        return ([a.round_rect(-8, -20, 16, 90, 6, fill="#90CAF9", line=a.stroke(3, "#1565C0")),
                 a.path([("M", 0, -20), ("L", 0, -58)], line=a.stroke(5, "#78909C", caps="round")),
                 a.circle(0, -64, 9, fill="#ECEFF1", line=a.stroke(3, "#78909C"))], hit_zone(24, 24, 0, -64))
    if tool == "shadowCos":
        return ([a.round_rect(-20, -40, 40, 100, 12, fill="#FFE0B2", line=a.stroke(3, "#E65100")),
                 a.rect(-14, -64, 28, 26, fill="#F3D2BE", line=a.stroke(3, "#E65100")),
                 a.rect(-20, 30, 40, 10, fill="#E65100")], hit_zone(24, 24, 0, -60))
    if tool == "penseta":
        return ([a.path([("M", -6, 60), ("L", -4, -70)], line=a.stroke(8, "#90A4AE", caps="round")),
                 a.path([("M", 6, 60), ("L", 4, -70)], line=a.stroke(8, "#B0BEC5", caps="round")),
                 a.round_rect(-14, 40, 28, 26, 8, fill="#607D8B")], hit_zone(24, 24, 0, -70))
    if tool == "stea1":
        return ([a.path(star_points(34, 14), fill="#FFD54F", line=a.stroke(3, "#F57F17"))], hit_zone(60, 60))
    if tool == "prosop":
        return ([a.round_rect(-80, -50, 160, 100, 18, fill="#FFFFFF", line=a.stroke(4, "#26A69A")),
                 a.rect(-80, -20, 160, 12, fill="#80CBC4"), a.rect(-80, 10, 160, 12, fill="#80CBC4")],
                hit_zone(160, 100))
    if tool == "masaj":
        return ([a.round_rect(-10, -80, 20, 110, 8, fill="#CE93D8", line=a.stroke(3, "#6A1B9A")),
                 a.round_rect(-56, 30, 112, 40, 20, fill="#E1BEE7", line=a.stroke(4, "#6A1B9A")),
                 a.circle(-30, 50, 10, fill="#BA68C8"), a.circle(0, 50, 10, fill="#BA68C8"),
                 a.circle(30, 50, 10, fill="#BA68C8")], hit_zone(120, 120, 0, 90))
    color = {"dus1": "#4FC3F7", "dus2": "#81D4FA", "dus3": "#B3E5FC"}[tool]
    return shower(color), hit_zone(120, 120, 0, 90)


ANIMATED = {"dus1": ("treatWater1", "#29B6F6"), "dus2": ("treatWater2", "#4FC3F7"), "dus3": ("treatWater3", "#B3E5FC")}


def tool_button(tool):
    """Frame 1 rest (stop); from frame 2 a short working wiggle, then back to rest."""
    art, zone = tool_art(tool)
    # The whole tool takes the finger, not only its strokes.
    art = [a.rect(-60, -75, 120, 150, fill=a.solid(WHITE, 0))] + art
    frames = [a.place(shape=art, from_=1, to=1)]
    for f, angle in ((2, -8), (3, 0), (4, 8), (5, 0)):
        frames.append(a.place(shape=art, rotation=angle, from_=f, to=f))
    layers = [a.layer("tool", *frames)]
    if tool in ANIMATED:
        layers.append(a.layer("anim", a.place(name="anim", symbol=ANIMATED[tool][0])))
    elif tool == "masaj":
        layers.append(a.layer("anim", a.place(name="anim", symbol="treatMassageAnim")))
    layers.append(a.layer("zone", zone))
    return a.clip(tool + "Btn", layers, frames=5, stops=(1,), mouse_children=False)


def check_mark():
    return a.clip("treatBifa", [a.layer("tick", a.place(shape=[
        a.circle(0, 0, 26, fill="#43A047", line=a.stroke(4, WHITE)),
        a.path([("M", -12, 0), ("L", -3, 10), ("L", 13, -10)], line=a.stroke(6, WHITE, caps="round",
                                                                          joints="round"))]))],
                  mouse_children=False)


# The tool slider ---------------------------------------------------------------------------------------------------

def page(symbol, tools, number, total, star_check=False):
    places = []
    for (tool, caption), x in zip(tools, TOOL_X):
        places.append(a.place(shape=[a.round_rect(x - 120, -95, 240, 215, 30, fill=a.solid(WHITE, 0.6),
                                                  line=a.stroke(3, "#B0BEC5"))]))
        places.append(a.place(name=tool + "Btn", symbol=tool + "Btn", x=x, y=0))
        places.append(a.place(name=tool + "Bifa", symbol="treatBifa", x=x + BIFA[0], y=BIFA[1]))
        places.append(label(caption, 240, 24, y=88) | {"x": x - 120})
    if star_check:
        places.append(a.place(name="steaBifa", symbol="treatBifa", x=0, y=-60, scaleX=0.6, scaleY=0.6))
    if number == 1:  # the first page shows how a tool is pulled up onto the face; it takes no taps
        places.append(a.place(name="pullHint", symbol="treatPullHint", x=TOOL_X[0], y=0, mouseEnabled=False))
    places.append(label("%d / %d" % (number, total), 120, 22, color="#546E7A", y=130))
    return a.sprite(symbol, *places)


def _hand():
    """A pointing hand in a white glove, its fingertip at the origin."""
    glove, edge = WHITE, a.stroke(3, INK, joints="round")
    return [a.round_rect(-9, 0, 18, 44, 9, fill=glove, line=edge),
            a.path([("M", -30, 40), ("Q", -34, 86, 0, 92), ("Q", 32, 90, 30, 50), ("L", 30, 36), ("Q", 22, 28, 14, 36),
                    ("L", 10, 30), ("Q", 2, 24, -8, 34), ("L", -18, 30), ("Q", -30, 30, -30, 40)], fill=glove,
                   line=edge),
            a.path([("M", -30, 56), ("Q", -46, 48, -44, 62), ("Q", -40, 74, -28, 74)], fill=glove, line=edge),
            a.rect(-22, 88, 44, 16, fill="#F48FB1", line=a.stroke(2, INK))]


def pull_hint():
    """A loop: a hand rises from the tool to the face and fades, over a curved arrow."""
    arrow_path = [("M", 0, -110), ("Q", -30, -260, 40, -400)]
    arrow_art = [a.path(arrow_path, line=a.stroke(14, WHITE, 0.9, caps="round")),
                 a.path(arrow_path, line=a.stroke(7, "#EC407A", caps="round")),
                 a.path([("M", 8, -392), ("L", 44, -404), ("L", 46, -366)], line=a.stroke(7, "#EC407A", caps="round",
                                                                                     joints="round"))]
    hand = a.place(shape=_hand(), y=-10, alpha=0.0, tween=True, from_=1, to=48,
                   keys=[a.key(8, tween=True, y=-40, alpha=1.0), a.key(40, tween=True, y=-360, alpha=1.0),
                         a.key(48, y=-380, alpha=0.0)])
    return a.clip("treatPullHint", [a.layer("arrow", a.place(shape=arrow_art, alpha=0.85)), a.layer("hand", hand)],
                  frames=75, mouse_children=False)


def arrow(name, pointing_right):
    s = 1 if pointing_right else -1
    return a.clip(name, [a.layer("arrow", a.place(shape=[
        a.circle(0, 0, 34, fill="#1E88E5", line=a.stroke(4, INK)),
        a.path([("M", -10 * s, -16), ("L", 12 * s, 0), ("L", -10 * s, 16)], line=a.stroke(7, WHITE, caps="round",
                                                                                 joints="round"))]))],
                  mouse_children=False)


def slider(name, pages, prefix):
    symbols = []
    places = [a.place(shape=[a.rect(BX, 1040, BW, 540, fill="#F5E6D3"), a.rect(BX, 1040, BW, 14,
                                                                                   fill="#BCAAA4")])]
    for i, tools in enumerate(pages, start=1):
        page_symbol = "%sPage%d" % (prefix, i)
        symbols.append(page(page_symbol, tools, i, len(pages), star_check=(prefix == "facial" and i == 2)))
        places.append(a.place(name="grup%d" % i, symbol=page_symbol, x=360 + PAGE_GAP * (i - 1), y=PAGE_Y))
    # Over the pages beside the stage, so a wide screen shows only the page in view.
    places.append(a.place(shape=[a.rect(BX, 1040, -BX, 540, fill="#F5E6D3"), a.rect(720, 1040, BX + BW - 720, 540,
                                                                                   fill="#F5E6D3"),
                                 a.rect(BX, 1040, -BX, 14, fill="#BCAAA4"),
                                 a.rect(720, 1040, BX + BW - 720, 14, fill="#BCAAA4")]))
    places += [a.place(name="arrowPrev", symbol="treatArrowPrev", x=40, y=PAGE_Y),
               a.place(name="arrowNext", symbol="treatArrowNext", x=680, y=PAGE_Y)]
    return symbols + [a.clip(name, [a.layer("slider", *places)])]


# Screens -----------------------------------------------------------------------------------------------------------

def screen(name, spa, masks, slider_symbol):
    layers = [a.layer("room", a.place(name="background", shape=room(spa))),
              a.layer("face", a.place(name="face", shape=face(spa)))]
    cx, cy = FACE[0], FACE[1]
    if not spa:
        layers.append(a.layer("spots", *[a.place(name="shadowCos%d" % (i + 1), symbol="treatRedSpot", x=x, y=y)
                                         for i, (x, y) in enumerate(PIMPLES)]))
        layers.append(a.layer("pimples", *[a.place(name="cos%d" % (i + 1), symbol="treatPimple", x=x, y=y)
                                           for i, (x, y) in enumerate(PIMPLES)]))
        layers.append(a.layer("hairs", *[dict(stray_hair(r), name="pensetaRemove%d" % (i + 1), x=x, y=y)
                                         for i, (x, y, r) in enumerate(STRAY_HAIRS)]))
        layers.append(a.layer("glow", a.place(name="cosAnim", symbol="treatGlow", x=cx, y=cy),
                              a.place(name="shadowCosAnim", symbol="treatGlow", x=cx, y=cy)))
    layers.append(a.layer("masks", *[a.place(name=tool + "Mask", symbol="treatLayer_" + tool, x=cx, y=cy)
                                     for tool in masks]))
    layers.append(a.layer("eyes", a.place(name="eyes", symbol="treatEyes", x=360, y=520)))
    if spa:
        layers.append(a.layer("sheen", a.place(name="prosopRemove1", symbol="treatSheen", x=cx, y=cy)))
    else:
        layers.append(a.layer("star", a.place(name="stea1Remove", symbol="treatStarOutline", x=STAR[0], y=STAR[1]),
                              a.place(name="stea1", symbol="treatStar", x=STAR[0], y=STAR[1])))
    layers += [
        a.layer("zone", a.place(name="soundHolder", symbol="treatFaceZone")),
        a.layer("dots", a.place(name="maskHolder_mc", symbol="treatDotLayer")),
        a.layer("slider", a.place(name="mySlider", symbol=slider_symbol)),
        a.layer("more", a.place(name="moreGamesBtn", symbol="moregamesBtnnn", x=650, y=160)),
        a.layer("menu", a.place(name="menuButoane", symbol="menuButoaneee", x=70, y=160)),
        a.layer("curtain", a.place(name="tranzition_mc", symbol="tranzAnim")),
    ]
    return a.clip(name, layers)


def shared_symbols():
    w, h = MASK
    tools = sorted({t for pages in (FACIAL_PAGES, SPA_PAGES) for tools in pages for t, _ in tools})
    return (hit_zone_symbols() + eyes_clip() + [mask_layer(t) for t in sorted(CREAMS)] + [pimple(), red_spot(), glow()]
            + star_piece()
            + [water_anim(n, c) for n, c in ANIMATED.values()] + [massage_anim(), check_mark()]
            + [tool_button(t) for t in tools]
            + [arrow("treatArrowPrev", False), arrow("treatArrowNext", True),
               a.clip("treatFaceZone", [a.layer("zone", a.place(shape=[a.rect(150, 290, 420, 540,
                                                                             fill=a.solid(WHITE, 0))]))]),
               a.clip("treatDotLayer", []),
               a.clip("treatSheen", [a.layer("sheen", a.place(shape=[a.ellipse(-w / 2, -h / 2, w, h,
                                                                               fill=a.solid("#E1F5FE", 0.5))]))],
                      mouse_children=False),
               a.clip("maskBubbleDot", [a.layer("dot", a.place(shape=[a.circle(0, 0, 45, fill="#FFFFFF")]))],
                      mouse_children=False)])


def add(library):
    facial_masks = ["mascaAlbastra", "mascaFlori", "mascaSprancene", "mascaSparkles"]
    spa_masks = ["mascaMov", "mascaAlbastra", "mascaFlori", "mascaUlei", "mascaSparkles"]
    library.add(FILE, *shared_symbols(), pull_hint(), *slider("facialToolSlider", FACIAL_PAGES, "facial"),
                *slider("spaToolSlider", SPA_PAGES, "spa"),
                screen("cleanupScreen", False, facial_masks, "facialToolSlider"),
                screen("spaScreen", True, spa_masks, "spaToolSlider"))
