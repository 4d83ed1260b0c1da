#!/usr/bin/python3
"""Regenerate the game's art: tile pictures, UI font and UI sprites.

Run through scripts/make_art.sh.  Uses only Debian's python3 packages
(python3-fonttools, python3-pil) and rsvg-convert (librsvg2-bin).  The output
is deterministic: the same packages give byte-identical PNG files.
"""

import io
import json
import math
import os
import random
import shutil
import subprocess
import sys
import unicodedata

from fontTools.pens.svgPathPen import SVGPathPen
from fontTools.ttLib import TTFont
from PIL import Image

EMOJI_FONT = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"
EMOJI_PKG = "fonts-noto-color-emoji"
UI_FONT = "/usr/share/fonts/truetype/open-sans/OpenSans-ExtraBold.ttf"
UI_FONT_PKG = "fonts-open-sans"
APACHE = "/usr/share/common-licenses/Apache-2.0"

# 48 tile pictures, in tile order.  Chosen so that every kind is told apart at a glance on a
# phone, also with the common colour-vision deficiencies (scripts/tile_sheet.py draws them as
# those see them): among the red and the yellow-orange pictures each has a shape of its own,
# and blue, purple, white and black ones (snowman, elephant, top hat, anchor, die, droplet,
# aubergine) stay apart where red and green do not.  Replaced for looking alike: tangerine
# (apple), kiwifruit (avocado), corn (pineapple), cupcake (birthday cake), lady beetle
# (mushroom), tropical fish (bee), crab (octopus), baby chick (lemon), parrot (frog).
TILE_CODEPOINTS = [
    0x1F34E, 0x1F34C, 0x1F347, 0x1F349, 0x26C4, 0x1F34B, 0x1F34D, 0x1F352,
    0x1F353, 0x1F418, 0x1F955, 0x1F3A9, 0x1F966, 0x1F344, 0x1F951, 0x1F52E,
    0x1F369, 0x1F366, 0x2693, 0x1F36D, 0x1F355, 0x1F382, 0x1F354, 0x1F422,
    0x1F419, 0x1F98B, 0x1F41D, 0x1F3B2, 0x1F338, 0x1F4A7, 0x1F427, 0x1F989,
    0x1F98A, 0x1F438, 0x1F43C, 0x1F984, 0x1F40C, 0x1F433, 0x1F9E9, 0x1F346,
    0x26BD, 0x1F680, 0x1F699, 0x26F5, 0x1F308, 0x1F33B, 0x1F48E, 0x1F451,
]

TILE_SIZE = 128
TILE_CONTENT = 112  # picture fits in this square, centred: 8 px padding


# ----------------------------------------------------------------- helpers

def pkg_version(pkg):
    out = subprocess.run(["dpkg-query", "-W", "-f=${Version}", pkg],
                         capture_output=True, text=True, check=True)
    return out.stdout.strip()


def save_png(im, path):
    # Pillow writes no time stamp, so the bytes depend on the pixels only.
    im.save(path, format="PNG", optimize=True)


def render_svg(text, path, w, h):
    png = subprocess.run(["rsvg-convert", "-w", str(w), "-h", str(h), "-f", "png"],
                         input=text.encode(), capture_output=True, check=True).stdout
    im = Image.open(io.BytesIO(png))
    im.load()
    save_png(im.convert("RGBA"), path)


def svg(w, h, body, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}"><defs>{defs}</defs>{body}</svg>')


def blur(fid, sd, x="-50%", y="-50%", w="200%", h="200%"):
    return (f'<filter id="{fid}" x="{x}" y="{y}" width="{w}" height="{h}">'
            f'<feGaussianBlur stdDeviation="{sd}"/></filter>')


def vgrad(gid, *stops):
    s = "".join(f'<stop offset="{o}" stop-color="{c}" stop-opacity="{a}"/>'
                for o, c, a in stops)
    return f'<linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="1">{s}</linearGradient>'


def rgrad(gid, *stops, cx="50%", cy="50%", r="50%"):
    s = "".join(f'<stop offset="{o}" stop-color="{c}" stop-opacity="{a}"/>'
                for o, c, a in stops)
    return f'<radialGradient id="{gid}" cx="{cx}" cy="{cy}" r="{r}">{s}</radialGradient>'


def mix(c1, c2, t):
    a = [int(c1[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(c2[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * t):02X}" for x, y in zip(a, b))


def star_points(cx, cy, r_out, r_in, n=5, rot=-90.0):
    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        pts.append(f"{cx + r * math.cos(a):.2f},{cy + r * math.sin(a):.2f}")
    return " ".join(pts)


def polar(cx, cy, r, deg):
    a = math.radians(deg)
    return cx + r * math.cos(a), cy + r * math.sin(a)


def arc_path(cx, cy, r, a0, a1):
    """Clockwise (screen) arc from angle a0 to a1 in degrees."""
    x0, y0 = polar(cx, cy, r, a0)
    x1, y1 = polar(cx, cy, r, a1)
    large = 1 if (a1 - a0) % 360 > 180 else 0
    return f"M{x0:.2f} {y0:.2f} A{r} {r} 0 {large} 1 {x1:.2f} {y1:.2f}"


def arrow_head(x, y, deg, size):
    """Triangle with its tip ahead of (x, y) pointing along deg."""
    tx, ty = polar(x, y, size * 0.9, deg)
    lx, ly = polar(x, y, size * 0.8, deg + 120)
    rx, ry = polar(x, y, size * 0.8, deg - 120)
    return f"{tx:.2f},{ty:.2f} {lx:.2f},{ly:.2f} {rx:.2f},{ry:.2f}"


# ------------------------------------------------------------------- tiles

def make_tiles(out):
    tiles_dir = os.path.join(out, "assets", "tiles")
    os.makedirs(tiles_dir, exist_ok=True)
    font = TTFont(EMOJI_FONT)
    cmap = font.getBestCmap()
    strike = font["CBDT"].strikeData[0]  # the font's only (largest) strike
    assert len(set(TILE_CODEPOINTS)) == len(TILE_CODEPOINTS) == 48
    entries = []
    for i, cp in enumerate(TILE_CODEPOINTS):
        glyph = cmap[cp]
        bitmap = strike[glyph]
        bitmap.decompile()
        im = Image.open(io.BytesIO(bitmap.imageData)).convert("RGBA")
        im = im.crop(im.getchannel("A").getbbox())
        scale = TILE_CONTENT / max(im.size)
        size = (max(1, round(im.width * scale)), max(1, round(im.height * scale)))
        # resample with premultiplied alpha so edges keep their colour
        im = im.convert("RGBa").resize(size, Image.LANCZOS).convert("RGBA")
        canvas = Image.new("RGBA", (TILE_SIZE, TILE_SIZE), (0, 0, 0, 0))
        canvas.alpha_composite(im, ((TILE_SIZE - size[0]) // 2, (TILE_SIZE - size[1]) // 2))
        name = f"tile_{i:02d}.png"
        save_png(canvas, os.path.join(tiles_dir, name))
        entries.append({"file": name, "codepoint": f"U+{cp:04X}",
                        "name": unicodedata.name(chr(cp)).lower(), "glyph": glyph})
    version = pkg_version(EMOJI_PKG)
    manifest = {
        "source": f"Noto Color Emoji ({EMOJI_PKG} {version})",
        "size": TILE_SIZE,
        "tiles": entries,
    }
    with open(os.path.join(tiles_dir, "manifest.json"), "w") as f:
        json.dump(manifest, f, indent=2)
        f.write("\n")
    write_tile_licence(tiles_dir, version)


def ofl_text_from_copyright(path):
    lines = open(path).read().splitlines()
    start = next(i for i, l in enumerate(lines) if l.startswith("License:") and "SIL" in l)
    body = []
    for l in lines[start + 1:]:
        if l and not l.startswith(" "):
            break
        l = l[1:] if l.startswith(" ") else l
        body.append("" if l == "." else l)
    return "\n".join(body).strip() + "\n"


def write_tile_licence(tiles_dir, version):
    copyright_file = f"/usr/share/doc/{EMOJI_PKG}/copyright"
    ofl = ofl_text_from_copyright(copyright_file)
    apache = open(APACHE).read()
    with open(os.path.join(tiles_dir, "LICENSE"), "w") as f:
        f.write(
            "The tile pictures (tile_*.png) are taken from the Noto Color Emoji font,\n"
            "Copyright 2013-2017 Google Inc. and Arjen Nienhuis <a.g.nienhuis@gmail.com>,\n"
            f"as shipped in the Debian package {EMOJI_PKG} {version}.\n\n"
            "The font is licensed under the SIL Open Font License, Version 1.1, and the\n"
            "artwork it is built from under the Apache License, Version 2.0\n"
            f"(see /usr/share/doc/{EMOJI_PKG}/copyright).  Both texts follow.\n\n"
            "=" * 72 + "\n\n" + ofl + "\n" + "=" * 72 + "\n\n" + apache)
    with open(os.path.join(tiles_dir, "ATTRIBUTION.md"), "w") as f:
        f.write(
            "Tile pictures: Noto Color Emoji by Google, SIL OFL 1.1 / Apache 2.0\n\n"
            "- Set: Noto Color Emoji (noto-emoji)\n"
            "- Authors: Google Inc.; Arjen Nienhuis\n"
            "- Licence: font SIL Open Font License 1.1; source artwork Apache License 2.0"
            " (full texts in LICENSE)\n"
            f"- Debian package: {EMOJI_PKG} {version}\n"
            "- Changes: each picture is the font's colour bitmap, trimmed, scaled to fit\n"
            "  112x112 and centred on a transparent 128x128 canvas.\n"
            "- Which picture is which: manifest.json\n"
            "- Regenerate with scripts/make_art.sh\n")


# -------------------------------------------------------------------- font

def make_font(out):
    fonts_dir = os.path.join(out, "assets", "fonts")
    os.makedirs(fonts_dir, exist_ok=True)
    shutil.copyfile(UI_FONT, os.path.join(fonts_dir, "game_font.ttf"))
    version = pkg_version(UI_FONT_PKG)
    with open(os.path.join(fonts_dir, "LICENSE"), "w") as f:
        f.write("game_font.ttf is Open Sans ExtraBold, digitized data copyright (c)\n"
                "2010-2011 Google Corporation, from the Debian package "
                f"{UI_FONT_PKG} {version},\n"
                "licensed under the Apache License, Version 2.0:\n\n" + open(APACHE).read())
    with open(os.path.join(fonts_dir, "ATTRIBUTION.md"), "w") as f:
        f.write("Font: Open Sans ExtraBold by Steve Matteson (Ascender/Google), Apache License 2.0\n\n"
                "- File: game_font.ttf (unchanged copy of OpenSans-ExtraBold.ttf)\n"
                "- Designer: Steve Matteson; digitized data copyright 2010-2011 Google Corporation\n"
                "- Licence: Apache License 2.0 (full text in LICENSE)\n"
                f"- Debian package: {UI_FONT_PKG} {version}\n"
                "- Open Sans is a trademark of Google and may be registered in certain jurisdictions.\n")


# -------------------------------------------------------------- UI sprites

BOX_STYLES = [
    # face top, face bottom, side, edge
    ("#FFF1D6", "#EBC68E", "#B07A3E", "#96632C"),  # cream / wood
    ("#EAF6FF", "#A9D6FF", "#3F86D0", "#2F6FB5"),  # sky blue
    ("#EAFFF3", "#A6E8C2", "#2FA46E", "#248A5A"),  # mint
    ("#F6EEFF", "#CDB6F5", "#7D57C8", "#6845B0"),  # lavender
    ("#FFF0E6", "#FFBE9C", "#E06C43", "#C45833"),  # peach
]
GOLD = "#FFC21A"


def box_svg(style, picked):
    top, bottom, side, edge = BOX_STYLES[style]
    if picked:
        top, bottom = mix(top, "#FFFFFF", 0.7), mix(bottom, "#FFF4C0", 0.45)
    defs = (blur("sh", 3) + blur("gl", 4) +
            vgrad("face", (0, top, 1), (1, bottom, 1)) +
            vgrad("shine", (0, "#FFFFFF", 0.85), (1, "#FFFFFF", 0)))
    body = (
        '<rect x="9" y="13" width="142" height="144" rx="30" fill="#000" opacity="0.28" filter="url(#sh)"/>'
        f'<rect x="6" y="11" width="148" height="144" rx="28" fill="{side}"/>'
        f'<rect x="6" y="5" width="148" height="144" rx="28" fill="url(#face)" stroke="{edge}" stroke-width="2"/>'
        '<rect x="10" y="8" width="140" height="40" rx="24" fill="url(#shine)" opacity="0.55"/>'
        '<rect x="9" y="8" width="142" height="138" rx="25" fill="none" stroke="#FFFFFF" stroke-opacity="0.7" stroke-width="2"/>'
    )
    if picked:
        body += (
            f'<rect x="8" y="7" width="144" height="140" rx="26" fill="none" stroke="{GOLD}" stroke-width="9" filter="url(#gl)" opacity="0.9"/>'
            f'<rect x="8" y="7" width="144" height="140" rx="26" fill="none" stroke="{GOLD}" stroke-width="5"/>'
            '<rect x="11" y="10" width="138" height="134" rx="23" fill="none" stroke="#FFF6C4" stroke-width="2"/>'
        )
    return svg(160, 160, body, defs)


def make_boxes(ui):
    for i in range(len(BOX_STYLES)):
        render_svg(box_svg(i, False), os.path.join(ui, f"box_normal_{i}.png"), 160, 160)
        render_svg(box_svg(i, True), os.path.join(ui, f"box_picked_{i}.png"), 160, 160)


def padlock(cx, cy, scale, part="both"):
    """A golden padlock centred on (cx, cy); `part` draws only its "shackle" or its "body"."""
    shackle = ('<path d="M-15 -4 V-14 A15 15 0 0 1 15 -14 V-4" fill="none" stroke="#5A6478" stroke-width="9"/>'
               '<path d="M-15 -4 V-14 A15 15 0 0 1 15 -14 V-4" fill="none" stroke="#C9D0DC" stroke-width="5"/>')
    body = ('<rect x="-25" y="-6" width="50" height="40" rx="9" fill="#000" opacity="0.3" filter="url(#ls)" transform="translate(0 3)"/>'
            '<rect x="-24" y="-7" width="48" height="38" rx="9" fill="url(#lockg)" stroke="#9A6A08" stroke-width="2.5"/>'
            '<circle cx="0" cy="8" r="5.5" fill="#6B4A06"/><rect x="-2.5" y="10" width="5" height="12" rx="2.5" fill="#6B4A06"/>')
    inner = {"both": shackle + body, "shackle": shackle, "body": body}[part]
    return f'<g transform="translate({cx} {cy}) scale({scale})">{inner}</g>'


def make_marks(ui):
    # empty cell: faint rounded square
    render_svg(svg(160, 160,
                   '<rect x="12" y="12" width="136" height="136" rx="28" fill="#FFFFFF" fill-opacity="0.13" '
                   'stroke="#FFFFFF" stroke-opacity="0.4" stroke-width="3" stroke-dasharray="14 9"/>'),
               os.path.join(ui, "empty_cell.png"), 160, 160)

    # locked: a chain round the rim and a padlock in the top-left corner, so the picture in
    # the middle stays readable
    defs = (vgrad("steel", (0, "#F2F5FA", 1), (1, "#8A93A6", 1)) +
            vgrad("lockg", (0, "#FFE07A", 1), (1, "#E09A12", 1)) + blur("ls", 2))
    links = []
    for k in range(24):
        t = k / 24
        # Walk the rim (a rounded square 16..144) and lay a link along it.
        side, u = divmod(t * 4, 1)
        x, y, deg = [(16 + 128 * u, 16, 0), (144, 16 + 128 * u, 90),
                     (144 - 128 * u, 144, 0), (16, 144 - 128 * u, 90)][int(side)]
        w, h = (20, 11) if k % 2 == 0 else (18, 6)
        links.append(f'<rect x="{x - w / 2:.2f}" y="{y - h / 2:.2f}" width="{w}" height="{h}" rx="{h / 2}" '
                     f'transform="rotate({deg} {x:.2f} {y:.2f})" fill="none" stroke="url(#steel)" stroke-width="4"/>')
    chain = "".join(links)
    body = (
        f'<g opacity="0.9"><g transform="translate(0,2)" opacity="0.5" filter="url(#ls)">{chain.replace("url(#steel)", "#1C2030")}</g>{chain}</g>'
        + padlock(42, 44, 1.05))
    render_svg(svg(160, 160, body, defs), os.path.join(ui, "mark_locked.png"), 160, 160)

    # explosive: bomb badge for a tile corner
    defs = (rgrad("bomb", (0, "#6A7390", 1), (0.6, "#2A2F45", 1), (1, "#151827", 1), cx="38%", cy="35%", r="70%") +
            rgrad("spark", (0, "#FFFFFF", 1), (0.35, "#FFF27A", 1), (1, "#FF8A00", 0)))
    body = (
        '<circle cx="28" cy="38" r="22" fill="#FFFFFF"/>'
        '<circle cx="28" cy="38" r="19" fill="url(#bomb)"/>'
        '<rect x="30" y="12" width="14" height="11" rx="3" transform="rotate(40 37 17)" fill="#FFFFFF"/>'
        '<rect x="32" y="14" width="10" height="7" rx="2" transform="rotate(40 37 17)" fill="#4A5068"/>'
        '<path d="M40 13 Q44 5 51 9" fill="none" stroke="#FFFFFF" stroke-width="6" stroke-linecap="round"/>'
        '<path d="M40 13 Q44 5 51 9" fill="none" stroke="#B07A3A" stroke-width="3" stroke-linecap="round"/>'
        '<circle cx="53" cy="10" r="10" fill="url(#spark)"/>'
        f'<polygon points="{star_points(53, 10, 9, 3, 4, -90)}" fill="#FFFFFF"/>'
        '<ellipse cx="20" cy="30" rx="6" ry="4" transform="rotate(-35 20 30)" fill="#FFFFFF" opacity="0.55"/>')
    render_svg(svg(64, 64, body, defs), os.path.join(ui, "mark_explosive.png"), 64, 64)


def sparkle(x, y, r, color="#FFFFFF", op=1.0):
    return f'<polygon points="{star_points(x, y, r, r * 0.28, 4, -90)}" fill="{color}" opacity="{op}"/>'


def make_fx(ui):
    # unlock: golden burst with sparkles
    rays = []
    for k in range(16):
        a = k * 22.5
        length = 118 if k % 2 == 0 else 86
        x1, y1 = polar(128, 128, length, a)
        lx, ly = polar(128, 128, 14, a - 9)
        rx, ry = polar(128, 128, 14, a + 9)
        rays.append(f'<polygon points="{lx:.2f},{ly:.2f} {x1:.2f},{y1:.2f} {rx:.2f},{ry:.2f}"/>')
    rnd = random.Random(7)
    sp = "".join(sparkle(128 + 96 * math.cos(math.radians(a)), 128 + 96 * math.sin(math.radians(a)),
                         rnd.uniform(8, 14)) for a in range(20, 360, 60))
    defs = (rgrad("rays", (0, "#FFFFFF", 1), (0.3, "#FFE680", 0.95), (1, "#FFB000", 0)) +
            rgrad("core", (0, "#FFFFFF", 1), (0.5, "#FFF6C0", 0.8), (1, "#FFD040", 0)) + blur("b2", 2))
    body = (f'<g fill="url(#rays)" filter="url(#b2)">{"".join(rays)}</g>'
            '<circle cx="128" cy="128" r="54" fill="url(#core)"/>' + sp)
    render_svg(svg(256, 256, body, defs), os.path.join(ui, "fx_unlock.png"), 256, 256)

    # picked: soft glow ring
    defs = blur("g1", 7) + blur("g2", 2)
    body = ('<circle cx="128" cy="128" r="100" fill="none" stroke="#FFC21A" stroke-width="18" filter="url(#g1)"/>'
            '<circle cx="128" cy="128" r="100" fill="none" stroke="#FFE27A" stroke-width="7" filter="url(#g2)"/>'
            '<circle cx="128" cy="128" r="100" fill="none" stroke="#FFFBE6" stroke-width="2.5"/>')
    render_svg(svg(256, 256, body, defs), os.path.join(ui, "fx_picked.png"), 256, 256)

    # hint: a mint glow around a tile-shaped frame, pulsed by the tile's hint clip
    defs = blur("h1", 9) + blur("h2", 3)
    frame = 'x="26" y="26" width="204" height="204" rx="44" fill="none"'
    body = (f'<rect {frame} stroke="#2EE6B0" stroke-width="22" filter="url(#h1)"/>'
            f'<rect {frame} stroke="#8CFFE0" stroke-width="9" filter="url(#h2)"/>'
            f'<rect {frame} stroke="#F0FFFA" stroke-width="3"/>')
    render_svg(svg(256, 256, body, defs), os.path.join(ui, "fx_hint.png"), 256, 256)

    # correct: star burst
    rays = []
    for k in range(10):
        a = -90 + k * 36 + 18
        x1, y1 = polar(128, 128, 120, a)
        lx, ly = polar(128, 128, 30, a - 7)
        rx, ry = polar(128, 128, 30, a + 7)
        rays.append(f'<polygon points="{lx:.2f},{ly:.2f} {x1:.2f},{y1:.2f} {rx:.2f},{ry:.2f}"/>')
    sp = "".join(sparkle(*polar(128, 128, r, a), s) for r, a, s in
                 [(104, -60, 11), (98, 30, 9), (108, 140, 12), (92, 215, 8), (110, 260, 10)])
    defs = (rgrad("rays", (0, "#FFFFFF", 1), (0.35, "#FFF0A0", 0.9), (1, "#FFC000", 0)) +
            vgrad("st", (0, "#FFF27A", 1), (1, "#FFB300", 1)) + blur("b2", 2) + blur("b4", 5))
    star = star_points(128, 132, 62, 27)
    body = (f'<g fill="url(#rays)" filter="url(#b2)">{"".join(rays)}</g>'
            f'<polygon points="{star}" fill="#FFB300" filter="url(#b4)" opacity="0.8"/>'
            f'<polygon points="{star}" fill="url(#st)" stroke="#FFFFFF" stroke-width="6" stroke-linejoin="round"/>'
            f'<polygon points="{star_points(118, 118, 22, 10)}" fill="#FFFFFF" opacity="0.35"/>' + sp)
    render_svg(svg(256, 256, body, defs), os.path.join(ui, "fx_correct.png"), 256, 256)


def soft_disc(size):
    """White pixels whose opacity falls smoothly from the middle to the rim, for light that is
    tinted in the game."""
    w = h = size
    im = Image.new("RGBA", (w, h))
    px = im.load()
    for y in range(h):
        for x in range(w):
            dx = (x + 0.5) / w * 2 - 1
            dy = (y + 0.5) / h * 2 - 1
            r = min(1.0, math.hypot(dx, dy))
            a = math.exp(-3.2 * r * r) * (1 - r * r)
            px[x, y] = (255, 255, 255, round(255 * a))
    return im


def make_feel_fx(ui):
    save_png(soft_disc(128), os.path.join(ui, "fx_glow.png"))

    # spark: a four-pointed twinkle with a soft halo
    defs = rgrad("halo", (0, "#FFFFFF", 0.8), (0.4, "#FFFFFF", 0.25), (1, "#FFFFFF", 0)) + blur("sb", 1.2)
    body = ('<circle cx="64" cy="64" r="62" fill="url(#halo)"/>'
            f'<polygon points="{star_points(64, 64, 62, 9, 4, -90)}" fill="#FFFFFF" filter="url(#sb)"/>'
            f'<polygon points="{star_points(64, 64, 30, 7, 4, -45)}" fill="#FFFFFF" opacity="0.7"/>')
    render_svg(svg(128, 128, body, defs), os.path.join(ui, "fx_spark.png"), 128, 128)

    # frame glow: a white glow round a tile-shaped frame, tinted in the game (the red of a
    # wrong pick, the ember of an explosive tile)
    defs = blur("h1", 9) + blur("h2", 3)
    frame = 'x="26" y="26" width="204" height="204" rx="44" fill="none"'
    body = (f'<rect {frame} stroke="#FFFFFF" stroke-width="22" stroke-opacity="0.75" filter="url(#h1)"/>'
            f'<rect {frame} stroke="#FFFFFF" stroke-width="9" filter="url(#h2)"/>'
            f'<rect {frame} stroke="#FFFFFF" stroke-width="3"/>')
    render_svg(svg(256, 256, body, defs), os.path.join(ui, "fx_frame_glow.png"), 256, 256)

    # ring: the shock wave of a blast
    defs = blur("rb", 5) + blur("rc", 1.5)
    body = ('<circle cx="128" cy="128" r="104" fill="none" stroke="#FFFFFF" stroke-width="22" opacity="0.55" filter="url(#rb)"/>'
            '<circle cx="128" cy="128" r="104" fill="none" stroke="#FFFFFF" stroke-width="6" filter="url(#rc)"/>')
    render_svg(svg(256, 256, body, defs), os.path.join(ui, "fx_ring.png"), 256, 256)

    # rays: soft wedges that turn behind a prize
    wedges = []
    for k in range(12):
        a = k * 30
        x1, y1 = polar(256, 256, 256, a - 7)
        x2, y2 = polar(256, 256, 256, a + 7)
        wedges.append(f'<polygon points="256,256 {x1:.2f},{y1:.2f} {x2:.2f},{y2:.2f}"/>')
    defs = rgrad("rf", (0, "#FFFFFF", 0.9), (0.6, "#FFFFFF", 0.35), (1, "#FFFFFF", 0)) + blur("rw", 4)
    body = f'<g fill="url(#rf)" filter="url(#rw)">{"".join(wedges)}</g>'
    render_svg(svg(512, 512, body, defs), os.path.join(ui, "fx_rays.png"), 512, 512)

    # the padlock's two halves, for a lock that breaks open
    defs = vgrad("lockg", (0, "#FFE07A", 1), (1, "#E09A12", 1)) + blur("ls", 2)
    render_svg(svg(64, 64, padlock(32, 42, 1, "shackle"), defs), os.path.join(ui, "fx_lock_shackle.png"), 64, 64)
    render_svg(svg(64, 64, padlock(32, 22, 1, "body"), defs), os.path.join(ui, "fx_lock_body.png"), 64, 64)

    # trophy: the mode-complete prize
    defs = (vgrad("cup", (0, "#FFF3A6", 1), (0.45, "#FFC83A", 1), (1, "#D98A0B", 1)) +
            vgrad("base", (0, "#8A5A2B", 1), (1, "#5C3A1A", 1)) + blur("tb", 4))
    cup = ("M70 40 H186 V92 C186 138 160 164 128 170 C96 164 70 138 70 92 Z")
    body = (f'<path d="{cup}" fill="#000" opacity="0.25" filter="url(#tb)" transform="translate(0 6)"/>'
            '<path d="M72 58 C34 58 34 118 84 126" fill="none" stroke="#E0A21A" stroke-width="12" stroke-linecap="round"/>'
            '<path d="M184 58 C222 58 222 118 172 126" fill="none" stroke="#E0A21A" stroke-width="12" stroke-linecap="round"/>'
            f'<path d="{cup}" fill="url(#cup)" stroke="#B87406" stroke-width="4"/>'
            '<path d="M92 52 C90 100 100 134 118 152" fill="none" stroke="#FFFFFF" stroke-width="9" stroke-linecap="round" opacity="0.55"/>'
            '<rect x="116" y="168" width="24" height="30" fill="#E0A21A" stroke="#B87406" stroke-width="3"/>'
            '<rect x="84" y="196" width="88" height="22" rx="6" fill="url(#cup)" stroke="#B87406" stroke-width="3"/>'
            '<rect x="72" y="216" width="112" height="26" rx="7" fill="url(#base)"/>'
            f'<polygon points="{star_points(128, 100, 30, 13)}" fill="#FFFFFF" opacity="0.9"/>')
    render_svg(svg(256, 256, body, defs), os.path.join(ui, "icon_trophy.png"), 256, 256)


def make_panel_buttons_bars(ui):
    defs = (blur("sh", 5) + vgrad("pf", (0, "#FFFFFF", 1), (1, "#FBF3E4", 1)))
    body = ('<rect x="10" y="14" width="236" height="236" rx="40" fill="#2A1E40" opacity="0.35" filter="url(#sh)"/>'
            '<rect x="8" y="6" width="240" height="238" rx="40" fill="url(#pf)" stroke="#E6D5B5" stroke-width="4"/>'
            '<rect x="14" y="12" width="228" height="226" rx="34" fill="none" stroke="#FFFFFF" stroke-width="3"/>')
    render_svg(svg(256, 256, body, defs), os.path.join(ui, "panel.png"), 256, 256)

    # White captions read on every part of the face they cover (3:1 at least, and more on
    # all but the orange): the faces are deep, and the gloss is a strip above the caption.
    buttons = {
        "green": ("#3F9C45", "#238A30", "#17652A"),
        "blue": ("#2E8BDC", "#1F64BE", "#164A8E"),
        "orange": ("#E0620A", "#C84E00", "#8F3A00"),
        "red": ("#E5403E", "#C92F2D", "#8F1F1F"),
    }
    for name, (top, bottom, base) in buttons.items():
        defs = (blur("sh", 4) + vgrad("f", (0, top, 1), (1, bottom, 1)) +
                vgrad("gl", (0, "#FFFFFF", 0.55), (1, "#FFFFFF", 0.0)))
        body = ('<rect x="8" y="18" width="368" height="112" rx="56" fill="#000" opacity="0.3" filter="url(#sh)"/>'
                f'<rect x="6" y="14" width="372" height="112" rx="56" fill="{base}"/>'
                f'<rect x="6" y="4" width="372" height="112" rx="56" fill="url(#f)" stroke="{base}" stroke-width="2"/>'
                '<rect x="40" y="9" width="304" height="26" rx="13" fill="url(#gl)"/>')
        render_svg(svg(384, 136, body, defs), os.path.join(ui, f"button_{name}.png"), 384, 136)

    defs = vgrad("bb", (0, "#1E1838", 0.55), (1, "#1E1838", 0.35)) + blur("in", 2)
    body = ('<rect x="2" y="2" width="508" height="52" rx="26" fill="url(#bb)" stroke="#FFFFFF" stroke-opacity="0.6" stroke-width="3"/>'
            '<rect x="8" y="6" width="496" height="10" rx="5" fill="#000" opacity="0.25" filter="url(#in)"/>')
    render_svg(svg(512, 56, body, defs), os.path.join(ui, "bar_bg.png"), 512, 56)
    defs = vgrad("bf", (0, "#C8F560", 1), (1, "#3CBF3A", 1)) + vgrad("gl", (0, "#FFFFFF", 0.7), (1, "#FFFFFF", 0.1))
    body = ('<rect x="5" y="5" width="502" height="46" rx="23" fill="url(#bf)" stroke="#2E9A30" stroke-width="2"/>'
            '<rect x="18" y="9" width="476" height="14" rx="7" fill="url(#gl)"/>')
    render_svg(svg(512, 56, body, defs), os.path.join(ui, "bar_fill.png"), 512, 56)
    # The same bar in greys, for the game to tint (the clock's colour follows the time left).
    defs = vgrad("bf", (0, "#FFFFFF", 1), (1, "#BDBDBD", 1)) + vgrad("gl", (0, "#FFFFFF", 0.7), (1, "#FFFFFF", 0.1))
    body = ('<rect x="5" y="5" width="502" height="46" rx="23" fill="url(#bf)" stroke="#8C8C8C" stroke-width="2"/>'
            '<rect x="18" y="9" width="476" height="14" rx="7" fill="url(#gl)"/>')
    render_svg(svg(512, 56, body, defs), os.path.join(ui, "bar_fill_tint.png"), 512, 56)

    render_svg(svg(256, 256, '<circle cx="128" cy="128" r="127" fill="#FFFFFF"/>'),
               os.path.join(ui, "circle_fill.png"), 256, 256)
    # The shop's striped awning, hung along the top of the pause panel's shop face.
    n, w_, h_ = 9, 880, 150
    sw = w_ / n
    defs = (vgrad("sr", (0, "#F25A57", 1), (1, "#D6302E", 1)) + vgrad("sw", (0, "#FFFFFF", 1), (1, "#F1E6D4", 1)))
    body = ""
    for i in range(n):
        fill = "url(#sr)" if i % 2 == 0 else "url(#sw)"
        x0, x1 = i * sw, (i + 1) * sw
        body += (f'<path d="M{x0:.1f} 0 H{x1:.1f} V108 A{sw / 2:.1f} {sw * 0.3:.1f} 0 0 1 {x0:.1f} 108 Z" '
                 f'fill="{fill}"/>')
        body += (f'<path d="M{x1:.1f} 108 A{sw / 2:.1f} {sw * 0.3:.1f} 0 0 1 {x0:.1f} 108" fill="none" '
                 f'stroke="#A52626" stroke-width="4"/>')
    body = (f'<g transform="translate(0 4)">{body}</g>'
            f'<rect x="0" y="0" width="{w_}" height="18" rx="9" fill="#8F1F1F"/>')
    render_svg(svg(w_, h_, body, defs), os.path.join(ui, "awning.png"), w_, h_)
    # A white pill with a soft rim, tinted by the game: the credit card of the home screen,
    # the HUD's mode chip, the home icons' captions.
    body = ('<rect x="3" y="3" width="506" height="106" rx="53" fill="#FFFFFF" stroke="#D9D2C6" stroke-width="5"/>'
            '<rect x="10" y="10" width="492" height="92" rx="46" fill="none" stroke="#FFFFFF" stroke-width="3"/>')
    render_svg(svg(512, 112, body), os.path.join(ui, "pill.png"), 512, 112)


# Icons: white shapes on a 128 px canvas, so the game can tint them.
W = 'fill="#FFFFFF"'
S = 'fill="none" stroke="#FFFFFF" stroke-linecap="round" stroke-linejoin="round"'


def cutout(mask_id, shapes):
    """A mask that keeps everything except `shapes` (drawn black)."""
    return (f'<mask id="{mask_id}" maskUnits="userSpaceOnUse" x="0" y="0" width="128" height="128">'
            f'<rect width="128" height="128" fill="#FFFFFF"/>{shapes}</mask>')


def slash_over(body):
    defs = cutout("gap", '<line x1="20" y1="16" x2="110" y2="112" stroke="#000" stroke-width="27" stroke-linecap="round"/>')
    return (f'<g mask="url(#gap)">{body}</g>'
            f'<line x1="20" y1="16" x2="110" y2="112" {S} stroke-width="11"/>'), defs


def icon_bodies():
    icons = {}
    bulb = "M64 10 A36 36 0 0 1 86 74.5 V84 A4 4 0 0 1 82 88 H46 A4 4 0 0 1 42 84 V74.5 A36 36 0 0 1 64 10 Z"
    icons["hint"] = (
        f'<g mask="url(#m)"><path d="{bulb}" {W}/></g>'
        f'<rect x="46" y="94" width="36" height="9" rx="4.5" {W}/>'
        f'<rect x="52" y="107" width="24" height="9" rx="4.5" {W}/>',
        cutout("m", '<path d="M46 48 A18 18 0 0 1 62 28" fill="none" stroke="#000" stroke-width="7" stroke-linecap="round"/>'
))
    icons["swap"] = (
        f'<path d="M14 38 H34 C60 38 66 90 92 90 H98" {S} stroke-width="12"/>'
        f'<path d="M14 90 H34 C60 90 66 38 92 38 H98" {S} stroke-width="12"/>'
        f'<polygon points="96,72 116,90 96,108" {W} stroke="#FFFFFF" stroke-width="6" stroke-linejoin="round"/>'
        f'<polygon points="96,20 116,38 96,56" {W} stroke="#FFFFFF" stroke-width="6" stroke-linejoin="round"/>', "")
    icons["pause"] = (f'<rect x="28" y="20" width="26" height="88" rx="9" {W}/>'
                      f'<rect x="74" y="20" width="26" height="88" rx="9" {W}/>', "")
    icons["play"] = (f'<polygon points="38,20 106,64 38,108" {W} stroke="#FFFFFF" stroke-width="14" stroke-linejoin="round"/>', "")
    icons["home"] = (
        f'<path d="M12 62 L64 18 L116 62" {S} stroke-width="13"/>'
        f'<g mask="url(#m)"><path d="M28 48.5 L64 18 L100 48.5 V104 A8 8 0 0 1 92 112 H36 A8 8 0 0 1 28 104 Z" {W}/></g>',
        cutout("m", '<rect x="53" y="76" width="22" height="40" rx="5" fill="#000"/>'))
    a0, a1 = -20, 260
    ex, ey = polar(64, 66, 40, a1)
    icons["restart"] = (
        f'<path d="{arc_path(64, 66, 40, a0, a1)}" {S} stroke-width="13"/>'
        f'<polygon points="{arrow_head(ex, ey, a1 + 90, 24)}" {W} stroke="#FFFFFF" stroke-width="5" stroke-linejoin="round"/>', "")
    icons["next"] = (f'<path d="M20 64 H96" {S} stroke-width="15"/>'
                     f'<path d="M66 30 L102 64 L66 98" {S} stroke-width="15"/>', "")
    icons["back"] = (f'<path d="M108 64 H32" {S} stroke-width="15"/>'
                     f'<path d="M62 30 L26 64 L62 98" {S} stroke-width="15"/>', "")
    notes = (f'<ellipse cx="36" cy="96" rx="17" ry="13" transform="rotate(-20 36 96)" {W}/>'
             f'<ellipse cx="90" cy="84" rx="17" ry="13" transform="rotate(-20 90 84)" {W}/>'
             f'<rect x="45" y="28" width="9" height="70" {W}/>'
             f'<rect x="99" y="16" width="9" height="70" {W}/>'
             f'<polygon points="45,28 108,14 108,34 45,48" {W}/>')
    icons["music_on"] = (notes, "")
    icons["music_off"] = slash_over(notes)
    speaker = f'<polygon points="14,46 36,46 64,20 64,108 36,82 14,82" {W} stroke="#FFFFFF" stroke-width="8" stroke-linejoin="round"/>'
    icons["sound_on"] = (speaker +
                         f'<path d="{arc_path(66, 64, 22, -45, 45)}" {S} stroke-width="10"/>'
                         f'<path d="{arc_path(66, 64, 42, -48, 48)}" {S} stroke-width="10"/>', "")
    icons["sound_off"] = (speaker +
                          f'<path d="M82 46 L114 82 M114 46 L82 82" {S} stroke-width="11"/>', "")
    e1x, e1y = polar(64, 64, 50, 330)
    e2x, e2y = polar(64, 64, 50, 150)
    icons["rotate"] = (
        f'<g transform="rotate(-35 64 64)"><rect x="46" y="28" width="36" height="72" rx="9" {S} stroke-width="9"/>'
        f'<circle cx="64" cy="88" r="4" {W}/></g>'
        f'<path d="{arc_path(64, 64, 50, 250, 330)}" {S} stroke-width="9"/>'
        f'<polygon points="{arrow_head(e1x, e1y, 330 + 90, 16)}" {W} stroke="#FFFFFF" stroke-width="4" stroke-linejoin="round"/>'
        f'<path d="{arc_path(64, 64, 50, 70, 150)}" {S} stroke-width="9"/>'
        f'<polygon points="{arrow_head(e2x, e2y, 150 + 90, 16)}" {W} stroke="#FFFFFF" stroke-width="4" stroke-linejoin="round"/>', "")
    star = star_points(64, 68, 56, 24)
    icons["star"] = (f'<polygon points="{star}" {W} stroke="#FFFFFF" stroke-width="8" stroke-linejoin="round"/>', "")
    icons["star_empty"] = (f'<polygon points="{star_points(64, 68, 52, 23)}" {S} stroke-width="10"/>', "")
    icons["video"] = (
        f'<g mask="url(#m)"><rect x="10" y="30" width="80" height="68" rx="14" {W}/></g>'
        f'<polygon points="94,56 116,40 116,88 94,72" {W} stroke="#FFFFFF" stroke-width="6" stroke-linejoin="round"/>',
        cutout("m", '<polygon points="40,48 66,64 40,80" fill="#000" stroke="#000" stroke-width="6" stroke-linejoin="round"/>'))
    icons["close"] = (f'<path d="M30 30 L98 98 M98 30 L30 98" {S} stroke-width="19"/>', "")
    icons["shop"] = (
        f'<path d="M44 54 V40 A20 20 0 0 1 84 40 V54" {S} stroke-width="10"/>'
        f'<g mask="url(#m)"><path d="M24 44 H104 L110 104 A10 10 0 0 1 100 116 H28 A10 10 0 0 1 18 104 Z" {W}/></g>',
        cutout("m", '<circle cx="44" cy="60" r="6" fill="#000"/><circle cx="84" cy="60" r="6" fill="#000"/>'))
    icons["social_a"] = (
        f'<path d="M34 64 L94 30 M34 64 L94 98" {S} stroke-width="10"/>'
        f'<circle cx="32" cy="64" r="18" {W}/><circle cx="96" cy="28" r="18" {W}/><circle cx="96" cy="100" r="18" {W}/>', "")
    icons["social_b"] = (
        f'<g mask="url(#m)"><rect x="10" y="16" width="108" height="78" rx="28" {W}/>'
        f'<polygon points="30,84 24,116 62,90" {W} stroke="#FFFFFF" stroke-width="4" stroke-linejoin="round"/></g>',
        cutout("m", '<circle cx="40" cy="55" r="8" fill="#000"/><circle cx="64" cy="55" r="8" fill="#000"/>'
                    '<circle cx="88" cy="55" r="8" fill="#000"/>'))
    icons["rate"] = ('<path d="M64 112 C28 88 10 68 10 44 C10 27 23 14 40 14 C50 14 59 20 64 30 '
                     f'C69 20 78 14 88 14 C105 14 118 27 118 44 C118 68 100 88 64 112 Z" {W}/>', "")
    icons["more"] = ("".join(f'<rect x="{x}" y="{y}" width="42" height="42" rx="12" {W}/>'
                             for x in (16, 70) for y in (16, 70)), "")
    # Marks of the modes on the HUD's mode chip: a stopwatch for the timed mode, an arrow
    # falling onto a floor for gravity.
    icons["clock"] = (
        f'<circle cx="64" cy="72" r="42" {S} stroke-width="12"/>'
        f'<rect x="50" y="8" width="28" height="15" rx="6" {W}/>'
        f'<path d="M64 72 V46 M64 72 L82 84" {S} stroke-width="11"/>'
        f'<path d="M100 30 L110 20" {S} stroke-width="10"/>', "")
    icons["gravity"] = (f'<path d="M64 12 V80" {S} stroke-width="14"/>'
                        f'<path d="M34 54 L64 84 L94 54" {S} stroke-width="14"/>'
                        f'<rect x="16" y="100" width="96" height="15" rx="7.5" {W}/>', "")
    icons["reset"] = (
        f'<rect x="48" y="10" width="32" height="18" rx="6" {S} stroke-width="8"/>'
        f'<rect x="16" y="24" width="96" height="14" rx="7" {W}/>'
        f'<g mask="url(#m)"><path d="M26 44 H102 L96 108 A10 10 0 0 1 86 118 H42 A10 10 0 0 1 32 108 Z" {W}/></g>',
        cutout("m", "".join(f'<rect x="{x}" y="56" width="8" height="48" rx="4" fill="#000"/>' for x in (44, 60, 76))))
    return icons


def make_icons(ui):
    for name, (body, defs) in icon_bodies().items():
        render_svg(svg(128, 128, body, defs), os.path.join(ui, f"icon_{name}.png"), 128, 128)


def glyph_path(font, ch):
    gs = font.getGlyphSet()
    gname = font.getBestCmap()[ord(ch)]
    pen = SVGPathPen(gs)
    gs[gname].draw(pen)
    return pen.getCommands(), gs[gname].width


def make_logo(ui):
    font = TTFont(UI_FONT)
    upem = font["head"].unitsPerEm
    size = 230.0
    s = size / upem
    colours = [("#FF6B6B", "#E0334A"), ("#FFB03A", "#F27B12"), ("#FFE45C", "#F2B705"),
               ("#6EDB6A", "#24A65A"), ("#5EC8FF", "#2B7FE0")]
    tilt = [-7, 5, -4, 6, -6]
    rise = [6, -10, 8, -8, 4]
    parts = []
    x = 0.0
    layout = []
    for i, ch in enumerate("PAIRU"):
        d, adv = glyph_path(font, ch)
        layout.append((d, x, adv * s))
        x += adv * s + 4
    total = x - 4
    x0 = (1024 - total) / 2
    defs = blur("sh", 6)
    for i, (d, gx, w) in enumerate(layout):
        defs += vgrad(f"g{i}", (0, colours[i][0], 1), (1, colours[i][1], 1))
        cx = x0 + gx + w / 2
        base = 262 + rise[i]
        tr = (f'rotate({tilt[i]} {cx:.1f} {base - 80}) translate({x0 + gx:.2f} {base}) scale({s:.5f} {-s:.5f})')
        parts.append((d, tr, i))
    k = 1 / s
    shadow = "".join(f'<path d="{d}" transform="{tr}" fill="#2B1B4D" stroke="#2B1B4D" '
                     f'stroke-width="{34 * k:.1f}" stroke-linejoin="round"/>' for d, tr, i in parts)
    outer = "".join(f'<path d="{d}" transform="{tr}" fill="#3B2466" stroke="#3B2466" '
                    f'stroke-width="{30 * k:.1f}" stroke-linejoin="round"/>' for d, tr, i in parts)
    white = "".join(f'<path d="{d}" transform="{tr}" fill="#FFFFFF" stroke="#FFFFFF" '
                    f'stroke-width="{16 * k:.1f}" stroke-linejoin="round"/>' for d, tr, i in parts)
    fill = "".join(f'<path d="{d}" transform="{tr}" fill="url(#g{i})"/>' for d, tr, i in parts)
    shine = '<g mask="url(#top)">' + "".join(
        f'<path d="{d}" transform="{tr}" fill="#FFFFFF" opacity="0.45"/>' for d, tr, i in parts) + "</g>"
    defs += (vgrad("mg", (0, "#FFFFFF", 1), (0.55, "#FFFFFF", 0.6), (1, "#FFFFFF", 0)) +
             '<mask id="top" maskUnits="userSpaceOnUse" x="0" y="0" width="1024" height="360">'
             '<rect x="0" y="40" width="1024" height="150" fill="url(#mg)"/></mask>')
    body = (f'<g transform="translate(0 12)" opacity="0.45" filter="url(#sh)">{shadow}</g>'
            + outer + white + fill + shine
            + sparkle(880, 70, 26) + sparkle(930, 120, 14) + sparkle(110, 300, 18))
    render_svg(svg(1024, 360, body, defs), os.path.join(ui, "logo.png"), 1024, 360)


def make_backgrounds(ui, W_=540, H_=960, suffix=""):
    """The three home backgrounds, tall (540 x 960) or, with suffix "_wide", wide (960 x 540)."""
    # 0: pastel morning with floating bubbles
    rnd = random.Random(101)
    bubbles = "".join(
        f'<circle cx="{rnd.uniform(0, W_):.1f}" cy="{rnd.uniform(0, H_):.1f}" r="{rnd.uniform(14, 70):.1f}" '
        f'fill="#FFFFFF" opacity="{rnd.uniform(0.08, 0.22):.2f}"/>' for _ in range(34))
    defs = vgrad("g", (0, "#BFE3FF", 1), (0.55, "#F3E6FF", 1), (1, "#FFDDE8", 1))
    render_svg(svg(W_, H_, f'<rect width="{W_}" height="{H_}" fill="url(#g)"/>{bubbles}', defs),
               os.path.join(ui, f"bg_0{suffix}.png"), W_, H_)

    # 1: mint and sunshine with a faint diagonal tile pattern
    cells = []
    step = 90
    for row in range(-1, H_ // step + 2):
        for col in range(-1, W_ // step + 2):
            cx = col * step + (step / 2 if row % 2 else 0)
            cy = row * step
            cells.append(f'<rect x="{cx - 22}" y="{cy - 22}" width="44" height="44" rx="12" '
                         f'transform="rotate(45 {cx} {cy})"/>')
    defs = vgrad("g", (0, "#CFF5E3", 1), (0.6, "#E9F9D8", 1), (1, "#FFF1C9", 1)) + \
        rgrad("sun", (0, "#FFFFFF", 0.6), (1, "#FFFFFF", 0), cx="80%", cy="10%", r="60%")
    body = (f'<rect width="{W_}" height="{H_}" fill="url(#g)"/>'
            f'<g fill="#FFFFFF" opacity="0.22">{"".join(cells)}</g>'
            f'<rect width="{W_}" height="{H_}" fill="url(#sun)"/>')
    render_svg(svg(W_, H_, body, defs), os.path.join(ui, f"bg_1{suffix}.png"), W_, H_)

    # 2: evening sky with stars and soft glows
    rnd = random.Random(202)
    stars = "".join(
        f'<circle cx="{rnd.uniform(0, W_):.1f}" cy="{rnd.uniform(0, H_ * 0.7):.1f}" r="{rnd.uniform(1.0, 2.6):.1f}" '
        f'fill="#FFFFFF" opacity="{rnd.uniform(0.35, 0.9):.2f}"/>' for _ in range(90))
    twinkles = "".join(sparkle(rnd.uniform(20, W_ - 20), rnd.uniform(20, H_ * 0.55), rnd.uniform(6, 11),
                               "#FFF6D0", rnd.uniform(0.5, 0.9)) for _ in range(9))
    glows = "".join(
        f'<circle cx="{rnd.uniform(0, W_):.1f}" cy="{rnd.uniform(H_ * 0.3, H_):.1f}" r="{rnd.uniform(60, 150):.1f}" '
        f'fill="#FFFFFF" opacity="{rnd.uniform(0.03, 0.07):.3f}" filter="url(#soft)"/>' for _ in range(10))
    defs = blur("soft", 18) + vgrad("g", (0, "#1F2250", 1), (0.45, "#4B3A86", 1), (0.8, "#A9568F", 1), (1, "#F08A7A", 1))
    body = f'<rect width="{W_}" height="{H_}" fill="url(#g)"/>{glows}{stars}{twinkles}'
    render_svg(svg(W_, H_, body, defs), os.path.join(ui, f"bg_2{suffix}.png"), W_, H_)


def make_ui(out):
    ui = os.path.join(out, "assets", "ui")
    os.makedirs(ui, exist_ok=True)
    make_boxes(ui)
    make_marks(ui)
    make_fx(ui)
    make_feel_fx(ui)
    make_panel_buttons_bars(ui)
    make_icons(ui)
    make_logo(ui)
    make_backgrounds(ui)
    # Landscape screens get pictures laid out for them, cropped to fill as the tall ones are.
    make_backgrounds(ui, 960, 540, "_wide")
    # The game takes its sprite list from here, not from a folder listing (an APK has none).
    files = sorted(name for name in os.listdir(ui) if name.endswith(".png"))
    with open(os.path.join(ui, "manifest.json"), "w") as f:
        json.dump({"source": "drawn for this game by scripts/make_art.py",
                   "sprites": [{"file": name} for name in files]}, f, indent=2)
        f.write("\n")
    with open(os.path.join(ui, "ATTRIBUTION.md"), "w") as f:
        f.write("UI sprites: drawn for this game by scripts/make_art.py (vector shapes rasterised with librsvg)\n\n"
                "- Everything here except logo.png is original artwork made from simple vector shapes.\n"
                "- logo.png uses glyph outlines of Open Sans ExtraBold (Apache License 2.0,"
                " see ../fonts/ATTRIBUTION.md).\n"
                "- Made for this game and distributed under the same terms as its code.\n")

# -------------------------------------------------------------------- icon

ICON_SIZES = [512, 256, 128, 64, 48, 32]


def icon_background_svg(n):
    """The icon's rounded square: the evening sky of the home screen, with a glowing link
    that leaves the first tile to the right and turns down into the second."""
    defs = (blur("glow", n * 0.022) +
            vgrad("sky", (0, "#2A2D6E", 1), (0.5, "#5B3F95", 1), (1, "#C0628F", 1)))
    r = n * 0.22
    link = f"M{n * 0.40:.1f} {n * 0.32:.1f} H{n * 0.70:.1f} V{n * 0.60:.1f}"
    rnd = random.Random(7)
    stars = "".join(
        f'<circle cx="{rnd.uniform(0.06, 0.94) * n:.1f}" cy="{rnd.uniform(0.05, 0.95) * n:.1f}" '
        f'r="{rnd.uniform(0.004, 0.009) * n:.1f}" fill="#FFFFFF" opacity="{rnd.uniform(0.4, 0.9):.2f}"/>'
        for _ in range(26))
    body = (f'<rect width="{n}" height="{n}" rx="{r:.1f}" fill="url(#sky)"/>{stars}'
            f'<path d="{link}" fill="none" stroke="{GOLD}" stroke-width="{n * 0.07:.1f}" '
            f'stroke-linejoin="round" filter="url(#glow)" opacity="0.9"/>'
            f'<path d="{link}" fill="none" stroke="#FFF6C4" stroke-width="{n * 0.028:.1f}" '
            f'stroke-linejoin="round"/>')
    return svg(n, n, body, defs)


def make_icon(out):
    """The program's icon (menu entry, window): two equal tiles joined by a link, drawn
    from the game's own box and tile art, so make_art.sh ui and tiles come first."""
    assets = os.path.join(out, "assets")
    icon_dir = os.path.join(assets, "icon")
    os.makedirs(icon_dir, exist_ok=True)
    n = ICON_SIZES[0]
    tmp = os.path.join(icon_dir, "background.tmp.png")
    render_svg(icon_background_svg(n), tmp, n, n)
    im = Image.open(tmp).convert("RGBA")
    os.remove(tmp)
    side = round(n * 0.40)
    picture = Image.open(os.path.join(assets, "tiles", "tile_00.png")).convert("RGBA")
    picture = picture.resize((round(side * 0.78),) * 2, Image.LANCZOS)
    for box, (x, y) in (("box_normal_1.png", (0.10, 0.12)), ("box_picked_1.png", (0.50, 0.50))):
        face = Image.open(os.path.join(assets, "ui", box)).convert("RGBa")
        face = face.resize((side, side), Image.LANCZOS).convert("RGBA")
        at = (round(x * n), round(y * n))
        im.alpha_composite(face, at)
        inset = (side - picture.width) // 2
        im.alpha_composite(picture, (at[0] + inset, at[1] + inset - round(side * 0.02)))
    for size in ICON_SIZES:
        small = im if size == n else im.convert("RGBa").resize((size, size), Image.LANCZOS).convert("RGBA")
        save_png(small, os.path.join(icon_dir, f"pairu_{size}.png"))
    with open(os.path.join(icon_dir, "ATTRIBUTION.md"), "w") as f:
        f.write("Program icon: drawn for this game by scripts/make_art.py\n\n"
                "- The rounded square, its stars and the link are original vector shapes, made for this game\n"
                "  and distributed under the same terms as its code.\n"
                "- The tile boxes are the game's own ../ui/box_normal_1.png and ../ui/box_picked_1.png.\n"
                "- The apple is the tile picture ../tiles/tile_00.png, from Noto Color Emoji: see\n"
                "  ../tiles/ATTRIBUTION.md and ../tiles/LICENSE for its licence.\n")


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    what = sys.argv[2:] or ["tiles", "font", "ui", "icon"]
    if "tiles" in what:
        make_tiles(out)
    if "font" in what:
        make_font(out)
    if "ui" in what:
        make_ui(out)
    if "icon" in what:
        make_icon(out)


if __name__ == "__main__":
    main()
