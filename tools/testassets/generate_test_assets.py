#!/usr/bin/env python3
"""Writes the small test assets of res/test (from any folder): an atlas with a rotated and a
trimmed frame, a bitmap font and particle emitters (file texture and embedded texture); and the
broken files the engine tests feed it, under tests/engine/render/fixtures, which never ship."""
import base64, gzip, pathlib, struct, zlib

ROOT = pathlib.Path(__file__).resolve().parents[2]
OUT = ROOT / "res" / "test"
BROKEN = ROOT / "tests" / "engine" / "render" / "fixtures"


def png(width, height, pixel):
    rows = b"".join(b"\0" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff)
    head = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", head) + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b"")


RED, GREEN, BLUE, YELLOW, CLEAR = (255, 0, 0, 255), (0, 255, 0, 255), (0, 0, 255, 255), (255, 255, 0, 255), (0, 0, 0, 0)


def atlas_pixel(x, y):
    if x < 16 and y < 16:
        return RED  # "red.png"
    if 16 <= x < 32 and y < 8:
        return GREEN if x >= 24 else BLUE  # "updown.png" turned clockwise: its top (green) is on the right
    if 32 <= x < 40 and y < 8:
        return YELLOW  # "trim.png": the 8x8 ink of a 16x16 image
    return CLEAR


ATLAS = """<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
  <key>frames</key>
  <dict>
    <key>red.png</key>
    <dict>
      <key>frame</key><string>{{0,0},{16,16}}</string>
      <key>offset</key><string>{0,0}</string>
      <key>rotated</key><false/>
      <key>sourceColorRect</key><string>{{0,0},{16,16}}</string>
      <key>sourceSize</key><string>{16,16}</string>
    </dict>
    <key>updown.png</key>
    <dict>
      <key>frame</key><string>{{16,0},{8,16}}</string>
      <key>offset</key><string>{0,0}</string>
      <key>rotated</key><true/>
      <key>sourceColorRect</key><string>{{0,0},{8,16}}</string>
      <key>sourceSize</key><string>{8,16}</string>
    </dict>
    <key>trim.png</key>
    <dict>
      <key>frame</key><string>{{32,0},{8,8}}</string>
      <key>offset</key><string>{4,-4}</string>
      <key>rotated</key><false/>
      <key>sourceColorRect</key><string>{{8,8},{8,8}}</string>
      <key>sourceSize</key><string>{16,16}</string>
    </dict>
  </dict>
  <key>metadata</key>
  <dict>
    <key>format</key><integer>2</integer>
    <key>size</key><string>{64,16}</string>
    <key>textureFileName</key><string>test_atlas.png</string>
  </dict>
</dict>
</plist>
"""

FONT = """info face="tiny" size=8 bold=0 italic=0 charset="" unicode=1 stretchH=100 smooth=0 aa=1 padding=0,0,0,0 spacing=1,1
common lineHeight=10 base=8 scaleW=32 scaleH=8 pages=1 packed=0
page id=0 file="tiny_0.png"
chars count=4
char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=4 page=0 chnl=15
char id=65 x=0 y=0 width=6 height=8 xoffset=1 yoffset=1 xadvance=8 page=0 chnl=15
char id=66 x=8 y=0 width=6 height=8 xoffset=1 yoffset=1 xadvance=8 page=0 chnl=15
char id=67 x=16 y=0 width=6 height=8 xoffset=1 yoffset=1 xadvance=8 page=0 chnl=15
kerning first=65 second=66 amount=-1
"""


def emitter(texture_key):
    return f"""<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
  <key>maxParticles</key><real>60</real>
  <key>duration</key><real>-1</real>
  <key>emitterType</key><real>0</real>
  <key>particleLifespan</key><real>1.2</real>
  <key>particleLifespanVariance</key><real>0.2</real>
  <key>speed</key><real>70</real>
  <key>speedVariance</key><real>10</real>
  <key>angle</key><real>90</real>
  <key>angleVariance</key><real>25</real>
  <key>gravityx</key><real>0</real>
  <key>gravityy</key><real>-40</real>
  <key>sourcePositionVariancex</key><real>4</real>
  <key>sourcePositionVariancey</key><real>0</real>
  <key>startColorRed</key><real>1</real>
  <key>startColorGreen</key><real>0.6</real>
  <key>startColorBlue</key><real>0.1</real>
  <key>startColorAlpha</key><real>1</real>
  <key>finishColorRed</key><real>1</real>
  <key>finishColorGreen</key><real>0.1</real>
  <key>finishColorBlue</key><real>0.1</real>
  <key>finishColorAlpha</key><real>0.2</real>
  <key>startParticleSize</key><real>14</real>
  <key>finishParticleSize</key><real>4</real>
  <key>blendFuncSource</key><integer>1</integer>
  <key>blendFuncDestination</key><integer>771</integer>
{texture_key}
</dict>
</plist>
"""


def particle_pixel(x, y):
    d = ((x - 3.5) ** 2 + (y - 3.5) ** 2) ** 0.5
    return (255, 255, 255, 255 if d < 3 else 0)


def write(name, data, folder=OUT):
    with open(folder / name, "wb") as f:
        f.write(data if isinstance(data, bytes) else data.encode())


write("test_atlas.png", png(64, 16, atlas_pixel))
write("test_atlas.plist", ATLAS)
write("tiny_0.png", png(32, 8, lambda x, y: (255, 255, 255, 255) if x % 8 < 6 else CLEAR))
write("tiny.fnt", FONT)
write("particle.png", png(8, 8, particle_pixel))
write("test_particles.plist", emitter("  <key>textureFileName</key><string>particle.png</string>"))
embedded = base64.b64encode(gzip.compress(png(8, 8, particle_pixel), mtime=0)).decode()
write("embedded_particles.plist", emitter(f"  <key>textureFileName</key><string>not_here.png</string>\n"
                                          f"  <key>textureImageData</key><string>{embedded}</string>"))
write("short_particles.plist", emitter("  <key>textureFileName</key><string>particle.png</string>")
      .replace("<key>duration</key><real>-1</real>", "<key>duration</key><real>0.3</real>"))
write("corrupt.png", b"\x89PNG\r\n\x1a\n" + bytes(range(200)), BROKEN)
write("truncated.fnt", FONT[: FONT.index("char id=66") + 20], BROKEN)
write("truncated.plist", ATLAS[: len(ATLAS) // 2], BROKEN)
