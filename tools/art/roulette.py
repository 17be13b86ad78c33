"""The daily-reward roulette: the gift box (closed on frame 1; from "flip" on
frame 2 its lid flies off and a burst of light opens it), the pick screen's
day sky, the reward screen's night sky, the reward card with its picture slot
`image_container`, the mini-game's prize card, and the package's close mark
(a bitmap)."""
import math
import os

import artgen as a
from art.spine import BX, BY, BW, BH
from art.spine import label

FILE = "symbols/roulette.json"
ASSETS = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))), "assets")
X_MARK_FILE = "symbols/roulette_x_mark.png"

INK = "#263238"
BOX_W, BOX_H = 150, 120
LID_H = 40
GOLD = "#FFD54F"


def _ribbon_box():
    return [a.round_rect(-BOX_W / 2, -BOX_H / 2 + 20, BOX_W, BOX_H, 10, fill="#E53950", line=a.stroke(5, INK)),
            a.rect(-14, -BOX_H / 2 + 20, 28, BOX_H, fill=GOLD, line=a.stroke(2, INK))]


def _lid():
    return [a.round_rect(-BOX_W / 2 - 10, -LID_H / 2, BOX_W + 20, LID_H, 8, fill="#F06278", line=a.stroke(5, INK)),
            a.rect(-14, -LID_H / 2, 28, LID_H, fill=GOLD, line=a.stroke(2, INK)),
            a.ellipse(-44, -LID_H / 2 - 30, 40, 32, fill=GOLD, line=a.stroke(3, INK)),
            a.ellipse(4, -LID_H / 2 - 30, 40, 32, fill=GOLD, line=a.stroke(3, INK))]


def _rays(count=12, inner=30, outer=120):
    rays = []
    for i in range(count):
        t = 2 * math.pi * i / count
        u = t + math.pi / count
        rays.append(a.path([("M", inner * math.cos(t), inner * math.sin(t)), ("L", outer * math.cos(t), outer * math.sin(t)),
                            ("L", outer * math.cos(u), outer * math.sin(u)), ("L", inner * math.cos(t), inner * math.sin(t))], fill=a.solid("#FFF59D", 0.8)))
    return rays


def box():
    last = 24
    lid_y = -BOX_H / 2 + 20 - LID_H / 2 + 4
    return a.clip("myBoxRulette", [
        a.layer("light", a.place(shape=_rays() + [a.circle(0, 0, 34, fill="#FFFDE7")], from_=2, to=last, tween=True,
                                 scaleX=0.2, scaleY=0.2, alpha=0.2,
                                 keys=[a.key(12, tween=True, scaleX=1.3, scaleY=1.3, alpha=1),
                                       a.key(last, scaleX=1.6, scaleY=1.6, alpha=0.9)])),
        a.layer("box", a.place(shape=_ribbon_box(), to=last, tween=True,
                               keys=[a.key(2, tween=True), a.key(12, tween=True, alpha=1),
                                     a.key(last, alpha=0.15, scaleX=0.8, scaleY=0.8)])),
        a.layer("lid", a.place(shape=_lid(), y=lid_y, to=last, tween=True,
                               keys=[a.key(2, tween=True, y=lid_y), a.key(14, y=lid_y - 160, rotation=-35, alpha=0),
                                     a.key(last, y=lid_y - 160, alpha=0)])),
        a.layer("mark", a.place(text=a.text_field("?", 60, 60, size=44, color="#FFFFFF", bold=True, align="center"),
                                x=-30, y=-4, to=1)),
    ], frames=last, labels={"flip": 2}, stops=(last,))


def _sky(name, top, bottom, extras, title):
    shapes = [a.rect(BX, BY, BW, BH, fill=a.gradient("linear", [top, bottom], box={"x": 0, "y": 0, "w": 720, "h": 1280, "rotation": 90}))]
    layers = [a.layer("sky", a.place(shape=shapes + extras))]
    if title:
        layers.append(a.layer("title", a.place(text=a.text_field(title, 640, 140, size=54, color="#FFFFFF", bold=True,
                                                                 align="center", multiline=True, word_wrap=True),
                                               x=40, y=300)))
    return a.clip(name, layers)


def day_sky():
    clouds = []
    for cx, cy, s in ((140, 180, 1.0), (540, 140, 0.8), (600, 420, 1.1), (120, 1240, 0.9)):
        clouds += [a.ellipse(cx - 70 * s, cy - 30 * s, 140 * s, 60 * s, fill="#FFFFFF"),
                   a.ellipse(cx - 30 * s, cy - 60 * s, 90 * s, 80 * s, fill="#FFFFFF")]
    return _sky("sky_class", "#4FC3F7", "#E1F5FE", clouds, "DAILY GIFT\nPick a box!")


def night_sky():
    stars = []
    for i in range(48):
        # A scatter from a fixed sequence, so the art stays the same from run to run.
        x = (i * 467 + (i * i * 53) % 331) % 700 + 10
        y = (i * 797 + (i * i * 29) % 617) % 1260 + 10
        stars.append(a.circle(x, y, 2 + i % 3, fill="#FFF9C4"))
    moon = [a.circle(600, 150, 60, fill="#FFF8E1"), a.circle(575, 135, 55, fill="#283593")]
    return _sky("nightsky_class", "#1A237E", "#4A148C", stars + moon, None)


def _card(width, height, title, hint=None):
    places = [a.place(shape=[a.round_rect(-width / 2, -height / 2, width, height, 30, fill="#FFF8F0",
                                          line=a.stroke(8, "#F06292"))]),
              label(title, width - 40, 60, 40, color="#AD1457", y=-height / 2 + 24)]
    if hint:
        places.append(label(hint, width - 40, 40, 26, color="#6A1B9A", y=height / 2 - 64))
    return places


def reward_card():
    return a.clip("PopupReward", [
        a.layer("card", *_card(420, 440, "YOU WON!", "Tap to close")),
        a.layer("slot", a.place(symbol="rouletteImageSlot", name="image_container", x=-80, y=-70)),
    ])


def prize_card():
    return a.clip("ContainerPopupMc", [a.layer("card", *_card(440, 500, "NEW ITEM!", "Tap to continue"))],
                  mouse_children=False)


def _x_mark_pixel(x, y):
    size = 72
    cx = cy = (size - 1) / 2
    d = math.hypot(x - cx, y - cy)
    if d > 34:
        return (0, 0, 0, 0)
    u, v = x - cx, y - cy
    on_cross = abs(u - v) < 6 or abs(u + v) < 6
    if on_cross and abs(u) < 18 and abs(v) < 18:
        return (255, 255, 255, 255)
    if d > 30:
        return (38, 50, 56, 255)
    return (229, 57, 53, 255)


def add(library):
    a.write_png(os.path.join(ASSETS, X_MARK_FILE), 72, 72, _x_mark_pixel)
    library.add(FILE, box(), day_sky(), night_sky(), a.sprite("rouletteImageSlot"), reward_card(), prize_card(),
                a.bitmap("QUENStore_x_mark_class", X_MARK_FILE))
