"""The ad layer's art: the house interstitial's holder with its close button,
and the loading overlay shown before every interstitial. Both backgrounds are
centred on the stage's middle, so that the code can stretch them far beyond
the screen on every side."""
import artgen as a

FILE = "symbols/ads.json"

INK = "#263238"
WHITE = "#FFFFFF"
PINK = "#EC407A"


def _background(color, alpha):
    return a.place(name="background", shape=[a.rect(-360, -640, 720, 1280, fill=a.solid(color, alpha))],
                   x=360, y=640)


def _close_button():
    # 100 x 100 around its centre: the code sizes and places it by its centre.
    cross = a.stroke(12, WHITE, caps="round")
    art = [a.circle(0, 0, 48, fill=INK, line=a.stroke(4, WHITE)),
           a.path([("M", -20, -20), ("L", 20, 20)], line=cross),
           a.path([("M", 20, -20), ("L", -20, 20)], line=cross)]
    return a.clip("adCloseButton", [a.layer("art", a.place(shape=art))], mouse_children=False)


def _holder():
    return a.clip("interstitialHolder", [
        a.layer("background", _background("#000000", 1)),
        a.layer("close", a.place(name="closeBtn", symbol="adCloseButton", x=675, y=45)),
    ])


def _spinner():
    dots = []
    for i in range(8):
        angle = i * 45
        dots.append(a.place(shape=[a.circle(0, -50, 9 + i, fill=a.solid(PINK, 0.3 + 0.09 * i))], rotation=angle))
    ring = a.place(symbol="adSpinnerDots", tween=True, from_=1, to=24, keys=[a.key(24, rotation=330)])
    words = a.place(text=a.text_field("Loading ad...", 300, 50, size=32, color=WHITE, bold=True, align="center"),
                    x=-150, y=80)
    return [a.sprite("adSpinnerDots", *dots, mouse_children=False),
            a.clip("adLoadingSpinner", [a.layer("ring", ring), a.layer("words", words)], frames=24,
                   mouse_children=False)]


def _loading():
    return a.clip("loadingHolder", [
        a.layer("background", _background("#1A1A2E", 0.9)),
        a.layer("loader", a.place(name="loader", symbol="adLoadingSpinner", x=360, y=640)),
    ])


def add(library):
    library.add(FILE, _close_button(), _holder(), *_spinner(), _loading())
