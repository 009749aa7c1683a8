#!/usr/bin/python3
"""The game's icon as SVG: a letter wheel on a purple tile, three letters joined by a traced line.

The scalable icon is this SVG itself; tools/art/build renders the fixed sizes from it. Letters are
strokes, not text, so the drawing looks the same wherever it is rendered. Panels and menus show an
icon at 16 to 32 pixels, where letters would be a smudge of two pixels: --small draws the same wheel
for those sizes, filling the square, with bigger tiles, a thicker trace and no letters or shadows.

usage: icon.py [--small | --maskable] OUT.svg

--maskable draws the tile to the edges with the wheel inside the central circle that every mask
keeps (an installed web app's icon, which the phone cuts to its own shape).
"""
import math
import sys
from pathlib import Path

from draw import GOLD, GOLD_LIGHT, INK, LAVENDER, PURPLE, PURPLE_DEEP, WORDMARK, shadow_filter, svg, vgrad

SIZE = 512


def tile(cx, cy, r, glyph):
    """A round white letter tile with a glyph of the wordmark drawn in the wheel's purple."""
    gw, d = WORDMARK[glyph]
    u = r * 1.05 / 30  # glyphs are 30 units high
    x0, y0 = cx - gw * u / 2, cy - 15 * u
    return (f'<g filter="url(#tsh)"><circle cx="{cx:.2f}" cy="{cy:.2f}" r="{r:.2f}" fill="#FFFFFF"/></g>'
            f'<circle cx="{cx:.2f}" cy="{cy:.2f}" r="{r * 0.9:.2f}" fill="url(#tf)"/>'
            f'<path transform="translate({x0:.2f},{y0:.2f}) scale({u:.4f})" d="{d}" fill="none" '
            f'stroke="{PURPLE_DEEP}" stroke-width="5.5" stroke-linecap="round" stroke-linejoin="round"/>')


def icon(maskable=False):
    s = SIZE
    c = s / 2
    wheel = s * 0.36
    ring = wheel * 0.62
    r_tile = s * 0.105
    angles = [-90, 30, 150]  # three tiles around the wheel, one at the top
    glyphs = ["M", "O", "R"]
    spots = [(c + ring * math.cos(math.radians(a)), c + ring * math.sin(math.radians(a))) for a in angles]
    trace = "M" + " L".join(f"{x:.2f},{y:.2f}" for x, y in spots[::-1][:3])
    tiles = "".join(tile(x, y, r_tile, g) for (x, y), g in zip(spots, glyphs))
    return (f'<defs>{vgrad("bg", "#8E62E0", INK)}{vgrad("wh", "#FFFFFF", LAVENDER)}'
            f'{vgrad("tf", "#FFFFFF", LAVENDER)}{shadow_filter("wsh", s * 0.02, s * 0.015, 0.45)}'
            f'{shadow_filter("tsh", s * 0.008, s * 0.006, 0.35)}</defs>'
            + (f'<rect x="0" y="0" width="{s}" height="{s}" fill="url(#bg)"/><g transform="translate({c},{c}) '
               f'scale(0.8) translate({-c},{-c})">' if maskable else
               f'<rect x="{s * 0.04}" y="{s * 0.04}" width="{s * 0.92}" height="{s * 0.92}" rx="{s * 0.2}" '
               f'fill="url(#bg)"/>') +
            f'<ellipse cx="{c}" cy="{s * 0.2}" rx="{s * 0.34}" ry="{s * 0.12}" fill="#FFFFFF" opacity="0.1"/>'
            f'<g filter="url(#wsh)"><circle cx="{c}" cy="{c}" r="{wheel}" fill="{PURPLE}" opacity="0.55"/></g>'
            f'<circle cx="{c}" cy="{c}" r="{wheel * 0.96}" fill="none" stroke="#FFFFFF" stroke-opacity="0.35" '
            f'stroke-width="{s * 0.012}"/>'
            f'<path d="{trace}" fill="none" stroke="{GOLD}" stroke-width="{s * 0.045}" stroke-linecap="round" '
            f'stroke-linejoin="round"/>'
            f'<path d="{trace}" fill="none" stroke="{GOLD_LIGHT}" stroke-width="{s * 0.015}" '
            f'stroke-linecap="round" stroke-linejoin="round"/>'
            f'{tiles}' + ('</g>' if maskable else ''))


def small_icon():
    s = SIZE
    c = s / 2
    ring = s * 0.27
    r_tile = s * 0.14
    angles = [-90, 30, 150]
    spots = [(c + ring * math.cos(math.radians(a)), c + ring * math.sin(math.radians(a))) for a in angles]
    trace = "M" + " L".join(f"{x:.2f},{y:.2f}" for x, y in spots[::-1][:3])
    tiles = "".join(f'<circle cx="{x:.2f}" cy="{y:.2f}" r="{r_tile:.2f}" fill="#FFFFFF"/>'
                    f'<circle cx="{x:.2f}" cy="{y:.2f}" r="{r_tile * 0.42:.2f}" fill="{PURPLE_DEEP}"/>'
                    for x, y in spots)
    return (f'<defs>{vgrad("bg", "#8E62E0", INK)}</defs>'
            f'<rect x="{s * 0.02}" y="{s * 0.02}" width="{s * 0.96}" height="{s * 0.96}" rx="{s * 0.18}" '
            f'fill="url(#bg)"/>'
            f'<circle cx="{c}" cy="{c}" r="{s * 0.43}" fill="{PURPLE}" opacity="0.6"/>'
            f'<path d="{trace}" fill="none" stroke="{GOLD}" stroke-width="{s * 0.1}" stroke-linecap="round" '
            f'stroke-linejoin="round"/>'
            f'{tiles}')


def main():
    flag = sys.argv[1] if sys.argv[1] in ("--small", "--maskable") else ""
    out = sys.argv[2] if flag else sys.argv[1]
    body = small_icon() if flag == "--small" else icon(flag == "--maskable")
    Path(out).write_text(svg(SIZE, SIZE, body), encoding="utf-8")


if __name__ == "__main__":
    main()
