"""The bride clip `brideClip` with every part of all three brides, the wardrobe's
item list symbols and the brush patterns.

Each item is drawn once, in the bride clip's units, as a shape symbol
(`hair3Art`). The part worn on the bride is a clip (`hair3Worn`) placed in the
bride clip under the item's name (`hair3`) at the drawing's centre; the list
symbol of the same name (`hair3`) shows the drawing on a tile with a number
badge. Item n of a category steps its colour and changes its shape, so that
neighbours differ at a glance."""
import math

from artgen import circle, clip, ellipse, layer, path, place, rect, round_rect, shape, solid, stroke, text_field

from art import bride_figure as fig
from art._elements import bounds, centre, hls, mirror_x, shade, transform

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
    length = (300, 120, -120, 220, 0, -300, 300, 60, -200, 160, -60, 260)[n - 1]
    spread = (260, 200, 170, 240, 190, 150, 250, 210, 160, 230, 180, 220)[n - 1]
    tint = ("#FFFFFF", "#FFF8EC", "#F4F8FF", "#FFF4F8")[n % 4]
    trim = hls(0.08 * n, 0.62, 0.55)
    left, right = fig.CENTRE_X - spread, fig.CENTRE_X + spread * 0.7
    body = path([("M", fig.CENTRE_X, -1058), ("Q", left - 20, -700, left, length), ("Q", fig.CENTRE_X - 40,
                 length + 40, right, length), ("Q", fig.CENTRE_X + spread * 0.8, -700, fig.CENTRE_X, -1058)],
                fill=solid(tint, 0.62), line=stroke(3 if n % 3 else 6, trim, 0.9))
    parts = [body]
    if n % 2 == 0:  # pearls along the hem
        steps = 7
        parts += [circle(round(left + (right - left) * i / (steps - 1), 2), length + 14 - 18 * (i in (0, steps - 1)),
                         7, fill="#FFFFFF", line=stroke(1.5, trim)) for i in range(steps)]
    if n % 3 == 0:  # embroidered flowers
        parts += _flower(left + 40, length - 80, 18, trim) + _flower(right - 40, length - 120, 16, trim)
    parts.append(round_rect(fig.CENTRE_X - 40, -1060, 80, 18, 8, fill=GOLD if n % 2 else SILVER))
    return parts


def shoes(n):
    color = hls(0.9 + 0.13 * n, 0.72 + 0.04 * (n % 3), 0.55)
    x0 = -140
    shoe = [path([("M", x0 - 44, 998), ("L", x0 - 40, 962), ("Q", x0 - 10, 950, x0 + 20, 968),
                  ("Q", x0 + 46, 974, x0 + 44, 990), ("Q", x0 + 42, 999, x0 + 30, 999), ("L", x0 - 44, 998)],
                 fill=color, line=_line(shade(color, -0.4)))]
    if n % 3 != 1:  # a heel
        shoe.append(rect(x0 - 44, 972 + (n % 2) * 8, 10, 28 - (n % 2) * 8, fill=shade(color, -0.3)))
    if n % 4 == 0:  # a bow
        shoe += [circle(x0 + 6, 960, 8, fill=shade(color, 0.4), line=_line(shade(color, -0.4), 1.5)),
                 circle(x0 + 20, 960, 8, fill=shade(color, 0.4), line=_line(shade(color, -0.4), 1.5))]
    elif n % 4 == 2:  # an ankle strap with a buckle
        shoe += [path([("M", x0 - 36, 955), ("Q", x0 - 14, 946, x0 + 6, 955)], line=_line(shade(color, -0.3), 5)),
                 circle(x0 + 6, 955, 4, fill=GOLD)]
    elif n % 4 == 3:  # glitter
        shoe += [circle(x0 - 20 + 12 * i, 982 - 6 * (i % 2), 3, fill="#FFFFFF") for i in range(5)]
    return shoe + transform(shoe, 1, 100, 0)


def dress(n):
    base = ("#FFFDF5", "#FFFFFF", "#F7E7CE", "#FBE3E8", "#F1EAFB", "#EAF7F0")[(n - 1) % 6]
    sash = hls(0.93 + 0.11 * n, 0.6, 0.6)
    edge = stroke(3, shade(base, -0.3))
    silhouette = ("aline", "ballgown", "mermaid", "sheath")[(n - 1) % 4]
    waist = -600 if n in (4, 8) else -450
    if silhouette == "aline":
        skirt = [("M", -150, waist), ("L", -30, waist), ("L", 230, 940), ("Q", -90, 980, -410, 940),
                 ("L", -150, waist)]
    elif silhouette == "ballgown":
        skirt = [("M", -152, waist), ("L", -28, waist), ("Q", 250, -250, 270, 930), ("Q", -90, 990, -450, 930),
                 ("Q", -430, -250, -152, waist)]
    elif silhouette == "mermaid":
        skirt = [("M", -155, waist), ("L", -25, waist), ("Q", 10, 200, -15, 520), ("Q", 160, 820, 200, 940),
                 ("Q", -90, 980, -380, 940), ("Q", -340, 820, -165, 520), ("Q", -190, 200, -155, waist)]
    else:
        skirt = [("M", -160, waist), ("L", -20, waist), ("L", 40, 940), ("Q", -90, 960, -220, 940),
                 ("L", -160, waist)]
    parts = [path(skirt, fill=base, line=edge)]
    if n % 3 == 0:  # ruffle tiers, kept inside the skirt's edges
        hem_half = {"aline": 320, "ballgown": 355, "mermaid": 220, "sheath": 125}[silhouette]
        for y in ((720, 860) if silhouette == "mermaid" else (250, 600)):
            half = 0.85 * (62 + (hem_half - 62) * (y - waist) / (940 - waist))
            parts.append(path([("M", -90 - half, y)] +
                              [("Q", round(-90 - half + (i + 0.5) * half / 3, 2), y + 26,
                                round(-90 - half + (i + 1) * half / 3, 2), y) for i in range(6)],
                              line=stroke(4, shade(base, -0.25))))
    if n % 2 == 0:  # lace dots
        parts += [circle(-90 + dx, y, 5, fill=shade(sash, 0.45))
                  for y in range(-250, 900, 170) for dx in (-120, -40, 40) if -400 < -90 + dx < 220]
    if n % 4 == 1:  # a hem band
        parts.append(path([("M", -400, 930), ("Q", -90, 975, 220, 930)], line=stroke(12, sash)))
    bodice = path([("M", -175, -668), ("Q", -135, -690, -90, -668), ("Q", -45, -690, -5, -668),
                   ("L", -28, waist), ("L", -152, waist), ("L", -175, -668)], fill=base, line=edge)
    parts.append(bodice)
    if n % 4 in (1, 2):  # straps
        parts += [path([("M", -165, -670), ("L", -178, -712)], line=stroke(8, base)),
                  path([("M", -15, -670), ("L", -2, -712)], line=stroke(8, base))]
    elif n % 4 == 3:  # off the shoulder
        parts.append(round_rect(-208, -702, 236, 24, 12, fill=base, line=edge))
    parts.append(rect(-154, waist - 6, 128, 18, fill=sash))
    if n % 5 == 0:  # a bow at the waist
        parts += [ellipse(-120, waist - 18, 30, 40, fill=sash), ellipse(-90, waist - 18, 30, 40, fill=sash),
                  circle(-90, waist + 2, 9, fill=shade(sash, -0.3))]
    return parts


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
    base_hue, spread, saturation = {"A": (0.58, 0.035, 0.55), "B": (0.38, 0.035, 0.55), "C": (0.085, 0.012, 0.45)}[letter]
    iris = hls(base_hue + spread * ((n % 5) - 2), 0.24 + 0.05 * (n % 4), saturation + 0.04 * (n % 3))
    width = (46, 50, 54, 48)[n % 4]
    height = (22, 26, 28, 24)[(n // 2) % 4]
    liner = ("#3A2A2A", "#1A1A1A", shade(iris, -0.5))[n % 3]
    x = fig.EYE_LEFT_X
    if n % 3 == 0:  # almond
        sclera = path([("M", x - width / 2, fig.EYE_Y), ("Q", x, fig.EYE_Y - height, x + width / 2, fig.EYE_Y),
                       ("Q", x, fig.EYE_Y + height, x - width / 2, fig.EYE_Y)], fill="#FFFFFF", line=_line(liner, 2))
    else:
        sclera = ellipse(x - width / 2, fig.EYE_Y - height / 2, width, height, fill="#FFFFFF", line=_line(liner, 2))
    r = height / 2 - 1
    left = [sclera, circle(x, fig.EYE_Y, r, fill=iris, line=stroke(1, shade(iris, -0.4))),
            circle(x, fig.EYE_Y, r * 0.45, fill="#101010"), circle(x - r * 0.35, fig.EYE_Y - r * 0.35, 2.5,
                                                                 fill="#FFFFFF")]
    if n % 4 == 0:  # a second sparkle
        left.append(circle(x + r * 0.4, fig.EYE_Y + r * 0.3, 1.5, fill="#FFFFFF"))
    if n % 5 == 1:  # a ring of lighter colour in the iris
        left.insert(2, circle(x, fig.EYE_Y, r * 0.72, fill=shade(iris, 0.35)))
    if n in (5, 10):  # a winged liner
        left.append(path([("M", x - width / 2, fig.EYE_Y), ("L", x - width / 2 - 8, fig.EYE_Y - 8)],
                         line=_line(liner, 2.5)))
    return left + mirror_x(left, (fig.EYE_LEFT_X + fig.EYE_RIGHT_X) / 2)


def eyebrows(n):
    color = ("#3B2314", "#6B4226", "#A0522D", "#C9A66B", "#1A1410", "#8B5A2B")[(n - 1) % 6]
    width = (4, 6, 8, 5)[n % 4]
    shape_kind = (n - 1) // 6 * 2 + n % 2
    if shape_kind == 0:  # soft arch
        steps = [("M", -152, -938), ("Q", -126, -958, -98, -946)]
    elif shape_kind == 1:  # straight
        steps = [("M", -152, -944), ("L", -98, -948)]
    elif shape_kind == 2:  # high angled
        steps = [("M", -152, -938), ("L", -120, -953), ("L", -98, -946)]
    else:  # rounded
        steps = [("M", -150, -940), ("Q", -124, -954, -100, -940)]
    left = [path(steps, line=stroke(width, color, caps="round", joints="round"))]
    return _pair(left)


def hair(n):
    color = ("#3B2314", "#6B4226", "#8B5A2B", "#A0522D", "#C68E17", "#E3C16F", "#F0DFA8", "#1E1A18",
             "#7A4E2D", "#B5651D", "#D8B27A", "#4A3728")[n - 1]
    line = _line(shade(color, -0.35), 2)
    crown = path([("M", -204, -880), ("Q", -210, -1046, -90, -1044), ("Q", 30, -1046, 24, -880), ("L", 4, -880),
                  ("L", 4, -948), ("Q", -90, -988, -184, -948), ("L", -184, -880), ("L", -204, -880)],
                 fill=color, line=line)
    style = ("bob", "long", "bun", "wavy", "bangs", "curls", "ponytail", "braid", "long", "pixie", "buns",
             "sidebun")[n - 1]
    parts = []
    if style in ("bob", "long", "bangs", "braid", "sidebun"):
        bottom = {"bob": -790, "long": -705, "bangs": -720, "braid": -760, "sidebun": -820}[style]
        side = [path([("M", -204, -900), ("L", -219, bottom), ("Q", -200, bottom + 6, -186, bottom - 4),
                      ("L", -185, -900)], fill=color, line=line)]
        parts += _pair(side)
    elif style == "wavy":
        side = [path([("M", -204, -900), ("Q", -224, -850, -206, -800), ("Q", -190, -760, -214, -706),
                      ("L", -188, -708), ("Q", -172, -760, -186, -800), ("L", -185, -900)], fill=color, line=line)]
        parts += _pair(side)
    elif style == "curls":
        side = [circle(-200, -900 + 34 * i, 17, fill=color, line=line) for i in range(5)]
        parts += _pair(side)
    elif style == "ponytail":
        parts.append(path([("M", 10, -1000), ("Q", 60, -960, 30, -860), ("Q", 20, -780, 38, -720), ("L", 12, -730),
                           ("Q", 0, -800, 8, -880), ("L", 10, -1000)], fill=color, line=line))
    elif style == "pixie":
        parts += _pair([path([("M", -204, -900), ("L", -200, -860), ("L", -186, -870), ("L", -185, -900)],
                             fill=color, line=line)])
    parts.insert(0, crown)
    if style == "bangs":
        parts.append(path([("M", -184, -948), ("Q", -150, -940, -120, -962), ("Q", -70, -975, 4, -948),
                           ("Q", -80, -1000, -184, -948)], fill=color, line=line))
    if style == "bun":
        parts.insert(0, circle(-90, -1028, 30, fill=color, line=line))
    if style == "buns":
        parts[:0] = [circle(-170, -1020, 26, fill=color, line=line), circle(-10, -1020, 26, fill=color, line=line)]
    if style == "sidebun":
        parts.append(circle(22, -800, 22, fill=color, line=line))
    if style == "braid":
        parts += [ellipse(-190 + 24 * i, -1010 + 3 * abs(i - 4), 28, 18, fill=shade(color, 0.15), line=line)
                  for i in range(9)]
    if n in (9, 10):  # highlights
        parts.append(path([("M", -160, -1010), ("Q", -90, -1036, -20, -1010)], line=stroke(4, shade(color, 0.35))))
    return parts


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
    return parts


ITEM_CATEGORIES = [
    ("veil", veil), ("shoes", shoes), ("dress", dress), ("overtop", overtop), ("necklace", necklace),
    ("gloves", gloves), ("bag", bag), ("bouquet", bouquet), ("eyebrows", eyebrows), ("hair", hair),
    ("earrings", earrings), ("hairAccessory", hair_accessory)]


# Patterns of the painted categories ---------------------------------------------------------------------------

def _pattern_colors(category, n):
    if category.startswith("lips"):
        hue, light = {"A": (0.95, 0.55), "B": (0.025, 0.6), "C": (0.9, 0.32)}[category[-1]]
        return hls(hue + 0.012 * ((n % 5) - 2), light + 0.06 * ((n % 4) - 1.5), 0.65 + 0.03 * (n % 3))
    if category.startswith("eyelashes"):
        return ("#111111", "#2A1A10", "#101830", "#2A1028", "#1A1A1A", "#3A2418", "#0A0A0A", "#18222A",
                "#301818", "#202020")[n - 1]
    if category == "eyeshadow":
        return ("#9B7BD4", "#4A90D9", "#3D9A5B", "#D4A62A", "#A0683C", "#E86A92", "#8C8C9C", "#2A9A9A",
                "#F4A07A", "#C8CCD4")[n - 1]
    return hls(0.95 + 0.01 * (n % 6), 0.74 - 0.015 * n, 0.6 + 0.05 * (n % 3))  # blush


MARKS = {"lips": "L", "eyelashes": "M", "eyeshadow": "S", "blush": "B"}


def pattern(category, n):
    """200 x 100 around the centre. The brush paints from the top-left corner
    (the layers are at most 190 x 45), so the colour and its texture fill the
    top half and the mark sits in the bottom half."""
    color = _pattern_colors(category, n)
    light = shade(color, 0.35 if category.startswith("eyelashes") else 0.3)
    draw = [rect(-100, -50, 200, 100, fill=color)]
    texture = n % 4
    if texture == 1:  # shimmer dots
        draw += [circle(-92 + 17 * i, -42 + 14 * (i % 3), 2.5, fill=light) for i in range(12)]
    elif texture == 2:  # stripes
        draw += [path([("M", -98 + 24 * i, -2), ("L", -76 + 24 * i, -48)], line=stroke(3, light)) for i in range(8)]
    elif texture == 3:  # a soft lighter band
        draw.append(rect(-100, -34, 200, 14, fill=solid(light, 0.6)))
    draw.append(rect(-100, 4, 200, 46, fill=shade(color, -0.25)))
    kind = next(k for k in MARKS if category.startswith(k))
    label = text_field("%s%d" % (MARKS[kind], n), 180, 40, size=30, color="#FFFFFF", bold=True, align="center")
    return clip(category + str(n), [layer("swatch", place(shape=draw)), layer("mark", place(text=label, x=-90, y=7))])


def painted_categories():
    return (["lips" + letter for letter in fig.LETTERS] + ["eyelashes" + letter for letter in fig.LETTERS]
            + ["eyeshadow", "blush"])


# Paint layers: an alpha-0 rectangle from the origin, so the measured size is the visible rectangle -------------

LAYERS = {"lips": ((-135, -835), (90, 40)), "eyelashes": ((-165, -935), (150, 32)),
          "eyeshadow": ((-165, -935), (150, 40)), "blush": ((-185, -880), (190, 45))}


def _layer_symbol(kind):
    _, (w, h) = LAYERS[kind]
    return clip("bridePaintLayer_" + kind, [layer("extent", place(shape=[rect(0, 0, w, h, fill=solid("#000000", 0.0))]))])


def _layer_placement(name, kind):
    (x, y), _ = LAYERS[kind]
    return place(symbol="bridePaintLayer_" + kind, name=name, x=x, y=y, visible=False)


# Items: the drawing, the worn part and the list symbol ------------------------------------------------------------

def _item_symbols(name, drawing):
    cx, cy = centre(drawing)
    art = transform(drawing, 1, -cx, -cy)
    left, top, right, bottom = bounds(art)
    width = max(right - left, 1)
    # The list shows the symbol 60 to 100 wide: a tile gives flat items some height, and the
    # badge is sized for the shown width.
    k = width / 100.0
    pad = 8 * k
    tile_h = max(bottom - top + 2 * pad, 0.5 * (width + 2 * pad))
    tile = round_rect(round(left - pad, 2), round(-tile_h / 2, 2), round(width + 2 * pad, 2), round(tile_h, 2),
                      round(14 * k, 2), fill=solid("#FFFFFF", 0.7), line=stroke(round(2 * k, 2), "#E3A6C4"))
    badge_r = round(15 * k, 2)
    bx, by = round(left - pad + width + 2 * pad - badge_r, 2), round(-tile_h / 2 + badge_r, 2)
    badge = circle(bx, by, badge_r, fill=INK, line=stroke(round(1.5 * k, 2), "#FFFFFF"))
    number = name.rstrip("0123456789")
    number = name[len(number):]
    label = text_field(number, round(2 * badge_r, 2), round(1.6 * badge_r, 2), size=round(18 * k, 2),
                       color="#FFFFFF", bold=True, align="center")
    symbols = [
        shape(name + "Art", *art),
        clip(name + "Worn", [layer("art", place(symbol=name + "Art"))]),
        clip(name, [layer("tile", place(shape=[tile])), layer("art", place(symbol=name + "Art")),
                    layer("badge", place(shape=[badge]), place(text=label, x=round(bx - badge_r, 2),
                                                                    y=round(by - 0.72 * badge_r, 2)))]),
    ]
    return symbols, place(symbol=name + "Worn", name=name, x=cx, y=cy, visible=False)


def _parts_of(entries):
    symbols, placements = [], []
    for name, drawing in entries:
        made, placed = _item_symbols(name, drawing)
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
    return symbols


def add(library):
    library.add(FILE, *build())
