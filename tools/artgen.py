"""Building blocks for writing the art library (see assets/FORMAT.md).

Every writer here is deterministic: the same calls give byte-identical files,
so generated art can be reviewed as a diff. Python 3 standard library only.
"""
import json
import os
import struct
import zlib

FORMAT = 1


# Drawing elements -----------------------------------------------------------

def solid(color, alpha=1.0):
    return color if alpha == 1.0 else {"type": "solid", "color": color, "alpha": alpha}


def gradient(kind, colors, alphas=None, ratios=None, box=None):
    fill = {"type": kind, "colors": list(colors)}
    if alphas is not None:
        fill["alphas"] = list(alphas)
    if ratios is not None:
        fill["ratios"] = list(ratios)
    if box is not None:
        fill["box"] = dict(box)
    return fill


def stroke(width, color="#000000", alpha=1.0, caps=None, joints=None):
    s = {"width": width, "color": color}
    if alpha != 1.0:
        s["alpha"] = alpha
    if caps:
        s["caps"] = caps
    if joints:
        s["joints"] = joints
    return s


def _element(kind, fill, line, **fields):
    e = {"type": kind}
    e.update(fields)
    if fill is not None:
        e["fill"] = fill
    if line is not None:
        e["stroke"] = line
    return e


def rect(x, y, w, h, fill=None, line=None):
    return _element("rect", fill, line, x=x, y=y, w=w, h=h)


def round_rect(x, y, w, h, radius, fill=None, line=None):
    return _element("roundRect", fill, line, x=x, y=y, w=w, h=h, radius=radius)


def ellipse(x, y, w, h, fill=None, line=None):
    return _element("ellipse", fill, line, x=x, y=y, w=w, h=h)


def circle(x, y, r, fill=None, line=None):
    return _element("circle", fill, line, x=x, y=y, r=r)


def path(steps, fill=None, line=None):
    """steps: [("M", x, y), ("L", x, y), ("Q", cx, cy, x, y), ...]"""
    return _element("path", fill, line, path=[list(s) for s in steps])


# Timelines ------------------------------------------------------------------

def place(symbol=None, name=None, shape=None, text=None, bitmap=None, **fields):
    """One timeline child. fields: x, y, scaleX, scaleY, rotation, alpha,
    visible, tint, from, to, tween, keys, mouseEnabled ("from" may be given as from_)."""
    p = {}
    if name:
        p["name"] = name
    for key, value in (("symbol", symbol), ("shape", shape), ("text", text), ("bitmap", bitmap)):
        if value is not None:
            p[key] = value
    if "from_" in fields:
        fields["from"] = fields.pop("from_")
    p.update(fields)
    return p


def key(frame, tween=False, **state):
    k = {"frame": frame}
    k.update(state)
    if tween:
        k["tween"] = True
    return k


def layer(name, *placements):
    return {"name": name, "placements": list(placements)}


def clip(name, layers, frames=None, labels=None, stops=(), hooks=None, mouse_children=True):
    s = {"name": name, "type": "clip"}
    if frames is not None:
        s["frames"] = frames
    if labels:
        s["labels"] = [{"name": n, "frame": f} for n, f in labels.items()]
    actions = {f: {"frame": f, "stop": True} for f in stops}
    for f, hook in (hooks or {}).items():
        actions.setdefault(f, {"frame": f})["hook"] = hook
    if actions:
        s["actions"] = [actions[f] for f in sorted(actions)]
    s["layers"] = list(layers)
    if not mouse_children:
        s["mouseChildren"] = False
    return s


def sprite(name, *placements, mouse_children=True):
    s = {"name": name, "type": "sprite", "layers": [layer("content", *placements)]}
    if not mouse_children:
        s["mouseChildren"] = False
    return s


def shape(name, *elements):
    return {"name": name, "type": "shape", "draw": list(elements)}


def text_field(text, width, height, size=24, color="#000000", bold=False, align="left",
               font="DejaVu Sans", multiline=False, word_wrap=False):
    t = {"font": font, "size": size, "color": color, "width": width, "height": height, "text": text}
    if bold:
        t["bold"] = True
    if align != "left":
        t["align"] = align
    if multiline:
        t["multiline"] = True
    if word_wrap:
        t["wordWrap"] = True
    return t


def text(name, **fields):
    s = {"name": name, "type": "text"}
    s.update(text_field(**fields))
    return s


def bitmap(name, file, smoothing=True):
    s = {"name": name, "type": "bitmap", "file": file}
    if not smoothing:
        s["smoothing"] = False
    return s


# The library ----------------------------------------------------------------

class Library:
    def __init__(self, frame_rate=30):
        self.frame_rate = frame_rate
        self.fonts = []
        self.sounds = []
        self.files = {}  # symbol file -> list of symbols, in order

    def font(self, family, file, bold=False):
        entry = {"family": family, "file": file}
        if bold:
            entry["bold"] = True
        self.fonts.append(entry)

    def sound(self, name, file):
        self.sounds.append({"name": name, "file": file})

    def add(self, file, *symbols):
        self.files.setdefault(file, []).extend(symbols)

    def write(self, root, index="library.json"):
        parts = {part: lines for file, symbols in self.files.items()
                 for part, lines in _split(file, [_symbol_line(s) for s in symbols]).items()}
        index_doc = {"format": FORMAT, "frameRate": self.frame_rate, "fonts": self.fonts,
                     "sounds": self.sounds, "symbolFiles": list(parts)}
        with _open_for_writing(os.path.join(root, index)) as out:
            json.dump(index_doc, out, indent=1, ensure_ascii=False)
            out.write("\n")
        # One symbol a line, with no spaces: half the bytes of indented JSON,
        # and reading the art is mostly scanning them.
        for file, lines in parts.items():
            with _open_for_writing(os.path.join(root, file)) as out:
                out.write('{"symbols": [\n' + ",\n".join(lines) + "\n]}\n")
        # A group that shrank leaves no part of its earlier, larger self behind.
        for folder in {os.path.dirname(file) for file in parts}:
            for name in sorted(os.listdir(os.path.join(root, folder))):
                if name.endswith(".json") and os.path.join(folder, name).replace(os.sep, "/") not in parts:
                    os.remove(os.path.join(root, folder, name))


# The game reads the symbol files side by side, so no file may be much larger
# than the others: a large group is written as numbered parts, in order.
PART_BYTES = 100_000


def _split(file, lines):
    """{file: lines}, or {"stem-1.ext": lines, ...} when they pass PART_BYTES."""
    if sum(map(len, lines)) <= PART_BYTES:
        return {file: lines}
    groups, size = [[]], 0
    for line in lines:
        if groups[-1] and size + len(line) > PART_BYTES:
            groups.append([])
            size = 0
        groups[-1].append(line)
        size += len(line)
    stem, ext = os.path.splitext(file)
    return {f"{stem}-{i + 1}{ext}": group for i, group in enumerate(groups)}


def _symbol_line(symbol):
    return json.dumps(symbol, separators=(",", ":"), ensure_ascii=False)


def _open_for_writing(target):
    os.makedirs(os.path.dirname(target) or ".", exist_ok=True)
    return open(target, "w", encoding="utf-8", newline="\n")


# Binary assets --------------------------------------------------------------

def write_png(target, width, height, pixel):
    """pixel(x, y) -> (r, g, b, a), 0..255 each."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(bytes(pixel(x, y)))

    def chunk(tag, data):
        body = tag + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    os.makedirs(os.path.dirname(target) or ".", exist_ok=True)
    with open(target, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9))
                  + chunk(b"IEND", b""))
