#!/usr/bin/python3
"""A contact sheet of the 48 tile pictures on their boxes at phone size, as a player with
normal colour vision sees them and as simulated deuteranopia, protanopia and tritanopia show
them (Machado, Oliveira and Fernandes 2009, severity 1, applied to linear RGB).  For choosing
pictures that are told apart at a glance: every kind must differ from every other in shape
or in lightness on each of the four panels.  Needs python3-pil.

    scripts/tile_sheet.py [OUT.png] [CELL]    (default build/tile_sheet.png, 76 px cells:
                                               a cell of a full board on a 1080 x 1920 phone)
"""
import json
import os
import sys

from PIL import Image, ImageDraw

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SIMULATIONS = {
    "normal vision": None,
    "deuteranopia": ((0.367322, 0.860646, -0.227968), (0.280085, 0.672501, 0.047413),
                     (-0.011820, 0.042940, 0.968881)),
    "protanopia": ((0.152286, 1.052583, -0.204868), (0.114503, 0.786281, 0.099216),
                   (-0.003882, -0.048116, 1.051998)),
    "tritanopia": ((1.255528, -0.076749, -0.178779), (-0.078411, 0.930809, 0.147602),
                   (0.004733, 0.691367, 0.303900)),
}
TO_LINEAR = [(c / 255 / 12.92 if c / 255 <= 0.04045 else ((c / 255 + 0.055) / 1.055) ** 2.4) for c in range(256)]


def to_srgb(v):
    v = min(1.0, max(0.0, v))
    return round(255 * (12.92 * v if v <= 0.0031308 else 1.055 * v ** (1 / 2.4) - 0.055))


def simulate(im, m):
    if m is None:
        return im.copy()
    out = im.copy()
    src, dst = im.load(), out.load()
    for y in range(im.height):
        for x in range(im.width):
            r, g, b, a = src[x, y]
            lin = (TO_LINEAR[r], TO_LINEAR[g], TO_LINEAR[b])
            dst[x, y] = tuple(to_srgb(sum(m[i][k] * lin[k] for k in range(3))) for i in range(3)) + (a,)
    return out


def sheet(cell):
    names = [t["name"] for t in json.load(open(os.path.join(ROOT, "assets", "tiles", "manifest.json")))["tiles"]]
    cols, pad, caption = 8, 4, 14
    rows = (len(names) + cols - 1) // cols
    im = Image.new("RGBA", (cols * (cell + pad) + pad, 20 + rows * (cell + pad + caption) + pad), (28, 36, 64, 255))
    draw = ImageDraw.Draw(im)
    # The boxes a level may draw its tiles on, in turn, so each picture is seen on several.
    boxes = [Image.open(os.path.join(ROOT, "assets", "ui", f"box_normal_{k}.png")).convert("RGBA")
             .resize((cell, cell), Image.LANCZOS) for k in range(5)]
    for k, name in enumerate(names):
        x, y = pad + (k % cols) * (cell + pad), 20 + pad + (k // cols) * (cell + pad + caption)
        picture = Image.open(os.path.join(ROOT, "assets", "tiles", f"tile_{k:02d}.png")).convert("RGBA")
        # The tile's picture covers 74 % of its box, a little above the middle (board_prefabs.cpp).
        side = round(cell * 0.74)
        im.alpha_composite(boxes[(k // cols) % 5], (x, y))
        im.alpha_composite(picture.resize((side, side), Image.LANCZOS), (x + round(cell * 0.13), y + round(cell * 0.10)))
        draw.text((x + 2, y + cell), f"{k:02d} {name[:11]}", fill=(210, 210, 210))
    return im


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "tile_sheet.png")
    cell = int(sys.argv[2]) if len(sys.argv) > 2 else 76
    base = sheet(cell)
    panels = []
    for title, matrix in SIMULATIONS.items():
        panel = simulate(base, matrix)
        ImageDraw.Draw(panel).text((6, 4), title, fill=(255, 255, 255))
        panels.append(panel)
    full = Image.new("RGB", (2 * base.width + 10, 2 * base.height + 10), (255, 255, 255))
    for i, panel in enumerate(panels):
        full.paste(panel, ((i % 2) * (base.width + 10), (i // 2) * (base.height + 10)))
    os.makedirs(os.path.dirname(os.path.abspath(out)), exist_ok=True)
    full.save(out)
    print(out)


if __name__ == "__main__":
    main()
