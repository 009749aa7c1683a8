#!/usr/bin/python3
"""Mock-ups of the screens composited from the shipped assets and the screens' layout rules, for
judging the art in place before the renderer exists. Also exercises the bitmap fonts.

usage: mockup.py RES_DIR SET OUT.png    (SET 1x or 3x; writes five screens side by side)
"""
import math
import random
import re
import sys
from pathlib import Path

from PIL import Image, ImageDraw, ImageFont

sys.path.insert(0, str(Path(__file__).parent))
from contact import frames  # noqa: E402

DW, DH = 540, 960  # design size
PURPLE = (120, 77, 210)
LETTER = (103, 67, 174)
PRESSED = (123, 72, 63)


class Screen:
    """A design-unit canvas (origin bottom-left, y up) drawn at k pixels per unit."""

    def __init__(self, res, set_name, k):
        self.res, self.k = res, k
        folder = res / set_name
        self.frames = {}
        for sheet in ("new_assets.plist", "settings.plist"):
            self.frames.update(frames(folder / sheet))
        self.folder = folder
        self.img = Image.new("RGBA", (DW * k, DH * k))
        self.bm = {}

    def image(self, name):
        if name in self.frames:
            return self.frames[name]
        return Image.open(self.folder / name).convert("RGBA")

    def put(self, img, x, y, w=None, h=None, anchor=(0.5, 0.5), rotate=0, sx=None, sy=None,
            opacity=1.0):
        """Places img with its anchor at design point (x, y), sized by width or height or scale."""
        iw, ih = img.size
        if sx is None:
            s = (w * self.k / iw) if w else (h * self.k / ih) if h else 1.0
            sx = sy = s
        else:
            sx, sy = sx * self.k, sy * self.k
        pw, ph = max(1, round(iw * sx)), max(1, round(ih * sy))
        im = img.resize((pw, ph), Image.LANCZOS)
        if opacity < 1:
            im.putalpha(im.getchannel("A").point(lambda v: int(v * opacity)))
        ax, ay = anchor
        if rotate:
            # rotation about the anchor; only 180 degrees is used here
            im = im.rotate(-rotate)
            ax, ay = 1 - ax, 1 - ay
        px = round(x * self.k - ax * pw)
        py = round((DH - y) * self.k - (1 - ay) * ph)
        self.img.alpha_composite(im, (px, py)) if px >= 0 and py >= 0 else self._paste(im, px, py)
        return pw / self.k, ph / self.k

    def _paste(self, im, px, py):
        layer = Image.new("RGBA", self.img.size)
        layer.paste(im, (px, py))
        self.img.alpha_composite(layer)

    def frame(self, name, x, y, **kw):
        return self.put(self.image(name), x, y, **kw)

    def size(self, name, w=None, h=None):
        iw, ih = self.image(name).size
        s = (w / iw) if w else (h / ih)
        return iw * s, ih * s

    def ttf(self, text, x, y, size, color=(255, 255, 255), font="RobotoSlab-Bold.ttf",
            anchor="mm", height=None, width=None):
        """A TTF label; height or width scales it to that many design units."""
        f = ImageFont.truetype(str(self.res / "fonts" / font), round(size * self.k * 4))
        x0, y0, x1, y1 = f.getbbox(text)
        asc, desc = f.getmetrics()
        lw, lh = x1 - x0 + 4, asc + desc
        im = Image.new("RGBA", (lw, lh))
        ImageDraw.Draw(im).text((-x0 + 2, 0), text, font=f, fill=color)
        s = 1 / (4 * self.k)  # design units per pixel of the oversampled label
        if height:
            s = height / lh
        elif width:
            s = width / lw
        a = {"mm": (0.5, 0.5), "lm": (0, 0.5), "rm": (1, 0.5), "lb": (0, 0)}[anchor]
        return self.put(im, x, y, sx=s, sy=s, anchor=a)

    def bmtext(self, text, font, x, y, height, tint):
        """A bitmap-font label scaled to a bounding-box height of `height` design units."""
        if font not in self.bm:
            self.bm[font] = load_fnt(self.res / "fonts" / "bmfiles" / font)
        glyphs, line, page = self.bm[font]
        width = sum(glyphs[ord(c)][6] for c in text)
        im = Image.new("RGBA", (max(1, width), line))
        pen = 0
        for c in text:
            gx, gy, gw, gh, xo, yo, adv = glyphs[ord(c)]
            if gw:
                im.alpha_composite(page.crop((gx, gy, gx + gw, gy + gh)), (pen + xo, yo))
            pen += adv
        r, g, b, a = im.split()
        im = Image.merge("RGBA", (*Image.new("RGB", im.size, tint).split(), a))
        s = height / line
        return self.put(im, x, y, sx=s, sy=s)

    def layer(self, rgba):
        self.img.alpha_composite(Image.new("RGBA", self.img.size, rgba))

    def cover(self, name):
        img = self.image(name)
        iw, ih = img.size
        if ih / iw > DH / DW:
            self.put(img, DW / 2, DH / 2, w=DW)
        else:
            self.put(img, DW / 2, DH / 2, h=DH)


def load_fnt(path):
    glyphs, line = {}, 0
    page = None
    for row in path.read_text(encoding="utf-8").splitlines():
        kv = dict(re.findall(r'(\w+)=("[^"]*"|\S+)', row))
        if row.startswith("common"):
            line = int(kv["lineHeight"])
        elif row.startswith("page"):
            page = Image.open(path.parent / kv["file"].strip('"')).convert("RGBA")
        elif row.startswith("char "):
            glyphs[int(kv["id"])] = tuple(int(kv[k]) for k in
                                          ("x", "y", "width", "height", "xoffset", "yoffset", "xadvance"))
    return glyphs, line, page


def word_row(s, word, cx, cy, box, shown):
    n = len(word)
    x0 = cx - n * box / 2
    for i, ch in enumerate(word):
        bx, by = x0 + (i + 0.5) * box, cy
        if i < shown:
            s.frame("goal_filled.png", bx, by, h=box)
            s.bmtext(ch, "baloopaaji.fnt", bx, by, 1.25 * box, PURPLE)
        else:
            s.frame("goal_empty.png", bx, by, h=box)


def tile(s, ch, x, y, size, pressed):
    s.frame("letter_pressed.png" if pressed else "letter.png", x, y, w=size)
    s.bmtext(ch, "baloopaaji.fnt", x, y, 1.25 * size, PRESSED if pressed else LETTER)


def game(s):
    W = DW
    s.cover("bg.jpg")
    # word grid: 540 x 270 centred at (270, 771), four words
    gx, gy, gw, gh = 0, 771 - 135, 540, 270
    B = 0.2 * gh
    for (fx, fy), word, shown in zip(((0.25, 0.65), (0.25, 0.35), (0.75, 0.65), (0.75, 0.35)),
                                     ("ARM", "DARE", "READ", "DREAM"), (3, 0, 2, 0)):
        word_row(s, word, gx + fx * gw, gy + fy * gh, B, shown)
    # wheel: 432 square centred at (270, 243)
    H, ox, oy = 432, 270 - 216, 243 - 216
    for name, rot, (ex, ey) in (("letter_bg_1.png", 0, (0.45, 0.5)), ("letter_bg_1.png", 180, (0.55, 0.5)),
                                ("letter_bg_2.png", 0, (0.5, 0.55)), ("letter_bg_2.png", 180, (0.5, 0.45))):
        s.frame(name, ox + ex * H, oy + ey * H, h=H, rotate=rot)
    places = [(0.3, 0.26), (0.7, 0.26), (0.2, 0.56), (0.8, 0.56), (0.5, 0.85)]
    letters = "AMRED"
    pts = [(ox + px * H, oy + py * H) for px, py in places]
    line = s.image("line.png")
    for (ax, ay), (bx, by) in ((pts[4], pts[3]), (pts[3], (ox + 0.62 * H, oy + 0.4 * H))):
        d = math.hypot(bx - ax, by - ay)
        ang = math.degrees(math.atan2(by - ay, bx - ax))
        lw, lh = line.size
        # stretched along the path only: the strip keeps its own pixel thickness
        im = line.resize((max(1, round(d * s.k)), lh))
        im = im.rotate(ang, expand=True, resample=Image.BICUBIC)
        s.put(im, (ax + bx) / 2, (ay + by) / 2, sx=1 / s.k, sy=1 / s.k)
    for i, ((x, y), ch) in enumerate(zip(pts, letters)):
        tile(s, ch, x, y, 0.2 * H, i in (4, 3))
    s.frame("hand.png", ox + 0.62 * H, oy + 0.4 * H, h=0.13 * H, anchor=(0.5, 1.0))
    top = 243 + 216
    word_row(s, "DE", 270, top + 0.04 * DH, 0.05 * DH, 2)
    # buttons
    hw, hh = s.size("btn_hint_new.png", w=0.15 * W)
    s.frame("btn_hint_new.png", 1, 0.2 * hh, w=0.15 * W, anchor=(0, 0))
    s.ttf("Hint", 1 + hw / 2, 0.2 * hh - 0.07 * hh, 20)
    s.frame("btn_shuffle_new.png", DW - 1, 0.2 * hh, w=0.15 * W, anchor=(1, 0))
    s.ttf("Shuffle", DW - 1 - hw / 2, 0.2 * hh - 0.07 * hh, 20)
    s.frame("btn_table.png", 4, top + 5, w=0.125 * W, anchor=(0, 0))
    aw, ah = s.frame("watch_ad.png", DW - 4, top + 5, w=0.125 * W, anchor=(1, 0))
    s.bmtext("FREE", "robotobold.fnt", DW - 4 - aw / 2, top + 5 - 8, 18, (255, 255, 255))
    s.frame("btn_settings.png", 1, DH - 1, w=0.125 * W, anchor=(0, 1))
    lw, lh = s.frame("level_bg.png", DW / 2, DH, w=0.38 * W, anchor=(0.5, 1))
    s.ttf("12/480", DW / 2, DH - lh + 0.7 * lh, 20)
    cw, ch = s.frame("coin_bg.png", DW - 1, DH - 1, w=0.32 * W, anchor=(1, 1))
    x0, y0 = DW - 1 - cw, DH - 1 - ch
    s.frame("btn_store.png", x0 + 0.3 * ch, y0 + 0.6 * ch, h=0.5 * ch)
    s.ttf("125", x0 + 0.7 * cw, y0 + 0.6 * ch, 30, anchor="rm")
    s.frame("coin_shart.png", x0 + 0.8 * cw, y0 + 0.6 * ch, h=0.45 * ch)
    s.bmtext("+1", "robotobold.fnt", x0 + cw / 2, y0 + ch / 2 + 14, ch * 0.8, (215, 237, 223))


def settings(s):
    game(s)
    s.layer((100, 100, 100, 100))
    bw, bh = s.size("pop_up_bg.png", w=0.8 * DW)
    bx, by = DW / 2 - bw / 2, DH / 2 - bh / 2
    s.frame("pop_up_bg.png", DW / 2, DH / 2, w=bw)
    s.frame("btn_close_new.png", bx + bw, by + bh, w=0.1 * bw, anchor=(1, 1))
    s.ttf("Settings", bx + 0.115 * bw, by + 0.85 * bh + 0.05 * bh, 45, anchor="lm")
    s.ttf("Choose a language", bx + 0.115 * bw, by + 0.73 * bh + 12, 20, color=(170, 175, 207), anchor="lm")
    for fx, sel, flag, name, prog in ((0.3, True, "lang_flag_en.png", "Level", "12/600"),
                                      (0.7, False, "lang_flag_tr.png", "Seviye", "1/600")):
        box = "lang_box_selected.png" if sel else "lang_box.png"
        tw, th = s.size(box, w=0.37 * bw)
        cx, cy = bx + fx * bw, by + 0.56 * bh
        tx, ty = cx - tw / 2, cy - th / 2
        s.frame(box, cx, cy, w=tw)
        fw, fh = s.frame("lang_flag_bg.png", tx + 0.5 * tw, ty + 0.7 * th, w=0.6 * tw)
        s.frame(flag, tx + 0.5 * tw, ty + 0.7 * th, w=0.55 * tw)
        s.ttf(prog, tx + 0.5 * tw, ty + 0.16 * th, 30 * tw / 160)
        s.ttf(name, tx + 0.5 * tw, ty + 0.28 * th, 20 * tw / 160, color=(170, 175, 207))
    s.frame("toggle_sound_on.png", bx + 0.5 * bw, by + 0.15 * bh, w=0.3 * bw)


def store(s):
    game(s)
    s.layer((100, 100, 100, 200))
    w, h = 0.8 * DW, 0.9 * DW
    x0, y0 = (DW - w) / 2, (DH - h) / 2
    s.ttf("Store", x0 + 0.5 * w, y0 + 1.1 * h, 100, width=0.4 * DW)
    A = 0.2 * DW
    for i, ((px, py), credits, price) in enumerate(zip(
            ((0.5 * w - A, 0.5 * h + A), (0.5 * w + A, 0.5 * h + A), (0.5 * w - A, 0.5 * h - A),
             (0.5 * w + A, 0.5 * h - A)), ("500", "1200", "2600", "5000"),
            ("$0.99", "$1.99", "$3.99", "$6.99"))):
        cw, ch = 0.36 * w, 0.42 * w
        tx, ty = x0 + px - cw / 2, y0 + py - ch / 2
        s.frame(f"store_pack_{i + 1}.png", tx + 0.5 * cw, ty + 0.5 * ch, w=cw)
        s.ttf("+" + credits, tx + 0.5 * cw, ty + 0.9 * ch, 100, height=0.18 * ch)
        bw, bh = s.frame("btn_buy.png", tx + 0.5 * cw, ty + 0.15 * ch, w=0.9 * cw)
        s.ttf(price, tx + 0.5 * cw, ty + 0.15 * ch + 2, 25,
              color=(0, 0, 0), font="BalooPaaji-Regular.ttf")
        if i == 2:
            rw, rh = s.frame("btn_buy_hot.png", tx + 0.5 * cw, ty + 0.02 * ch, w=0.76 * cw, anchor=(0.5, 1))
            s.ttf("HOT", tx + 0.5 * cw, ty + 0.02 * ch - rh * 0.5, 50, height=0.8 * rh,
                  font="BalooPaaji-Regular.ttf")
    s.frame("btn_close.png", x0 + 0.5 * w, y0 - 0.08 * w, w=0.13 * w)


def complete(s):
    s.cover("continue_bg.jpg")
    s.ttf("Words you wrote", DW / 2, 0.91 * DH, 25)
    words = ["ARM", "DARE", "READ", "DREAM", "MADE"]
    for i, word in enumerate(words):
        r = i // 2
        x = (0.25 if i % 2 == 0 else 0.75) * DW if not (i == len(words) - 1 and len(words) % 2) else 0.5 * DW
        word_row(s, word, x, 0.84 * DH - 0.1 * DW * r, 0.08 * DW, len(word))
    s.frame("circle_motion.png", DW / 2, 0.7 * DW, w=0.8 * DW * 1.05, opacity=0.8)
    # drawn at its own size: pixels / content scale
    bw, bh = s.frame("btn_continue.png", DW / 2, 0.7 * DW, sx=1 / s.k, sy=1 / s.k)
    s.ttf("Continue", DW / 2, 0.7 * DW - bh / 2 - bh / 4, 45)


def splash(s):
    s.cover("bg.jpg")
    W = DW
    rnd = random.Random(3)
    for i, ch in enumerate("WORD"):
        tile(s, ch, (0.38 + 0.08 * i) * W, 0.65 * DH + rnd.uniform(-0.03, 0.03) * W, 0.12 * W, i == 0)
    for k, ch in enumerate("PUZZLE"):
        tile(s, ch, (0.35 + 0.06 * k) * W, 0.52 * DH + rnd.uniform(-0.02, 0.02) * W, 0.08 * W,
             rnd.random() < 0.5)
    s.frame("logo_white.png", DW / 2, 0.15 * DH, w=0.3 * W)


def main():
    res, set_name, out = Path(sys.argv[1]), sys.argv[2], sys.argv[3]
    k = {"1x": 1, "3x": 2}[set_name]
    shots = []
    for fn in (game, settings, store, complete, splash):
        s = Screen(res, set_name, k)
        fn(s)
        shots.append(s.img)
    sheet = Image.new("RGB", (sum(i.width for i in shots) + 10 * (len(shots) - 1), shots[0].height), "black")
    x = 0
    for im in shots:
        sheet.paste(im.convert("RGB"), (x, 0))
        x += im.width + 10
    sheet.save(out)


if __name__ == "__main__":
    main()
