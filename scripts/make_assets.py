#!/usr/bin/env python3
"""Draws the show's own pictures into assets/Data/: the three progress-bar images, the
spark and the three on-screen button pictures. Text is set in the program's own 8x16
font (assets/font8x16.txt), enlarged, slanted and smoothed. Uses the standard library
only; run it again after changing a picture here and commit what it writes."""

import math
import os
import random
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
OUT = os.path.join(ROOT, "assets", "Data")


def encode_png(width, height, raw, colour_type):
    """The PNG file of 8-bit rows already prefixed with their filter byte (0)."""

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, colour_type, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    return png


def write_png(path, width, height, rows, alpha):
    """rows: list of rows, each a list of (r, g, b) or (r, g, b, a) tuples of 0..255."""
    raw = bytearray()
    for row in rows:
        raw.append(0)
        for px in row:
            raw.extend(int(max(0, min(255, round(c)))) for c in px[: 4 if alpha else 3])
    with open(path, "wb") as f:
        f.write(encode_png(width, height, raw, 6 if alpha else 2))


def load_font():
    glyphs = {}
    lines = open(os.path.join(ROOT, "assets", "font8x16.txt")).read().splitlines()
    i = 0
    while i < len(lines):
        if lines[i].startswith("char "):
            code = int(lines[i].split()[1])
            glyphs[code] = [row[:8] for row in lines[i + 1 : i + 17]]
            i += 17
        else:
            i += 1
    return glyphs


def text_coverage(text, scale, slant):
    """Coverage 0..1 of the text set at `scale` times the font size, slanted to the right
    by `slant` pixels per pixel of height, smoothed by 4x4 supersampling."""
    glyphs = load_font()
    sub = 4
    width = int(len(text) * 8 * scale + 16 * scale * slant) + 2
    height = 16 * scale
    cover = [[0.0] * width for _ in range(height)]
    for y in range(height):
        for x in range(width):
            hits = 0
            for sy in range(sub):
                for sx in range(sub):
                    fy = (y + (sy + 0.5) / sub) / scale
                    fx = (x + (sx + 0.5) / sub - (height - (y + 0.5)) * slant) / scale
                    col, row = int(math.floor(fx)), int(math.floor(fy))
                    index = col // 8
                    if 0 <= index < len(text) and 0 <= row < 16 and 0 <= col:
                        glyph = glyphs.get(ord(text[index]))
                        if glyph and glyph[row][col % 8] == "#":
                            hits += 1
            cover[y][x] = hits / (sub * sub)
    return cover


def blur(grid, radius):
    h, w = len(grid), len(grid[0])
    def pass_rows(g):
        out = []
        for row in g:
            acc = []
            for x in range(len(row)):
                lo, hi = max(0, x - radius), min(len(row), x + radius + 1)
                acc.append(sum(row[lo:hi]) / (2 * radius + 1))
            out.append(acc)
        return out
    rows = pass_rows(grid)
    cols = pass_rows([list(c) for c in zip(*rows)])
    return [list(r) for r in zip(*cols)][:h] if w else rows


def glossy_bar(width, height, base, highlight):
    rows = []
    for y in range(height):
        t = y / (height - 1)
        # a bright band in the upper third, darker toward the bottom edge
        shine = max(0.0, 1.0 - abs(t - 0.3) / 0.3)
        shade = 0.75 + 0.25 * (1 - t)
        colour = [b * shade + (h - b * shade) * shine * 0.8 for b, h in zip(base, highlight)]
        rows.append([tuple(max(8, c) for c in colour)] * width)
    return rows


def progress_bar_pictures():
    write_png(os.path.join(OUT, "ProgressBar.png"), 800, 15,
              glossy_bar(800, 15, (30, 90, 220), (200, 230, 255)), False)
    write_png(os.path.join(OUT, "ProgressBarBack.png"), 800, 15,
              glossy_bar(800, 15, (225, 150, 150), (255, 235, 235)), False)

    width, height = 800, 115
    # The caption's top 65 rows stand above the track; the text keeps to them.
    cover = text_coverage("Loading Please Wait...", 3, 0.25)
    tw, th = len(cover[0]), len(cover)
    left, top = (width - tw) // 2, 6
    ground = [[0.0] * width for _ in range(height)]
    for y in range(th):
        for x in range(tw):
            ground[top + y][left + x] = cover[y][x]
    shadow = blur([[0.0] * 3 + row[:-3] for row in [[0.0] * width] * 3 + ground[:-3]], 3)
    rows = []
    for y in range(height):
        row = []
        t = min(1.0, max(0.0, (y - top) / th))
        # silver: bright at the top, a darker waist, bright again below
        grey = 235 - 90 * math.sin(t * math.pi) ** 2
        for x in range(width):
            a_text = ground[y][x]
            a_shadow = min(1.0, shadow[y][x] * 1.6) * 0.6
            alpha = a_text + a_shadow * (1 - a_text)
            if alpha <= 0:
                row.append((0, 0, 0, 0))
                continue
            level = grey * a_text / alpha
            row.append((level, level, level + 10 * a_text, alpha * 255))
        rows.append(row)
    write_png(os.path.join(OUT, "ProgressBarLabel.png"), width, height, rows, True)


def spark():
    size = 64
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            d = math.hypot(x - 31.5, y - 31.5) / 31.5
            glow = max(0.0, 1 - d) ** 2
            core = max(0.0, 1 - d * 4)
            row.append((255 * min(1, glow + core), 240 * min(1, glow * 0.9 + core), 200 * min(1, glow * 0.6 + core)))
        rows.append(row)
    write_png(os.path.join(OUT, "spark.png"), size, size, rows, False)


def button(name, label, base):
    width, height = 256, 64
    cover = text_coverage(label, 2, 0.0)
    tw, th = len(cover[0]), len(cover)
    left, top = (width - tw) // 2, (height - th) // 2
    noise = random.Random(name)
    rows = []
    for y in range(height):
        row = []
        for x in range(width):
            # rounded rectangle with a soft edge
            dx = max(0, abs(x - 127.5) - 127.5 + 16)
            dy = max(0, abs(y - 31.5) - 31.5 + 16)
            edge = min(1.0, max(0.0, 16 - math.hypot(dx, dy)))
            t = y / (height - 1)
            shine = max(0.0, 1 - abs(t - 0.25) / 0.25) * 0.5
            grain = noise.uniform(-6, 6)  # a faint grain, as on brushed metal
            colour = [c * (0.7 + 0.3 * (1 - t)) + (255 - c) * shine + grain for c in base]
            ty, tx = y - top, x - left
            ink = cover[ty][tx] if 0 <= ty < th and 0 <= tx < tw else 0.0
            colour = [c * (1 - ink) + 250 * ink for c in colour]
            row.append((*colour, 255 * edge * 0.9))
        rows.append(row)
    write_png(os.path.join(OUT, name + ".png"), width, height, rows, True)


def main():
    os.makedirs(OUT, exist_ok=True)
    progress_bar_pictures()
    spark()
    button("Close Menu", "Close Menu", (150, 40, 40))
    button("Show Menus", "Show Menus", (40, 110, 60))
    button("Hide Menus", "Hide Menus", (50, 70, 140))


if __name__ == "__main__":
    main()
