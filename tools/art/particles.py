#!/usr/bin/python3
"""Writes the two particle emitters as XML property lists, with their textures beside them.

Each emitter names its PNG in textureFileName and also embeds it (gzip + base64 in
textureImageData), so it loads whether a reader looks beside the plist or only inside it.

usage: particles.py OUT_DIR
"""
import base64
import gzip
import io
import math
import sys
from pathlib import Path

from PIL import Image, ImageDraw, ImageFilter

# Blend factors as GL enums: SRC_ALPHA, ONE, ONE_MINUS_SRC_ALPHA.
SRC_ALPHA, ONE, ONE_MINUS_SRC_ALPHA = 770, 1, 771

# Shared defaults; each emitter overrides what makes it itself.
BASE = {
    "emitterType": 0, "duration": 1.0, "maxParticles": 50,
    "particleLifespan": 1.0, "particleLifespanVariance": 0.0,
    "angle": 90.0, "angleVariance": 0.0, "speed": 0.0, "speedVariance": 0.0,
    "gravityx": 0.0, "gravityy": 0.0,
    "sourcePositionx": 0.0, "sourcePositiony": 0.0,
    "sourcePositionVariancex": 0.0, "sourcePositionVariancey": 0.0,
    "radialAcceleration": 0.0, "radialAccelVariance": 0.0,
    "tangentialAcceleration": 0.0, "tangentialAccelVariance": 0.0,
    "maxRadius": 0.0, "maxRadiusVariance": 0.0, "minRadius": 0.0, "minRadiusVariance": 0.0,
    "rotatePerSecond": 0.0, "rotatePerSecondVariance": 0.0,
    "startParticleSize": 10.0, "startParticleSizeVariance": 0.0,
    "finishParticleSize": 10.0, "finishParticleSizeVariance": 0.0,
    "rotationStart": 0.0, "rotationStartVariance": 0.0,
    "rotationEnd": 0.0, "rotationEndVariance": 0.0,
    "blendFuncSource": SRC_ALPHA, "blendFuncDestination": ONE_MINUS_SRC_ALPHA,
}
for part in ("start", "finish"):
    for channel in ("Red", "Green", "Blue", "Alpha"):
        BASE[f"{part}Color{channel}"] = 1.0
        BASE[f"{part}ColorVariance{channel}"] = 0.0

# A short golden twinkle along a row of boxes (a row is at most ~330 wide, ~55 high).
LETTER_BOX = {
    "duration": 0.35, "maxParticles": 36,
    "particleLifespan": 0.7, "particleLifespanVariance": 0.25,
    "angle": 90.0, "angleVariance": 180.0, "speed": 50.0, "speedVariance": 25.0,
    "gravityy": -40.0,
    "sourcePositionVariancex": 130.0, "sourcePositionVariancey": 22.0,
    "startParticleSize": 22.0, "startParticleSizeVariance": 8.0,
    "finishParticleSize": 4.0, "finishParticleSizeVariance": 2.0,
    "rotationEnd": 180.0, "rotationEndVariance": 90.0,
    "startColorRed": 1.0, "startColorGreen": 0.93, "startColorBlue": 0.62,
    "startColorVarianceGreen": 0.05, "startColorVarianceBlue": 0.15,
    "finishColorRed": 0.85, "finishColorGreen": 0.72, "finishColorBlue": 1.0,
    "finishColorAlpha": 0.0,
    "blendFuncDestination": ONE,
}

# Confetti thrown in from the left edge: upward and to the right, falling under gravity.
FINISH_SCREEN = {
    "duration": 1.2, "maxParticles": 180,
    "particleLifespan": 2.6, "particleLifespanVariance": 0.6,
    "angle": 25.0, "angleVariance": 22.0, "speed": 520.0, "speedVariance": 160.0,
    "gravityy": -380.0,
    "sourcePositionVariancey": 30.0,
    "startParticleSize": 18.0, "startParticleSizeVariance": 6.0,
    "finishParticleSize": 14.0, "finishParticleSizeVariance": 4.0,
    "rotationStart": 0.0, "rotationStartVariance": 180.0,
    "rotationEnd": 540.0, "rotationEndVariance": 360.0,
    "startColorRed": 0.7, "startColorGreen": 0.6, "startColorBlue": 0.7,
    "startColorVarianceRed": 0.3, "startColorVarianceGreen": 0.4,
    "startColorVarianceBlue": 0.3,
    # A fixed finish keeps each piece's colour steady while it fades out.
    "finishColorRed": 0.95, "finishColorGreen": 0.9, "finishColorBlue": 1.0,
    "finishColorAlpha": 0.0,
}


def sparkle(size=64):
    """A soft four-pointed white star with a round glow: reads as a twinkle when tinted."""
    s = size * 4
    img = Image.new("L", (s, s), 0)
    d = ImageDraw.Draw(img)
    c = s / 2
    pts = []
    for i in range(8):
        r = c * (0.95 if i % 2 == 0 else 0.16)
        a = math.pi / 4 * i
        pts.append((c + r * math.cos(a), c + r * math.sin(a)))
    d.polygon(pts, fill=255)
    glow = Image.new("L", (s, s), 0)
    ImageDraw.Draw(glow).ellipse((c * 0.55, c * 0.55, c * 1.45, c * 1.45), fill=150)
    glow = glow.filter(ImageFilter.GaussianBlur(s / 14))
    alpha = Image.composite(img, glow, img).resize((size, size), Image.LANCZOS)
    return white_with(alpha)


def confetti(size=32):
    """A small rounded white rectangle; the emitter tints and spins it."""
    s = size * 4
    img = Image.new("L", (s, s), 0)
    ImageDraw.Draw(img).rounded_rectangle((s * 0.18, s * 0.3, s * 0.82, s * 0.7),
                                          radius=s * 0.08, fill=255)
    return white_with(img.resize((size, size), Image.LANCZOS))


def white_with(alpha):
    return Image.merge("RGBA", [Image.new("L", alpha.size, 255)] * 3 + [alpha])


def png_bytes(img):
    buf = io.BytesIO()
    img.save(buf, "PNG", optimize=True)
    return buf.getvalue()


def plist(values, texture_name, texture_png):
    data = base64.b64encode(gzip.compress(texture_png, 9, mtime=0)).decode("ascii")
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" '
             '"http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
             '<plist version="1.0">', "<dict>"]
    for key in sorted(values):
        v = values[key]
        tag = "integer" if isinstance(v, int) else "real"
        lines.append(f"\t<key>{key}</key>\n\t<{tag}>{v:g}</{tag}>")
    lines.append(f"\t<key>textureFileName</key>\n\t<string>{texture_name}</string>")
    lines.append(f"\t<key>textureImageData</key>\n\t<string>{data}</string>")
    lines += ["</dict>", "</plist>", ""]
    return "\n".join(lines)


def main():
    out = Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    for name, values, texture_name, texture in (
            ("letter_box", LETTER_BOX, "sparkle.png", sparkle()),
            ("finish_screen", FINISH_SCREEN, "confetti.png", confetti())):
        png = png_bytes(texture)
        (out / texture_name).write_bytes(png)
        (out / f"{name}.plist").write_text(plist({**BASE, **values}, texture_name, png),
                                           encoding="utf-8")


if __name__ == "__main__":
    main()
