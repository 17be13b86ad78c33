"""The village hub and the bride selection.

Village: the five-page map (map x 0..4000) with its houses (two frames: open,
closed) and door clips (each with a left leaf that announces the door at frame
20 and a right leaf), the tap layer `doors` whose invisible buttons sit over
the houses page by page, the default bodies `bodyA..C` and the lock panel. Bride selection: the three bride clips (frame 1 the default
figure, frame 2 the empty base for the snapshot), the zoom panel with the name
plate and its buttons, the dimmer and the hint.

Page k of the map shows map x 720k + 80 + screen x; a button of the tap layer
for a house shown at screen x S on page k stands at S - END_DOORS[k]."""

import artgen as a
from art import bride_figure
from art._elements import mirror_x, shade, transform
from art.spine import BLEED, GO, STOP, button_clip

FILE = "symbols/village.json"

MAP_WIDTH, MAP_HEIGHT = 4000, 1580
PAGE = 720
MAP_X = -80
END_DOORS = (-80, -720, -1440, -2160, -2960)
INK = "#263238"
WHITE = "#FFFFFF"

# Screen slots right of the bride picture: centre and size.
UPPER = (480, 300, 300, 260)
LOWER = (500, 800, 320, 320)

# The doors: instance name, leaf symbol, the type its leaf announces.
DOORS = {
    "door_bride": ("doorLeafBride", "1"),
    "door_makeup": ("doorLeafMakeup", "2"),
    "door_dressup": ("doorLeafDressup", "3"),
    "door_photo": ("doorLeafPhoto", "4"),
    "door_game": ("doorLeafGame", "5"),
}

# What stands in each slot: (page, slot, caption, wall colour, house name or None, door or None, button or None).
BUILDINGS = [
    (0, UPPER, "DRESS-UP", "#F48FB1", "dressup", "door_dressup", "dressupBtn"),
    (0, LOWER, "BRIDES", "#F3E5F5", None, "door_bride", "playerSelectBtn"),
    (1, UPPER, "MAKEUP", "#FFCCBC", "makeup", "door_makeup", "makeupBtn"),
    (1, LOWER, "PHOTO", "#90CAF9", None, "door_photo", "photoBtn"),
    (2, UPPER, "SPA", "#B2EBF2", "spa", None, "spaBtn"),
    (2, LOWER, "FACIAL", "#C8E6C9", "cleanup", None, "cleanupBtn"),
    (3, LOWER, "FLOWER\nGAME", "#FFF59D", None, "door_game", "gameBtn"),
    (4, UPPER, "TIARAS", "#D1C4E9", "tiaraMaker", None, None),
]
# The shape and roof of each house, by its caption.
STYLES = {"DRESS-UP": ("boutique", "#EC407A"), "BRIDES": ("chapel", "#9575CD"), "MAKEUP": ("cottage", "#E57373"),
          "PHOTO": ("studio", "#546E7A"), "SPA": ("dome", "#4DB6AC"), "FACIAL": ("round", "#D4A373"),
          "FLOWER\nGAME": ("greenhouse", "#81C784"), "TIARAS": ("castle", "#7E57C2")}


def map_x(page, screen_x):
    return screen_x - MAP_X + PAGE * page


def doors_x(page, screen_x):
    return screen_x - END_DOORS[page]


def caption(text, width, size, color=INK, y=0.0, x=0.0):
    lines = text.count("\n") + 1
    height = size * 1.3 * lines
    return a.place(text=a.text_field(text, width, height, size=size, color=color, bold=True, align="center"),
                   x=x - width / 2, y=y - height / 2)


# Houses ------------------------------------------------------------------------------------------------------------

def _window(x, y, w, h, round_top=False):
    """A window with its frame, a cross bar, curtains and a flower box under it."""
    frame = a.stroke(3, INK)
    if round_top:
        glass = a.path([("M", x, y + h), ("L", x, y + w / 2), ("Q", x, y, x + w / 2, y), ("Q", x + w, y, x + w,
                        y + w / 2), ("L", x + w, y + h), ("L", x, y + h)], fill="#BBDEFB", line=frame)
    else:
        glass = a.rect(x, y, w, h, fill="#BBDEFB", line=frame)
    box_y = y + h
    return [glass,
            a.path([("M", x + 3, y + 4), ("Q", x + w * 0.3, y + h * 0.5, x + 3, y + h - 2)], fill="#F8BBD0"),
            a.path([("M", x + w - 3, y + 4), ("Q", x + w * 0.7, y + h * 0.5, x + w - 3, y + h - 2)], fill="#F8BBD0"),
            a.path([("M", x + w / 2, y + 2), ("L", x + w / 2, y + h)], line=a.stroke(2, INK)),
            a.rect(x - 4, box_y, w + 8, 12, fill="#8D6E63", line=a.stroke(2, INK))] + [
        a.circle(x + 4 + k * (w - 8) / 3, box_y - 2, 6, fill=("#F06292", "#FFD54F", "#BA68C8", "#FFFFFF")[k % 4])
        for k in range(4)]


def _doorway(painted_door):
    if painted_door:
        return [a.path([("M", -34, 130), ("L", -34, 60), ("Q", -34, 34, 0, 34), ("Q", 34, 34, 34, 60), ("L", 34, 130)],
                       fill="#A1887F", line=a.stroke(3, INK)),
                a.path([("M", 0, 36), ("L", 0, 130)], line=a.stroke(2, INK)), a.circle(12, 88, 4, fill="#FFD54F"),
                a.circle(-12, 88, 4, fill="#FFD54F")]
    return [a.rect(-34, 36, 68, 94, fill="#5D4037", line=a.stroke(3, INK))]


def _bushes():
    return [a.circle(-112 + 26 * k, 126, 16, fill=("#66BB6A", "#81C784")[k % 2]) for k in range(3)] + \
           [a.circle(60 + 26 * k, 126, 16, fill=("#81C784", "#66BB6A")[k % 2]) for k in range(3)] + \
           [a.circle(-98, 116, 5, fill="#F06292"), a.circle(88, 114, 5, fill="#FFD54F")]


# Each house its own shape; every one has its doorway (60 x 90) ending at y 130 and a sign board at y -6.
def _house_shape(style, wall, roof):
    line = a.stroke(4, INK, joints="round")
    light = a.gradient("linear", [shade(wall, 0.25), wall], box={"x": 0, "y": -130, "w": 260, "h": 260,
                                                                "rotation": 90})
    if style == "boutique":  # a shop with a striped awning
        body = [a.rect(-130, -70, 260, 200, fill=light, line=line),
                a.rect(-140, -92, 280, 26, fill=roof, line=line)]
        awning = [a.path([("M", -140 + 35 * k, 14), ("L", -105 + 35 * k, 14), ("L", -105 + 35 * k, 36),
                          ("Q", -122 + 35 * k, 46, -140 + 35 * k, 36), ("L", -140 + 35 * k, 14)],
                         fill=("#FFFFFF", roof)[k % 2], line=a.stroke(2, INK)) for k in range(8)]
        return body + awning + _window(-116, 46, 64, 56) + _window(52, 46, 64, 56)
    if style == "chapel":  # a pointed roof, a bell tower and a round window
        return ([a.rect(-120, -50, 240, 180, fill=light, line=line),
                 a.path([("M", -140, -44), ("L", 0, -150), ("L", 140, -44), ("L", -140, -44)], fill=roof, line=line),
                 a.rect(-18, -186, 36, 50, fill=wall, line=line),
                 a.path([("M", -26, -184), ("L", 0, -214), ("L", 26, -184), ("L", -26, -184)], fill=roof, line=line),
                 a.circle(0, -80, 18, fill="#F8BBD0", line=a.stroke(3, INK)),
                 a.path([("M", -18, -80), ("L", 18, -80), ("M", 0, -98), ("L", 0, -62)], line=a.stroke(2, INK))]
                + _window(-104, 36, 44, 64, True) + _window(60, 36, 44, 64, True))
    if style == "cottage":  # a steep roof with a chimney and a dormer
        return ([a.rect(-16 + 70, -150, 26, 60, fill="#A1887F", line=line),
                 a.rect(-120, -40, 240, 170, fill=light, line=line),
                 a.path([("M", -146, -34), ("Q", -60, -150, 0, -150), ("Q", 60, -150, 146, -34), ("L", -146, -34)],
                        fill=roof, line=line),
                 a.circle(0, -92, 20, fill="#BBDEFB", line=a.stroke(3, INK))]
                + _window(-104, 30, 48, 44) + _window(56, 30, 48, 44))
    if style == "studio":  # a flat roof, a big round window like a lens
        return ([a.rect(-130, -60, 260, 190, fill=light, line=line), a.rect(-140, -76, 280, 20, fill=roof, line=line),
                 a.rect(-60, -110, 70, 34, fill=roof, line=line),
                 a.circle(92, 52, 30, fill="#90CAF9", line=a.stroke(5, INK)), a.circle(92, 52, 14, fill="#1565C0"),
                 a.circle(86, 46, 5, fill="#FFFFFF")] + _window(-118, 40, 62, 50))
    if style == "dome":  # a round roof on columns
        return ([a.rect(-120, -40, 240, 170, fill=light, line=line),
                 a.path([("M", -136, -34), ("Q", -136, -170, 0, -170), ("Q", 136, -170, 136, -34), ("L", -136, -34)],
                        fill=roof, line=line),
                 a.circle(0, -178, 10, fill="#FFD54F", line=a.stroke(2, INK))]
                + [a.rect(x, 30, 14, 100, fill="#FFFFFF", line=a.stroke(2, INK)) for x in (-110, -66, 52, 96)]
                + [a.path([("M", -96, -120), ("Q", 0, -150, 96, -120)], line=a.stroke(4, "#FFFFFF", 0.6))])
    if style == "round":  # a rounded cottage with a thatched roof
        return ([a.round_rect(-126, -40, 252, 170, 40, fill=light, line=line),
                 a.path([("M", -150, -20), ("Q", -150, -150, 0, -156), ("Q", 150, -150, 150, -20),
                         ("Q", 0, -50, -150, -20)], fill=roof, line=line)]
                + [a.path([("M", -120 + 40 * k, -36), ("L", -110 + 40 * k, -120 + 20 * abs(k - 3))],
                          line=a.stroke(2, shade(roof, -0.3))) for k in range(7)]
                + _window(-106, 32, 48, 48, True) + _window(58, 32, 48, 48, True))
    if style == "greenhouse":  # an arched glass roof full of plants
        panes = [a.path([("M", -130 + 52 * k, -40), ("Q", -104 + 52 * k, -130 + 10 * abs(k - 2), -78 + 52 * k, -40)],
                        line=a.stroke(2, INK)) for k in range(5)]
        return ([a.rect(-130, -40, 260, 170, fill=light, line=line),
                 a.path([("M", -140, -36), ("Q", -140, -160, 0, -160), ("Q", 140, -160, 140, -36), ("L", -140, -36)],
                        fill=a.solid("#B2EBF2", 0.9), line=line)] + panes
                + [a.circle(-100 + 50 * k, -70 - 14 * (k % 2), 12, fill=("#F06292", "#FFD54F", "#BA68C8", "#FF8A65",
                                                                        "#FFFFFF")[k]) for k in range(5)]
                + _window(-118, 36, 60, 56) + _window(58, 36, 60, 56))
    if style == "castle":  # a tower with battlements and two turrets
        merlons = [a.rect(-120 + 40 * k, -90, 24, 24, fill=wall, line=line) for k in range(7)]
        turret = [a.rect(-150, -120, 50, 250, fill=light, line=line),
                  a.path([("M", -160, -118), ("L", -125, -200), ("L", -90, -118), ("L", -160, -118)], fill=roof,
                         line=line)]
        return (merlons + [a.rect(-120, -70, 240, 200, fill=light, line=line)] + turret + mirror_x(turret, 0)
                + _window(-60, -40, 36, 50, True) + _window(24, -40, 36, 50, True))
    raise ValueError(style)


def building(wall, style, roof, scale=1.0, painted_door=False):
    """A house centred on its origin, about 280 x 300; the doorway (60 x 90) ends at y 130."""
    elements = (_house_shape(style, wall, roof) + _doorway(painted_door) + _bushes()
                + [a.round_rect(-112, -28, 224, 44, 12, fill="#FFF8E1", line=a.stroke(3, INK))])
    return [_scaled(e, scale) for e in elements]


def sign_caption(label, scale=1.0, x=0.0, y=0.0):
    """The house's name on its board, sized so that it fits the board's 210 units."""
    text = label.replace("\n", " ")
    size = min(26.0, round(205 / (0.78 * len(text)), 1))
    return caption(text, 210 * scale, size * scale, x=x, y=y - 6 * scale)


def _scaled(element, scale):
    return transform([element], scale)[0]


def padlock():
    return [a.rect(-200, -140, 400, 290, fill=a.solid("#455A64", 0.55)),
            a.path([("M", -22, -10), ("L", -22, -34), ("Q", 0, -64, 22, -34), ("L", 22, -10)],
                   line=a.stroke(9, "#FFD54F", caps="round")),
            a.round_rect(-36, -12, 72, 58, 10, fill="#FFB300", line=a.stroke(4, INK)),
            a.circle(0, 14, 8, fill=INK)]


def house_clip(name, label, wall, painted_door):
    """Frame 1 open, frame 2 closed (greyed, with a padlock); both stop."""
    style, roof = STYLES[label]
    open_art = a.place(shape=building(wall, style, roof, painted_door=painted_door))
    closed_art = [a.place(shape=building("#B0BEC5", style, "#78909C", painted_door=painted_door), from_=2),
                  a.place(shape=padlock(), x=0, y=40, from_=2)]
    sign = sign_caption(label)
    locked = a.place(text=a.text_field("LOCKED", 200, 30, size=22, color="#FFD54F", bold=True, align="center"),
                x=-100, y=-95, from_=2)
    return a.clip(name + "House", [a.layer("open", dict(open_art, to=1)), a.layer("closed", *closed_art),
                                   a.layer("sign", sign, locked)],
                  frames=2, stops=(1, 2), mouse_children=False)


# Doors -------------------------------------------------------------------------------------------------------------

def leaf(symbol, left, hook):
    """A leaf 30 x 90 hinged at its origin; it swings open over frames 2..20 and stops."""
    x = 0 if left else -30
    panel = a.place(shape=[a.rect(x, -90, 30, 90, fill="#8D6E63", line=a.stroke(2, INK)),
                           a.circle(x + (24 if left else 6), -45, 3.5, fill="#FFD54F")],
                    keys=[a.key(2, tween=True), a.key(20, scaleX=0.12)])
    return a.clip(symbol, [a.layer("panel", panel)], frames=20, stops=(1, 20),
                  hooks={20: "opened"} if hook else None)


def door_symbol(name):
    left_symbol, _ = DOORS[name]
    return a.sprite("villageDoor_" + name.split("_")[1],
                    a.place(shape=[a.rect(-32, -92, 64, 92, fill="#FFF3C4")]),
                    a.place(name="door_left", symbol=left_symbol, x=-30),
                    a.place(name="door_right", symbol="doorLeafRight", x=30))


def door_symbols():
    leaves = [leaf(symbol, True, True) for symbol, _ in DOORS.values()] + [leaf("doorLeafRight", False, False)]
    return leaves + [door_symbol(name) for name in DOORS]


# The map -----------------------------------------------------------------------------------------------------------

def _tree(x, y, s):
    return [a.rect(x - 8 * s, y - 10 * s, 16 * s, 50 * s, fill="#6D4C41"),
            a.circle(x, y - 40 * s, 42 * s, fill="#66BB6A", line=a.stroke(3, "#2E7D32")),
            a.circle(x - 26 * s, y - 18 * s, 26 * s, fill="#81C784")]


def _flowers(x, y, color):
    return [a.circle(x + dx, y + dy, 7, fill=color, line=a.stroke(1.5, WHITE))
            for dx, dy in ((0, 0), (18, 6), (-16, 8), (8, -12))]


def _cloud(x, y, s):
    return [a.ellipse(x - 60 * s, y - 20 * s, 120 * s, 44 * s, fill=WHITE),
            a.circle(x - 20 * s, y - 22 * s, 28 * s, fill=WHITE), a.circle(x + 22 * s, y - 18 * s, 22 * s, fill=WHITE)]


# The map is drawn beyond its last page, as far as a 16:9 landscape screen shows past it
# (the view is the screen's width plus 100 from the page's left edge).
MAP_DRAWN = 5400


def land(x0, x1):
    """Sky, hills, grass and the road between map x x0 and x1."""
    w = x1 - x0
    sky = a.rect(x0, 0, w, 600, fill=a.gradient("linear", ["#81D4FA", "#E1F5FE"],
                                                box={"x": x0, "y": 0, "w": 600, "h": 600, "rotation": 90}))
    first = (x0 + 200) // 560
    hills = [a.ellipse(-200 + 560 * i, 470, 820, 300, fill="#AED581" if i % 2 else "#9CCC65")
             for i in range(int(first) - 1, int((x1 + 200) // 560) + 1)]
    ground = a.rect(x0, 580, w, MAP_HEIGHT - 580, fill="#8BC34A")
    return [sky] + hills + [ground]


def _road_band(x0, x1):
    return a.rect(x0, 1010, x1 - x0, 80, fill="#FFE0B2")


def map_background():
    """The land under the whole map, then each page's own scenery as a shape of its own, so that a
    page out of view is passed over whole."""
    road = a.path([("M", 0, 1010), ("Q", 1000, 940, 2000, 1010), ("Q", 3000, 1080, MAP_WIDTH, 1010),
                   ("L", MAP_WIDTH, 1090), ("Q", 3000, 1160, 2000, 1090), ("Q", 1000, 1020, 0, 1090), ("L", 0, 1010)],
                  fill="#FFE0B2", line=a.stroke(3, "#D7A86E"))
    shapes = [land(0, MAP_DRAWN) + [road, _road_band(MAP_WIDTH - 2, MAP_DRAWN)]]
    palette = ("#F06292", "#FFD54F", "#BA68C8", "#4FC3F7", "#FF8A65")
    for page in range(7):
        left = PAGE * page + 80
        elements = _cloud(left + 140 + 60 * (page % 3), 110 + 30 * (page % 2), 1.1)
        elements += _cloud(left + 560 - 40 * (page % 2), 180, 0.8)
        elements += _tree(left + 310, 560, 0.9) + _tree(left + 660, 600, 1.1)
        for k in range(5):
            elements += _flowers(left + 40 + 150 * k, 1200 + 70 * ((k + page) % 3), palette[(k + page) % 5])
        if page < 5:
            elements += [a.round_rect(left + 300, 1320, 120, 56, 14, fill=WHITE, line=a.stroke(3, INK)),
                         # a grassy rise under the upper slot, so the house there stands on the hills
                         a.ellipse(map_x(page, UPPER[0]) - 230, UPPER[1] + 100, 460, 120, fill="#9CCC65")]
        shapes.append(elements)
    return shapes


def page_markers():
    """A sign at the bottom of each page: its number of five."""
    return [caption("%d / 5" % (page + 1), 120, 30, y=1348, x=PAGE * page + 80 + 360) for page in range(5)]


def decorations():
    """Page 3's upper slot: a fountain; page 4's lower slot: a gazebo."""
    fx, fy = map_x(3, UPPER[0]), UPPER[1]
    fountain = [a.ellipse(fx - 130, fy + 60, 260, 70, fill="#90A4AE", line=a.stroke(4, INK)),
                a.ellipse(fx - 110, fy + 66, 220, 46, fill="#4FC3F7"),
                a.rect(fx - 14, fy - 40, 28, 110, fill="#B0BEC5", line=a.stroke(3, INK)),
                a.path([("M", fx, fy - 40), ("Q", fx - 70, fy - 120, fx - 100, fy + 70)],
                       line=a.stroke(6, "#81D4FA", caps="round")),
                a.path([("M", fx, fy - 40), ("Q", fx + 70, fy - 120, fx + 100, fy + 70)],
                       line=a.stroke(6, "#81D4FA", caps="round"))]
    gx, gy = map_x(4, LOWER[0]), LOWER[1]
    gazebo = [a.path([("M", gx - 150, gy - 60), ("L", gx, gy - 150), ("L", gx + 150, gy - 60), ("L", gx - 150, gy - 60)],
                     fill="#F8BBD0", line=a.stroke(4, INK)),
              a.rect(gx - 130, gy - 60, 16, 200, fill=WHITE, line=a.stroke(2, INK)),
              a.rect(gx + 114, gy - 60, 16, 200, fill=WHITE, line=a.stroke(2, INK)),
              a.rect(gx - 150, gy + 130, 300, 24, fill="#BCAAA4", line=a.stroke(3, INK))]
    return fountain + gazebo


def village_map():
    layers = [a.layer("ground", *[a.place(shape=elements) for elements in map_background()],
                      a.place(shape=decorations()), *page_markers())]
    houses, plain, doors = [], [], []
    for page, (sx, sy, w, h), label, wall, house, door, _button in BUILDINGS:
        scale = 1.0 if (w, h) == UPPER[2:] else 1.15
        x = map_x(page, sx)
        if house:
            houses.append(a.place(name=house + "House", symbol=house + "House", x=x, y=sy, scaleX=scale, scaleY=scale))
        else:
            style, roof = STYLES[label]
            plain.append(a.place(shape=building(wall, style, roof, scale), x=x, y=sy))
            plain.append(sign_caption(label, scale, x=x, y=sy))
        if door:
            doors.append(a.place(name=door, symbol="villageDoor_" + door.split("_")[1], x=x, y=sy + 130 * scale,
                                 scaleX=scale, scaleY=scale))
    layers += [a.layer("buildings", *plain), a.layer("houses", *houses), a.layer("doors", *doors)]
    return a.clip("villageMap", layers)


# Tap layer ---------------------------------------------------------------------------------------------------------

def tap_zone(name, w, h):
    return a.sprite(name, a.place(shape=[a.rect(-w / 2, -h / 2, w, h, fill=a.solid("#FFFFFF", 0))]))


def tap_layer():
    buttons = []
    for page, (sx, sy, w, h), _label, _wall, _house, _door, button in BUILDINGS:
        if button:
            zone = "villageTapUpper" if (sx, sy) == UPPER[:2] else "villageTapLower"
            buttons.append(a.place(name=button, symbol=zone, x=doors_x(page, sx), y=sy))
    return [tap_zone("villageTapUpper", UPPER[2], UPPER[3]), tap_zone("villageTapLower", LOWER[2], LOWER[3]),
            a.sprite("villageDoors", *buttons)]


# Village screen ----------------------------------------------------------------------------------------------------

def bodies():
    return [a.sprite("villageBody" + letter, bride_figure.figure_placement("brideFigure", letter, 0.4, 100, 0))
            for letter in bride_figure.LETTERS]


def lock_panel():
    x, y, w, h = BLEED
    names = [("spa", "The Spa"), ("cleanup", "The Facial house"), ("manicure", "The Manicure house"),
             ("jacuzzi", "The Jacuzzi")]
    dimmer = a.place(shape=[a.rect(x, y, w, h, fill=a.solid("#000000", 0.6))])
    card = a.place(shape=[a.round_rect(90, 470, 540, 340, 36, fill="#FFF8F0", line=a.stroke(6, "#6A1B9A"))] +
                   _moved(padlock()[1:], 360, 560))
    texts = [a.place(text=a.text_field(title + "\nis locked", 500, 120, size=38, color="#4A148C", bold=True,
                                       align="center", multiline=True), x=110, y=610, from_=i + 1, to=i + 1)
             for i, (_, title) in enumerate(names)]
    hint = a.place(text=a.text_field("Tap to close", 500, 40, size=24, color="#7B1FA2", align="center"), x=110, y=750)
    return a.clip("unloackHousesScreen", [a.layer("dimmer", dimmer), a.layer("card", card, hint),
                                          a.layer("text", *texts)],
                  frames=4, labels={n: i + 1 for i, (n, _) in enumerate(names)}, stops=(1, 2, 3, 4),
                  mouse_children=False)


def _moved(elements, dx, dy):
    return transform(elements, 1.0, dx, dy)


def border():
    x, y, w, h = BLEED
    return a.shape("villageBorder", a.rect(x, y, w, h, line=a.stroke(0.5, "#FFFFFF", alpha=0)))


def village_screen():
    x, y, w, h = BLEED
    # Left of the map's view (a wide screen): the same land, in screen units.
    sky = a.place(shape=[a.rect(x, y, w, h, fill="#81D4FA")] + transform(land(x - MAP_X, 2) + [_road_band(x - MAP_X, 2)]
                                                                         + _tree(-260, 560, 1.0), 1, MAP_X, 0))
    body_places = [a.place(name="body" + letter, symbol="villageBody" + letter, x=86, y=830)
                   for letter in bride_figure.LETTERS]
    return a.clip("villageScreen", [
        a.layer("sky", sky),
        a.layer("map", a.place(name="map", symbol="villageMap", x=MAP_X, y=0)),
        a.layer("bodies", *body_places),
        a.layer("doors", a.place(name="doors", symbol="villageDoors", x=MAP_X, y=0)),
        a.layer("border", a.place(name="border", symbol="villageBorder")),
        a.layer("more", a.place(name="moreGamesBtn", symbol="moregamesBtnnn", x=650, y=160)),
        a.layer("menu", a.place(name="menuButoane", symbol="menuButoaneee", x=70, y=160)),
        a.layer("curtain", a.place(name="tranzition_mc", symbol="tranzAnim")),
    ])


# Bride selection ---------------------------------------------------------------------------------------------------

NAMES = ("Anastasia", "Sophia", "Angelina")


def bride_button(letter):
    """Frame 1: her figure in her first-run outfit at 0.3 with the clip's origin at (37.5, 0); frame 2: empty."""
    figure = bride_figure.figure_placement("brideFigure", letter, 0.3, 37.5, 0, to=1)
    return a.clip("persBtn" + letter, [a.layer("figure", figure)], frames=2, stops=(1, 2))


def name_plate():
    plates = []
    for i, (letter, name) in enumerate(zip(bride_figure.LETTERS, NAMES)):
        accent = bride_figure.ACCENT[letter]
        plates.append(a.place(shape=[a.round_rect(-200, -45, 400, 90, 45, fill=accent, line=a.stroke(5, INK))],
                              from_=i + 1, to=i + 1))
        plates.append(a.place(text=a.text_field(name, 380, 64, size=48, color=WHITE, bold=True, align="center"),
                              x=-190, y=-32, from_=i + 1, to=i + 1))
    return a.clip("numePersPlate", [a.layer("plate", *plates)], frames=3, stops=(1, 2, 3), mouse_children=False)


def zoom_panel():
    return a.sprite("panouPersPanel",
                    a.place(name="numePers", symbol="numePersPlate", x=360, y=230),
                    a.place(name="selectBtn", symbol="persSelectButton", x=250, y=340),
                    a.place(name="closeBtn", symbol="persCloseButton", x=470, y=340))


def hint():
    return a.sprite("chooseYourCharacterHint",
                    a.place(shape=[a.round_rect(-250, -38, 500, 76, 38, fill=a.solid(WHITE, 0.85),
                                                line=a.stroke(4, "#8E24AA"))]),
                    caption("Choose your bride!", 480, 38, color="#6A1B9A"), mouse_children=False)


def player_select_screen():
    x, y, w, h = BLEED
    # A little stage: a back wall with hearts, light from above, drapes and a round floor.
    drape = [a.path([("M", x, y), ("L", 70, y), ("Q", 10, 300, 60, 560), ("Q", -100, 660, x, 700), ("L", x, y)],
                    fill=a.gradient("linear", ["#880E4F", "#D81B60", "#AD1457"], box={"x": -300, "y": 0, "w": 400,
                                                                                     "h": 400}))]
    drape += [a.path([("M", fx, y), ("Q", fx - 40, 300, fx + 10, 640 - (fx + 780) * 0.05)],
                     line=a.stroke(8, "#6A0D3B", 0.45, caps="round")) for fx in (-700, -560, -420, -280, -150, -30)]
    drape.append(a.path([("M", 60, 560), ("Q", -100, 660, x, 700)], line=a.stroke(10, "#FFD54F")))
    hearts = [a.path([("M", hx, hy + 16), ("Q", hx - 22, hy, hx - 12, hy - 10), ("Q", hx - 4, hy - 16, hx, hy - 6),
                      ("Q", hx + 4, hy - 16, hx + 12, hy - 10), ("Q", hx + 22, hy, hx, hy + 16)],
                     fill=a.solid("#FFFFFF", 0.5)) for hx, hy in ((190, 280), (540, 300), (300, 420), (450, 200),
                                                                 (620, 480), (90, 470))]
    beams = [a.path([("M", bx - 30, y), ("L", bx + 30, y), ("L", bx + 170, 1000), ("L", bx - 170, 1000)],
                    fill=a.solid("#FFFFFF", 0.16)) for bx in (130, 360, 590)]
    background = a.place(shape=[
        a.rect(x, y, w, h, fill=a.gradient("linear", ["#F3E5F5", "#F8BBD0"], box={"x": 0, "y": y, "w": 1100,
                                                                                 "h": 1100, "rotation": 90})),
        a.rect(x, 820, w, h + y - 820, fill=a.gradient("linear", ["#E1BEE7", "#CE93D8"],
                                                         box={"x": 0, "y": 820, "w": 760, "h": 760, "rotation": 90}))]
        + hearts + beams + [
        a.ellipse(-120, 780, 960, 300, fill="#FCE4EC", line=a.stroke(8, "#F48FB1")),
        a.ellipse(-40, 810, 800, 220, fill=a.solid("#FFFFFF", 0.7))] + drape + mirror_x(drape, 360))
    dimmer = a.place(name="blackScreen", shape=[a.rect(x, y, w, h, fill=a.solid("#000000", 0.7))])
    brides = [a.place(name="pers1Btn", symbol="persBtnA", x=130, y=640),
              a.place(name="pers3Btn", symbol="persBtnC", x=590, y=640),
              a.place(name="pers2Btn", symbol="persBtnB", x=360, y=680)]
    return a.clip("playerSelectScreen", [
        a.layer("background", background),
        a.layer("dimmer", dimmer),
        a.layer("brides", *brides),
        a.layer("panel", a.place(name="panouPers", symbol="panouPersPanel")),
        a.layer("hint", a.place(name="chooseYourCharacter", symbol="chooseYourCharacterHint", x=360, y=170)),
        a.layer("more", a.place(name="moreGamesBtn", symbol="moregamesBtnnn", x=650, y=160)),
        a.layer("menu", a.place(name="menuButoane", symbol="menuButoaneee", x=70, y=160)),
        a.layer("curtain", a.place(name="tranzition_mc", symbol="tranzAnim")),
    ])


# Sounds ------------------------------------------------------------------------------------------------------------


def add(library):
    library.add(FILE,
                *[house_clip(house, label, wall, door is None)
                  for _p, _s, label, wall, house, door, _b in BUILDINGS if house],
                *door_symbols(), village_map(), *tap_layer(), *bodies(), lock_panel(), border(), village_screen(),
                *[bride_button(letter) for letter in bride_figure.LETTERS], name_plate(),
                button_clip("persSelectButton", "SELECT", 190, 84, GO, size=34),
                button_clip("persCloseButton", "CLOSE", 190, 84, STOP, size=34),
                zoom_panel(), hint(), player_select_screen())
