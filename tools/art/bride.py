"""The bride clip `brideClip` with every part of all three brides, the wardrobe's
item list symbols and the brush patterns.

Each item is drawn once, in the bride clip's units, as a shape symbol
(`hair3Art`). The part worn on the bride is a clip (`hair3Worn`) placed in the
bride clip under the item's name (`hair3`) at the drawing's centre; the list
symbol of the same name (`hair3`) shows the drawing on a tile with a number
badge. Item n of a category steps its colour and changes its shape, so that
neighbours differ at a glance."""
import math

from artgen import (circle, clip, ellipse, gradient, layer, path, place, rect, round_rect, shape, solid, sprite, stroke,
                    text_field)

from art import bride_figure as fig
from art._dresses import dress
from art._elements import bounds, centre, down, hls, mirror_x, shade, transform
from art._hair import hair

FILE = fig.FILE
ITEMS = 12  # per category; the first-run outfits use up to 5 and prizes award the next ones
PATTERNS = 10  # per painted category
BOX_X, BOX_Y = 2000, 1100  # corner markers fix the clip's bounds at +-2000 x +-1100

GOLD, SILVER = "#D4A62A", "#C8CCD4"
INK = "#5B3A55"


def _line(color, width=2):
    return stroke(width, color, caps="round", joints="round")


def _pair(left, axis=fig.CENTRE_X):
    return left + mirror_x(left, axis)


def _flower(x, y, r, petal, heart="#FFE27A"):
    petals = [circle(round(x + r * 0.62 * dx, 2), round(y + r * 0.62 * dy, 2), r * 0.5, fill=petal,
                     line=stroke(1, shade(petal, -0.3)))
              for dx, dy in ((0, -1), (0.95, -0.31), (0.59, 0.81), (-0.59, 0.81), (-0.95, -0.31))]
    return petals + [circle(x, y, r * 0.32, fill=heart)]


def _star_path(x, y, outer, inner, points=5):
    steps = []
    for i in range(points * 2):
        radius = outer if i % 2 == 0 else inner
        angle = math.pi * i / points - math.pi / 2
        steps.append(("L" if steps else "M", round(x + radius * math.cos(angle), 2),
                      round(y + radius * math.sin(angle), 2)))
    return steps + [("L",) + steps[0][1:]]


# Item drawings, in the bride clip's units; n runs from 1 -------------------------------------------------------

def veil(n):
    length = (600, 200, -200, 420, 0, -360, 760, 80, -260, 300, -100, 500)[n - 1]
    spread = (260, 200, 170, 240, 190, 150, 250, 210, 160, 230, 180, 220)[n - 1]
    tint = ("#FFFFFF", "#FFF8EC", "#F4F8FF", "#FFF4F8")[n % 4]
    trim = ("#FFFFFF", "#F3E3C0", "#F6D2DE", "#E8E0F6")[n % 4]
    top = -1066
    left, right = fig.CENTRE_X - spread, fig.CENTRE_X + spread * 0.7
    body = path([("M", fig.CENTRE_X, top), ("Q", left - 20, -700, left, length), ("Q", fig.CENTRE_X - 40,
                 length + 40, right, length), ("Q", fig.CENTRE_X + spread * 0.8, -700, fig.CENTRE_X, top)],
                fill=gradient("linear", [tint, tint], alphas=[0.75, 0.45],
                              box=down(top, length - top)),
                line=stroke(3 if n % 3 else 6, trim, 0.7))
    folds = [path([("M", fig.CENTRE_X + dx * 0.2, top + 60), ("Q", fig.CENTRE_X + dx * 0.7, -500,
                   fig.CENTRE_X + dx, length - 20)], line=stroke(3, "#FFFFFF", 0.6, caps="round"))
             for dx in (-spread * 0.7, -spread * 0.3, spread * 0.45)]
    parts = [body] + folds
    if n % 2 == 0:  # pearls along the hem
        steps = 7
        parts += [circle(round(left + (right - left) * i / (steps - 1), 2), length + 14 - 18 * (i in (0, steps - 1)),
                         7, fill="#FFFFFF", line=stroke(1.5, "#D8CCC0")) for i in range(steps)]
    if n % 3 == 0:  # embroidered flowers
        petal = hls(0.08 * n, 0.8, 0.6)
        parts += _flower(left + 40, length - 80, 18, petal) + _flower(right - 40, length - 120, 16, petal)
    parts.append(round_rect(fig.CENTRE_X - 40, top - 2, 80, 18, 8, fill=GOLD if n % 2 else SILVER))
    return parts


def shoes(n):
    color = hls(0.9 + 0.13 * n, 0.74 + 0.04 * (n % 3), 0.55)
    dark = shade(color, -0.35)
    x, y = fig.FOOT_LEFT_X, fig.SOLES_Y
    shoe = [path([("M", x - 22, y - 30), ("Q", x - 26, y + 2, x, y + 4), ("Q", x + 26, y + 2, x + 22, y - 30),
                  ("Q", x, y - 16, x - 22, y - 30)], fill=gradient("linear", [shade(color, 0.4), color, dark],
                                                                 box=down(y - 34, 40)),
                 line=_line(dark))]
    if n % 3 != 1:  # a heel seen under the foot
        shoe.insert(0, path([("M", x - 6, y), ("L", x - 3, y + 18), ("L", x + 3, y + 18), ("L", x + 6, y)],
                            fill=dark))
    style = n % 4
    if style == 0:  # a bow
        shoe += [ellipse(x - 16, y - 34, 16, 12, fill=shade(color, 0.5), line=_line(dark, 1.5)),
                 ellipse(x, y - 34, 16, 12, fill=shade(color, 0.5), line=_line(dark, 1.5)),
                 circle(x, y - 28, 4, fill=dark)]
    elif style == 2:  # an ankle strap with a buckle
        shoe += [path([("M", x - 18, y - 46), ("Q", x, y - 40, x + 18, y - 46)], line=_line(dark, 4)),
                 circle(x + 10, y - 44, 4, fill=GOLD)]
    elif style == 3:  # glitter
        shoe += [circle(x - 12 + 8 * i, y - 10 + 4 * (i % 2), 2.5, fill="#FFFFFF") for i in range(4)]
    else:  # a jewel on the toe
        shoe.append(circle(x, y - 12, 5, fill="#FFFFFF", line=_line(GOLD, 1.5)))
    return _pair(shoe)


def overtop(n):
    color = hls(0.1 * n + 0.55, 0.86, 0.55)
    line = _line(shade(color, -0.4), 2.5)
    style = n % 4
    parts = []
    if style == 1:  # a bolero with short sleeves
        left = [path([("M", -200, -720), ("Q", -160, -735, -120, -715), ("L", -140, -600), ("L", -175, -560),
                      ("L", -230, -590), ("L", -200, -720)], fill=color, line=line)]
        parts += _pair(left)
    elif style == 2:  # a cape to the elbows
        parts.append(path([("M", -200, -720), ("Q", -90, -745, 20, -720), ("Q", 70, -600, 80, -470),
                           ("Q", -90, -430, -260, -470), ("Q", -250, -600, -200, -720)],
                          fill=solid(color, 0.85), line=line))
        parts.append(path([("M", -130, -715), ("Q", -90, -660, -50, -715)], fill=shade(color, -0.1), line=line))
    elif style == 3:  # a long-sleeved shrug
        left = [path([("M", -205, -722), ("Q", -150, -735, -120, -712), ("L", -150, -620), ("L", -236, -470),
                      ("L", -260, -485), ("L", -205, -722)], fill=solid(color, 0.9), line=line)]
        parts += _pair(left)
    else:  # a stole over the shoulders
        parts.append(path([("M", -220, -700)] + [("Q", -200 + 40 * i, -745 + 10 * (i % 2), -180 + 40 * i, -720)
                                                  for i in range(6)] +
                          [("L", 50, -640), ("Q", -90, -600, -230, -640), ("L", -220, -700)],
                          fill=color, line=line))
    if n > 4:  # lace or sparkle dots
        parts += [circle(-210 + 50 * i, -690 + 30 * (i % 2), 4 if n > 8 else 3, fill="#FFFFFF") for i in range(7)]
    return parts


def necklace(n):
    metal = GOLD if n % 2 else SILVER
    gem = hls(0.12 * n, 0.55, 0.7)
    depth = (-668, -690, -675, -700, -665, -685)[n % 6]
    parts = [path([("M", -160, -735), ("Q", -90, 2 * depth + 735, -20, -735)], line=_line(metal, 3))]
    style = (n - 1) % 4
    if style == 0:  # a drop pendant
        parts += [path([("M", -90, depth - 4), ("L", -80, depth + 10), ("L", -90, depth + 28), ("L", -100,
                       depth + 10), ("L", -90, depth - 4)], fill=gem, line=_line(metal, 2))]
    elif style == 1:  # pearls
        for i in range(9):
            t = i / 8
            x = -160 + 140 * t
            y = (1 - t) ** 2 * -735 + 2 * (1 - t) * t * (2 * depth + 735) + t ** 2 * -735
            parts.append(circle(round(x, 2), round(y, 2), 6, fill="#FFFFFF", line=stroke(1, "#B8B0A8")))
    elif style == 2:  # a heart
        parts.append(path([("M", -90, depth + 22), ("Q", -112, depth + 6, -104, depth - 4), ("Q", -96, depth - 10,
                           -90, depth), ("Q", -84, depth - 10, -76, depth - 4), ("Q", -68, depth + 6, -90,
                           depth + 22)], fill=gem, line=_line(metal, 2)))
    else:  # a star
        parts.append(path(_star_path(-90, depth + 6, 14, 6), fill=gem, line=_line(metal, 1.5)))
    if n > 6:  # a second strand
        parts.append(path([("M", -150, -730), ("Q", -90, 2 * depth + 700, -30, -730)], line=_line(metal, 2)))
    return parts


def gloves(n):
    color = ("#FFFFFF", "#FFF6E8", "#FBE3E8", "#EDE4FA", "#E3F3F9", "#F7F0D8")[(n - 1) % 6]
    trim = hls(0.08 * n + 0.9, 0.6, 0.6)
    start = -560 if n % 2 else -470
    elbow, wrist = fig.LEFT_ARM[1], fig.LEFT_ARM[2]
    t = (start - elbow[1]) / (wrist[1] - elbow[1])
    top = (round(elbow[0] + (wrist[0] - elbow[0]) * t, 2), start)
    left = [path([("M",) + top, ("L", wrist[0], wrist[1] + 20)], line=stroke(46, shade(color, -0.2), caps="round")),
            path([("M",) + top, ("L", wrist[0], wrist[1] + 20)], line=stroke(42, color, caps="round"))]
    if n % 3 == 0:  # a lace cuff
        left += [circle(top[0] - 18 + 9 * i, top[1] + 2, 5, fill=trim) for i in range(5)]
    elif n % 3 == 1:  # a ribbon band
        left.append(path([("M", top[0] - 22, top[1] + 12), ("L", top[0] + 22, top[1] + 8)], line=stroke(7, trim)))
    else:  # pearl buttons
        left += [circle(round(top[0] + (wrist[0] - top[0]) * k, 2), round(top[1] + (wrist[1] - top[1]) * k, 2), 4,
                        fill="#FFFFFF", line=stroke(1, trim)) for k in (0.3, 0.5, 0.7)]
    return _pair(left)


def bag(n):
    color = hls(0.83 + 0.09 * n, 0.75, 0.5)
    line = _line(shade(color, -0.45), 2.5)
    hx, hy = fig.RIGHT_HAND
    handle = path([("M", hx - 30, hy + 50), ("Q", hx, hy - 30, hx + 50, hy + 50)], line=_line(shade(color, -0.3), 5))
    style = (n - 1) % 4
    if style == 0:  # a clutch
        bag_body = [round_rect(20, -290, 120, 72, 12, fill=color, line=line),
                    path([("M", 20, -270), ("L", 80, -240), ("L", 140, -270)], line=line)]
    elif style == 1:  # a pouch
        bag_body = [ellipse(25, -300, 110, 90, fill=color, line=line),
                    path([("M", 35, -286), ("Q", 80, -270, 125, -286)], line=_line(GOLD, 3))]
    elif style == 2:  # a heart
        bag_body = [path([("M", 80, -215), ("Q", 15, -255, 30, -290), ("Q", 50, -315, 80, -285), ("Q", 110, -315,
                          130, -290), ("Q", 145, -255, 80, -215)], fill=color, line=line)]
    else:  # a box bag
        bag_body = [rect(30, -295, 100, 80, fill=color, line=line), rect(30, -295, 100, 22, fill=shade(color, -0.15))]
    if n > 4:
        bag_body.append(circle(80, -262, 9 if n > 8 else 6, fill=GOLD if n % 2 else "#FFFFFF",
                               line=stroke(1.5, shade(color, -0.4))))
    return [handle] + bag_body


def bouquet(n):
    group = [("#FFFFFF", "#F27BB8"), ("#E85A5A", "#FFD0D8"), ("#FFD84A", "#FFFFFF"), ("#9B7BD4", "#E8DDFB"),
             ("#F49A4A", "#FFE0B8"), ("#F27BB8", "#FFFFFF")][(n - 1) % 6]
    cx, cy = fig.LEFT_HAND[0], -420
    ribbon = hls(0.1 * n, 0.65, 0.6)
    stems = [path([("M", cx - 16, cy + 20), ("L", cx - 6, -255)], line=stroke(6, "#4E8A3A")),
             path([("M", cx + 16, cy + 20), ("L", cx + 6, -255)], line=stroke(6, "#4E8A3A")),
             path([("M", cx, cy + 20), ("L", cx, -252)], line=stroke(6, "#5E9E4A"))]
    leaves = [ellipse(cx - 78, cy + 4, 40, 18, fill="#5E9E4A"), ellipse(cx + 38, cy + 4, 40, 18, fill="#5E9E4A")]
    if n > 6:  # a cascade: flowers trailing down
        spots = [(0, -30, 24), (-40, -10, 20), (40, -10, 20), (-20, 20, 18), (20, 20, 18), (-60, 40, 14), (-70, 80, 12)]
    else:  # a round posy
        spots = [(0, -30, 26), (-44, -14, 22), (44, -14, 22), (-24, 16, 22), (24, 16, 22), (0, -2, 20)]
    flowers = []
    for i, (dx, dy, r) in enumerate(spots):
        flowers += _flower(cx + dx, cy + dy, r, group[i % 2])
    ties = [round_rect(cx - 16, -356, 32, 30, 6, fill=ribbon),
            path([("M", cx, -330), ("L", cx - 20, -270)], line=stroke(5, ribbon)),
            path([("M", cx, -330), ("L", cx + 18, -275)], line=stroke(5, ribbon))]
    return stems + leaves + flowers + ties


def eyes(letter, n):
    base_hue, spread, saturation = {"A": (0.58, 0.035, 0.6), "B": (0.38, 0.035, 0.55), "C": (0.085, 0.012, 0.5)}[letter]
    iris = hls(base_hue + spread * ((n % 5) - 2), 0.3 + 0.05 * (n % 4), saturation + 0.04 * (n % 3))
    scale = (1.0, 0.94, 1.06, 0.98)[n % 4]
    x, y = fig.EYE_LEFT_X, fig.EYE_Y
    left = fig.eye(x, y, iris, scale)
    if n % 3 == 0:  # a soft lid colour
        left.insert(0, path([("M", x - 26, y - 2), ("Q", x, y - 40, x + 26, y - 4), ("Q", x, y - 24, x - 26, y - 2)],
                            fill=solid(hls(0.85 + 0.05 * n, 0.75, 0.5), 0.6)))
    if n % 4 == 0:  # a lower lash line
        left.append(path([("M", x - 16, y + 17), ("Q", x, y + 22, x + 16, y + 16)],
                         line=stroke(1.5, "#3A2A2A", 0.7, caps="round")))
    if n in (5, 10, 12):  # a winged liner
        left.append(path([("M", x - 24, y), ("L", x - 34, y - 10)], line=_line("#1A1010", 3)))
    if n % 5 == 2:  # a star in the eye
        left.append(path(_star_path(x + 6, y - 4, 4, 1.6, 4), fill="#FFFFFF"))
    pair = left + mirror_x(left, (fig.EYE_LEFT_X + fig.EYE_RIGHT_X) / 2)
    return pair + _skin_patches(letter)


def _skin_patches(letter):
    """Skin between the eyes and between the cheeks, over the lid and cheek paint: the face's own
    shading, so they do not show, and the shared paint layers stay on the lids and the cheeks."""
    skin = fig.face_fill(letter)
    eyes_gap = path([("M", -108, fig.EYE_Y - 34), ("L", -72, fig.EYE_Y - 34), ("Q", -78, fig.EYE_Y - 14, -76,
                     fig.EYE_Y + 4), ("L", -104, fig.EYE_Y + 4), ("Q", -102, fig.EYE_Y - 14, -108, fig.EYE_Y - 34)],
                    fill=skin)
    cheeks_gap = rect(-128, BLUSH_Y - 1, 76, BLUSH_H + 2, fill=skin)
    nose = path([("M", -96, -866), ("Q", -90, -850, -82, -856)], line=stroke(2.5, shade(fig.SKIN[letter], -0.3),
                                                                           caps="round"))
    return [eyes_gap, cheeks_gap, nose]


def eyebrows(n):
    color = ("#3B2314", "#6B4226", "#A0522D", "#4A2E1E", "#B08A5A", "#8B5A2B")[(n - 1) % 6]
    width = (4, 5, 6.5, 4.5)[n % 4]
    shape_kind = (n - 1) // 6 * 2 + n % 2
    if shape_kind == 0:  # soft arch
        steps = [("M", -160, -934), ("Q", -134, -958, -106, -946)]
    elif shape_kind == 1:  # a gentle curve
        steps = [("M", -160, -938), ("Q", -136, -954, -106, -948)]
    elif shape_kind == 2:  # high arch
        steps = [("M", -160, -932), ("Q", -140, -964, -106, -948)]
    else:  # rounded
        steps = [("M", -158, -936), ("Q", -132, -958, -108, -942)]
    left = [path(steps, line=stroke(width, color, caps="round", joints="round"))]
    return _pair(left)


def earrings(n):
    metal = GOLD if n % 2 else SILVER
    gem = hls(0.5 + 0.13 * n, 0.6, 0.65)
    x, y = fig.EAR_LEFT_X, fig.EAR_Y
    left = [circle(x, y - 8, 5, fill=metal)]
    style = (n - 1) % 6
    if style == 0:  # pearl drop
        left += [path([("M", x, y - 4), ("L", x, y + 14)], line=_line(metal, 2)), circle(x, y + 24, 10, fill="#FFFFFF",
                                                                                   line=stroke(1, "#B8B0A8"))]
    elif style == 1:  # hoop
        left.append(circle(x, y + 14, 18, line=_line(metal, 4)))
    elif style == 2:  # chandelier
        left += [path([("M", x, y - 4), ("L", x - 14, y + 30), ("L", x + 14, y + 30), ("L", x, y - 4)],
                      fill=solid(gem, 0.6), line=_line(metal, 2))] + \
                [circle(x - 14 + 14 * i, y + 36, 4, fill=gem) for i in range(3)]
    elif style == 3:  # crystal
        left.append(path([("M", x, y), ("L", x + 10, y + 20), ("L", x, y + 44), ("L", x - 10, y + 20), ("L", x, y)],
                         fill=gem, line=_line(metal, 2)))
    elif style == 4:  # star
        left += [path([("M", x, y - 4), ("L", x, y + 10)], line=_line(metal, 2)),
                 path(_star_path(x, y + 22, 13, 6), fill=gem, line=_line(metal, 1.5))]
    else:  # flower
        left += _flower(x, y + 18, 14, gem, metal)
    if n > 6:  # a second small gem above
        left.append(circle(x, y - 20, 4, fill=gem))
    return _pair(left, (fig.EAR_LEFT_X + fig.EAR_RIGHT_X) / 2)


def hair_accessory(n):
    metal = GOLD if n % 2 else SILVER
    gem = hls(0.9 + 0.15 * n, 0.55, 0.7)
    style = (n - 1) % 4
    if style == 0:  # a tiara of peaks
        peaks = [("M", -160, -992)]
        for i in range(5):
            peaks += [("L", -146 + 28 * i, -1030 - 22 * (i == 2)), ("L", -132 + 28 * i, -1000)]
        peaks += [("L", -20, -992), ("Q", -90, -1004, -160, -992)]
        parts = [path(peaks, fill=metal, line=_line(shade(metal, -0.4), 2)), circle(-90, -1030, 7, fill=gem)]
    elif style == 1:  # a flower crown
        parts = [path([("M", -160, -990), ("Q", -90, -1030, -20, -990)], line=stroke(6, "#5E9E4A"))]
        for i in range(5):
            t = i / 4
            parts += _flower(-150 + 120 * t, round(-990 - 40 * 2 * t * (1 - t) - 2, 2), 14, (gem, "#FFFFFF")[i % 2])
    elif style == 2:  # a jewelled band
        parts = [path([("M", -160, -990), ("Q", -90, -1040, -20, -990)], line=stroke(12, metal))] + \
                [circle(-150 + 30 * i, round(-990 - 24 * (1 - ((i - 2) / 2.4) ** 2), 2), 6, fill=gem) for i in range(5)]
    else:  # a side comb with a bow
        parts = [ellipse(-150, -1046, 50, 34, fill=gem, line=_line(shade(gem, -0.4))),
                 ellipse(-100, -1046, 50, 34, fill=gem, line=_line(shade(gem, -0.4))),
                 circle(-100, -1029, 10, fill=metal)]
    if n > 4:  # sparkles
        parts += [path(_star_path(-150 + 60 * i, -1052 + 6 * (i % 2), 7, 3, 4), fill="#FFFFFF",
                       line=stroke(1, metal)) for i in range(3)]
    return transform(parts, 1, 0, -36)  # up onto the crown of the hair


ITEM_CATEGORIES = [
    ("veil", veil), ("shoes", shoes), ("dress", dress), ("overtop", overtop), ("necklace", necklace),
    ("gloves", gloves), ("bag", bag), ("bouquet", bouquet), ("eyebrows", eyebrows), ("hair", hair),
    ("earrings", earrings), ("hairAccessory", hair_accessory)]


# Paint layers and their patterns --------------------------------------------------------------------------------

# Each layer's rectangle is tight around its feature: (origin, size). The lips and lashes are per
# bride, so their patterns carry her skin around the feature and the paint stays on it; the eyes
# items cover the paint of the shared lid and cheek layers between the eyes and the cheeks.
BLUSH_Y, BLUSH_H = -856, 26
LAYERS = {"lips": ((-116, -826), (52, 22)), "eyelashes": ((-164, -932), (148, 20)),
          "eyeshadow": ((-164, -940), (148, 44)), "blush": ((-176, BLUSH_Y), (172, BLUSH_H))}


def _layer_symbol(kind):
    _, (w, h) = LAYERS[kind]
    return clip("bridePaintLayer_" + kind, [layer("extent", place(shape=[rect(0, 0, w, h, fill=solid("#000000", 0.0))]))])


def _layer_placement(name, kind):
    (x, y), _ = LAYERS[kind]
    return place(symbol="bridePaintLayer_" + kind, name=name, x=x, y=y, visible=False)


def _pattern_colors(category, n):
    if category.startswith("lips"):
        hue, light = {"A": (0.95, 0.58), "B": (0.025, 0.55), "C": (0.9, 0.36)}[category[-1]]
        return hls(hue + 0.02 * ((n % 5) - 2), light + 0.06 * ((n % 4) - 1.5), 0.62 + 0.04 * (n % 3))
    if category.startswith("eyelashes"):
        return ("#111111", "#2A1A10", "#101830", "#2A1028", "#1A1A1A", "#3A2418", "#0A0A0A", "#18222A",
                "#301818", "#202020")[n - 1]
    if category == "eyeshadow":
        return ("#B79BE0", "#7FB2E8", "#7CC79A", "#E6C35A", "#C08A5E", "#F08CAB", "#A8A8BC", "#5CC2C2",
                "#F6B08E", "#D8DCE4")[n - 1]
    return hls(0.96 + 0.01 * (n % 6), 0.76 - 0.015 * n, 0.7 + 0.04 * (n % 3))  # blush


def _to_pattern(elements, kind):
    """Bride-clip drawings moved so that they land where the layer paints them: the pattern's
    top-left corner lies on the layer's origin."""
    (x, y), _ = LAYERS[kind]
    return transform(elements, 1, -x - 100, -y - 50)


def _lipstick(color):
    """The smile of the default face in the lipstick's colour, its teeth and a shine: painting
    recolours the mouth and leaves the skin around it as it was."""
    y = fig.MOUTH_Y
    lips = [path([("M", -114, y - 6), ("Q", -90, y + 2, -66, y - 6), ("Q", -90, y + 22, -114, y - 6)],
                 fill=gradient("linear", [shade(color, 0.2), color, shade(color, -0.2)], box=down(y - 6, 20)),
                 line=stroke(1.5, shade(color, -0.4), joints="round")),
            path([("M", -108, y - 3), ("Q", -90, y + 3, -72, y - 3), ("Q", -90, y + 6, -108, y - 3)], fill="#FFFFFF"),
            path([("M", -100, y + 9), ("Q", -90, y + 12, -80, y + 9)], line=stroke(2, "#FFFFFF", 0.7, caps="round"))]
    return _to_pattern(lips, "lips")


def _lash_flicks(color):
    flicks = []
    for eye_x in (fig.EYE_LEFT_X, fig.EYE_RIGHT_X):
        side = -1 if eye_x < fig.CENTRE_X else 1
        lid = path([("M", eye_x - 20, fig.EYE_Y - 12), ("Q", eye_x, fig.EYE_Y - 26, eye_x + 20, fig.EYE_Y - 12)],
                   line=stroke(5, color, caps="round"))
        flicks.append(lid)
        for k in range(5):
            bx = eye_x + side * (-14 + 8 * k)
            flicks.append(path([("M", bx, fig.EYE_Y - 19), ("Q", bx + side * 3, fig.EYE_Y - 28, bx + side * (6 + k),
                                 fig.EYE_Y - 36)], line=stroke(2.5, color, caps="round")))
    return _to_pattern(flicks, "eyelashes")


def _shimmer(color, n):
    light = shade(color, 0.45)
    texture = n % 3
    if texture == 1:
        return [circle(-96 + 17 * i, -44 + 11 * (i % 3), 2.2, fill=light) for i in range(12)]
    if texture == 2:
        return [rect(-100, -40, 200, 8, fill=solid(light, 0.5))]
    return []


def pattern(category, n):
    """A 200 x 100 swatch around its centre that shows the colour as it paints: its top-left
    region is what lands on the layer; the rest shows the colour as a round pan of it."""
    color = _pattern_colors(category, n)
    kind = next(k for k in LAYERS if category.startswith(k))
    if kind in ("lips", "eyelashes"):
        skin = fig.SKIN[category[-1]]
        draw = [rect(-100, -50, 200, 100, fill=skin)]
        draw += _lipstick(color) if kind == "lips" else _lash_flicks(color)
    else:
        draw = [rect(-100, -50, 200, 100, fill=color)] + _shimmer(color, n)
    # the pan: a round well of the colour on the swatch's right side, with a shine
    draw += [circle(58, 14, 32, fill=shade(color, -0.2), line=stroke(4, "#FFFFFF")),
             circle(58, 14, 24, fill=gradient("radial", [shade(color, 0.4), color], ratios=[0, 200])),
             ellipse(44, -2, 16, 9, fill=solid("#FFFFFF", 0.6))]
    return clip(category + str(n), [layer("swatch", place(shape=draw))])


def painted_categories():
    return (["lips" + letter for letter in fig.LETTERS] + ["eyelashes" + letter for letter in fig.LETTERS]
            + ["eyeshadow", "blush"])


# Items: the drawing, the worn part and the list card ---------------------------------------------------------------

CARD_PAD = 0.05  # of the card's width, around the drawing
BADGE_BAND = 0.22 # of the card's width: a band at the top for the number, with no drawing in it


def _card_size(drawings):
    """One card shape for a category: the widest drawing's width, and a height of the tallest's shape."""
    ratios = []
    for drawing in drawings:
        left, top, right, bottom = bounds(drawing)
        ratios.append((bottom - top) / max(right - left, 1))
    ratio = max(0.45, min(1.7, max(ratios)))
    width = 1000.0
    return width, round(width * (ratio * (1 - 2 * CARD_PAD) + 2 * CARD_PAD + BADGE_BAND), 2)


def _item_symbols(name, drawing, card):
    cx, cy = centre(drawing)
    art = transform(drawing, 1, -cx, -cy)
    left, top, right, bottom = bounds(art)
    card_w, card_h = card
    pad, band = CARD_PAD * card_w, BADGE_BAND * card_w
    room_w, room_h = card_w - 2 * pad, card_h - 2 * pad - band
    k = min(room_w / max(right - left, 1), room_h / max(bottom - top, 1))
    top_edge = -card_h / 2
    art_y = top_edge + band + pad + room_h / 2
    tile = round_rect(-card_w / 2, top_edge, card_w, card_h, 0.12 * card_w,
                      fill="#FFF7FB",
                      line=stroke(0.025 * card_w, "#E3A6C4"))
    badge_r = 0.1 * card_w
    bx, by = -card_w / 2 + pad + badge_r, top_edge + pad * 0.6 + badge_r
    badge = circle(round(bx, 2), round(by, 2), round(badge_r, 2), fill=INK, line=stroke(0.012 * card_w, "#FFFFFF"))
    number = name[len(name.rstrip("0123456789")):]
    label = text_field(number, round(2 * badge_r, 2), round(1.5 * badge_r, 2), size=round(1.1 * badge_r, 2),
                       color="#FFFFFF", bold=True, align="center")
    symbols = [
        shape(name + "Art", *art),
        clip(name + "Worn", [layer("art", place(symbol=name + "Art"))]),
        clip(name, [layer("tile", place(shape=[tile])),
                    layer("art", place(symbol=name + "Art", x=0, y=round(art_y, 2), scaleX=round(k, 4),
                                       scaleY=round(k, 4))),
                    layer("badge", place(shape=[badge]), place(text=label, x=round(bx - badge_r, 2),
                                                               y=round(by - 0.7 * badge_r, 2)))]),
    ]
    return symbols, place(symbol=name + "Worn", name=name, x=cx, y=cy, visible=False)


def _parts_of(entries):
    symbols, placements = [], []
    card = _card_size([drawing for _, drawing in entries])
    for name, drawing in entries:
        made, placed = _item_symbols(name, drawing, card)
        symbols += made
        placements.append(placed)
    return symbols, placements


def _plain_clip(name, elements):
    return clip(name, [layer("art", place(shape=elements))])


def build():
    symbols = [_layer_symbol(kind) for kind in LAYERS]
    items = {category: [(category + str(n), draw(n)) for n in range(1, ITEMS + 1)] for category, draw in ITEM_CATEGORIES}
    for letter in fig.LETTERS:
        items["eyes" + letter] = [("eyes%s%d" % (letter, n), eyes(letter, n)) for n in range(1, ITEMS + 1)]
    placed = {}
    for category, entries in items.items():
        made, placed[category] = _parts_of(entries)
        symbols += made
    for letter in fig.LETTERS:
        symbols += [_plain_clip("brideBody" + letter, fig.body(letter)),
                    _plain_clip("brideHands" + letter, fig.hands(letter)),
                    _plain_clip("brideFingers" + letter, fig.fingers(letter)),
                    _plain_clip("brideBrows" + letter, fig.default_brows(letter)),
                    _plain_clip("brideLashes" + letter, fig.default_lashes(letter))]
    symbols += [pattern(category, n) for category in painted_categories() for n in range(1, PATTERNS + 1)]

    def per_letter(prefix, name_of, **fields):
        return [place(symbol=prefix + letter, name=name_of(letter), visible=letter == "A", **fields)
                for letter in fig.LETTERS]

    markers = [place(shape=[rect(sx * BOX_X - (sx > 0), sy * BOX_Y - (sy > 0), 1, 1, fill=solid("#000000", 0.0))])
               for sx in (-1, 1) for sy in (-1, 1)]
    # Bottom to top, as the game expects them.
    children = (markers + placed["veil"] + per_letter("brideBody", lambda l: "body" + l) + placed["shoes"]
                + placed["dress"] + placed["overtop"] + placed["necklace"] + placed["gloves"]
                + per_letter("brideHands", lambda l: "hands" + l) + placed["bag"] + placed["bouquet"]
                + per_letter("brideFingers", lambda l: "deget" + l)
                + [_layer_placement("eyeshadowHolder", "eyeshadow"), _layer_placement("blushHolder", "blush")]
                + placed["eyesA"] + placed["eyesB"] + placed["eyesC"]
                + [_layer_placement("eyelashes%sHolder" % letter, "eyelashes") for letter in fig.LETTERS]
                + per_letter("brideLashes", lambda l: "eyelashes%sDefault" % l)
                + per_letter("brideBrows", lambda l: "eyebrows%sDefault" % l) + placed["eyebrows"]
                + [_layer_placement("lips%sHolder" % letter, "lips") for letter in fig.LETTERS]
                + placed["hair"] + placed["earrings"] + placed["hairAccessory"])
    symbols.append(clip("brideClip", [layer("bride", *children)]))
    symbols += [sprite("brideFigure" + letter, *dressed(letter, FIRST_RUN_OUTFIT)) for letter in fig.LETTERS]
    symbols += [sprite("brideWedding" + letter, *dressed(letter, WEDDING)) for letter in fig.LETTERS]
    return symbols


# Dressed figures for the screens that show a bride without her snapshot ------------------------------------------

# What each bride wears on her first run (A, B, C); 0 is nothing. The game gives the same outfit.
FIRST_RUN_OUTFIT = {"eyes": (5, 5, 5), "hair": (3, 1, 4), "dress": (5, 3, 4), "earrings": (4, 5, 1),
                    "necklace": (4, 5, 1), "eyebrows": (5, 4, 4), "bouquet": (4, 1, 5), "veil": (4, 5, 1),
                    "shoes": (1, 2, 3), "gloves": (4, 1, 5), "hairAccessory": (0, 1, 0)}
# A simple wedding dress and veil with her first-run hair and face.
WEDDING = {"eyes": (5, 5, 5), "hair": (3, 1, 4), "dress": (1, 5, 1), "veil": (2, 2, 2), "eyebrows": (5, 4, 4),
           "shoes": (1, 2, 3)}


def dressed(letter, outfit):
    """The figure in an outfit, layered as the bride clip layers her parts: placements of the
    items' drawings and of her body's parts, so that no drawing is stored twice."""
    index = fig.LETTERS.index(letter)
    draw = dict(ITEM_CATEGORIES)

    def item(category):
        n = outfit.get(category, (0, 0, 0))[index]
        if not n:
            return []
        if category == "eyes":
            name, drawing = "eyes%s%d" % (letter, n), eyes(letter, n)
        else:
            name, drawing = category + str(n), draw[category](n)
        x, y = centre(drawing)
        return [place(symbol=name + "Art", x=x, y=y)]

    def own(part):
        return [place(symbol=part + letter)]

    brows = item("eyebrows") or own("brideBrows")
    return (item("veil") + own("brideBody") + item("shoes") + item("dress") + item("overtop") + item("necklace")
            + item("gloves") + own("brideHands") + item("bag") + item("bouquet") + own("brideFingers")
            + item("eyes") + own("brideLashes") + brows + item("hair") + item("earrings") + item("hairAccessory"))


def add(library):
    library.add(FILE, *build())
