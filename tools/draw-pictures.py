#!/usr/bin/env python3
"""Draws the program's explanatory pictures and its icon as SVG files into pictures/.

The drawings use only what Qt SVG (SVG Tiny 1.2) renders: plain shapes with presentation
attributes, no patterns, markers, clip paths or style sheets. Hatching and arrow heads are drawn
as ordinary lines and polygons. Run from the repository's top folder:

    python3 tools/draw-pictures.py
"""
import math
import os
import random

FONT = 'font-family="DejaVu Sans, Arial, sans-serif"'
SOIL = "#efe3c8"
SOIL_DOT = "#a08a5c"
SIDE1 = "#e6d6ac"
SIDE2 = "#d8c391"
LAYER3 = "#cbb27a"
ROCK = "#a3a3a3"
CONCRETE = "#c9cdd2"
CONCRETE_EDGE = "#333333"
STEEL = "#6f89a8"


class Svg:
    def __init__(self, width, height):
        self.w, self.h = width, height
        self.items = []

    def add(self, text):
        self.items.append(text)

    def rect(self, x, y, w, h, fill, stroke="none", sw=1, dash=None, rx=0):
        d = f' stroke-dasharray="{dash}"' if dash else ""
        self.add(f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{rx}" fill="{fill}" '
                 f'stroke="{stroke}" stroke-width="{sw}"{d}/>')

    def line(self, x1, y1, x2, y2, stroke="#222", sw=1, dash=None):
        d = f' stroke-dasharray="{dash}"' if dash else ""
        self.add(f'<line x1="{x1:.1f}" y1="{y1:.1f}" x2="{x2:.1f}" y2="{y2:.1f}" '
                 f'stroke="{stroke}" stroke-width="{sw}"{d}/>')

    def poly(self, points, fill, stroke="none", sw=1):
        pts = " ".join(f"{x:.1f},{y:.1f}" for x, y in points)
        self.add(f'<polygon points="{pts}" fill="{fill}" stroke="{stroke}" stroke-width="{sw}"/>')

    def circle(self, cx, cy, r, fill, stroke="none", sw=1):
        self.add(f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{fill}" stroke="{stroke}" '
                 f'stroke-width="{sw}"/>')

    def text(self, x, y, s, size=13, anchor="start", bold=False, color="#222", italic=False):
        b = ' font-weight="bold"' if bold else ""
        i = ' font-style="italic"' if italic else ""
        s = s.replace("&", "&amp;").replace("<", "&lt;")
        self.add(f'<text x="{x}" y="{y}" {FONT} font-size="{size}" text-anchor="{anchor}" '
                 f'fill="{color}"{b}{i}>{s}</text>')

    def arrow(self, x1, y1, x2, y2, color="#222", sw=1.2, head=8, both=False):
        self.line(x1, y1, x2, y2, color, sw)
        self.head(x1, y1, x2, y2, color, head)
        if both:
            self.head(x2, y2, x1, y1, color, head)

    def head(self, x1, y1, x2, y2, color, size):
        a = math.atan2(y2 - y1, x2 - x1)
        p1 = (x2 - size * math.cos(a - 0.38), y2 - size * math.sin(a - 0.38))
        p2 = (x2 - size * math.cos(a + 0.38), y2 - size * math.sin(a + 0.38))
        self.poly([(x2, y2), p1, p2], color)

    def soil(self, x, y, w, h, fill=SOIL, dots=SOIL_DOT, seed=1, density=0.004):
        self.rect(x, y, w, h, fill)
        rnd = random.Random(seed)
        for _ in range(int(w * h * density)):
            self.circle(round(x + 3 + rnd.random() * (w - 6), 1),
                        round(y + 3 + rnd.random() * (h - 6), 1), 1.1, dots)

    def hatch(self, x, y, w, h, fill, color, step=10, sw=0.8):
        """Diagonal hatching inside the rectangle (lines cut at its edges)."""
        self.rect(x, y, w, h, fill)
        k = -h
        while k < w:
            # line from (x+k, y+h) to (x+k+h, y), cut to the rectangle
            x1, y1, x2, y2 = x + k, y + h, x + k + h, y
            if x1 < x:
                y1 -= x - x1
                x1 = x
            if x2 > x + w:
                y2 += x2 - (x + w)
                x2 = x + w
            if x2 > x1:
                self.line(x1, y1, x2, y2, color, sw)
            k += step

    def ground(self, x1, x2, y, gaps=()):
        self.line(x1, y, x2, y, "#3b2f16", 2.5)
        x = x1 + 8
        while x < x2:
            if not any(a <= x <= b for a, b in gaps):
                self.line(x, y, x - 8, y + 8, "#3b2f16", 1.1)
            x += 18

    def rock(self, x, y, w, h):
        self.rect(x, y, w, h, ROCK)
        row = 0
        yy = y
        while yy < y + h:
            self.line(x, yy, x + w, yy, "#666", 1)
            xx = x + (0 if row % 2 == 0 else 20)
            while xx < x + w:
                self.line(xx, yy, xx, min(yy + 14, y + h), "#666", 1)
                xx += 40
            yy += 14
            row += 1

    def concrete(self, x, y, w, h, seed=3):
        self.rect(x, y, w, h, CONCRETE)
        rnd = random.Random(seed)
        for _ in range(int(w * h * 0.006)):
            cx, cy = x + 3 + rnd.random() * (w - 6), y + 3 + rnd.random() * (h - 6)
            self.poly([(cx, cy - 1.6), (cx + 1.8, cy + 1.2), (cx - 1.8, cy + 1.2)], "#8a9099")
        self.rect(x, y, w, h, "none", CONCRETE_EDGE, 2)

    def machine(self, cx, y, w=92, h=34, label="Machine"):
        self.rect(cx - w / 2, y, w, h, STEEL, "#2d3f55", 1.5, rx=4)
        self.circle(cx, y + h / 2, min(11, h / 3), "#d7e0ea", "#2d3f55", 1.5)
        if label:
            self.text(cx, y - 6, label, 12, "middle")

    def dim_v(self, x, y1, y2, labels, side="right", ext=None):
        self.arrow(x, y1, x, y2, both=True, head=7, sw=1)
        if ext:
            for yy in (y1, y2):
                self.line(ext, yy, x + (4 if x > ext else -4), yy, "#222", 0.8, "3 3")
        ymid = (y1 + y2) / 2 - 7 * (len(labels) - 1) + 4
        for i, s in enumerate(labels):
            if side == "right":
                self.text(x + 8, ymid + 14 * i, s, 12)
            else:
                self.text(x - 8, ymid + 14 * i, s, 12, "end")

    def save(self, path):
        with open(path, "w", encoding="utf-8") as f:
            f.write('<?xml version="1.0" encoding="UTF-8"?>\n')
            f.write(f'<svg xmlns="http://www.w3.org/2000/svg" version="1.2" baseProfile="tiny" '
                    f'width="{self.w}" height="{self.h}" viewBox="0 0 {self.w} {self.h}">\n')
            f.write(f'<rect x="0" y="0" width="{self.w}" height="{self.h}" fill="#ffffff"/>\n')
            for item in self.items:
                f.write(item + "\n")
            f.write("</svg>\n")


def halfspace(path):
    s = Svg(660, 380)
    s.text(330, 26, "Footing on a Half-Space", 16, "middle", True)
    s.soil(30, 110, 600, 250, seed=11)
    s.hatch(30, 110, 600, 40, SIDE1, "#b59a62")
    s.hatch(30, 150, 600, 40, SIDE2, "#a68850", step=8)
    s.line(30, 150, 630, 150, "#6d5a34", 1)
    s.line(30, 190, 630, 190, "#6d5a34", 1.4)
    # weakened zone around the embedded footing
    for x in (224, 406):
        s.rect(x, 110, 30, 80, "#f8f4ea", "#8c2f2f", 1.3, "5 3")
    s.ground(30, 630, 110, gaps=((220, 440),))
    s.text(36, 100, "Ground surface", 12)
    s.concrete(254, 90, 152, 100)
    s.machine(330, 56)
    s.text(330, 150, "Rigid footing", 13, "middle", True)
    s.text(46, 135, "Side layer 1", 13)
    s.text(46, 175, "Side layer 2", 13)
    s.arrow(239, 222, 239, 194, head=7)
    s.text(239, 238, "Weakened zone", 12, "middle")
    s.dim_v(478, 110, 190, ["Embedment", "depth"])
    s.arrow(254, 262, 406, 262, both=True, head=7, sw=1)
    for x in (254, 406):
        s.line(x, 192, x, 270, "#222", 0.8, "3 3")
    s.text(330, 256, "Length x (or 2 × Radius)", 12, "middle")
    s.text(330, 306, "Half-space below the base:", 13, "middle", True)
    s.text(330, 324, "shear wave velocity, unit weight, Poisson's ratio, damping", 13, "middle")
    s.text(622, 352, "extends to infinite depth", 12, "end", italic=True)
    s.save(path)


def stratum(path):
    s = Svg(660, 380)
    s.text(330, 26, "Footing on a Soil Stratum over Bed Rock", 16, "middle", True)
    s.soil(30, 100, 600, 190, seed=12)
    s.hatch(30, 100, 600, 40, SIDE1, "#b59a62")
    s.line(30, 140, 630, 140, "#6d5a34", 1)
    s.rock(30, 290, 600, 70)
    s.line(30, 290, 630, 290, "#2f2f2f", 3)
    s.ground(30, 630, 100, gaps=((240, 420),))
    s.text(36, 90, "Ground surface", 12)
    s.concrete(250, 84, 160, 56)
    s.machine(330, 46)
    s.text(330, 118, "Footing", 13, "middle", True)
    s.text(46, 125, "Side soil", 13)
    s.text(300, 215, "Soil stratum: shear wave velocity, unit weight,", 13, "middle")
    s.text(300, 233, "Poisson's ratio, material damping", 13, "middle")
    s.rect(170, 313, 260, 24, "#ffffff", "#555", 1, rx=3)
    s.text(300, 330, "Bed rock (rigid underlying layer)", 13, "middle", True)
    s.dim_v(478, 100, 140, ["Depth to base", "of foundation"], ext=410)
    s.dim_v(590, 100, 290, ["Depth to", "bed rock"], side="left")
    s.save(path)


def pile_group(s, cap_x, cap_y, cap_w, cap_h, pile_len, piles, batter=True, label=True):
    """A pile cap with piles under it; returns the pile tip level."""
    tip = cap_y + cap_h + pile_len
    for i, px in enumerate(piles):
        dx = 0
        if batter and i == 0:
            dx = -pile_len * 0.18
        if batter and i == len(piles) - 1:
            dx = pile_len * 0.18
        top = cap_y + cap_h
        w = 12
        s.poly([(px - w / 2, top), (px + w / 2, top), (px + w / 2 + dx, tip), (px - w / 2 + dx, tip)],
               "#b7bcc3", "#333", 1.4)
    s.concrete(cap_x, cap_y, cap_w, cap_h)
    if label:
        s.text(cap_x + cap_w / 2, cap_y + cap_h / 2 + 5, "Pile cap", 13, "middle", True)
    return tip


def pile(path):
    s = Svg(660, 380)
    s.text(330, 26, "Pile Group under a Pile Cap in Layered Soil", 16, "middle", True)
    layers = [(110, 170, SIDE1, "Soil layer 1"), (170, 230, SIDE2, "Soil layer 2"),
              (230, 300, LAYER3, "Soil layer 3")]
    for i, (y1, y2, fill, name) in enumerate(layers):
        s.soil(30, y1, 600, y2 - y1, fill=fill, seed=20 + i, density=0.003)
        s.line(30, y2, 630, y2, "#6d5a34", 1.2)
        s.text(40, y1 + (46 if i == 0 else 22), name, 13)
    s.soil(30, 300, 600, 60, seed=30)
    s.text(40, 330, "Soil below the pile tips", 13, italic=True)
    # side soil beside the embedded pile cap
    s.hatch(30, 110, 200, 26, "#eee0bb", "#b59a62", step=7)
    s.hatch(430, 110, 200, 26, "#eee0bb", "#b59a62", step=7)
    s.line(30, 136, 230, 136, "#6d5a34", 0.8, "4 3")
    s.line(430, 136, 630, 136, "#6d5a34", 1, "4 3")
    s.ground(30, 630, 110, gaps=((220, 440),))
    s.text(36, 100, "Ground surface", 12)
    tip = pile_group(s, 230, 90, 200, 46, 156, [254, 303, 357, 406])
    s.machine(330, 56, label="Machine")
    s.text(520, 92, "Side soil of pile cap", 12, "middle")
    s.arrow(520, 96, 500, 122, head=6)
    s.dim_v(600, 136, tip, ["Pile", "length"], side="left", ext=420)
    s.arrow(455, 250, 419, 250, head=7)
    s.text(460, 254, "Battered pile", 12)
    s.save(path)


def multilayer(path):
    s = Svg(660, 380)
    s.text(330, 26, "Embedded Multi-Layer Foundation (Column)", 16, "middle", True)
    layers = [(110, 160, SIDE1, "Side layer 1"), (160, 215, SIDE2, "Side layer 2"),
              (215, 265, LAYER3, "Side layer 3")]
    for i, (y1, y2, fill, name) in enumerate(layers):
        s.soil(30, y1, 600, y2 - y1, fill=fill, seed=40 + i, density=0.003)
        s.line(30, y2, 630, y2, "#6d5a34", 1.2)
        s.text(40, y1 + 22, name, 13)
    s.soil(30, 265, 600, 95, seed=50)
    s.ground(30, 630, 110, gaps=((270, 390),))
    s.text(36, 100, "Ground surface", 12)
    # the column, cut into foundation layers (elements)
    x, w = 290, 80
    tops = [78, 110, 160, 215, 265]
    for i in range(len(tops) - 1):
        s.concrete(x, tops[i], w, tops[i + 1] - tops[i], seed=60 + i)
    for i, y in enumerate(tops[1:-1]):
        s.line(x, y, x + w, y, "#333", 1.2, "6 3")
    s.machine(330, 46, 70, 30, label="")
    s.text(x + w + 14, 140, "Foundation", 13, bold=True)
    s.text(x + w + 14, 156, "layers", 13, bold=True)
    s.text(x + w + 14, 172, "(elements)", 12)
    # soil column under the foundation
    s.rect(x, 265, w, 95, "none", "#8c2f2f", 1.3, "5 3")
    s.text(330, 300, "Soil", 12, "middle", True)
    s.text(330, 315, "column", 12, "middle", True)
    s.text(330, 330, "layers", 12, "middle", True)
    s.text(470, 300, "Soil below the foundation", 13)
    s.text(470, 316, "(half-space)", 13)
    s.dim_v(250, 110, 265, ["Embedded", "length"], side="left")
    s.save(path)


def axes(s, ox, oy, labels, colors, up=True, size=34):
    """x to the right, y going into the picture (drawn up-right), z up (or Z down)."""
    ex, ey = size, 0
    yx, yy = size * 0.6, -size * 0.45
    zx, zy = 0, -size if up else size
    c = colors
    s.arrow(ox, oy, ox + ex, oy + ey, c, 1.6, 7)
    s.arrow(ox, oy, ox + yx, oy + yy, c, 1.6, 7)
    s.arrow(ox, oy, ox + zx, oy + zy, c, 1.6, 7)
    s.text(ox + ex + 4, oy + 5, labels[0], 13, bold=True, color=c, italic=up)
    s.text(ox + yx + 3, oy + yy - 2, labels[1], 13, bold=True, color=c, italic=up)
    s.text(ox + zx - 4, oy + zy + (-4 if up else 14), labels[2], 13, "end", True, c, up)


def mass_picture(path, pile_cap):
    s = Svg(720, 250)
    LOCAL, GLOBAL = "#1f5fa8", "#b0301f"
    # left: elevation with three masses
    if pile_cap:
        for i, (y1, y2, fill) in enumerate([(120, 160, SIDE1), (160, 200, SIDE2),
                                            (200, 240, LAYER3)]):
            s.soil(10, y1, 330, y2 - y1, fill=fill, seed=70 + i, density=0.003)
            s.line(10, y2, 340, y2, "#6d5a34", 1)
        s.ground(10, 340, 120, gaps=((60, 290),))
        pile_group(s, 70, 100, 210, 36, 100, [92, 140, 210, 258], batter=False, label=False)
        base_y, top_y, left, right = 136, 100, 70, 280
        s.text(175, 124, "Pile cap", 12, "middle", True)
    else:
        s.soil(10, 150, 330, 90, seed=80)
        s.ground(10, 340, 150, gaps=((60, 290),))
        s.concrete(70, 100, 210, 60)
        base_y, top_y, left, right = 160, 100, 70, 280
        s.text(175, 138, "Footing", 12, "middle", True)
    s.rect(88, top_y - 44, 70, 44, STEEL, "#2d3f55", 1.5, rx=3)
    s.text(123, top_y - 17, "M1", 14, "middle", True, "#ffffff")
    s.rect(176, top_y - 30, 46, 30, "#8aa7c4", "#2d3f55", 1.5, rx=3)
    s.text(199, top_y - 10, "M2", 14, "middle", True, "#ffffff")
    s.rect(234, top_y - 22, 34, 22, "#5a7390", "#2d3f55", 1.5, rx=3)
    s.text(251, top_y - 6, "M3", 13, "middle", True, "#ffffff")
    # C.G. and C.B. in the elevation
    cgx, cgy = 168, top_y - 4
    s.circle(cgx, cgy, 6, "#ffffff", "#000", 1.5)
    s.poly([(cgx, cgy), (cgx + 6, cgy), (cgx, cgy - 6)], "#000")
    s.poly([(cgx, cgy), (cgx - 6, cgy), (cgx, cgy + 6)], "#000")
    s.text(cgx - 12, cgy - 30, "C.G.", 12, "end", True)
    s.line(cgx - 10, cgy - 27, cgx - 4, cgy - 7, "#000", 0.8)
    cbx = 175
    s.circle(cbx, base_y, 4, "#000")
    s.text(cbx + 8, base_y + 16, "C.B.", 12, bold=True)
    s.text(175, 20, "Pile cap with equipment (elevation)" if pile_cap else
           "Footing with equipment (elevation)", 13, "middle", True)

    # right: plan sketch with the masses, C.G., C.B. and both axis systems
    s.text(530, 20, "Plan", 13, "middle", True)
    px, py, pw, ph = 400, 48, 260, 150
    s.concrete(px, py, pw, ph, seed=90)
    s.rect(px + 22, py + 24, 84, 56, STEEL, "#2d3f55", 1.5, rx=3)
    s.text(px + 64, py + 58, "M1", 14, "middle", True, "#ffffff")
    s.rect(px + 128, py + 30, 56, 40, "#8aa7c4", "#2d3f55", 1.5, rx=3)
    s.text(px + 156, py + 56, "M2", 14, "middle", True, "#ffffff")
    s.rect(px + 200, py + 92, 40, 36, "#5a7390", "#2d3f55", 1.5, rx=3)
    s.text(px + 220, py + 116, "M3", 13, "middle", True, "#ffffff")
    # local axes at a corner of the footing, global axes at the C.G.
    axes(s, px + 14, py + ph - 12, ["x", "y", "z"], LOCAL, up=True, size=40)
    gx, gy = px + 140, py + 100
    s.circle(gx, gy, 6, "#ffffff", "#000", 1.5)
    s.poly([(gx, gy), (gx + 6, gy), (gx, gy - 6)], "#000")
    s.poly([(gx, gy), (gx - 6, gy), (gx, gy + 6)], "#000")
    axes(s, gx, gy, ["X", "Y", "Z"], GLOBAL, up=False, size=40)
    s.text(gx - 10, gy - 8, "C.G.", 12, "end", True)
    s.circle(px + 108, py + 96, 4, "#000")
    s.text(px + 100, py + 112, "C.B.", 12, "end", True)
    # legend
    s.line(400, 222, 422, 222, LOCAL, 2.5)
    s.text(428, 226, "x, y, z: local coordinates (z up)", 12)
    s.line(400, 240, 422, 240, GLOBAL, 2.5)
    s.text(428, 244, "X, Y, Z: global coordinates (at C.G., Z down)", 12)
    s.save(path)


def icon(path):
    s = Svg(256, 256)
    s.items.clear()
    s.rect(8, 8, 240, 240, "#1f4e79", rx=40)
    # soil
    s.rect(24, 150, 208, 82, "#d9c08a", rx=10)
    s.line(24, 150, 232, 150, "#3b2f16", 6)
    # footing with machine
    s.rect(72, 122, 112, 50, "#d0d4da", "#222", 4)
    s.rect(96, 84, 64, 38, "#8fb3d9", "#222", 4, rx=6)
    s.circle(128, 103, 11, "#ffffff", "#222", 3)
    # vibration waves
    for r in (34, 58, 82):
        s.add(f'<path d="M{128 - r} {180} A{r} {r * 0.55} 0 0 0 {128 + r} {180}" fill="none" '
              f'stroke="#ffffff" stroke-width="5" stroke-opacity="{1.0 - r / 120:.2f}"/>')
    s.add(f'<text x="128" y="62" {FONT} font-size="40" font-weight="bold" text-anchor="middle" '
          f'fill="#ffffff">T3</text>')
    with open(path, "w", encoding="utf-8") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n')
        f.write('<svg xmlns="http://www.w3.org/2000/svg" version="1.2" baseProfile="tiny" '
                'width="256" height="256" viewBox="0 0 256 256">\n')
        for item in s.items:
            f.write(item + "\n")
        f.write("</svg>\n")


def main():
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "pictures")
    os.makedirs(out, exist_ok=True)
    halfspace(os.path.join(out, "halfspace.svg"))
    stratum(os.path.join(out, "stratum.svg"))
    pile(os.path.join(out, "pile.svg"))
    multilayer(os.path.join(out, "multilayer.svg"))
    mass_picture(os.path.join(out, "footingmass.svg"), pile_cap=False)
    mass_picture(os.path.join(out, "pilecapmass.svg"), pile_cap=True)
    icon(os.path.join(out, "tremola.svg"))


if __name__ == "__main__":
    main()
