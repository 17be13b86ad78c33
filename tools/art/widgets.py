"""The fold-out menu bar `menuButoaneee` with its toggle and five fan buttons
(rate, sound, save, home, back) over its dimmer and the picture-saved notice.
Buttons are 80 x 80, centred on their origin; their inner art
takes no taps, so a tap names the button itself."""
import math

import artgen as a

FILE = "symbols/widgets.json"

GO = "#43A047"
NAVIGATE = "#1E88E5"
ACCENT = "#8E24AA"
INK = "#263238"
WHITE = "#FFFFFF"
SIZE = 80


def _face(color):
    return a.round_rect(-SIZE / 2, -SIZE / 2, SIZE, SIZE, 18, fill=color, line=a.stroke(4, INK))


def _button(name, *frames):
    """frames: (face colour, icon elements, caption) per frame; several frames each stop."""
    art = []
    for number, (color, icon, caption) in enumerate(frames, start=1):
        span = {"from_": number, "to": number} if len(frames) > 1 else {}
        art.append(a.place(shape=[_face(color)] + icon, **span))
        art.append(a.place(text=a.text_field(caption, SIZE, 20, size=14, color=WHITE, bold=True, align="center"),
                           x=-SIZE / 2, y=18, **span))
    stops = tuple(range(1, len(frames) + 1)) if len(frames) > 1 else ()
    return a.clip(name, [a.layer("art", *art)], stops=stops, mouse_children=False)


def _bars():
    return [a.rect(-22, -26 + 11 * i, 44, 6, fill=WHITE) for i in range(3)]


def _star():
    steps = []
    for i in range(10):
        radius = 20 if i % 2 == 0 else 8
        angle = math.pi * i / 5 - math.pi / 2
        steps.append(("L" if steps else "M", round(radius * math.cos(angle), 3), round(radius * math.sin(angle) - 6, 3)))
    steps.append(("L",) + steps[0][1:])
    return [a.path(steps, fill="#FFD54F", line=a.stroke(2, "#F57F17"))]


def _camera():
    return [a.round_rect(-24, -22, 48, 32, 6, fill=WHITE), a.rect(-8, -28, 16, 8, fill=WHITE),
            a.circle(0, -6, 10, fill=INK), a.circle(0, -6, 5, fill="#90CAF9")]


def _house():
    return [a.path([("M", -24, -8), ("L", 0, -30), ("L", 24, -8), ("L", -24, -8)], fill=WHITE),
            a.rect(-17, -8, 34, 22, fill=WHITE), a.rect(-5, 0, 10, 14, fill=INK)]


def _arrow():
    return [a.path([("M", -24, -8), ("L", -4, -28), ("L", -4, -16), ("L", 22, -16), ("L", 22, 0), ("L", -4, 0),
                    ("L", -4, 12), ("L", -24, -8)], fill=WHITE)]


def _tick():
    return [a.path([("M", -20, -8), ("L", -6, 6), ("L", 20, -22)], line=a.stroke(8, WHITE, caps="round",
                                                                             joints="round"))]


def _dimmer():
    # Covers the widest and tallest screens wherever the bar is pinned; the
    # code fades it to 0.8, so the fill itself is opaque.
    return a.clip("menuBlackScreen", [a.layer("art", a.place(shape=[a.rect(-900, -500, 3200, 2300, fill="#000000")]))],
                  mouse_children=False)


def _bar():
    places = [
        a.place(name="blackScreen", symbol="menuBlackScreen", visible=False),
        a.place(name="saveBtn", symbol="photooo", x=95, y=0),
        a.place(name="soundBtn", symbol="musiconnn", x=190, y=0),
        a.place(name="rateBtn", symbol="rateee", x=285, y=0),
        a.place(name="homeBtn", symbol="homeBtnnn", x=380, y=0),
        a.place(name="backBtn", symbol="menuBackBtn", x=475, y=0),
        a.place(name="menuBtn", symbol="menuToggleBtn", x=0, y=0),
    ]
    return a.clip("menuButoaneee", [a.layer(p["name"], p) for p in places])


def _notice():
    # Frame 1 shows nothing; the bar shows frame 2, a small notice near the top.
    card = a.place(x=360, y=190, from_=2, to=2, shape=[
        a.round_rect(-200, -50, 400, 100, 30, fill=a.solid("#FFFFFF", 0.95), line=a.stroke(5, ACCENT))])
    words = a.place(text=a.text_field("Picture saved!", 380, 50, size=34, color=ACCENT, bold=True, align="center"),
                    x=170, y=168, from_=2, to=2)
    return a.clip("pictureSavedScreen", [a.layer("card", card), a.layer("text", words)], frames=2, stops=(1, 2),
                  mouse_children=False)


def add(library):
    library.add(
        FILE,
        _button("menuToggleBtn", (ACCENT, _bars(), "MENU")),
        _button("rateee", (GO, _star(), "RATE")),
        _button("photooo", (NAVIGATE, _camera(), "SAVE")),
        _button("homeBtnnn", (NAVIGATE, _house(), "HOME")),
        # Frame 1 the usual back; frame 2 the all-done look.
        _button("menuBackBtn", (NAVIGATE, _arrow(), "BACK"), (GO, _tick(), "DONE")),
        _dimmer(),
        _bar(),
        _notice(),
    )
