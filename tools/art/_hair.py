"""The twelve hair styles, in the bride clip's units, over the doll's head
(face x -195..15, top y -1002). Each has a full crown with volume, a fringe,
sides or a tail of its own, strands and a highlight; every one covers the
body's own hair, and none reaches the eye, lip or cheek paint rectangles."""
from artgen import circle, ellipse, gradient, path, stroke

from art._elements import down, mirror_x, shade

CX = -90

# n: (colour, fringe, sides, extra)
STYLES = {
    1: ("#7A4424", "parted", "long", None),
    2: ("#4A2E1E", "bangs", "bob", None),
    3: ("#E8C070", "swept", "tendrils", "bun"),
    4: ("#231611", "parted", "curls", "volume"),
    5: ("#A0452A", "swept", "waves", None),
    6: ("#F2E2B8", "swept", "short", "ponytail"),
    7: ("#C8923E", "parted", "short", "braid"),
    8: ("#3A2418", "parted", "long", "bow"),
    9: ("#B5651D", "pixie", "short", None),
    10: ("#D89A6A", "bangs", "short", "buns"),
    11: ("#2E1E16", "swept", "sidelong", None),
    12: ("#8A6E58", "bangs", "tendrils", "chignon"),
}


def _fill(color, top=-1070, height=400):
    return gradient("linear", [shade(color, 0.35), color, shade(color, -0.2)], ratios=[0, 110, 255],
                    box=down(top, height))


def _line(color):
    return stroke(2, shade(color, -0.4), caps="round", joints="round")


def _crown(color, high=0):
    top = -1062 - high
    return path([("M", -230, -858), ("Q", -246, top, CX, top), ("Q", 66, top, 50, -858), ("L", 24, -858),
                 ("Q", 26, -986, CX, -990), ("Q", -206, -986, -204, -858), ("L", -230, -858)],
                fill=_fill(color, top), line=_line(color))


def _fringe(kind, color):
    fill, line = _fill(color), _line(color)
    if kind == "parted":
        return [path([("M", -92, -1004), ("Q", -150, -1000, -204, -900), ("Q", -190, -970, -150, -986),
                      ("Q", -120, -996, -92, -1004)], fill=fill, line=line),
                path([("M", -88, -1004), ("Q", -30, -1000, 24, -900), ("Q", 10, -970, -30, -986),
                      ("Q", -60, -996, -88, -1004)], fill=fill, line=line)]
    if kind == "swept":
        return [path([("M", -206, -930), ("Q", -190, -1010, -80, -1006), ("Q", 10, -1000, 26, -920),
                      ("Q", -10, -990, -80, -972), ("Q", -150, -960, -206, -930)], fill=fill, line=line)]
    if kind == "bangs":
        steps = [("M", -206, -920), ("Q", -200, -1010, CX, -1008), ("Q", 20, -1010, 26, -920)]
        for i in range(6):
            x0 = 26 - i * 232 / 6
            steps.append(("Q", round(x0 - 19, 2), -944, round(x0 - 38.7, 2), -962 if i < 5 else -920))
        return [path(steps, fill=fill, line=line)]
    if kind == "pixie":
        return [path([("M", -206, -900), ("Q", -200, -1010, -60, -1008), ("Q", 20, -1000, 26, -900),
                      ("Q", 0, -960, -40, -966), ("Q", -100, -950, -150, -975), ("Q", -180, -930, -206, -900)],
                     fill=fill, line=line)]
    raise ValueError(kind)


def _side(kind, color):
    """The left side; the right is its mirror."""
    fill, line = _fill(color, -1000, 500), _line(color)
    if kind == "long":
        return [path([("M", -230, -900), ("Q", -262, -760, -250, -600), ("Q", -222, -586, -190, -606),
                      ("Q", -176, -760, -200, -900), ("L", -230, -900)], fill=fill, line=line)]
    if kind == "sidelong":
        return [path([("M", -230, -900), ("Q", -270, -720, -240, -560), ("Q", -210, -540, -180, -570),
                      ("Q", -170, -720, -200, -900), ("L", -230, -900)], fill=fill, line=line)]
    if kind == "bob":
        return [path([("M", -230, -920), ("Q", -256, -820, -226, -780), ("Q", -200, -770, -186, -800),
                      ("Q", -196, -860, -202, -920), ("L", -230, -920)], fill=fill, line=line)]
    if kind == "waves":
        return [path([("M", -230, -900), ("Q", -260, -840, -236, -790), ("Q", -214, -740, -246, -690),
                      ("Q", -266, -640, -230, -600), ("Q", -204, -590, -186, -612), ("Q", -214, -650, -196, -700),
                      ("Q", -178, -750, -196, -800), ("Q", -212, -850, -200, -900), ("L", -230, -900)],
                     fill=fill, line=line)]
    if kind == "curls":
        return [circle(-222 + 8 * (i % 2), -880 + 44 * i, 30 - 2 * i, fill=fill, line=line) for i in range(6)] + \
               [circle(-256, -840 + 50 * i, 24, fill=fill, line=line) for i in range(4)]
    if kind == "tendrils":
        return [path([("M", -214, -900), ("Q", -236, -860, -212, -820), ("Q", -196, -790, -214, -760)],
                     line=stroke(7, color, caps="round")),
                path([("M", -214, -900), ("Q", -236, -860, -212, -820), ("Q", -196, -790, -214, -760)],
                     line=stroke(2, shade(color, 0.4), 0.8, caps="round"))]
    if kind == "short":
        return [path([("M", -230, -900), ("Q", -244, -860, -222, -836), ("Q", -204, -840, -202, -900),
                      ("L", -230, -900)], fill=fill, line=line)]
    raise ValueError(kind)


def _extra(kind, color):
    fill, line = _fill(color, -1160, 300), _line(color)
    if kind == "bun":
        return [circle(CX, -1046, 44, fill=fill, line=line),
                path([("M", CX - 34, -1060), ("Q", CX, -1086, CX + 34, -1058)], line=stroke(3, shade(color, -0.3)))]
    if kind == "buns":
        return [circle(-200, -1040, 40, fill=fill, line=line), circle(20, -1040, 40, fill=fill, line=line)]
    if kind == "chignon":
        return [ellipse(14, -850, 64, 60, fill=_fill(color, -850, 60), line=line),
                path([("M", 22, -830), ("Q", 46, -850, 70, -826)], line=stroke(2.5, shade(color, -0.3)))]
    if kind == "ponytail":
        return [path([("M", 20, -1010), ("Q", 110, -1000, 90, -880), ("Q", 70, -760, 100, -660), ("Q", 70, -650,
                      50, -680), ("Q", 30, -800, 40, -900), ("Q", 44, -960, 20, -1010)], fill=_fill(color, -1010, 380),
                     line=line),
                ellipse(22, -1024, 30, 26, fill="#E86A92", line=stroke(2, "#A03A60"))]
    if kind == "braid":
        links = [ellipse(10 + 4 * (i % 2), -880 + 44 * i, 40, 50, fill=_fill(color, -900, 300), line=line)
                 for i in range(6)]
        return links + [circle(32, -600, 9, fill="#FFFFFF", line=stroke(2, "#C8BEB4"))]
    if kind == "bow":
        return [ellipse(-20, -1066, 56, 40, fill="#F5F5F5", line=stroke(2, "#B0A8A8")),
                ellipse(36, -1066, 56, 40, fill="#F5F5F5", line=stroke(2, "#B0A8A8")),
                circle(36, -1046, 10, fill="#E86A92")]
    if kind == "volume":
        return [path([("M", -240, -900), ("Q", -290, -1086, CX, -1090), ("Q", 110, -1086, 60, -900),
                      ("Q", 40, -1040, CX, -1046), ("Q", -220, -1040, -240, -900)], fill=_fill(color, -1100, 300),
                     line=line)]
    raise ValueError(kind)


def _strands(color, high=0):
    dark = stroke(2.5, shade(color, -0.3), 0.8, caps="round")
    shine = stroke(9, shade(color, 0.55), 0.55, caps="round")
    return [path([("M", -200, -960), ("Q", -190, -1040 - high, -110, -1048 - high)], line=dark),
            path([("M", 20, -960), ("Q", 10, -1040 - high, -60, -1050 - high)], line=dark),
            path([("M", -176, -1010 - high / 2), ("Q", -130, -1046 - high, -70, -1044 - high)], line=shine)]


def hair(n):
    color, fringe, sides, extra = STYLES[n]
    back = []
    front = []
    if extra in ("bun", "buns", "volume"):
        back += _extra(extra, color)
    elif extra:
        front += _extra(extra, color)
    side = _side(sides, color)
    if sides == "sidelong":  # all the hair falls over one shoulder
        sides_drawn = mirror_x(side, CX)
    else:
        sides_drawn = side + mirror_x(side, CX)
    high = 20 if extra == "volume" else 0
    return back + sides_drawn + [_crown(color, high)] + _strands(color, high) + _fringe(fringe, color) + front
