"""The flower catcher: its screen (only the curtain; the code builds the play
field), the backdrop, the basket with each bride behind it (frame n = bride n),
the 21 flowers (frame k = kind k, origin at the centre), the points balloon,
the score strip with its pause button, the empty balloon layer, the intro
panel with its looping how-to-play clip, and the pause and end panels.

Flowers are told apart at a glance: kinds 1-18 are bright, upright blooms with
green leaves, in six colour groups of three (one group per points tier, the
petal count changing within a group) carrying their points on the centre;
kinds 19-21 are grey, wilted and crossed by a red "-" badge."""
import math

import artgen as a
from art import bride_figure
from art.spine import BLEED, GO, NAVIGATE, STOP, button_clip

FILE = "symbols/minigame.json"

INK = "#263238"
WHITE = "#FFFFFF"
CARD = "#FFF8F0"
PURPLE = "#6A1B9A"

# Points of each kind, as the rules table gives them; the art shows them.
POINTS = [10] * 3 + [20] * 3 + [30] * 3 + [40] * 3 + [50] * 3 + [60] * 3 + [-20, -30, -40]
# One petal colour and one centre colour per points tier (10 .. 60).
TIERS = [("#F48FB1", "#FFF176"), ("#FFEE58", "#FB8C00"), ("#FFA726", "#6D4C41"),
         ("#BA68C8", "#FFF59D"), ("#4FC3F7", "#FFFFFF"), ("#EF5350", "#FFD54F")]
PETALS = (5, 6, 8)

FLOWER_SIZE = 70
BASKET_W, BASKET_H = 170, 100
# The band of the basket that catches flowers, in the basket's own units.
HIT_BAND = (-75, -45, 150, 20)
INFO_HEIGHT = 230


# Flowers -----------------------------------------------------------------------------------------------------------

def _petal_ring(count, radius, petal_w, petal_h, color, droop=0.0):
    petals = []
    for i in range(count):
        angle = 2 * math.pi * i / count - math.pi / 2
        cx = radius * math.cos(angle)
        cy = radius * math.sin(angle) + droop * (1 + math.sin(angle)) / 2
        petals.append(a.ellipse(cx - petal_w / 2, cy - petal_h / 2, petal_w, petal_h, fill=color,
                                line=a.stroke(2, INK)))
    return petals


def good_flower(kind):
    petal, centre = TIERS[(kind - 1) // 3]
    count = PETALS[(kind - 1) % 3]
    leaves = [a.path([("M", 0, 20), ("Q", -30, 22, -33, 6), ("Q", -14, 4, 0, 20)], fill="#66BB6A",
                     line=a.stroke(1.5, "#2E7D32")),
              a.path([("M", 0, 20), ("Q", 30, 22, 33, 6), ("Q", 14, 4, 0, 20)], fill="#66BB6A",
                     line=a.stroke(1.5, "#2E7D32"))]
    bloom = _petal_ring(count, 17, 22, 22, petal)
    return leaves + bloom + [a.circle(0, 0, 14, fill=centre, line=a.stroke(2, INK))]


def bad_flower(kind):
    grey = ("#9E9E9E", "#8D8D8D", "#757575")[kind - 19]
    stem = a.path([("M", 0, 35), ("Q", 4, 10, -8, 0)], line=a.stroke(4, "#6D6D5A", caps="round"))
    bloom = _petal_ring(5, 15, 18, 24, grey, droop=14)
    badge = [a.circle(20, -20, 15, fill="#E53935", line=a.stroke(2.5, WHITE)),
             a.rect(11, -23, 18, 6, fill=WHITE)]
    return [stem] + bloom + [a.circle(-4, 2, 11, fill="#5D4037", line=a.stroke(2, INK))] + badge


def flower_drawing(kind):
    return good_flower(kind) if kind <= 18 else bad_flower(kind)


def points_label(kind):
    value = POINTS[kind - 1]
    if value < 0:
        return None
    return a.place(text=a.text_field(str(value), 30, 16, size=12, color=INK, bold=True, align="center"),
                   x=-15, y=-8)


def flower_asset():
    placements = []
    for kind in range(1, 22):
        placements.append(a.place(shape=flower_drawing(kind), from_=kind, to=kind))
        label = points_label(kind)
        if label:
            placements.append(dict(label, **{"from": kind, "to": kind}))
    # An alpha-0 square fixes the bounds at 70 x 70 around the centre on every frame.
    size = a.place(shape=[a.rect(-FLOWER_SIZE / 2, -FLOWER_SIZE / 2, FLOWER_SIZE, FLOWER_SIZE,
                                 fill=a.solid(WHITE, 0))])
    return a.clip("FlowerAsset", [a.layer("size", size), a.layer("flower", *placements)],
                  frames=21, stops=tuple(range(1, 22)), mouse_children=False)


def balloon_asset():
    bubble = a.place(shape=[a.round_rect(-50, -25, 100, 50, 25, fill=a.solid(WHITE, 0.92),
                                         line=a.stroke(3, PURPLE))])
    points = a.place(name="points_txt", text=a.text_field("+10", 96, 40, size=30, color=PURPLE, bold=True,
                                                          align="center"), x=-48, y=-20)
    return a.clip("BaloonAsset", [a.layer("bubble", bubble), a.layer("text", points)], mouse_children=False)


# Basket ------------------------------------------------------------------------------------------------------------

def basket_drawing():
    w, h = BASKET_W, BASKET_H
    body = a.path([("M", -w / 2, -h / 2 + 20), ("L", w / 2, -h / 2 + 20), ("L", w / 2 - 18, h / 2),
                   ("L", -w / 2 + 18, h / 2), ("L", -w / 2, -h / 2 + 20)], fill="#C68B59", line=a.stroke(4, "#6D4C41"))
    weave = [a.path([("M", -w / 2 + 8 + 5 * k, -h / 2 + 44 + 18 * k), ("L", w / 2 - 8 - 5 * k, -h / 2 + 44 + 18 * k)],
                    line=a.stroke(3, "#8D5A3B")) for k in range(3)]
    rim = a.round_rect(-w / 2 - 6, -h / 2 + 10, w + 12, 20, 10, fill="#A1673F", line=a.stroke(4, "#6D4C41"))
    handle = a.path([("M", -w / 2 + 16, -h / 2 + 14), ("Q", 0, -h / 2 - 70, w / 2 - 16, -h / 2 + 14)],
                    line=a.stroke(8, "#8D5A3B", caps="round"))
    return [handle, body] + weave + [rim]


def basket_inner():
    x, y, w, h = HIT_BAND
    return a.sprite("BasketInner", a.place(shape=basket_drawing()),
                    a.place(name="basketHitArea", shape=[a.rect(x, y, w, h, fill=a.solid(WHITE, 0))]))


def basket_asset():
    brides = []
    for n, letter in enumerate(bride_figure.LETTERS, start=1):
        # Head at -380, soles at +450: the figure in a wedding dress (y -1070 .. 800) at 0.444, lowered by 95.
        brides.append(bride_figure.figure_placement("brideWedding", letter, 0.444, 40, 95, **{"from": n, "to": n}))
        accent = bride_figure.ACCENT[letter]
        brides.append(a.place(shape=[a.round_rect(-BASKET_W / 2 - 10, 34, BASKET_W + 20, 14, 7, fill=accent,
                                                  line=a.stroke(2, INK))], from_=n, to=n))
    hand = a.place(name="hand", symbol="BasketHand", x=-70, y=-30)
    inner = a.place(name="basket", symbol="BasketInner", x=0, y=0)
    return [a.sprite("BasketHand", a.place(shape=[a.circle(0, 0, 16, fill="#F6D7C3", line=a.stroke(2, INK))])),
            basket_inner(),
            a.clip("BasketAsset", [a.layer("bride", *brides), a.layer("hand", hand), a.layer("basket", inner)],
                   frames=3, stops=(1, 2, 3), mouse_children=False)]


# Play field --------------------------------------------------------------------------------------------------------

def background_asset():
    x, y, w, h = BLEED
    sky = a.rect(x, y, w, h, fill=a.gradient("linear", ["#B3E5FC", "#E1F5FE"],
                                             box={"x": x, "y": y, "w": w, "h": 1300, "rotation": 90}))
    hills = [a.ellipse(-320 + 620 * k, 980 + 20 * (k % 2), 760, 320 - 20 * (k % 2), fill=("#AED581", "#9CCC65")[k % 2])
             for k in range(-1, 3)]
    meadow = a.rect(x, 1120, w, y + h - 1120, fill="#8BC34A")
    sun = [a.circle(600, 330, 60, fill="#FFF59D", line=a.stroke(4, "#FFD54F"))]
    clouds = []
    for cx, cy, s in ((150, 330, 1.0), (470, 500, 0.8), (260, 650, 0.6)):
        clouds += [a.ellipse(cx - 60 * s, cy - 20 * s, 120 * s, 44 * s, fill=WHITE),
                   a.circle(cx - 20 * s, cy - 22 * s, 28 * s, fill=WHITE),
                   a.circle(cx + 22 * s, cy - 18 * s, 22 * s, fill=WHITE)]
    tufts = [a.circle(40 + 90 * k, 1170 + 30 * (k % 2), 10, fill="#F8BBD0", line=a.stroke(1.5, WHITE))
             for k in range(-8, 17)]
    return a.clip("BackgroundAsset", [a.layer("field", a.place(shape=[sky] + sun + clouds + hills + [meadow] + tufts))],
                  mouse_children=False)


def pause_icon():
    return [a.round_rect(-44, -44, 88, 88, 22, fill=NAVIGATE, line=a.stroke(4, "#0D47A1")),
            a.rect(-18, -22, 12, 44, fill=WHITE), a.rect(6, -22, 12, 44, fill=WHITE)]


def info_panel_asset():
    x, _, w, _ = BLEED
    band = a.place(shape=[a.rect(x, 0, w, INFO_HEIGHT, fill=a.gradient("linear", ["#F8BBD0", "#F48FB1"],
                                                                           box={"x": x, "y": 0, "w": w,
                                                                                "h": INFO_HEIGHT, "rotation": 90})),
                          a.rect(x, INFO_HEIGHT - 8, w, 8, fill="#AD1457")])

    def caption(text, cx):
        return a.place(text=a.text_field(text, 200, 30, size=22, color="#880E4F", bold=True, align="center"),
                       x=cx - 100, y=98)

    def box(cx):
        return a.round_rect(cx - 100, 128, 200, 64, 20, fill=WHITE, line=a.stroke(3, "#AD1457"))

    boxes = a.place(shape=[box(130), box(400)])
    score = a.place(name="score_txt", text=a.text_field("0", 190, 54, size=42, color=INK, bold=True, align="center"),
                    x=35, y=134)
    time = a.place(name="time_txt", text=a.text_field("02:00", 190, 54, size=42, color=INK, bold=True,
                                                      align="center"), x=305, y=134)
    pause = a.place(name="pauseBtn", symbol="miniPauseButton", x=650, y=150)
    return [a.clip("miniPauseButton", [a.layer("icon", a.place(shape=pause_icon()))], mouse_children=False),
            a.clip("InfoPanelAsset", [a.layer("band", band), a.layer("labels", caption("SCORE", 130),
                                                                       caption("TIME", 400), boxes),
                                      a.layer("fields", score, time, pause)])]


def in_game_screen_asset():
    return a.clip("InGameScreenAsset", [], frames=1)


def game_screen():
    return a.clip("gameScreen", [a.layer("curtain", a.place(name="tranzition_mc", symbol="tranzAnim"))])


# Panels ------------------------------------------------------------------------------------------------------------

def _dimmer():
    x, y, w, h = BLEED
    return a.place(shape=[a.rect(x, y, w, h, fill=a.solid("#000000", 0.55))])


def _card(height=760):
    return a.place(shape=[a.round_rect(-290, -height / 2, 580, height, 44, fill=CARD, line=a.stroke(6, PURPLE))],
                   x=360, y=640)


def _title(text, y, size=52, color="#4A148C"):
    return a.place(text=a.text_field(text, 560, size * 1.4, size=size, color=color, bold=True, align="center"),
                   x=80, y=y)


def _line(text, y, size=28, color=PURPLE):
    return a.place(text=a.text_field(text, 540, size * 1.4, size=size, color=color, align="center"), x=90, y=y)


def tutorial():
    """A loop of 60 frames: the basket slides under a falling good flower and
    catches it, while a wilted one falls past. Frame 1 is where the code shows
    the selected bride's basket."""
    window = a.place(shape=[a.round_rect(-170, -150, 340, 300, 24, fill="#E1F5FE", line=a.stroke(3, "#81D4FA")),
                            a.rect(-168, 110, 336, 38, fill="#AED581")])
    basket = a.place(name="basket", symbol="BasketAsset", x=-90, y=20, scaleX=0.17, scaleY=0.17, tween=True,
                     keys=[a.key(30, tween=True, x=60), a.key(60, x=-90)])
    good = a.place(shape=flower_drawing(4), x=60, y=-120, scaleX=0.8, scaleY=0.8, tween=True, to=32,
                   keys=[a.key(32, y=10)])
    bad = a.place(shape=flower_drawing(21), x=-110, y=-140, scaleX=0.8, scaleY=0.8, tween=True, from_=20, to=60,
                  keys=[a.key(60, y=140)])
    plus = a.place(text=a.text_field("+20", 90, 36, size=28, color=GO, bold=True, align="center"), x=15, y=-40,
                   from_=33, to=50, tween=True, keys=[a.key(50, y=-80, alpha=0)])
    return a.clip("IntroTutorial", [a.layer("window", window), a.layer("flowers", good, bad),
                                    a.layer("basket", basket), a.layer("points", plus)],
                  frames=60, hooks={1: "bride"}, mouse_children=False)


def intro_screen_asset():
    legend_good = a.place(shape=flower_drawing(13), x=190, y=740)
    legend_bad = a.place(shape=flower_drawing(20), x=190, y=820)
    return a.clip("IntroScreenAsset", [
        a.layer("dimmer", _dimmer()),
        a.layer("card", _card(880), _title("Catch the flowers!", 230),
                _line("Drag the basket left and right.", 310)),
        a.layer("tutorial", a.place(name="tutorial", symbol="IntroTutorial", x=360, y=520)),
        a.layer("legend", legend_good, legend_bad,
                a.place(text=a.text_field("Bright flowers: points", 400, 40, size=28, color="#2E7D32", bold=True),
                        x=240, y=720),
                a.place(text=a.text_field("Grey flowers: lose points", 400, 40, size=28, color="#C62828",
                                          bold=True), x=240, y=800)),
        a.layer("buttons", a.place(name="playBtn", symbol="miniPlayButton", x=360, y=960)),
    ])


def score_panel(name, title, caption, buttons):
    """A panel over the field: its title, the score under its caption, and its buttons."""
    return a.clip(name, [
        a.layer("dimmer", _dimmer()),
        a.layer("card", _card(), _title(title, 300), _line(caption, 390),
                a.place(name="score_txt", text=a.text_field("0", 400, 80, size=64, color=INK, bold=True,
                                                            align="center"), x=160, y=430)),
        a.layer("buttons", *[a.place(name=n, symbol=symbol, x=x, y=y) for n, symbol, x, y in buttons]),
    ])


def pause_screen_asset():
    return score_panel("PauseScreenAsset", "PAUSED", "Score", [
        ("resume_btn", "miniResumeButton", 360, 600), ("restart_btn", "miniRestartButton", 360, 720),
        ("back_btn", "miniBackButton", 360, 840), ("sound_btn", "musiconnn", 230, 950),
        ("moreGames_btn", "miniMoreGamesButton", 470, 950)])


def game_done_screen_asset():
    return score_panel("GameDoneScreenAsset", "TIME'S UP!", "Your score", [
        ("replay_btn", "miniReplayButton", 360, 640), ("back_btn", "miniBackButton", 360, 760),
        ("moreGames_btn", "miniMoreGamesButton", 360, 900)])


def buttons():
    return [button_clip("miniPlayButton", "PLAY", 260, 100, GO, size=50),
            button_clip("miniResumeButton", "RESUME", 320, 96, GO, size=40),
            button_clip("miniRestartButton", "RESTART", 320, 96, NAVIGATE, size=40),
            button_clip("miniReplayButton", "PLAY AGAIN", 340, 96, GO, size=40),
            button_clip("miniBackButton", "EXIT", 320, 96, STOP, size=40),
            button_clip("miniMoreGamesButton", "MORE\nGAMES", 150, 96, NAVIGATE, size=24)]


def add(library):
    library.add(FILE, game_screen(), background_asset(), *basket_asset(), flower_asset(), balloon_asset(),
                *info_panel_asset(), in_game_screen_asset(), tutorial(), *buttons(), intro_screen_asset(),
                pause_screen_asset(), game_done_screen_asset())
