"""The twelve wedding dresses, in the bride clip's units: each its own
silhouette (A-line, ball gown, mermaid, sheath, empire, tea-length, high-low,
off-shoulder, trumpet, tiered princess, one-shoulder, sweetheart with a train),
with folds, a lace hem, a coloured sash or flowers and sparkles."""
import math

from artgen import circle, ellipse, gradient, path, solid, stroke

from art._elements import across, mirror_x, shade

CX = -90
WAIST = -480
HEM = 790
TOP = -664  # a strapless bodice's upper edge

# n: (silhouette, bodice, cloth, accent)
DRESSES = {
    1: ("aline", "straps", "#FFFDF7", "#E86A92"),
    2: ("ballgown", "sweetheart", "#FFFFFF", "#7EB6E8"),
    3: ("mermaid", "sweetheart", "#F8EEDD", "#D4A62A"),
    4: ("sheath", "halter", "#FFF8F2", "#B58BD8"),
    5: ("empire", "straps", "#FFFDF9", "#F49AAE"),
    6: ("tea", "sweetheart", "#FCE8EE", "#E0577E"),
    7: ("highlow", "straight", "#FFFFFF", "#58B89A"),
    8: ("ballgown", "offshoulder", "#FFF6E6", "#E8A33D"),
    9: ("trumpet", "straight", "#F3EEFC", "#8E6CCF"),
    10: ("tiers", "straps", "#FFFFFF", "#F27BB8"),
    11: ("column", "oneshoulder", "#FBF4E8", "#C9A227"),
    12: ("train", "sweetheart", "#FFFEFB", "#D94C6A"),
}


def _cloth(base, left, right):
    return gradient("linear", [shade(base, -0.14), base, shade(base, 0.5), base, shade(base, -0.16)],
                    ratios=[0, 70, 120, 170, 255], box=across(left, right - left))


def _skirt(kind):
    """The skirt's outline from the waist, and its hem: (steps, hem y, hem half width)."""
    w0, w1 = CX - 62, CX + 62
    if kind == "aline":
        return [("M", w0, WAIST), ("L", w1, WAIST), ("Q", CX + 150, 200, CX + 260, HEM), ("Q", CX, HEM + 30, CX - 260,
                HEM), ("Q", CX - 150, 200, w0, WAIST)], HEM, 260
    if kind in ("ballgown", "train"):
        half = 330 if kind == "ballgown" else 350
        return [("M", w0, WAIST), ("L", w1, WAIST), ("Q", CX + 330, -330, CX + half, HEM), ("Q", CX, HEM + 40,
                CX - half, HEM), ("Q", CX - 330, -330, w0, WAIST)], HEM, half
    if kind == "mermaid":
        return [("M", w0, WAIST), ("L", w1, WAIST), ("Q", CX + 100, -200, CX + 66, 320), ("Q", CX + 90, 600,
                CX + 220, HEM), ("Q", CX, HEM + 30, CX - 220, HEM), ("Q", CX - 90, 600, CX - 66, 320),
                ("Q", CX - 100, -200, w0, WAIST)], HEM, 220
    if kind == "trumpet":
        return [("M", w0, WAIST), ("L", w1, WAIST), ("Q", CX + 104, -150, CX + 80, 120), ("Q", CX + 150, 400,
                CX + 240, HEM), ("Q", CX, HEM + 30, CX - 240, HEM), ("Q", CX - 150, 400, CX - 80, 120),
                ("Q", CX - 104, -150, w0, WAIST)], HEM, 240
    if kind in ("sheath", "column"):
        half = 110 if kind == "sheath" else 130
        return [("M", w0, WAIST), ("L", w1, WAIST), ("Q", CX + 100, -260, CX + 86, 200), ("L", CX + half, HEM),
                ("Q", CX, HEM + 16, CX - half, HEM), ("L", CX - 86, 200), ("Q", CX - 100, -260, w0, WAIST)], HEM, half
    if kind == "empire":
        top = -600
        return [("M", CX - 72, top), ("L", CX + 72, top), ("Q", CX + 160, 100, CX + 210, HEM), ("Q", CX, HEM + 26,
                CX - 210, HEM), ("Q", CX - 160, 100, CX - 72, top)], HEM, 210
    if kind == "tea":
        hem = 340
        return [("M", w0, WAIST), ("L", w1, WAIST), ("Q", CX + 300, -300, CX + 290, hem), ("Q", CX, hem + 40,
                CX - 290, hem), ("Q", CX - 300, -300, w0, WAIST)], hem, 290
    if kind == "highlow":
        hem = 240
        return [("M", w0, WAIST), ("L", w1, WAIST), ("Q", CX + 200, -200, CX + 230, hem), ("Q", CX, hem - 60,
                CX - 230, hem), ("Q", CX - 200, -200, w0, WAIST)], hem, 230
    if kind == "tiers":
        return [("M", w0, WAIST), ("L", w1, WAIST), ("Q", CX + 160, 100, CX + 280, HEM), ("Q", CX, HEM + 30,
                CX - 280, HEM), ("Q", CX - 160, 100, w0, WAIST)], HEM, 280
    raise ValueError(kind)


def _half_at(y, top_y, hem_y, top_half, hem_half):
    t = max(0.0, min(1.0, (y - top_y) / (hem_y - top_y)))
    return top_half + (hem_half - top_half) * t ** 1.2


def _folds(kind, hem, half, base):
    """Soft folds from the waist towards the hem."""
    line = stroke(3, shade(base, -0.22), 0.7, caps="round")
    light = stroke(5, "#FFFFFF", 0.6, caps="round")
    top = -600 if kind == "empire" else WAIST
    folds = []
    count = 5 if half > 200 else 3
    for i in range(count):
        t = (i + 1) / (count + 1) * 2 - 1
        x_top = CX + 40 * t
        x_hem = CX + half * 0.8 * t
        mid_y = (top + hem) / 2
        folds.append(path([("M", round(x_top, 2), top + 60), ("Q", round(CX + half * 0.45 * t, 2), mid_y,
                           round(x_hem, 2), hem - 14)], line=line if i % 2 else light))
    return folds


def _lace_hem(hem, half, base):
    """Scallops of lace along the hem with a line of pearls above."""
    count = max(5, int(half / 26))
    scallops, pearls = [], []
    for i in range(count):
        x = CX - half + (i + 0.5) * 2 * half / count
        sag = 14 * (1 - ((x - CX) / half) ** 2)
        scallops.append(circle(round(x, 2), round(hem - 4 + sag, 2), round(half / count + 2, 2),
                               fill=solid("#FFFFFF", 0.85), line=stroke(1.5, shade(base, -0.25))))
        pearls.append(circle(round(x, 2), round(hem - 30 + sag, 2), 4, fill="#FFFFFF", line=stroke(1, "#C8BEB4")))
    return scallops + pearls


def _sparkles(points, color="#FFFFFF"):
    out = []
    for x, y, r in points:
        out.append(path([("M", x, y - r), ("Q", x, y, x + r, y), ("Q", x, y, x, y + r), ("Q", x, y, x - r, y),
                         ("Q", x, y, x, y - r)], fill=color, line=stroke(1, "#E8D48A", 0.8)))
    return out


def _flower(x, y, r, petal):
    petals = [circle(round(x + r * 0.6 * math.cos(a), 2), round(y + r * 0.6 * math.sin(a), 2), r * 0.5,
                     fill=petal, line=stroke(1, shade(petal, -0.3)))
              for a in (math.pi * (2 * k / 5 - 0.5) for k in range(5))]
    return petals + [circle(x, y, r * 0.32, fill="#FFE27A")]


def _bodice(style, base, top=TOP):
    edge = stroke(2.5, shade(base, -0.3), joints="round")
    fill = _cloth(base, -190, 10)
    waist = WAIST if style != "empire" else -600
    if style == "sweetheart":
        outline = [("M", -174, -652), ("Q", -150, -688, -112, -676), ("Q", -96, -670, -90, -650),
                   ("Q", -84, -670, -68, -676), ("Q", -30, -688, -6, -652), ("L", -28, waist), ("L", -152, waist),
                   ("L", -174, -652)]
    elif style == "offshoulder":
        outline = [("M", -190, -690), ("Q", -90, -660, 10, -690), ("L", -28, waist), ("L", -152, waist),
                   ("L", -190, -690)]
    elif style == "oneshoulder":
        outline = [("M", -176, -650), ("L", -8, -712), ("L", 8, -700), ("L", -28, waist), ("L", -152, waist),
                   ("L", -176, -650)]
    elif style == "halter":
        outline = [("M", -172, -650), ("Q", -130, -690, -104, -760), ("L", -76, -760), ("Q", -50, -690, -8, -650),
                   ("L", -28, waist), ("L", -152, waist), ("L", -172, -650)]
    else:  # straight or with straps
        outline = [("M", -176, top), ("Q", -90, top + 14, -4, top), ("L", -28, waist), ("L", -152, waist),
                   ("L", -176, top)]
    parts = [path(outline, fill=fill, line=edge)]
    if style == "straps":
        parts += [path([("M", -166, -660), ("L", -176, -708)], line=stroke(8, base, caps="round")),
                  path([("M", -14, -660), ("L", -4, -708)], line=stroke(8, base, caps="round"))]
    if style == "offshoulder":
        puff = [ellipse(-236, -708, 70, 50, fill=fill, line=edge)]
        parts += puff + mirror_x(puff, CX)
    # seams that shape the bodice
    parts += [path([("M", -130, -640), ("Q", -124, -560, -120, waist)], line=stroke(2, shade(base, -0.18), 0.7)),
              path([("M", -50, -640), ("Q", -56, -560, -60, waist)], line=stroke(2, shade(base, -0.18), 0.7))]
    return parts


def dress(n):
    kind, bodice_style, base, accent = DRESSES[n]
    steps, hem, half = _skirt(kind)
    edge = stroke(3, shade(base, -0.3), joints="round")
    parts = []
    if kind == "highlow":  # the long back of the skirt, beside the legs
        back = [("M", CX - 100, WAIST + 40), ("Q", CX - 260, 200, CX - 300, HEM), ("Q", CX - 230, HEM + 10, CX - 170,
                HEM - 10), ("Q", CX - 200, 400, CX - 180, 240), ("L", CX - 100, WAIST + 40)]
        wing = [path(back, fill=shade(base, -0.08), line=edge)]
        parts += wing + mirror_x(wing, CX)
    if kind == "train":  # a train spread behind her to one side
        parts.append(path([("M", CX - 200, 300), ("Q", CX - 420, 700, CX - 560, HEM + 30), ("Q", CX - 300, HEM + 60,
                           CX, HEM + 20), ("L", CX - 200, 300)], fill=shade(base, -0.06), line=edge))
    if kind == "tea":  # a petticoat peeking under the hem
        parts.append(path([("M", CX - 280, hem - 30), ("Q", CX, hem + 70, CX + 280, hem - 30), ("L", CX - 280,
                           hem - 30)], fill=shade(accent, 0.7), line=stroke(2, shade(accent, 0.2))))
    skirt_fill = _cloth(base, CX - half, CX + half)
    parts.append(path(steps, fill=skirt_fill, line=edge))
    parts += _folds(kind, hem, half, base)
    if kind == "tiers":  # three ruffled tiers
        for y in (0, 280, 560):
            h = _half_at(y, WAIST, HEM, 62, half) * 0.98
            ruffle = [("M", round(CX - h, 2), y)]
            for i in range(8):
                x0 = CX - h + i * h / 4
                ruffle.append(("Q", round(x0 + h / 8, 2), y + 30, round(x0 + h / 4, 2), y))
            parts.append(path(ruffle, line=stroke(5, shade(base, -0.2), caps="round")))
            parts.append(path([("M", round(CX - h, 2), y + 8), ("Q", CX, y + 40, round(CX + h, 2), y + 8)],
                              line=stroke(3, accent, 0.6)))
    if n % 3 != 1 and kind not in ("highlow",):
        parts += _lace_hem(hem, half * 0.96, base)
    parts += _bodice("empire" if kind == "empire" else bodice_style, base)
    if kind == "empire":
        parts.append(path([("M", -166, -600), ("Q", -90, -586, -14, -600)], line=stroke(14, accent, caps="round")))
        parts += _flower(-90, -600, 16, accent)
    else:
        parts.append(path([("M", -152, WAIST), ("Q", -90, WAIST + 10, -28, WAIST)], line=stroke(16, accent,
                                                                                               caps="round")))
        if n in (2, 6, 8, 12):  # a bow at the waist
            bow = [ellipse(-132, WAIST - 20, 40, 34, fill=accent, line=stroke(2, shade(accent, -0.3)))]
            parts += bow + mirror_x(bow, CX) + [circle(-90, WAIST - 3, 10, fill=shade(accent, -0.2))]
        elif n in (3, 9, 11):  # a jewelled brooch
            parts += [circle(-90, WAIST, 12, fill="#FFFFFF", line=stroke(3, "#D4A62A"))]
    if n in (1, 4, 7, 10, 11):  # flowers scattered on the skirt
        for i, (dx, y) in enumerate(((-0.5, 120), (0.35, 300), (-0.2, 520), (0.6, 640))):
            h = _half_at(y, WAIST, hem, 62, half)
            if y < hem - 30:
                parts += _flower(round(CX + dx * h, 2), y, 14 if i % 2 else 18, shade(accent, 0.25 * (i % 2)))
    # sparkle over the skirt and the bodice
    spots = [(-120, -600, 8), (-62, -560, 6)]
    for i in range(6 if half > 200 else 3):
        y = WAIST + 120 + (hem - WAIST - 200) * (i + 0.5) / 6
        h = _half_at(y, WAIST, hem, 62, half)
        spots.append((round(CX + h * (0.7 if i % 2 else -0.6), 2), round(y, 2), 10 if i % 3 == 0 else 7))
    parts += _sparkles(spots)
    return parts
