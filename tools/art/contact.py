#!/usr/bin/python3
"""Contact sheets for looking at the art: every frame cut back out of the packed sheets (so the
packing is checked too) and every loose image, at its pixel size, on the game's background.

usage: contact.py RES_DIR SET OUT.png     (SET is 1x, 2x or 3x)
"""
import re
import sys
import xml.etree.ElementTree as ET
from pathlib import Path

from PIL import Image, ImageDraw

NUMS = re.compile(r"-?\d+(?:\.\d+)?")


def plist_dict(node):
    """Reads a property-list <dict> into a Python dict (strings, dicts, booleans, numbers)."""
    out, key = {}, None
    for child in node:
        if child.tag == "key":
            key = child.text
        elif child.tag == "dict":
            out[key] = plist_dict(child)
        elif child.tag in ("true", "false"):
            out[key] = child.tag == "true"
        else:
            out[key] = child.text
    return out


def frames(sheet_plist):
    """Yields (name, untrimmed RGBA image) for every frame of a sheet."""
    root = plist_dict(ET.parse(sheet_plist).getroot().find("dict"))
    page = Image.open(sheet_plist.parent / root["metadata"]["textureFileName"]).convert("RGBA")
    for name, f in sorted(root["frames"].items()):
        x, y, w, h = (int(v) for v in NUMS.findall(f["frame"]))
        sx, sy, _, _ = (int(v) for v in NUMS.findall(f["sourceColorRect"]))
        sw, sh = (int(v) for v in NUMS.findall(f["sourceSize"]))
        full = Image.new("RGBA", (sw, sh), (0, 0, 0, 0))
        full.paste(page.crop((x, y, x + w, y + h)), (sx, sy))
        yield name, full


def main():
    res, set_name, out = Path(sys.argv[1]), sys.argv[2], sys.argv[3]
    folder = res / set_name
    items = []
    for sheet in ("new_assets.plist", "settings.plist"):
        items += list(frames(folder / sheet))
    for f in sorted(folder.iterdir()):
        if f.suffix in (".jpg", ".jpeg", ".png") and f.stem not in ("new_assets", "settings"):
            items.append((f.name, Image.open(f).convert("RGBA")))
    bg = Image.open(folder / "bg.jpg").convert("RGBA")
    pad, label_h, width = 12, 16, 1600 if set_name == "1x" else 2600
    # Shelf layout, tallest rows first looks tidiest.
    items.sort(key=lambda it: -it[1].height)
    x = y = shelf = 0
    places = []
    for name, img in items:
        w, h = img.width + pad, img.height + label_h + pad
        if x + w > width:
            x, y, shelf = 0, y + shelf, 0
        places.append((x + pad // 2, y + pad // 2))
        x += w
        shelf = max(shelf, h)
    sheet = bg.resize((width, y + shelf))
    draw = ImageDraw.Draw(sheet)
    for (name, img), (px, py) in zip(items, places):
        draw.rectangle((px - 1, py - 1, px + img.width, py + img.height), outline=(255, 255, 255, 60))
        sheet.alpha_composite(img, (px, py))
        draw.text((px, py + img.height + 2), f"{name} {img.width}x{img.height}", fill="white")
    sheet.convert("RGB").save(out)


if __name__ == "__main__":
    main()
