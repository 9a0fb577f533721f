#!/usr/bin/env python3
"""Draws the demo show's pictures into the folder given (default build/demo-pictures):
  Pictures/Tiles       48 numbered pattern tiles (rings, stripes, checks, sunbursts)
  Pictures/Landscapes  36 landscapes of hills under a sky with a sun or a moon
  Pictures/Skies       3 wide sky backgrounds
  Menus/Tiles, Menus/Landscapes  6 pictures each, for the on-screen menus
Everything is computed here from a fixed seed, so every run draws the same pictures.
Standard library only; the numbers are set in the program's own 8x16 font."""

import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_assets import encode_png  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")


def write_png(path, width, height, pixels):
    """pixels: a bytearray of width * height RGB triples, top row first."""
    stride = width * 3
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        raw.extend(pixels[y * stride:(y + 1) * stride])
    with open(path, "wb") as f:
        f.write(encode_png(width, height, raw, 2))


def load_font():
    glyphs = {}
    lines = open(os.path.join(ROOT, "assets", "font8x16.txt")).read().splitlines()
    for i, line in enumerate(lines):
        if line.startswith("char "):
            glyphs[int(line.split()[1])] = [row[:8] for row in lines[i + 1:i + 17]]
    return glyphs


FONT = load_font()


def hsv(h, s, v):
    i = int(h * 6) % 6
    f = h * 6 - int(h * 6)
    p, q, t = v * (1 - s), v * (1 - s * f), v * (1 - s * (1 - f))
    r, g, b = [(v, t, p), (q, v, p), (p, v, t), (p, q, v), (t, p, v), (v, p, q)][i]
    return (int(r * 255), int(g * 255), int(b * 255))


def put_text(pixels, width, height, text, x0, y0, scale, colour, shadow=(0, 0, 0)):
    """Sets the text in the 8x16 font, `scale` times enlarged, with a drop shadow."""
    for dx, dy, c in ((scale // 2, scale // 2, shadow), (0, 0, colour)):
        for n, ch in enumerate(text):
            glyph = FONT.get(ord(ch))
            if not glyph:
                continue
            for gy, row in enumerate(glyph):
                for gx, bit in enumerate(row):
                    if bit != "#":
                        continue
                    for sy in range(scale):
                        y = y0 + dy + gy * scale + sy
                        if not 0 <= y < height:
                            continue
                        for sx in range(scale):
                            x = x0 + dx + (n * 8 + gx) * scale + sx
                            if 0 <= x < width:
                                o = (y * width + x) * 3
                                pixels[o:o + 3] = bytes(c)


def tile(number, width=200, height=150):
    """A pattern of one of four kinds in two colours, the number large in the middle."""
    rnd = random.Random(number)
    hue = (number * 0.137) % 1.0
    a, b = hsv(hue, 0.75, 0.95), hsv((hue + 0.45) % 1.0, 0.6, 0.45)
    kind = number % 4
    cx, cy = width / 2, height / 2
    freq = rnd.uniform(0.08, 0.16)
    pixels = bytearray(width * height * 3)
    for y in range(height):
        for x in range(width):
            if kind == 0:
                t = math.sin(math.hypot(x - cx, y - cy) * freq)
            elif kind == 1:
                t = math.sin((x + y * 0.6) * freq)
            elif kind == 2:
                t = 1.0 if ((x // 25) + (y // 25)) % 2 else -1.0
            else:
                t = math.sin(math.atan2(y - cy, x - cx) * 8)
            m = 0.5 + 0.5 * t
            # A little grain, so that even a checked tile is a picture file of some size.
            shade = 0.75 + 0.25 * (1 - abs(y - cy) / cy) + ((x * 7919 + y * 104729) % 13) * 0.004
            o = (y * width + x) * 3
            pixels[o] = min(255, int((a[0] * m + b[0] * (1 - m)) * shade))
            pixels[o + 1] = min(255, int((a[1] * m + b[1] * (1 - m)) * shade))
            pixels[o + 2] = min(255, int((a[2] * m + b[2] * (1 - m)) * shade))
    text = str(number)
    scale = 5
    put_text(pixels, width, height, text, int(cx - len(text) * 4 * scale), int(cy - 8 * scale), scale,
             (255, 255, 255))
    return width, height, pixels


def landscape(number, width=200, height=150):
    """Three ranges of hills, nearer ones darker, under a sky from dawn to night."""
    rnd = random.Random(1000 + number)
    hour = rnd.random()
    top = hsv((0.6 + hour * 0.15) % 1.0, 0.7, 0.35 + 0.5 * hour)
    low = hsv((0.05 + hour * 0.5) % 1.0, 0.55, 0.9)
    sun = (rnd.uniform(0.15, 0.85) * width, rnd.uniform(0.15, 0.45) * height, rnd.uniform(8, 18))
    ranges = []
    for r in range(3):
        base = height * (0.5 + 0.14 * r)
        waves = [(rnd.uniform(0.01, 0.06), rnd.uniform(0, 6.3), rnd.uniform(4, 18)) for _ in range(3)]
        colour = hsv((0.25 + 0.1 * rnd.random() + 0.05 * r) % 1.0, 0.5, 0.55 - 0.15 * r)
        ranges.append((base, waves, colour))
    pixels = bytearray(width * height * 3)
    for x in range(width):
        ridges = [base - sum(amp * math.sin(x * f + ph) for f, ph, amp in waves) for base, waves, _ in ranges]
        for y in range(height):
            c = None
            for r in (2, 1, 0):
                if y >= ridges[r]:
                    shade = 1 - 0.3 * (y - ridges[r]) / height
                    c = tuple(int(v * shade) for v in ranges[r][2])
                    break
            if c is None:
                m = y / height
                c = tuple(int(top[i] * (1 - m) + low[i] * m) for i in range(3))
                d = math.hypot(x - sun[0], y - sun[1])
                if d < sun[2]:
                    c = (255, 245, 200)
                elif d < sun[2] * 2.5:
                    g = 1 - (d - sun[2]) / (sun[2] * 1.5)
                    c = tuple(int(c[i] + (255 - c[i]) * 0.5 * g) for i in range(3))
            o = (y * width + x) * 3
            pixels[o:o + 3] = bytes(c)
    return width, height, pixels


def sky(number, width=512, height=256):
    """A wide sky: a vertical gradient with soft bands of cloud and a scatter of stars."""
    rnd = random.Random(2000 + number)
    top = [(10, 20, 60), (40, 10, 50), (5, 40, 60)][number % 3]
    low = [(60, 110, 180), (200, 90, 60), (40, 140, 120)][number % 3]
    stars = {(rnd.randrange(width), rnd.randrange(height // 2)) for _ in range(120)}
    pixels = bytearray(width * height * 3)
    for y in range(height):
        m = y / height
        for x in range(width):
            cloud = 0.5 + 0.5 * math.sin(x * 0.02 + math.sin(y * 0.05 + number) * 2) * math.sin(y * 0.07)
            c = [top[i] * (1 - m) + low[i] * m + 40 * cloud * m for i in range(3)]
            if (x, y) in stars:
                c = [255, 255, 230]
            o = (y * width + x) * 3
            pixels[o:o + 3] = bytes(min(255, int(v)) for v in c)
    return width, height, pixels


def save(folder, name, picture):
    os.makedirs(folder, exist_ok=True)
    width, height, pixels = picture
    write_png(os.path.join(folder, name + ".png"), width, height, pixels)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "demo-pictures")
    for n in range(1, 49):
        save(os.path.join(out, "Pictures", "Tiles"), "tile%02d" % n, tile(n))
    for n in range(1, 37):
        save(os.path.join(out, "Pictures", "Landscapes"), "landscape%02d" % n, landscape(n))
    for n in range(3):
        save(os.path.join(out, "Pictures", "Skies"), "sky%d" % n, sky(n))
    for n in range(1, 7):
        save(os.path.join(out, "Menus", "Tiles"), "tile%02d" % n, tile(100 + n, 128, 96))
        save(os.path.join(out, "Menus", "Landscapes"), "landscape%02d" % n, landscape(100 + n, 128, 96))


if __name__ == "__main__":
    main()
