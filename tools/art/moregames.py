"""The cross-promotion package's embedded art: the default game icon and
banner, the close mark, the "new" ribbon, the install and play button
pictures, and the card title font "BoxTitleFont" (DejaVu Sans Bold under its
own family name). Every picture is drawn from its origin; the package turns
each into a bitmap once."""
import os
import struct

import artgen as a

FILE = "symbols/moregames.json"
ASSETS = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))), "assets")
TITLE_FONT = "BoxTitleFont"
TITLE_FONT_FILE = "fonts/BoxTitleFont.ttf"

WHITE = "#FFFFFF"
INK = "#37474F"
INSTALL = "#43A047"
PLAY = "#1E88E5"
BRAND = "#C2185B"


def _default_img():
    # A grey tile with a game pad, so a missing icon reads as "a game".
    pad = [
        a.round_rect(0, 0, 140, 140, 22, fill=a.gradient("linear", ["#B0BEC5", "#78909C"], box={
            "x": 0, "y": 0, "w": 140, "h": 140, "rotation": 90}), line=a.stroke(3, "#546E7A")),
        a.round_rect(22, 44, 96, 52, 26, fill=WHITE),
        a.rect(38, 64, 24, 8, fill=INK), a.rect(46, 56, 8, 24, fill=INK),
        a.circle(92, 62, 6, fill=BRAND), a.circle(104, 74, 6, fill=PLAY),
    ]
    words = a.text_field("GAME", 140, 24, size=18, color=WHITE, bold=True, align="center")
    return a.sprite("default_img", a.place(shape=pad), a.place(text=words, x=0, y=104))


def _default_banner():
    band = [
        a.round_rect(0, 0, 903, 192, 18, fill=a.gradient("linear", ["#AD1457", "#7B1FA2", "#283593"])),
        a.circle(90, 96, 60, fill=a.solid(WHITE, 0.18)), a.circle(820, 60, 40, fill=a.solid(WHITE, 0.15)),
        a.path([("M", 70, 66), ("L", 124, 96), ("L", 70, 126), ("L", 70, 66)], fill=WHITE),
    ]
    title = a.text_field("MORE GAMES", 700, 80, size=64, color=WHITE, bold=True, align="center")
    line = a.text_field("Play more of our games!", 700, 40, size=28, color=WHITE, align="center")
    return a.sprite("default_banner", a.place(shape=band), a.place(text=title, x=160, y=28),
                    a.place(text=line, x=160, y=112))


def _close_button():
    mark = [
        a.circle(45, 45, 42, fill="#E53935", line=a.stroke(5, WHITE)),
        a.path([("M", 28, 28), ("L", 62, 62)], line=a.stroke(10, WHITE, caps="round")),
        a.path([("M", 62, 28), ("L", 28, 62)], line=a.stroke(10, WHITE, caps="round")),
    ]
    return a.sprite("close_button", a.place(shape=mark))


def _new_ribbon():
    band = [a.path([("M", 0, 44), ("L", 44, 0), ("L", 80, 0), ("L", 0, 80), ("L", 0, 44)], fill="#FFB300",
                   line=a.stroke(2, "#E65100"))]
    words = a.text_field("NEW", 70, 26, size=18, color="#B71C1C", bold=True, align="center")
    return a.sprite("new_ribbon", a.place(shape=band), a.place(text=words, x=2, y=44, rotation=-45))


def _button(name, color, caption, icon):
    face = [a.round_rect(0, 0, 150, 50, 25, fill=color, line=a.stroke(3, INK))] + icon
    words = a.text_field(caption, 104, 30, size=20, color=WHITE, bold=True, align="center")
    return a.sprite(name, a.place(shape=face), a.place(text=words, x=40, y=10))


def _download_arrow():
    return [a.rect(26, 12, 8, 14, fill=WHITE),
            a.path([("M", 18, 24), ("L", 42, 24), ("L", 30, 36), ("L", 18, 24)], fill=WHITE),
            a.rect(18, 38, 24, 4, fill=WHITE)]


def _play_triangle():
    return [a.path([("M", 22, 13), ("L", 42, 25), ("L", 22, 37), ("L", 22, 13)], fill=WHITE)]


def _renamed_font(source, target, family):
    """A copy of a TrueType font whose naming table names `family`, so that text
    fields can ask for it by that name. Copyright and licence records are kept."""
    with open(source, "rb") as f:
        data = f.read()
    num_tables = struct.unpack(">H", data[4:6])[0]
    tables = {}
    for i in range(num_tables):
        tag, _, offset, length = struct.unpack(">4sIII", data[12 + 16 * i:28 + 16 * i])
        tables[tag] = data[offset:offset + length]

    names = tables[b"name"]
    count, storage = struct.unpack(">HH", names[2:6])
    kept = []
    for i in range(count):
        platform, encoding, language, name_id, length, offset = struct.unpack(">6H", names[6 + 12 * i:18 + 12 * i])
        if name_id in (0, 13, 14):
            kept.append((platform, encoding, language, name_id, names[storage + offset:storage + offset + length]))
    own = {1: family, 2: "Regular", 3: family, 4: family, 6: family}
    for name_id, text in own.items():
        kept.append((1, 0, 0, name_id, text.encode("latin-1")))
        kept.append((3, 1, 0x409, name_id, text.encode("utf-16-be")))
    kept.sort(key=lambda r: r[:4])
    records, strings = b"", b""
    for platform, encoding, language, name_id, raw in kept:
        records += struct.pack(">6H", platform, encoding, language, name_id, len(raw), len(strings))
        strings += raw
    tables[b"name"] = struct.pack(">3H", 0, len(kept), 6 + 12 * len(kept)) + records + strings

    def checksum(blob):
        blob += b"\0" * (-len(blob) % 4)
        return sum(struct.unpack(">%dI" % (len(blob) // 4), blob)) & 0xFFFFFFFF

    head = bytearray(tables[b"head"])
    head[8:12] = b"\0\0\0\0"
    tables[b"head"] = bytes(head)
    tags = sorted(tables)
    power = 1
    while power * 2 <= len(tags):
        power *= 2
    entry_selector = power.bit_length() - 1
    header = struct.pack(">4sHHHH", data[:4], len(tags), power * 16, entry_selector, len(tags) * 16 - power * 16)
    offset = 12 + 16 * len(tags)
    directory, body = b"", b""
    for tag in tags:
        blob = tables[tag]
        directory += struct.pack(">4sIII", tag, checksum(blob), offset + len(body), len(blob))
        body += blob + b"\0" * (-len(blob) % 4)
    font = bytearray(header + directory + body)
    head_offset = 12 + 16 * len(tags) + sum(len(tables[t]) + (-len(tables[t]) % 4) for t in tags[:tags.index(b"head")])
    adjustment = (0xB1B0AFBA - checksum(bytes(font))) & 0xFFFFFFFF
    font[head_offset + 8:head_offset + 12] = struct.pack(">I", adjustment)
    os.makedirs(os.path.dirname(target), exist_ok=True)
    with open(target, "wb") as out:
        out.write(bytes(font))


def add(library):
    _renamed_font(os.path.join(ASSETS, "fonts", "DejaVuSans-Bold.ttf"), os.path.join(ASSETS, TITLE_FONT_FILE),
                  TITLE_FONT)
    library.font(TITLE_FONT, TITLE_FONT_FILE)
    library.add(
        FILE,
        _default_img(),
        _default_banner(),
        _close_button(),
        _new_ribbon(),
        _button("precache_button_background", INSTALL, "INSTALL", _download_arrow()),
        _button("precache_playbutton_background", PLAY, "PLAY", _play_triangle()),
    )
