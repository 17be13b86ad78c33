"""Particle sprites: the burst stars `bat1` and `bat2` (also the finger trail's
sparkle) and the bubbles `bubbleParticle1..3`. Each is a small clip with its
origin at the visual centre, because the engine places and turns particles
about their origin."""
import math

from artgen import circle, clip, gradient, layer, path, place, stroke


def _star(points, outer, inner):
    steps = []
    for i in range(points * 2):
        radius = outer if i % 2 == 0 else inner
        angle = math.pi * i / points - math.pi / 2
        steps.append(("L" if steps else "M", round(radius * math.cos(angle), 3), round(radius * math.sin(angle), 3)))
    steps.append(("L",) + steps[0][1:])
    return steps


def _particle(name, *elements):
    return clip(name, [layer("art", place(shape=list(elements), mouseEnabled=False))], mouse_children=False)


def _bubble(name, radius):
    shine = circle(-radius * 0.35, -radius * 0.35, radius * 0.25, fill={"type": "solid", "color": "#FFFFFF", "alpha": 0.9})
    body = circle(0, 0, radius,
                  fill=gradient("radial", ["#FFFFFF", "#BFE8FF", "#6FC3F0"], alphas=[0.2, 0.45, 0.8]),
                  line=stroke(1, "#4BA3D9", 0.8))
    return _particle(name, body, shine)


def add(library):
    library.add(
        "symbols/particles.json",
        # 24 units across: a gold five-point star and a pale pink four-point sparkle.
        _particle("bat1",
                  path(_star(5, 12, 5), fill=gradient("radial", ["#FFFBE0", "#FFD84A", "#F2A900"]),
                       line=stroke(1, "#C98A00"))),
        _particle("bat2",
                  path(_star(4, 12, 3.5), fill=gradient("radial", ["#FFFFFF", "#FFC2E2", "#F27BB8"]),
                       line=stroke(1, "#D05A98")),
                  circle(0, 0, 2.5, fill="#FFFFFF")),
        _bubble("bubbleParticle1", 12),
        _bubble("bubbleParticle2", 9),
        _bubble("bubbleParticle3", 6),
    )
