"""The brides' shared figure, in the bride clip's local units (origin at the
clip's centre, the figure's centre line at x -90, soles at y 800).

A doll's proportions: a round face about 245 tall under hair with volume, in a
figure about 1,850 tall. Every bride part is drawn on this one geometry, so
that the common items fit all three brides. Other modules reuse the pieces
(body with its own hair, default face and a plain slip, hands, fingers,
default brows and lashes) through the functions here; bride.py adds the
dressed figures `brideFigureA`..`brideFigureC` (the first-run outfits) and
`brideWeddingA`..`brideWeddingC` (a simple wedding dress), which other screens
place with `figure_placement`."""
from artgen import circle, ellipse, gradient, path, place, rect, solid, stroke

from art._elements import across, down, mirror_x, shade

FILE = "symbols/bride.json"

CENTRE_X = -90
LETTERS = ("A", "B", "C")

# Skin, hair, eyes and the bride's accent, per letter: a fair blonde, a tanned
# brunette with auburn lights, a deep-skinned bride with black curls.
SKIN = {"A": "#FBDCCB", "B": "#E2AD83", "C": "#93603F"}
HAIR = {"A": "#E8C070", "B": "#7A4424", "C": "#231611"}
EYES = {"A": "#4A90D9", "B": "#3D9A5B", "C": "#6B4324"}
ACCENT = {"A": "#E86A92", "B": "#9B7BD4", "C": "#D4A62A"}
LIPS = {"A": "#E8788C", "B": "#D9655A", "C": "#B0445A"}

# Landmarks the parts are drawn around.
FACE = (-90, -880, 105, 122)  # centre and half sizes: x -195..15, y -1002..-758
SOLES_Y = 800
FOOT_LEFT_X, FOOT_RIGHT_X = -122, -58
LEFT_HAND = (-250, -340)
RIGHT_HAND = (70, -340)
LEFT_ARM = [(-182, -700), (-226, -525), (-250, -360)]
RIGHT_ARM = [(2, -700), (46, -525), (70, -360)]
EYE_LEFT_X, EYE_RIGHT_X, EYE_Y = -133, -47, -893
EAR_LEFT_X, EAR_RIGHT_X, EAR_Y = -198, 18, -858
MOUTH_Y = -814
CHEEK_Y = -842


def _outline(color, width=2):
    return stroke(width, shade(color, -0.35), caps="round", joints="round")


def _vertical(colors, y, h, ratios=None):
    return gradient("linear", colors, ratios=ratios, box=down(y, h))


def _across(colors, x, w, ratios=None):
    return gradient("linear", colors, ratios=ratios, box=across(x, w))


def _limb(points, width, color):
    steps = [("M",) + points[0]] + [("L",) + p for p in points[1:]]
    return path(steps, line=stroke(width, color, caps="round", joints="round"))


def face_outline():
    cx, cy, rx, ry = FACE
    top, bottom = cy - ry, cy + ry
    return [("M", cx, top), ("Q", cx - rx, top, cx - rx, cy - 12), ("Q", cx - rx, cy + 70, cx - 48, bottom - 14),
            ("Q", cx - 20, bottom, cx, bottom), ("Q", cx + 20, bottom, cx + 48, bottom - 14),
            ("Q", cx + rx, cy + 70, cx + rx, cy - 12), ("Q", cx + rx, top, cx, top)]


def own_hair(letter):
    """The hair of her own body, shown when no hair item is worn; every hair item covers it."""
    color = HAIR[letter]
    back = path([("M", -212, -860), ("Q", -222, -1034, -90, -1034), ("Q", 42, -1034, 32, -860),
                 ("Q", 10, -930, -90, -940), ("Q", -190, -930, -212, -860)],
                fill=_vertical([shade(color, 0.25), color], -1034, 174), line=_outline(color))
    shine = path([("M", -170, -990), ("Q", -120, -1020, -60, -1014)], line=stroke(6, shade(color, 0.5), 0.6,
                                                                                  caps="round"))
    return [back, shine]


def legs(skin):
    line = _outline(skin)
    left = [("M", -168, -250), ("L", -92, -250), ("Q", -96, 100, -104, 300), ("Q", -110, 560, -110, 760),
            ("L", -132, 760), ("Q", -136, 560, -146, 300), ("Q", -176, 80, -168, -250)]
    fill = _across([shade(skin, -0.12), skin, shade(skin, -0.08)], -176, 84)
    leg = [path(left, fill=fill, line=line),
           ellipse(FOOT_LEFT_X - 18, SOLES_Y - 44, 34, 46, fill=skin, line=line)]
    return leg + mirror_x(leg, CENTRE_X)


def slip():
    ivory = "#FFF9F2"
    return [path([("M", -176, -664), ("Q", -90, -640, -4, -664), ("L", -26, -470), ("Q", 0, -300, 8, 120),
                  ("Q", -90, 140, -188, 120), ("Q", -180, -300, -154, -470), ("L", -176, -664)],
                 fill=_across(["#EDE3DA", ivory, "#EDE3DA"], -188, 196), line=stroke(2, "#D8C8B8")),
            path([("M", -168, -664), ("L", -176, -706)], line=stroke(5, ivory, caps="round")),
            path([("M", -12, -664), ("L", -4, -706)], line=stroke(5, ivory, caps="round")),
            path([("M", -176, 110), ("Q", -90, 130, -4, 110)], line=stroke(4, "#F3C6D4", caps="round"))]


def torso(skin):
    return path([("M", -192, -712), ("Q", -90, -730, 12, -712), ("Q", -20, -600, -34, -480), ("Q", -4, -360, -8, -240),
                 ("L", -172, -240), ("Q", -176, -360, -146, -480), ("Q", -160, -600, -192, -712)],
                fill=_across([shade(skin, -0.1), skin, shade(skin, -0.1)], -192, 204), line=_outline(skin))


def face_fill(letter):
    """The face's soft shading; parts drawn over the face with it do not show."""
    skin = SKIN[letter]
    cx, cy, rx, ry = FACE
    return gradient("radial", [shade(skin, 0.18), skin, shade(skin, -0.1)], ratios=[0, 150, 255],
                    box={"x": cx - rx - 20, "y": cy - ry - 10, "w": 2 * rx + 40, "h": 2 * ry + 30})


def head(letter):
    skin = SKIN[letter]
    neck = [rect(-112, -790, 44, 90, fill=_across([shade(skin, -0.15), skin, shade(skin, -0.15)], -112, 44),
                 line=_outline(skin)),
            path([("M", -112, -760), ("Q", -90, -738, -68, -760)], line=stroke(8, shade(skin, -0.16), 0.6))]
    ear = [ellipse(EAR_LEFT_X - 13, EAR_Y - 28, 28, 48, fill=skin, line=_outline(skin)),
           path([("M", EAR_LEFT_X + 4, EAR_Y - 14), ("Q", EAR_LEFT_X - 6, EAR_Y, EAR_LEFT_X + 4, EAR_Y + 12)],
                line=stroke(2, shade(skin, -0.25), caps="round"))]
    face = path(face_outline(), fill=face_fill(letter), line=_outline(skin))
    return neck + ear + mirror_x(ear, CENTRE_X) + [face]


def eye(x, y, iris, scale=1.0, lashes=True):
    """A doll's eye centred at (x, y): white, a large iris, two highlights, a lid line with lashes."""
    w, h, r = 46 * scale, 36 * scale, 15 * scale
    white = path([("M", x - w / 2, y + 2), ("Q", x - w / 2 + 2, y - h / 2 - 4, x, y - h / 2), ("Q", x + w / 2 - 2,
                  y - h / 2 - 4, x + w / 2, y), ("Q", x + w / 2 - 6, y + h / 2 + 2, x, y + h / 2),
                  ("Q", x - w / 2 + 4, y + h / 2, x - w / 2, y + 2)], fill="#FFFFFF", line=stroke(1.5, "#8A6A6A"))
    parts = [white,
             circle(x, y + 1, r, fill=gradient("radial", [shade(iris, 0.45), iris, shade(iris, -0.45)],
                                                ratios=[0, 140, 255])),
             circle(x, y + 2, r * 0.5, fill="#1A1012"),
             circle(x - r * 0.35, y - r * 0.35, r * 0.3, fill="#FFFFFF"),
             circle(x + r * 0.4, y + r * 0.35, r * 0.14, fill="#FFFFFF")]
    if lashes:
        parts.append(path([("M", x - w / 2 - 2, y + 1), ("Q", x - w / 2 + 4, y - h / 2 - 6, x, y - h / 2 - 2),
                           ("Q", x + w / 2 - 4, y - h / 2 - 6, x + w / 2 + 3, y - 2)],
                          line=stroke(3.5 * scale, "#2A1A1A", caps="round")))
    return parts


def _eye_pair(elements):
    return elements + mirror_x(elements, (EYE_LEFT_X + EYE_RIGHT_X) / 2)


def face_features(letter):
    skin, eyes = SKIN[letter], EYES[letter]
    cheek = ellipse(EYE_LEFT_X - 30, CHEEK_Y - 12, 52, 26,
                    fill=gradient("radial", ["#FF8FA8", "#FF8FA8"], alphas=[0.5, 0]))
    nose = path([("M", -96, -866), ("Q", -90, -850, -82, -856)], line=stroke(2.5, shade(skin, -0.3), caps="round"))
    smile = path([("M", -114, MOUTH_Y - 6), ("Q", -90, MOUTH_Y + 2, -66, MOUTH_Y - 6), ("Q", -90, MOUTH_Y + 22, -114,
                  MOUTH_Y - 6)], fill=LIPS[letter], line=stroke(1.5, shade(LIPS[letter], -0.35), joints="round"))
    teeth = path([("M", -108, MOUTH_Y - 3), ("Q", -90, MOUTH_Y + 3, -72, MOUTH_Y - 3), ("Q", -90, MOUTH_Y + 6, -108,
                  MOUTH_Y - 3)], fill="#FFFFFF")
    gloss = path([("M", -100, MOUTH_Y + 9), ("Q", -90, MOUTH_Y + 12, -80, MOUTH_Y + 9)],
                 line=stroke(2, "#FFFFFF", 0.7, caps="round"))
    return ([cheek] + mirror_x([cheek], CENTRE_X) + _eye_pair(eye(EYE_LEFT_X, EYE_Y, eyes, lashes=False))
            + [nose, smile, teeth, gloss])


def body(letter):
    """The body with her own hair, the default face and a plain slip."""
    skin = SKIN[letter]
    arms = [_limb(LEFT_ARM, 40, shade(skin, -0.28)), _limb(RIGHT_ARM, 40, shade(skin, -0.28)),
            _limb(LEFT_ARM, 35, skin), _limb(RIGHT_ARM, 35, skin),
            _limb(LEFT_ARM[:2], 12, shade(skin, 0.2)), _limb(RIGHT_ARM[:2], 12, shade(skin, 0.2))]
    return own_hair(letter)[:1] + legs(skin) + arms + [torso(skin)] + slip() + head(letter) + face_features(letter) \
        + own_hair(letter)[1:]


def hands(letter):
    skin = SKIN[letter]
    hand = [ellipse(LEFT_HAND[0] - 20, LEFT_HAND[1] - 24, 40, 48, fill=skin, line=_outline(skin))]
    return hand + mirror_x(hand, CENTRE_X)


def fingers(letter):
    """Fingertips closed over the bouquet's stems and the bag's handle."""
    skin = SKIN[letter]
    tips = [ellipse(LEFT_HAND[0] - 6, LEFT_HAND[1] - 20 + 13 * i, 24, 13, fill=skin, line=_outline(skin, 1.5))
            for i in range(3)]
    return tips + mirror_x(tips, CENTRE_X)


def default_brows(letter):
    color = shade(HAIR[letter], -0.2)
    left = path([("M", -160, -934), ("Q", -138, -956, -108, -944)], line=stroke(6, color, caps="round"))
    return [left] + mirror_x([left], CENTRE_X)


def default_lashes(letter):
    del letter  # the same soft lashes for all three
    x, y = EYE_LEFT_X, EYE_Y
    lid = path([("M", x - 25, y + 1), ("Q", x - 19, y - 24, x, y - 20), ("Q", x + 19, y - 24, x + 26, y - 2)],
               line=stroke(3.5, "#1E1212", caps="round"))
    ticks = [path([("M", px, py), ("Q", px - 4, py - 6, px - 10, py - 8)], line=stroke(2.2, "#1E1212", caps="round"))
             for px, py in ((x - 22, y - 8), (x - 15, y - 16), (x - 6, y - 20))]
    return _eye_pair([lid] + ticks)


def figure_placement(symbol, letter, scale, x, y, **fields):
    """A placement of a dressed figure symbol (`brideFigure` or `brideWedding`) with the clip's origin at (x, y)."""
    return place(symbol=symbol + letter, x=x, y=y, scaleX=scale, scaleY=scale, **fields)


def add(library):
    del library  # the dressed figures are made in bride.py, which has the items
