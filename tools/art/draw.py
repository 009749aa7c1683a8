#!/usr/bin/python3
"""The game's art as vector drawings: writes one SVG per image, sized in 540 x 960 design units.

Every image is drawn here from a few shared pieces (palette, soft shadow, glossy round badge,
3-D pill button) so the whole game keeps one calm, bright, rounded look around the purples of the
letters. tools/art/build turns the SVGs into PNGs at the three resolutions.

usage: draw.py OUT_DIR   (writes OUT_DIR/<sheet>/<name>.svg and OUT_DIR/sizes.txt)
"""
import math
import random
import sys
from pathlib import Path

# Palette: the letter purples of the game and the colours drawn around them.
PURPLE = "#7B4DD2"       # written words
PURPLE_DEEP = "#6743AE"  # wheel letters
INK = "#3A2578"          # outlines and dark panels
NIGHT = "#2E2463"        # settings pane
LAVENDER = "#E9E1FB"
LILAC = "#C9B8F2"
GOLD = "#FFC93C"
GOLD_DEEP = "#E89B12"
GOLD_LIGHT = "#FFF0B3"
GREEN = "#4CC38A"
GREEN_DEEP = "#2C9A66"
CORAL = "#FF6B7A"
CORAL_DEEP = "#D9445A"
SHADOW = "#2A1660"

# name: (sheet, width, height) in design units; "file" images are loose files, not frames.
IMAGES = {}


def image(sheet, w, h):
    """Registers a drawing function as the image of that name, sheet and design size."""
    def wrap(fn):
        IMAGES[fn.__name__.replace("__", ".") if "__" in fn.__name__ else fn.__name__ + ".png"] = (
            sheet, w, h, fn)
        return fn
    return wrap


# ---------------------------------------------------------------- shared pieces

def shadow_filter(fid, blur, dy, opacity=0.35, color=SHADOW):
    """A soft drop shadow built from blur + offset + merge (no feDropShadow in librsvg)."""
    return (f'<filter id="{fid}" x="-30%" y="-30%" width="160%" height="160%">'
            f'<feGaussianBlur in="SourceAlpha" stdDeviation="{blur}"/>'
            f'<feOffset dy="{dy}" result="b"/>'
            f'<feFlood flood-color="{color}" flood-opacity="{opacity}"/>'
            f'<feComposite in2="b" operator="in" result="s"/>'
            f'<feMerge><feMergeNode in="s"/><feMergeNode in="SourceGraphic"/></feMerge>'
            f'</filter>')


def blur_filter(fid, blur):
    return (f'<filter id="{fid}" x="-50%" y="-50%" width="200%" height="200%">'
            f'<feGaussianBlur stdDeviation="{blur}"/></filter>')


def vgrad(gid, top, bottom, y1=0, y2=1):
    return (f'<linearGradient id="{gid}" x1="0" y1="{y1}" x2="0" y2="{y2}">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/>'
            f'</linearGradient>')


def rgrad(gid, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, user=False):
    """A radial gradient; by default relative to the filled shape, with user=True in image units."""
    fx = cx if fx is None else fx
    fy = cy if fy is None else fy
    units = ' gradientUnits="userSpaceOnUse"' if user else ""
    s = "".join(f'<stop offset="{o}" stop-color="{c}" stop-opacity="{a}"/>' for o, c, a in stops)
    return (f'<radialGradient id="{gid}" cx="{cx}" cy="{cy}" r="{r}" fx="{fx}" fy="{fy}"{units}>'
            f'{s}</radialGradient>')


def badge(w, h, face_top="#FFFFFF", face_bottom=LAVENDER, rim="#FFFFFF", scale=0.44):
    """A round glossy button face with a soft shadow, centred a little above the middle."""
    cx, cy, r = w / 2, h * 0.47, min(w, h) * scale
    return (f'<defs>{shadow_filter("sh", r * 0.08, r * 0.09)}{vgrad("face", face_top, face_bottom)}'
            f'</defs>'
            f'<g filter="url(#sh)"><circle cx="{cx}" cy="{cy}" r="{r}" fill="{rim}"/></g>'
            f'<circle cx="{cx}" cy="{cy}" r="{r * 0.9}" fill="url(#face)"/>'
            f'<ellipse cx="{cx}" cy="{cy - r * 0.45}" rx="{r * 0.55}" ry="{r * 0.28}" '
            f'fill="#FFFFFF" opacity="0.45"/>')


def pill_button(w, h, top, bottom, lip, radius=None, pad=0.06):
    """A 3-D rounded button: a darker lip below the face, a gloss on its upper half."""
    p = h * pad
    r = (h - 2 * p) / 2 if radius is None else radius
    face_h = (h - 2 * p) * 0.88
    x0, y0, bw = p, p, w - 2 * p
    return (f'<defs>{shadow_filter("sh", h * 0.04, h * 0.04)}{vgrad("face", top, bottom)}</defs>'
            f'<g filter="url(#sh)"><rect x="{x0}" y="{y0}" width="{bw}" height="{h - 2 * p}" '
            f'rx="{r}" fill="{lip}"/></g>'
            f'<rect x="{x0}" y="{y0}" width="{bw}" height="{face_h}" rx="{r}" fill="url(#face)"/>'
            f'<rect x="{x0 + r * 0.5}" y="{y0 + face_h * 0.08}" width="{bw - r}" '
            f'height="{face_h * 0.38}" rx="{face_h * 0.19}" fill="#FFFFFF" opacity="0.3"/>')


def star_path(cx, cy, r_out, r_in, points=5, rotate=-90):
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rotate + 180 / points * i)
        pts.append(f"{cx + r * math.cos(a):.3f},{cy + r * math.sin(a):.3f}")
    return "M" + " L".join(pts) + " Z"


def coin_body(cx, cy, r, gid="coin"):
    """A gold coin with a rim, an inner ring and an embossed star."""
    return (f'<defs>{rgrad(gid, [(0, GOLD_LIGHT, 1), (0.6, GOLD, 1), (1, GOLD_DEEP, 1)], 0.4, 0.35, 0.7)}</defs>'
            f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{GOLD_DEEP}"/>'
            f'<circle cx="{cx}" cy="{cy - r * 0.04}" r="{r * 0.9}" fill="url(#{gid})"/>'
            f'<circle cx="{cx}" cy="{cy - r * 0.04}" r="{r * 0.68}" fill="none" '
            f'stroke="{GOLD_DEEP}" stroke-width="{r * 0.07}" opacity="0.55"/>'
            f'<path d="{star_path(cx, cy - r * 0.04, r * 0.42, r * 0.19)}" fill="{GOLD_DEEP}" '
            f'opacity="0.75" stroke="{GOLD_DEEP}" stroke-width="{r * 0.06}" stroke-linejoin="round"/>'
            f'<ellipse cx="{cx - r * 0.3}" cy="{cy - r * 0.45}" rx="{r * 0.28}" ry="{r * 0.14}" '
            f'fill="#FFFFFF" opacity="0.6" transform="rotate(-30 {cx - r * 0.3} {cy - r * 0.45})"/>')


def gear_path(cx, cy, r_out, r_in, teeth=8):
    pts = []
    step = 2 * math.pi / teeth
    for i in range(teeth):
        a = i * step
        for da, r in ((-0.28, r_in), (-0.16, r_out), (0.16, r_out), (0.28, r_in)):
            pts.append(f"{cx + r * math.cos(a + da * step * 1.6):.3f},"
                       f"{cy + r * math.sin(a + da * step * 1.6):.3f}")
    return "M" + " L".join(pts) + " Z"


def speaker(cx, cy, s, color, on):
    """A loudspeaker with sound waves (on) or a cross (off), s is its height."""
    body = (f'<path d="M{cx - s * 0.45},{cy - s * 0.18} h{s * 0.2} l{s * 0.28},{-s * 0.25} '
            f'v{s * 0.86} l{-s * 0.28},{-s * 0.25} h{-s * 0.2} z" fill="{color}" '
            f'stroke="{color}" stroke-width="{s * 0.08}" stroke-linejoin="round"/>')
    if on:
        waves = "".join(
            f'<path d="M{cx + s * (0.16 + 0.17 * k)},{cy - s * (0.16 + 0.12 * k)} '
            f'a{s * (0.22 + 0.17 * k)},{s * (0.22 + 0.17 * k)} 0 0 1 0,{s * (0.32 + 0.24 * k)}" '
            f'fill="none" stroke="{color}" stroke-width="{s * 0.1}" stroke-linecap="round"/>'
            for k in range(2))
    else:
        x, d = cx + s * 0.32, s * 0.16
        waves = (f'<path d="M{x - d},{cy - d} L{x + d},{cy + d} M{x + d},{cy - d} L{x - d},{cy + d}" '
                 f'stroke="{color}" stroke-width="{s * 0.1}" stroke-linecap="round"/>')
    return body + waves


def rounded_panel(w, h, r, top, bottom, rim, pad, rim_w):
    return (f'<defs>{shadow_filter("sh", pad * 0.35, pad * 0.35, 0.4)}{vgrad("pf", top, bottom)}</defs>'
            f'<g filter="url(#sh)"><rect x="{pad}" y="{pad}" width="{w - 2 * pad}" '
            f'height="{h - 2 * pad}" rx="{r}" fill="url(#pf)"/></g>'
            f'<rect x="{pad + rim_w / 2}" y="{pad + rim_w / 2}" width="{w - 2 * pad - rim_w}" '
            f'height="{h - 2 * pad - rim_w}" rx="{r - rim_w / 2}" fill="none" stroke="{rim}" '
            f'stroke-width="{rim_w}"/>')


# ---------------------------------------------------------------- backgrounds (files)

def sky(w, h, top, mid, bottom, seed, extra=""):
    rnd = random.Random(seed)
    bubbles = "".join(
        f'<circle cx="{rnd.uniform(0, w):.1f}" cy="{rnd.uniform(0, h):.1f}" '
        f'r="{rnd.uniform(40, 150):.1f}" fill="#FFFFFF" opacity="{rnd.uniform(0.04, 0.09):.3f}"/>'
        for _ in range(14))
    dots = "".join(
        f'<circle cx="{rnd.uniform(0, w):.1f}" cy="{rnd.uniform(0, h):.1f}" '
        f'r="{rnd.uniform(1.2, 3.2):.1f}" fill="#FFFFFF" opacity="{rnd.uniform(0.25, 0.6):.2f}"/>'
        for _ in range(60))
    return (f'<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="0.55" stop-color="{mid}"/>'
            f'<stop offset="1" stop-color="{bottom}"/></linearGradient>{blur_filter("bl", 18)}'
            f'{blur_filter("bs", 0.8)}</defs>'
            f'<rect width="{w}" height="{h}" fill="url(#g)"/>{extra}'
            f'<g filter="url(#bl)">{bubbles}</g><g filter="url(#bs)">{dots}</g>')


@image("file", 540, 960)
def bg__jpg(w, h):
    hills = (f'<path d="M0,{h * 0.86} C{w * 0.3},{h * 0.8} {w * 0.6},{h * 0.9} {w},{h * 0.83} '
             f'V{h} H0 Z" fill="#FFFFFF" opacity="0.07"/>'
             f'<path d="M0,{h * 0.92} C{w * 0.35},{h * 0.88} {w * 0.7},{h * 0.95} {w},{h * 0.9} '
             f'V{h} H0 Z" fill="#FFFFFF" opacity="0.06"/>')
    glow = (f'<defs>{rgrad("gl", [(0, "#FFFFFF", 0.22), (1, "#FFFFFF", 0)])}</defs>'
            f'<ellipse cx="{w / 2}" cy="{h * 0.75}" rx="{w * 0.7}" ry="{h * 0.35}" fill="url(#gl)"/>')
    return sky(w, h, "#5A3FBF", "#7F5AD6", "#A77BE0", 11, glow + hills)


@image("file", 540, 960)
def continue_bg__jpg(w, h):
    cx, cy = w / 2, h * 0.6
    rays = "".join(
        f'<path d="M{cx},{cy} L{cx + 1400 * math.cos(math.radians(a - 5)):.1f},'
        f'{cy + 1400 * math.sin(math.radians(a - 5)):.1f} L{cx + 1400 * math.cos(math.radians(a + 5)):.1f},'
        f'{cy + 1400 * math.sin(math.radians(a + 5)):.1f} Z" fill="#FFFFFF" opacity="0.06"/>'
        for a in range(0, 360, 20))
    glow = (f'<defs>{rgrad("gl", [(0, "#FFE9B0", 0.45), (1, "#FFE9B0", 0)])}</defs>'
            f'<circle cx="{cx}" cy="{cy}" r="{w * 0.75}" fill="url(#gl)"/>')
    return sky(w, h, "#4E35B5", "#8A5AD8", "#D98BC8", 23, rays + glow)


# ---------------------------------------------------------------- play screen buttons

@image("new_assets", 82, 82)
def btn_hint_new(w, h):
    cx, cy, s = w / 2, h * 0.45, w * 0.36
    rays = "".join(
        f'<line x1="{cx + s * 0.62 * math.cos(math.radians(a))}" y1="{cy - s * 0.12 + s * 0.62 * math.sin(math.radians(a))}" '
        f'x2="{cx + s * 0.8 * math.cos(math.radians(a))}" y2="{cy - s * 0.12 + s * 0.8 * math.sin(math.radians(a))}" '
        f'stroke="{GOLD_DEEP}" stroke-width="{s * 0.09}" stroke-linecap="round"/>'
        for a in (-150, -120, -90, -60, -30))
    bulb = (f'<defs>{rgrad("bulb", [(0, GOLD_LIGHT, 1), (0.7, GOLD, 1), (1, GOLD_DEEP, 1)], 0.4, 0.35, 0.7)}</defs>'
            f'<circle cx="{cx}" cy="{cy - s * 0.12}" r="{s * 0.42}" fill="url(#bulb)" stroke="{GOLD_DEEP}" '
            f'stroke-width="{s * 0.05}"/>'
            f'<rect x="{cx - s * 0.2}" y="{cy + s * 0.26}" width="{s * 0.4}" height="{s * 0.2}" '
            f'rx="{s * 0.06}" fill="{PURPLE_DEEP}"/>'
            f'<rect x="{cx - s * 0.15}" y="{cy + s * 0.48}" width="{s * 0.3}" height="{s * 0.1}" '
            f'rx="{s * 0.05}" fill="{PURPLE_DEEP}"/>'
            f'<ellipse cx="{cx - s * 0.14}" cy="{cy - s * 0.28}" rx="{s * 0.1}" ry="{s * 0.14}" '
            f'fill="#FFFFFF" opacity="0.8"/>')
    return badge(w, h) + rays + bulb


@image("new_assets", 82, 82)
def btn_shuffle_new(w, h):
    cx, cy, s = w / 2, h * 0.47, w * 0.34
    sw = s * 0.17
    def arrow(y0, y1):
        x0, x1 = cx - s * 0.62, cx + s * 0.52
        return (f'<path d="M{x0},{cy + y0} C{cx - s * 0.1},{cy + y0} {cx + s * 0.1},{cy + y1} {x1},{cy + y1}" '
                f'fill="none" stroke="{PURPLE_DEEP}" stroke-width="{sw}" stroke-linecap="round"/>'
                f'<path d="M{x1 - s * 0.22},{cy + y1 - s * 0.22} L{x1 + s * 0.06},{cy + y1} '
                f'L{x1 - s * 0.22},{cy + y1 + s * 0.22}" fill="none" stroke="{PURPLE_DEEP}" '
                f'stroke-width="{sw}" stroke-linecap="round" stroke-linejoin="round"/>')
    return badge(w, h) + arrow(s * 0.4, -s * 0.4) + arrow(-s * 0.4, s * 0.4)


@image("new_assets", 68, 68)
def btn_table(w, h):
    cx, cy, s = w / 2, h * 0.47, w * 0.34
    lines = "".join(
        f'<rect x="{cx - s * 0.32}" y="{cy - s * 0.3 + k * s * 0.26}" width="{s * (0.64 if k < 2 else 0.4)}" '
        f'height="{s * 0.1}" rx="{s * 0.05}" fill="{LILAC}"/>' for k in range(3))
    return (badge(w, h)
            + f'<rect x="{cx - s * 0.55}" y="{cy - s * 0.62}" width="{s * 1.1}" height="{s * 1.22}" '
              f'rx="{s * 0.16}" fill="{PURPLE}"/>'
            + f'<rect x="{cx - s * 0.45}" y="{cy - s * 0.52}" width="{s * 0.9}" height="{s * 1.02}" '
              f'rx="{s * 0.1}" fill="#FFFFFF"/>'
            + lines
            + f'<path d="{star_path(cx + s * 0.45, cy + s * 0.45, s * 0.36, s * 0.16)}" fill="{GOLD}" '
              f'stroke="{GOLD_DEEP}" stroke-width="{s * 0.06}" stroke-linejoin="round"/>')


@image("new_assets", 68, 68)
def btn_settings(w, h):
    cx, cy, s = w / 2, h * 0.47, w * 0.34
    return (badge(w, h)
            + f'<path d="{gear_path(cx, cy, s * 0.66, s * 0.48)}" fill="{PURPLE_DEEP}" '
              f'stroke="{PURPLE_DEEP}" stroke-width="{s * 0.08}" stroke-linejoin="round"/>'
            + f'<circle cx="{cx}" cy="{cy}" r="{s * 0.22}" fill="{LAVENDER}"/>')


@image("new_assets", 68, 68)
def watch_ad(w, h):
    cx, cy, s = w / 2, h * 0.47, w * 0.34
    return (badge(w, h)
            + f'<rect x="{cx - s * 0.62}" y="{cy - s * 0.42}" width="{s * 1.14}" height="{s * 0.84}" '
              f'rx="{s * 0.2}" fill="{PURPLE}"/>'
            + f'<path d="M{cx - s * 0.16},{cy - s * 0.22} L{cx + s * 0.22},{cy} L{cx - s * 0.16},{cy + s * 0.22} Z" '
              f'fill="#FFFFFF" stroke="#FFFFFF" stroke-width="{s * 0.08}" stroke-linejoin="round"/>'
            + coin_body(cx + s * 0.52, cy + s * 0.42, s * 0.3))


@image("new_assets", 206, 64)
def level_bg(w, h):
    # A tab hanging from the top edge; the level text sits in its upper part.
    th = h * 0.64
    r = th * 0.45
    return (f'<defs>{shadow_filter("sh", 3, 3, 0.35)}{vgrad("tab", "#4B3398", "#3A2578")}</defs>'
            f'<g filter="url(#sh)"><path d="M{w * 0.03},0 H{w * 0.97} V{th - r} '
            f'a{r},{r} 0 0 1 {-r},{r} H{w * 0.03 + r} a{r},{r} 0 0 1 {-r},{-r} Z" fill="url(#tab)"/></g>'
            f'<path d="M{w * 0.03 + 2},0 V{th - r} a{r - 2},{r - 2} 0 0 0 {r - 2},{r - 2} '
            f'H{w * 0.97 - r} a{r - 2},{r - 2} 0 0 0 {r - 2},{-(r - 2)} V0" fill="none" '
            f'stroke="{LILAC}" stroke-width="2" opacity="0.6"/>')


@image("new_assets", 174, 64)
def coin_bg(w, h):
    # Contents are centred at 60 % of the height from the bottom, so the pill sits high.
    cy, ph = h * 0.4, h * 0.66
    x0, x1 = h * 0.22, w - 3
    r = ph / 2
    return (f'<defs>{shadow_filter("sh", 3, 3, 0.35)}{vgrad("pill", "#4B3398", "#3A2578")}</defs>'
            f'<g filter="url(#sh)"><rect x="{x0}" y="{cy - r}" width="{x1 - x0}" height="{ph}" rx="{r}" '
            f'fill="url(#pill)"/></g>'
            f'<rect x="{x0 + 1}" y="{cy - r + 1}" width="{x1 - x0 - 2}" height="{ph - 2}" rx="{r - 1}" '
            f'fill="none" stroke="{LILAC}" stroke-width="2" opacity="0.6"/>')


@image("new_assets", 40, 40)
def btn_store(w, h):
    cx, cy, r = w / 2, h * 0.47, w * 0.42
    return (f'<defs>{shadow_filter("sh", 1.2, 1.5)}{vgrad("g", "#6EDBA6", GREEN_DEEP)}</defs>'
            f'<g filter="url(#sh)"><circle cx="{cx}" cy="{cy}" r="{r}" fill="#FFFFFF"/></g>'
            f'<circle cx="{cx}" cy="{cy}" r="{r * 0.84}" fill="url(#g)"/>'
            f'<path d="M{cx - r * 0.42},{cy} H{cx + r * 0.42} M{cx},{cy - r * 0.42} V{cy + r * 0.42}" '
            f'stroke="#FFFFFF" stroke-width="{r * 0.26}" stroke-linecap="round"/>')


@image("new_assets", 40, 40)
def coin_shart(w, h):
    return f'<defs>{shadow_filter("sh", 1.2, 1.5)}</defs><g filter="url(#sh)">{coin_body(w / 2, h * 0.48, w * 0.42)}</g>'


# ---------------------------------------------------------------- wheel

@image("new_assets", 86, 86)
def letter(w, h):
    return tile(w, h, "#FFFFFF", LAVENDER, "#FFFFFF")


@image("new_assets", 86, 86)
def letter_pressed(w, h):
    return tile(w, h, "#FFE78A", GOLD, "#FFF6D0")


def tile(w, h, top, bottom, rim):
    cx, cy, r = w / 2, h * 0.48, w * 0.44
    return (f'<defs>{shadow_filter("sh", r * 0.07, r * 0.08)}{vgrad("f", top, bottom)}</defs>'
            f'<g filter="url(#sh)"><circle cx="{cx}" cy="{cy}" r="{r}" fill="{rim}"/></g>'
            f'<circle cx="{cx}" cy="{cy}" r="{r * 0.92}" fill="url(#f)"/>')


def feather(mid, d, axis, w, h):
    """A mask that fades out across [mid - d, mid + d] along x or y, so two halves that meet
    there blend into one piece with no seam, whatever sub-pixel place the renderer gives them."""
    x1, y1, x2, y2 = (mid - d, 0, mid + d, 0) if axis == "x" else (0, mid - d, 0, mid + d)
    return (f'<linearGradient id="fg" gradientUnits="userSpaceOnUse" x1="{x1}" y1="{y1}" '
            f'x2="{x2}" y2="{y2}"><stop offset="0" stop-color="#FFFFFF"/>'
            f'<stop offset="1" stop-color="#000000"/></linearGradient>'
            f'<mask id="fm" maskUnits="userSpaceOnUse" x="0" y="0" width="{w}" height="{h}">'
            f'<rect width="{w}" height="{h}" fill="url(#fg)"/></mask>')


@image("new_assets", 390, 432)
def letter_bg_1(w, h):
    # Left half of the wheel's disc; its feathered straight edge lands on the wheel's centre
    # once slid in, where the turned twin's edge fades in.
    cx = w / 2 + 0.05 * h
    cy, r, d = h / 2, 0.47 * h, 0.008 * h
    return (f'<defs>{rgrad("d", [(0, "#FFFFFF", 0.16), (0.8, "#FFFFFF", 0.26), (1, "#FFFFFF", 0.34)], cx, cy, r, user=True)}'
            f'{feather(cx, d, "x", w, h)}</defs>'
            f'<g mask="url(#fm)"><path d="M{cx + d},{cy - r} H{cx} A{r},{r} 0 0 0 {cx},{cy + r} H{cx + d} Z" '
            f'fill="url(#d)"/></g>')


@image("new_assets", 432, 432)
def letter_bg_2(w, h):
    # Upper half of the wheel's rim; its twin turned by 180 degrees closes the ring.
    cx, cy = w / 2, 0.55 * h
    r, r2, d = 0.475 * h, 0.43 * h, 0.008 * h
    def arc(radius):
        return (f'M{cx - radius},{cy + d} V{cy} A{radius},{radius} 0 0 1 {cx + radius},{cy} V{cy + d}')
    return (f'<defs>{feather(cy, d, "y", w, h)}</defs><g mask="url(#fm)">'
            f'<path d="{arc(r)}" fill="none" stroke="#FFFFFF" stroke-width="{h * 0.016}" opacity="0.75"/>'
            f'<path d="{arc(r2)}" fill="none" stroke="#FFFFFF" stroke-width="{h * 0.006}" opacity="0.35" '
            f'stroke-dasharray="{h * 0.012},{h * 0.022}"/></g>')


@image("new_assets", 32, 10)
def line(w, h):
    # A horizontal strip, stretched along the traced path; soft top and bottom edges.
    return (f'<defs><linearGradient id="l" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{GOLD}" stop-opacity="0"/>'
            f'<stop offset="0.2" stop-color="{GOLD}" stop-opacity="1"/>'
            f'<stop offset="0.5" stop-color="#FFE58F" stop-opacity="1"/>'
            f'<stop offset="0.8" stop-color="{GOLD}" stop-opacity="1"/>'
            f'<stop offset="1" stop-color="{GOLD}" stop-opacity="0"/></linearGradient></defs>'
            f'<rect width="{w}" height="{h}" fill="url(#l)"/>')


@image("new_assets", 46, 56)
def hand(w, h):
    # A pointing hand; the finger tip is the middle of the top edge.
    shapes = [
        ("rect", dict(x=w * 0.37, y=h * 0.03, width=w * 0.26, height=h * 0.56, rx=w * 0.13)),
        ("rect", dict(x=w * 0.2, y=h * 0.4, width=w * 0.68, height=h * 0.44, rx=w * 0.18)),
        ("rect", dict(x=w * 0.06, y=h * 0.46, width=w * 0.34, height=h * 0.18, rx=h * 0.09)),
        ("rect", dict(x=w * 0.3, y=h * 0.8, width=w * 0.5, height=h * 0.16, rx=h * 0.04)),
    ]
    def el(kind, a, **style):
        attrs = " ".join(f'{k}="{v}"' for k, v in {**a, **style}.items())
        return f"<{kind} {attrs}/>"
    outline = "".join(el(k, a, fill=INK, stroke=INK, **{"stroke-width": w * 0.09}) for k, a in shapes)
    fill = "".join(el(k, a, fill="#FFFFFF") for k, a in shapes[:3])
    knuckles = "".join(
        f'<path d="M{w * 0.63},{h * (0.5 + 0.1 * k)} h{w * 0.16}" stroke="{LILAC}" '
        f'stroke-width="{w * 0.05}" stroke-linecap="round"/>' for k in range(3))
    cuff = el("rect", shapes[3][1], fill=PURPLE)
    return (f'<defs>{shadow_filter("sh", 1.5, 2, 0.4)}</defs>'
            f'<g filter="url(#sh)">{outline}</g>{fill}{knuckles}{cuff}')


# ---------------------------------------------------------------- word grid

@image("new_assets", 56, 56)
def goal_empty(w, h):
    m = w * 0.07
    return (f'<rect x="{m}" y="{m}" width="{w - 2 * m}" height="{h - 2 * m}" rx="{w * 0.2}" '
            f'fill="#FFFFFF" fill-opacity="0.22" stroke="#FFFFFF" stroke-opacity="0.55" '
            f'stroke-width="{w * 0.04}"/>')


@image("new_assets", 56, 56)
def goal_filled(w, h):
    m = w * 0.07
    return (f'<defs>{shadow_filter("sh", 1.2, 1.6, 0.3)}{vgrad("f", "#FFFFFF", LAVENDER)}</defs>'
            f'<g filter="url(#sh)"><rect x="{m}" y="{m}" width="{w - 2 * m}" height="{h - 2 * m}" '
            f'rx="{w * 0.2}" fill="url(#f)"/></g>')


# ---------------------------------------------------------------- store

def pack_card(w, h, coins, seed):
    rnd = random.Random(seed)
    pad = w * 0.04
    card = rounded_panel(w, h, w * 0.12, "#8A5CE0", "#5B3AB0", "#B9A0F2", pad, w * 0.015)
    glow = (f'<defs>{rgrad("pg", [(0, "#FFFFFF", 0.45), (1, "#FFFFFF", 0)])}</defs>'
            f'<circle cx="{w / 2}" cy="{h * 0.5}" r="{w * 0.42}" fill="url(#pg)"/>')
    body = ""
    for i, (x, y, r) in enumerate(coins):
        body += f'<defs>{shadow_filter(f"cs{i}", 1.2, 1.5, 0.4)}</defs>'
        body += f'<g filter="url(#cs{i})">{coin_body(w * x, h * y, w * r, f"c{i}")}</g>'
    sparkles = "".join(
        f'<path d="{star_path(w * rnd.uniform(0.2, 0.8), h * rnd.uniform(0.28, 0.62), w * 0.05, w * 0.015, 4, 0)}" '
        f'fill="#FFFFFF" opacity="0.9"/>' for _ in range(2 + len(coins) // 3))
    return card + glow + body + sparkles


def coin_stack(x, y_bottom, n, r=0.13, step=0.045):
    return [(x, y_bottom - k * step, r) for k in range(n)]


@image("new_assets", 156, 182)
def store_pack_1(w, h):
    return pack_card(w, h, [(0.38, 0.55, 0.16), (0.6, 0.5, 0.16)], 1)


@image("new_assets", 156, 182)
def store_pack_2(w, h):
    return pack_card(w, h, coin_stack(0.36, 0.6, 3) + [(0.6, 0.52, 0.16)], 2)


@image("new_assets", 156, 182)
def store_pack_3(w, h):
    return pack_card(w, h, coin_stack(0.3, 0.62, 3) + coin_stack(0.7, 0.62, 4) + [(0.5, 0.56, 0.16)], 3)


@image("new_assets", 156, 182)
def store_pack_4(w, h):
    return pack_card(w, h, coin_stack(0.25, 0.64, 4) + coin_stack(0.75, 0.64, 5) + coin_stack(0.5, 0.66, 3)
                     + [(0.38, 0.48, 0.14), (0.62, 0.44, 0.14)], 4)


@image("new_assets", 140, 44)
def btn_buy(w, h):
    return pill_button(w, h, "#FFE27A", GOLD, GOLD_DEEP)


@image("new_assets", 118, 32)
def btn_buy_hot(w, h):
    # A banner with notched tails; the word on it is a label.
    t = w * 0.1
    return (f'<defs>{shadow_filter("sh", 1.2, 1.5, 0.35)}{vgrad("rb", "#FF8591", CORAL_DEEP)}</defs>'
            f'<g filter="url(#sh)">'
            f'<path d="M1,{h * 0.2} H{t + 2} V{h * 0.92} H1 L{t * 0.45},{h * 0.56} Z" fill="#B8344A"/>'
            f'<path d="M{w - 1},{h * 0.2} H{w - t - 2} V{h * 0.92} H{w - 1} L{w - t * 0.45},{h * 0.56} Z" fill="#B8344A"/>'
            f'<rect x="{t}" y="{h * 0.06}" width="{w - 2 * t}" height="{h * 0.78}" rx="{h * 0.16}" fill="url(#rb)"/>'
            f'</g>'
            f'<rect x="{t + 3}" y="{h * 0.12}" width="{w - 2 * t - 6}" height="{h * 0.22}" rx="{h * 0.1}" '
            f'fill="#FFFFFF" opacity="0.3"/>')


def close_button(w, h):
    cx, cy, r = w / 2, h * 0.47, w * 0.42
    d = r * 0.34
    return (f'<defs>{shadow_filter("sh", r * 0.08, r * 0.1)}{vgrad("c", "#FF8E99", CORAL_DEEP)}</defs>'
            f'<g filter="url(#sh)"><circle cx="{cx}" cy="{cy}" r="{r}" fill="#FFFFFF"/></g>'
            f'<circle cx="{cx}" cy="{cy}" r="{r * 0.86}" fill="url(#c)"/>'
            f'<path d="M{cx - d},{cy - d} L{cx + d},{cy + d} M{cx + d},{cy - d} L{cx - d},{cy + d}" '
            f'stroke="#FFFFFF" stroke-width="{r * 0.22}" stroke-linecap="round"/>')


@image("new_assets", 56, 56)
def btn_close(w, h):
    return close_button(w, h)


# ---------------------------------------------------------------- wheel of fortune, rating, splash

@image("file", 324, 80)
def collect_bttn__png(w, h):
    return pill_button(w, h, "#72DEAA", GREEN, GREEN_DEEP)


@image("new_assets", 40, 40)
def star_rating(w, h):
    return (f'<defs>{shadow_filter("sh", 1.2, 1.5)}{vgrad("s", GOLD_LIGHT, GOLD_DEEP)}</defs>'
            f'<g filter="url(#sh)"><path d="{star_path(w / 2, h * 0.52, w * 0.44, w * 0.2)}" fill="url(#s)" '
            f'stroke="{GOLD_DEEP}" stroke-width="{w * 0.05}" stroke-linejoin="round"/></g>'
            f'<ellipse cx="{w * 0.42}" cy="{h * 0.38}" rx="{w * 0.08}" ry="{h * 0.05}" fill="#FFFFFF" opacity="0.7"/>')


# The wordmark's letters as stroke paths 30 units high: (width, path). The icon reuses them.
WORDMARK = {
    "M": (20, "M0,30 V0 L10,18 L20,0 V30"),
    "O": (22, "M11,0 a11,15 0 1 0 0.01,0 Z"),
    "R": (18, "M0,30 V0 H9 a8,8 0 0 1 0,16 H0 M8,16 L17,30"),
    "V": (20, "M0,0 L10,30 L20,0"),
    "I": (0, "M0,0 V30"),
    "L": (15, "M0,0 V30 H15"),
}


@image("new_assets", 162, 56)
def logo_white(w, h):
    # The studio's wordmark in rounded strokes: M O R V I L, with a small dot trail.
    u = h * 0.5 / 30  # letters are drawn 30 units high
    glyphs = [WORDMARK[letter] for letter in "MORVIL"]
    gap = 9
    total = sum(g[0] for g in glyphs) + gap * (len(glyphs) - 1)
    x = (w / u - total) / 2
    paths = ""
    for gw, d in glyphs:
        paths += f'<path transform="translate({x},0)" d="{d}"/>'
        x += gw + gap
    y0 = h * 0.12
    dots = "".join(f'<circle cx="{w * (0.36 + 0.14 * k)}" cy="{h * 0.86}" r="{h * 0.045}" fill="#FFFFFF" '
                   f'opacity="{0.9 - 0.25 * abs(k - 1)}"/>' for k in range(3))
    return (f'<defs>{shadow_filter("sh", 1.5, 1.5, 0.3)}</defs><g filter="url(#sh)">'
            f'<g transform="translate(0,{y0}) scale({u})" fill="none" stroke="#FFFFFF" '
            f'stroke-width="6" stroke-linecap="round" stroke-linejoin="round">{paths}</g>{dots}</g>')


# ---------------------------------------------------------------- level complete screen

@image("new_assets", 432, 432)
def circle_motion(w, h):
    cx, cy = w / 2, h / 2
    rays = "".join(
        f'<path d="M{cx},{cy} L{cx + w * 0.5 * math.cos(math.radians(a - 6)):.2f},{cy + w * 0.5 * math.sin(math.radians(a - 6)):.2f} '
        f'L{cx + w * 0.5 * math.cos(math.radians(a + 6)):.2f},{cy + w * 0.5 * math.sin(math.radians(a + 6)):.2f} Z"/>'
        for a in range(0, 360, 30))
    return (f'<defs>{rgrad("rg", [(0, "#FFF6D6", 1), (0.35, "#FFE08A", 0.9), (1, "#FFE08A", 0)], cx, cy, w / 2, user=True)}'
            f'{rgrad("gl", [(0, "#FFFFFF", 0.95), (0.45, "#FFE9A8", 0.6), (1, "#FFE9A8", 0)])}'
            f'{blur_filter("b", w * 0.012)}</defs>'
            f'<g fill="url(#rg)" filter="url(#b)">{rays}</g>'
            f'<circle cx="{cx}" cy="{cy}" r="{w * 0.4}" fill="url(#gl)"/>')


@image("new_assets", 150, 150)
def btn_continue(w, h):
    cx, cy, r = w / 2, h * 0.47, w * 0.42
    s = r * 0.42
    return (f'<defs>{shadow_filter("sh", r * 0.06, r * 0.07)}{vgrad("c", "#78E2B0", GREEN_DEEP)}</defs>'
            f'<g filter="url(#sh)"><circle cx="{cx}" cy="{cy}" r="{r}" fill="#FFFFFF"/></g>'
            f'<circle cx="{cx}" cy="{cy}" r="{r * 0.88}" fill="url(#c)"/>'
            f'<ellipse cx="{cx}" cy="{cy - r * 0.5}" rx="{r * 0.55}" ry="{r * 0.22}" fill="#FFFFFF" opacity="0.3"/>'
            f'<path d="M{cx - s * 0.7},{cy - s} L{cx + s * 0.9},{cy} L{cx - s * 0.7},{cy + s} Z" fill="#FFFFFF" '
            f'stroke="#FFFFFF" stroke-width="{r * 0.16}" stroke-linejoin="round"/>')


# ---------------------------------------------------------------- settings pane

@image("settings", 432, 560)
def pop_up_bg(w, h):
    return rounded_panel(w, h, w * 0.08, "#3F2F86", NIGHT, "#6F5BC4", w * 0.025, w * 0.008)


@image("settings", 44, 44)
def btn_close_new(w, h):
    return close_button(w, h)


def toggle(w, h, on):
    pad = h * 0.08
    r = (h - 2 * pad) / 2
    track_top, track_bottom = ("#6EDBA6", GREEN_DEEP) if on else ("#A79CC6", "#7A6EA3")
    kx = w - pad - r if on else pad + r
    return (f'<defs>{shadow_filter("sh", 1.5, 1.5)}{vgrad("t", track_top, track_bottom)}'
            f'{vgrad("k", "#FFFFFF", LAVENDER)}</defs>'
            f'<g filter="url(#sh)"><rect x="{pad}" y="{pad}" width="{w - 2 * pad}" height="{h - 2 * pad}" '
            f'rx="{r}" fill="url(#t)"/></g>'
            f'<g filter="url(#sh)"><circle cx="{kx}" cy="{h / 2}" r="{r * 0.86}" fill="url(#k)"/></g>'
            + speaker(kx, h / 2, r * 0.95, PURPLE_DEEP if on else "#7A6EA3", on))


@image("settings", 130, 56)
def toggle_sound_on(w, h):
    return toggle(w, h, True)


@image("settings", 130, 56)
def toggle_sound_off(w, h):
    return toggle(w, h, False)


@image("settings", 160, 180)
def lang_box(w, h):
    return rounded_panel(w, h, w * 0.12, "#55429F", "#43347F", "#7A66C8", w * 0.04, w * 0.012)


@image("settings", 160, 180)
def lang_box_selected(w, h):
    return rounded_panel(w, h, w * 0.12, "#6A52C0", "#4D3A98", GOLD, w * 0.04, w * 0.03)


@image("settings", 96, 96)
def lang_flag_bg(w, h):
    cx, cy, r = w / 2, h / 2, w * 0.48
    return (f'<defs>{shadow_filter("sh", 2, 2.5)}</defs>'
            f'<g filter="url(#sh)"><circle cx="{cx}" cy="{cy - 1}" r="{r - 2}" fill="#FFFFFF"/></g>')


def flag_tr(w, h):
    g = h
    cy = h / 2
    return (f'<rect width="{w}" height="{h}" fill="#E30A17"/>'
            f'<circle cx="{0.5 * g}" cy="{cy}" r="{0.25 * g}" fill="#FFFFFF"/>'
            f'<circle cx="{0.5625 * g}" cy="{cy}" r="{0.2 * g}" fill="#E30A17"/>'
            f'<path d="{star_path(0.8333 * g, cy, 0.125 * g, 0.05 * g, 5, 180)}" fill="#FFFFFF"/>')


def flag_us(w, h):
    stripe = h / 13
    stripes = "".join(f'<rect y="{k * stripe}" width="{w}" height="{stripe}" fill="#B22234"/>'
                      for k in range(0, 13, 2))
    cw, ch = w * 0.4, stripe * 7
    stars = ""
    for row in range(9):
        for col in range(6 if row % 2 == 0 else 5):
            x = cw * (col * 2 + 1 + (row % 2)) / 12
            y = ch * (row + 1) / 10
            stars += f'<circle cx="{x:.2f}" cy="{y:.2f}" r="{ch * 0.032:.2f}" fill="#FFFFFF"/>'
    return (f'<rect width="{w}" height="{h}" fill="#FFFFFF"/>{stripes}'
            f'<rect width="{cw}" height="{ch}" fill="#3C3B6E"/>{stars}')


def round_flag(w, h, body, body_w, shift):
    r = w / 2
    return (f'<defs><clipPath id="c"><circle cx="{r}" cy="{r}" r="{r * 0.98}"/></clipPath></defs>'
            f'<g clip-path="url(#c)"><g transform="translate({-shift * w},0) scale({w / body_w * 1.0})">'
            f'{body}</g></g>'
            f'<circle cx="{r}" cy="{r}" r="{r * 0.98 - 1}" fill="none" stroke="#000000" stroke-opacity="0.12" stroke-width="2"/>')


@image("settings", 88, 88)
def lang_flag_en(w, h):
    return round_flag(w, h, flag_us(132, 88), 88, 0.1)


@image("settings", 88, 88)
def lang_flag_tr(w, h):
    return round_flag(w, h, flag_tr(132, 88), 88, 0.12)


@image("file", 96, 64)
def us_flag__png(w, h):
    return flag_us(w, h)


@image("file", 96, 64)
def tr_flag__jpeg(w, h):
    return flag_tr(w, h)


# ---------------------------------------------------------------- level design tool

@image("file", 64, 64)
def red__png(w, h):
    return pill_button(w, h, "#FF8E99", CORAL, CORAL_DEEP, radius=h * 0.28)


@image("file", 64, 64)
def green__png(w, h):
    return pill_button(w, h, "#72DEAA", GREEN, GREEN_DEEP, radius=h * 0.28)


# ---------------------------------------------------------------- output

def svg(w, h, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">{body}</svg>\n')


def main():
    out = Path(sys.argv[1])
    rows = []
    for name, (sheet, w, h, fn) in sorted(IMAGES.items()):
        folder = out / sheet
        folder.mkdir(parents=True, exist_ok=True)
        stem = name.rsplit(".", 1)[0]
        (folder / f"{stem}.svg").write_text(svg(w, h, fn(w, h)), encoding="utf-8")
        rows.append(f"{sheet} {name} {w} {h}")
    (out / "sizes.txt").write_text("\n".join(rows) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()
