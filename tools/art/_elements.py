"""Helpers over drawing elements (see artgen): moving and scaling them, their
bounds, and colours picked by hue, lightness and saturation. Used by the bride
modules, which draw in the bride clip's local units and then move each part so
that its origin is its visual centre."""
import colorsys
import copy


def _r(v):
    return round(v, 2)


def hls(h, l, s):
    r, g, b = colorsys.hls_to_rgb(h % 1.0, max(0.0, min(1.0, l)), max(0.0, min(1.0, s)))
    return "#%02X%02X%02X" % (round(r * 255), round(g * 255), round(b * 255))


def shade(color, amount):
    """The colour made darker (amount < 0) or lighter (amount > 0), -1..1."""
    r, g, b = (int(color[i:i + 2], 16) / 255 for i in (1, 3, 5))
    h, l, s = colorsys.rgb_to_hls(r, g, b)
    return hls(h, l + amount * (1 - l) if amount > 0 else l * (1 + amount), s)


def transform(elements, s=1.0, dx=0.0, dy=0.0):
    """Elements scaled by s about the origin, then moved by (dx, dy)."""
    out = []
    for e in elements:
        e = copy.deepcopy(e)
        kind = e["type"]
        if kind in ("rect", "roundRect", "ellipse"):
            e["x"], e["y"] = _r(e.get("x", 0) * s + dx), _r(e.get("y", 0) * s + dy)
            e["w"], e["h"] = _r(e["w"] * s), _r(e["h"] * s)
            if "radius" in e:
                e["radius"] = _r(e["radius"] * s)
        elif kind == "circle":
            e["x"], e["y"], e["r"] = _r(e.get("x", 0) * s + dx), _r(e.get("y", 0) * s + dy), _r(e["r"] * s)
        elif kind == "path":
            steps = []
            for step in e["path"]:
                coords = [(_r(v * s + dx) if i % 2 == 0 else _r(v * s + dy)) for i, v in enumerate(step[1:])]
                steps.append([step[0]] + coords)
            e["path"] = steps
        if isinstance(e.get("fill"), dict) and "box" in e["fill"]:
            box = e["fill"]["box"]
            box["x"], box["y"] = _r(box["x"] * s + dx), _r(box["y"] * s + dy)
            box["w"], box["h"] = _r(box["w"] * s), _r(box["h"] * s)
        if "stroke" in e:
            e["stroke"]["width"] = _r(e["stroke"].get("width", 1) * s)
        out.append(e)
    return out


def _curve_extremes(p0, c, p1):
    """Coordinates of a quadratic curve's turning point on one axis, if it has one."""
    denominator = p0 - 2 * c + p1
    if denominator == 0:
        return []
    t = (p0 - c) / denominator
    return [(1 - t) ** 2 * p0 + 2 * (1 - t) * t * c + t ** 2 * p1] if 0 < t < 1 else []


def _path_extent(steps):
    """The x and y values a path reaches: its points and its curves' turning points."""
    xs, ys = [], []
    last = (0, 0)
    for step in steps:
        if step[0] == "Q":
            _, cx, cy, x, y = step
            xs += _curve_extremes(last[0], cx, x)
            ys += _curve_extremes(last[1], cy, y)
        x, y = step[-2], step[-1]
        xs.append(x)
        ys.append(y)
        last = (x, y)
    return xs, ys


def bounds(elements):
    """(left, top, right, bottom) of the elements, strokes included."""
    left = top = float("inf")
    right = bottom = float("-inf")
    for e in elements:
        kind = e["type"]
        if kind in ("rect", "roundRect", "ellipse"):
            x0, y0 = e.get("x", 0), e.get("y", 0)
            box = (x0, y0, x0 + e["w"], y0 + e["h"])
        elif kind == "circle":
            x0, y0 = e.get("x", 0), e.get("y", 0)
            box = (x0 - e["r"], y0 - e["r"], x0 + e["r"], y0 + e["r"])
        else:
            xs, ys = _path_extent(e["path"])
            box = (min(xs), min(ys), max(xs), max(ys))
        half = e["stroke"].get("width", 1) / 2 if "stroke" in e else 0
        left, top = min(left, box[0] - half), min(top, box[1] - half)
        right, bottom = max(right, box[2] + half), max(bottom, box[3] + half)
    return left, top, right, bottom


def centre(elements):
    left, top, right, bottom = bounds(elements)
    return _r((left + right) / 2), _r((top + bottom) / 2)


def mirror_x(elements, axis):
    """Elements mirrored about the vertical line x = axis (for the second of a pair)."""
    out = transform(elements, 1.0, 0.0, 0.0)
    for e in out:
        kind = e["type"]
        if kind in ("rect", "roundRect", "ellipse"):
            e["x"] = _r(2 * axis - e.get("x", 0) - e["w"])
        elif kind == "circle":
            e["x"] = _r(2 * axis - e.get("x", 0))
        elif kind == "path":
            e["path"] = [[step[0]] + [(_r(2 * axis - v) if i % 2 == 0 else v) for i, v in enumerate(step[1:])]
                         for step in e["path"]]
    return out


def down(y, length):
    """A gradient box that runs its colours from y down over `length` (rotation 90 runs along the box's width)."""
    return {"x": 0, "y": y, "w": length, "h": length, "rotation": 90}


def across(x, length):
    """A gradient box that runs its colours from x to the right over `length`."""
    return {"x": x, "y": -length / 2, "w": length, "h": length}
