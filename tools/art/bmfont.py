#!/usr/bin/python3
"""Bakes a TTF into an AngelCode BMFont (TEXT .fnt + one PNG page) with white glyphs.

White glyphs let labels tint them to any palette colour. Kerning pairs come from the font's own
layout tables through the text shaper, so tile and box letters sit as the designer spaced them.

usage: bmfont.py FONT.ttf SIZE OUT_DIR NAME
"""
import sys
from pathlib import Path

from PIL import Image, ImageDraw, ImageFont, features

# Printable ASCII, the Latin-1 letters and signs, and the Turkish letters outside Latin-1.
CHARSET = (
    [chr(c) for c in range(0x20, 0x7F)]
    + [chr(c) for c in range(0xA1, 0x100) if c != 0xAD]
    + list("ĞğİıŞş")
    + list("‘’“”…–—€₺")
)
# Pairs worth kerning: letters of both languages and digits.
KERN_SET = [c for c in CHARSET if c.isalnum()]
PAGE_WIDTH = 1024
SPACING = 2  # empty pixels between glyphs so bilinear sampling never bleeds a neighbour
NO_LIGATURES = ["-liga", "-clig", "-dlig", "-calt"]


def glyph_image(font, ch):
    """Renders one glyph on a roomy canvas and crops to its ink; returns (image or None, x, y).

    x and y place the ink relative to the pen position and the top of the line. Pillow's own
    bounding box starts at the pen, not at the ink, so the ink is measured instead.
    """
    ascent, descent = font.getmetrics()
    pad = font.size
    width = int(advance(font, ch)) + 2 * pad
    canvas = Image.new("L", (width, ascent + descent + 2 * pad), 0)
    ImageDraw.Draw(canvas).text((pad, pad + ascent), ch, font=font, fill=255, anchor="ls",
                                features=NO_LIGATURES)
    box = canvas.getbbox()
    if not box:
        return None, 0, 0
    return canvas.crop(box), box[0] - pad, box[1] - pad


def pack_rows(sizes):
    """Shelf packing in charset order: deterministic and tight enough for one page."""
    x = y = shelf = 0
    places = []
    for w, h in sizes:
        if x + w + SPACING > PAGE_WIDTH:
            x, y, shelf = 0, y + shelf + SPACING, 0
        places.append((x + SPACING, y + SPACING))
        x += w + SPACING
        shelf = max(shelf, h)
    height = 1
    while height < y + shelf + 2 * SPACING:
        height *= 2
    return places, height


def advance(font, text):
    return font.getlength(text, features=NO_LIGATURES)


def kerning(font):
    """Pairs whose shaped width differs from the sum of their advances, in whole pixels."""
    solo = {c: advance(font, c) for c in KERN_SET}
    pairs = []
    for a in KERN_SET:
        for b in KERN_SET:
            amount = round(advance(font, a + b) - solo[a] - solo[b])
            if amount:
                pairs.append((ord(a), ord(b), amount))
    return pairs


def main():
    ttf, size, out_dir, name = sys.argv[1], int(sys.argv[2]), Path(sys.argv[3]), sys.argv[4]
    if not features.check("raqm"):
        sys.exit("bmfont: Pillow without raqm cannot read the font's kerning")
    font = ImageFont.truetype(ttf, size, layout_engine=ImageFont.Layout.RAQM)
    ascent, descent = font.getmetrics()
    glyphs = [(ch,) + glyph_image(font, ch) for ch in CHARSET]
    sizes = [(g[1].width, g[1].height) if g[1] else (0, 0) for g in glyphs]
    places, page_height = pack_rows(sizes)

    # The glyph coverage goes into alpha; colour stays white for tinting.
    alpha = Image.new("L", (PAGE_WIDTH, page_height), 0)
    lines = []
    for (ch, img, left, top), (px, py) in zip(glyphs, places):
        w, h = (img.width, img.height) if img else (0, 0)
        if img:
            alpha.paste(img, (px, py))
        else:
            px = py = 0
        lines.append(
            f"char id={ord(ch)} x={px} y={py} width={w} height={h} xoffset={left} "
            f"yoffset={top} xadvance={round(advance(font, ch))} page=0 chnl=15")
    page = Image.merge("RGBA", [Image.new("L", alpha.size, 255)] * 3 + [alpha])
    out_dir.mkdir(parents=True, exist_ok=True)
    page.save(out_dir / f"{name}.png", optimize=True)

    family = " ".join(font.getname())
    kerns = kerning(font)
    with open(out_dir / f"{name}.fnt", "w", encoding="utf-8", newline="\n") as f:
        f.write(f'info face="{family}" size={size} bold=0 italic=0 charset="" unicode=1 '
                f"stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing={SPACING},{SPACING}\n")
        f.write(f"common lineHeight={ascent + descent} base={ascent} scaleW={PAGE_WIDTH} "
                f"scaleH={page_height} pages=1 packed=0\n")
        f.write(f'page id=0 file="{name}.png"\n')
        f.write(f"chars count={len(lines)}\n")
        f.write("\n".join(lines) + "\n")
        f.write(f"kernings count={len(kerns)}\n")
        for a, b, amount in kerns:
            f.write(f"kerning first={a} second={b} amount={amount}\n")


if __name__ == "__main__":
    main()
