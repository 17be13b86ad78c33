"""The brides' shared figure, in the bride clip's local units (origin at the
clip's centre, the figure's centre line at x -90, soles at y 1000).

Every bride part is drawn on this one geometry, so that the common items fit
all three brides. Other modules reuse the default figure (body, default face,
a plain slip, hands, fingers, default brows and lashes) through `figure`, and
may place the shape symbols `brideFigureA`..`brideFigureC` that this module
adds. Village body pictures: place(symbol="brideFigureA", x=100, y=0,
scaleX=0.4, scaleY=0.4) puts the clip's origin at (100, 0)."""
from artgen import circle, ellipse, path, place, rect, shape, stroke

from art._elements import mirror_x, shade, transform

FILE = "symbols/bride.json"

CENTRE_X = -90
LETTERS = ("A", "B", "C")

# Skin, hair, eyes and the bride's accent, per letter.
SKIN = {"A": "#F6D7C3", "B": "#D9A67E", "C": "#8D5A3B"}
HAIR = {"A": "#E3C16F", "B": "#6B4226", "C": "#21150E"}
EYES = {"A": "#4A90D9", "B": "#3D9A5B", "C": "#5A3A1E"}
ACCENT = {"A": "#E86A92", "B": "#9B7BD4", "C": "#D4A62A"}

# Landmarks the parts are drawn around.
LEFT_HAND = (-250, -340)
RIGHT_HAND = (70, -340)
LEFT_ARM = [(-185, -705), (-228, -530), (-250, -352)]
RIGHT_ARM = [(5, -705), (48, -530), (70, -352)]
EYE_LEFT_X, EYE_RIGHT_X, EYE_Y = -120, -60, -905
EAR_LEFT_X, EAR_RIGHT_X, EAR_Y = -195, 15, -858


def _outline(color):
    return stroke(2, shade(color, -0.35))


def _limb(points, width, color):
    steps = [("M",) + points[0]] + [("L",) + p for p in points[1:]]
    return path(steps, line=stroke(width, color, caps="round", joints="round"))


def body(letter):
    """The body with the default face and a plain slip."""
    skin, hair, eyes = SKIN[letter], HAIR[letter], EYES[letter]
    line = _outline(skin)
    legs = [path([("M", -150, 80), ("L", -105, 80), ("L", -122, 955), ("L", -156, 955), ("L", -150, 80)],
                 fill=skin, line=line),
            path([("M", -75, 80), ("L", -30, 80), ("L", -24, 955), ("L", -58, 955), ("L", -75, 80)],
                 fill=skin, line=line),
            ellipse(-172, 942, 62, 46, fill=skin, line=line), ellipse(-72, 942, 62, 46, fill=skin, line=line)]
    arms = [_limb(LEFT_ARM, 40, shade(skin, -0.25)), _limb(RIGHT_ARM, 40, shade(skin, -0.25)),
            _limb(LEFT_ARM, 36, skin), _limb(RIGHT_ARM, 36, skin)]
    torso = path([("M", -190, -712), ("Q", -90, -735, 10, -712), ("L", -28, -450), ("Q", -5, -330, -15, -220),
                  ("L", -165, -220), ("Q", -175, -330, -152, -450), ("L", -190, -712)], fill=skin, line=line)
    slip = [path([("M", -172, -668), ("Q", -90, -650, -8, -668), ("L", -30, -450), ("L", -12, 100),
                  ("L", -168, 100), ("L", -150, -450), ("L", -172, -668)], fill="#FFF8F0", line=stroke(2, "#D8C8B8")),
            path([("M", -165, -668), ("L", -178, -710)], line=stroke(5, "#FFF8F0")),
            path([("M", -15, -668), ("L", -2, -710)], line=stroke(5, "#FFF8F0"))]
    back_hair = ellipse(-198, -1012, 216, 218, fill=hair, line=_outline(hair))
    neck = rect(-115, -795, 50, 90, fill=skin, line=line)
    ears = [ellipse(EAR_LEFT_X - 12, EAR_Y - 26, 26, 46, fill=skin, line=line),
            ellipse(EAR_RIGHT_X - 14, EAR_Y - 26, 26, 46, fill=skin, line=line)]
    head = ellipse(-180, -995, 180, 230, fill=skin, line=line)
    default_eye = [ellipse(EYE_LEFT_X - 17, EYE_Y - 9, 34, 18, fill="#FFFFFF", line=stroke(1.5, "#5A4040")),
                   circle(EYE_LEFT_X, EYE_Y, 7, fill=eyes), circle(EYE_LEFT_X, EYE_Y, 3, fill="#1A1A1A")]
    face = default_eye + mirror_x(default_eye, (EYE_LEFT_X + EYE_RIGHT_X) / 2) + [
        path([("M", -94, -880), ("L", -99, -852), ("Q", -90, -846, -81, -852)], line=stroke(2, shade(skin, -0.3))),
        path([("M", -116, -815), ("Q", -90, -826, -64, -815), ("Q", -90, -800, -116, -815)],
             fill=shade(skin, -0.2), line=stroke(1.5, shade(skin, -0.4)))]
    return [back_hair] + legs + arms + [torso] + slip + [neck] + ears + [head] + face


def hands(letter):
    skin = SKIN[letter]
    return [circle(LEFT_HAND[0], LEFT_HAND[1], 22, fill=skin, line=_outline(skin)),
            circle(RIGHT_HAND[0], RIGHT_HAND[1], 22, fill=skin, line=_outline(skin))]


def fingers(letter):
    """Fingertips closed over the bouquet's stems and the bag's handle."""
    skin = SKIN[letter]
    tips = [ellipse(LEFT_HAND[0] - 4, LEFT_HAND[1] - 20 + 13 * i, 22, 12, fill=skin, line=_outline(skin))
            for i in range(3)]
    tips += [ellipse(RIGHT_HAND[0] - 18, RIGHT_HAND[1] - 20 + 13 * i, 22, 12, fill=skin, line=_outline(skin))
             for i in range(3)]
    return tips


def default_brows(letter):
    color = shade(HAIR[letter], -0.15)
    left = path([("M", -148, -940), ("Q", -124, -956, -98, -945)], line=stroke(5, color, caps="round"))
    return [left] + mirror_x([left], CENTRE_X)


def default_lashes(letter):
    del letter  # the same thin line for all three
    lid = path([("M", -145, -910), ("Q", -120, -926, -95, -910)], line=stroke(3, "#1A1A1A", caps="round"))
    ticks = [path([("M", x, y), ("L", x - 4, y - 8)], line=stroke(2, "#1A1A1A", caps="round"))
             for x, y in ((-140, -913), (-132, -917), (-124, -919))]
    left = [lid] + ticks
    return left + mirror_x(left, (EYE_LEFT_X + EYE_RIGHT_X) / 2)


def figure(letter, scale=1.0, x=0.0, y=0.0):
    """The whole default look, drawn at `scale` with the clip's origin at (x, y)."""
    elements = body(letter) + hands(letter) + fingers(letter) + default_brows(letter) + default_lashes(letter)
    return transform(elements, scale, x, y)


def figure_placement(letter, scale, x, y, **fields):
    """A placement of the figure's shape symbol with the clip's origin at (x, y)."""
    return place(symbol="brideFigure" + letter, x=x, y=y, scaleX=scale, scaleY=scale, **fields)


def add(library):
    library.add(FILE, *[shape("brideFigure" + letter, *figure(letter)) for letter in LETTERS])
