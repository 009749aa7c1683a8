// Completeness of the shipped assets: every sprite frame and file that a screen loads exists in
// every resolution, the sheets are self-consistent, and the fonts and particles find their pages.
// The list of names is tools/art/manifest.txt; the assets come from tools/art/build.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Compares the asset manifest with what is on disk. Small readers turn the manifest, sheet plists,
// PNG headers and BMFont files into plain structs, and the tests check those against each other
// and the file system. The sheet and loose-file tests run once per resolution set, the font and
// particle tests once per named file. The readers report trouble through empty or zero results,
// which the tests then turn into failures.
const fs::path kRepo = MORVIL_SOURCE_DIR;
// Must stay below kRepo: namespace-scope objects in one file are initialized in the order they are
// written.
const fs::path kRes = kRepo / "res";

struct ResolutionSet {
  const char* dir;
  double scale;  // pixels per design unit relative to the 1x set
};
// Names the set in test failure messages.
void PrintTo(const ResolutionSet& set, std::ostream* os) { *os << set.dir; }

// The scale is not the number in the directory name: an image 40 pixels wide in 1x is expected to
// be 60 in 2x and 80 in 3x.
constexpr std::array<ResolutionSet, 3> kSets{{{"1x", 1.0}, {"2x", 1.5}, {"3x", 2.0}}};
constexpr std::array<const char*, 2> kSheets{"new_assets", "settings"};

struct Manifest {
  std::map<std::string, std::vector<std::string>> frames;  // sheet -> frame names
  std::vector<std::string> setFiles;                       // in each res/<set>/
  std::vector<std::string> resFiles;                       // under res/
};

// Reads tools/art/manifest.txt: "KIND NAME screens...", '#' starts a comment.
Manifest readManifest() {
  Manifest m;
  std::ifstream in(kRepo / "tools/art/manifest.txt");
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream row(line);
    std::string kind, name;
    // Blank lines and lines with a single word fail the extraction and are skipped. Words after
    // the name, the screens, are not read.
    if (!(row >> kind >> name) || kind[0] == '#') continue;
    if (kind == "set") {
      m.setFiles.push_back(name);
    } else if (kind == "res") {
      m.resFiles.push_back(name);
    } else {
      // Any other kind is taken as a sheet name, so a misspelt one creates an extra key here.
      // ListsFramesOfBothSheetsAndFiles catches that by counting the keys.
      m.frames[kind].push_back(name);
    }
  }
  return m;
}

struct Frame {
  std::array<int, 4> rect{};        // x, y, w, h in the texture
  std::array<int, 4> sourceRect{};  // trimmed part inside the untrimmed image
  std::array<int, 2> sourceSize{};
  bool rotated = false;
};

// parsed tells a plist that could not be loaded from one that loaded but holds no frames.
struct Sheet {
  bool parsed = false;
  std::string texture;
  std::map<std::string, Frame> frames;
};

// The whole numbers of a plist geometry string such as "{{2,4},{30,40}}".
template <std::size_t N>
std::array<int, N> numbers(const std::string& text) {
  std::array<int, N> out{};
  std::size_t i = 0;
  std::string digits;
  // The added comma closes a number that ends the text. "{{2,4},{30,40}}" gives 2, 4, 30, 40.
  // Fractions are rounded, so 30.5 becomes 31; numbers beyond N are dropped, and missing ones stay
  // 0.
  for (char c : text + ",") {
    if ((c >= '0' && c <= '9') || c == '-' || c == '.') {
      digits += c;
    } else if (!digits.empty()) {
      if (i < N) out[i] = static_cast<int>(std::lround(std::stod(digits)));
      ++i;
      digits.clear();
    }
  }
  return out;
}

// The value node that follows <key>name</key> inside a plist <dict>.
pugi::xml_node valueOf(pugi::xml_node dict, const char* name) {
  for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
    // pugixml's default parsing discards whitespace between elements, so the next sibling is the
    // value element and not the line break after the key.
    if (std::string(key.child_value()) == name) return key.next_sibling();
  }
  // An empty node tests false and has an empty child_value(), so callers can chain lookups such as
  // metadata, then textureFileName, without testing each step.
  return {};
}

Sheet readSheet(const fs::path& plist) {
  Sheet sheet;
  pugi::xml_document doc;
  if (!doc.load_file(plist.c_str())) return sheet;
  pugi::xml_node root = doc.child("plist").child("dict");
  pugi::xml_node frames = valueOf(root, "frames");
  sheet.texture = valueOf(valueOf(root, "metadata"), "textureFileName").child_value();
  for (pugi::xml_node key = frames.child("key"); key; key = key.next_sibling("key")) {
    pugi::xml_node d = key.next_sibling("dict");
    Frame f;
    f.rect = numbers<4>(valueOf(d, "frame").child_value());
    f.sourceRect = numbers<4>(valueOf(d, "sourceColorRect").child_value());
    f.sourceSize = numbers<2>(valueOf(d, "sourceSize").child_value());
    // A plist boolean is an element, <true/> or <false/>, so its value is the element's name. A
    // frame without the key counts as not rotated.
    f.rotated = std::string(valueOf(d, "rotated").name()) == "true";
    sheet.frames[key.child_value()] = f;
  }
  sheet.parsed = true;
  return sheet;
}

// Width and height from a PNG's header, or zeros when the file is not a PNG.
std::array<int, 2> pngSize(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::array<unsigned char, 24> head{};
  in.read(reinterpret_cast<char*>(head.data()), head.size());
  // A file shorter than 24 bytes leaves the stream failed and also gives zeros. With a page of 0 x
  // 0, a frame of any positive size fails the bounds check.
  if (!in || head[1] != 'P' || head[2] != 'N' || head[3] != 'G') return {0, 0};
  auto be32 = [&](int at) {
    // PNG stores numbers with the high byte first: 00 00 04 00 is 1024. Each byte is widened
    // before the shift, because a byte of 128 or more shifted by 24 would not fit a signed int.
    return static_cast<int>((std::uint32_t{head[at]} << 24) | (std::uint32_t{head[at + 1]} << 16) |
                            (std::uint32_t{head[at + 2]} << 8) | std::uint32_t{head[at + 3]});
  };
  // The 8-byte signature, the 4-byte chunk length and the 4-byte "IHDR" tag come first, so the
  // width starts at byte 16 and the height at 20.
  return {be32(16), be32(20)};
}

class AssetSetTest : public ::testing::TestWithParam<ResolutionSet> {
 protected:
  static const Manifest& manifest() {
    // The static local is filled on first use, so the tests of this suite share one reading of the
    // manifest in a process.
    static const Manifest m = readManifest();
    return m;
  }
  fs::path dir() const { return kRes / GetParam().dir; }
};

TEST(AssetManifest, ListsFramesOfBothSheetsAndFiles) {
  Manifest m = readManifest();
  EXPECT_GE(m.frames["new_assets"].size(), 20u);
  EXPECT_GE(m.frames["settings"].size(), 9u);
  // The two lookups above insert their sheet when it is absent, so the map has both keys by now
  // and a larger count can only come from another kind.
  EXPECT_EQ(m.frames.size(), kSheets.size()) << "a manifest line names an unknown sheet";
  EXPECT_FALSE(m.setFiles.empty());
  EXPECT_FALSE(m.resFiles.empty());
}

// Checks from the manifest to the sheet; the next test checks the other way round.
TEST_P(AssetSetTest, EveryFrameIsInItsSheet) {
  for (const char* name : kSheets) {
    Sheet sheet = readSheet(dir() / (std::string(name) + ".plist"));
    ASSERT_TRUE(sheet.parsed) << dir() / name << ".plist does not parse";
    for (const std::string& frame : manifest().frames.at(name)) {
      EXPECT_TRUE(sheet.frames.count(frame))
          << frame << " missing from " << name << ".plist in " << GetParam().dir;
    }
  }
}

TEST_P(AssetSetTest, SheetsHoldOnlyListedFramesInsideTheirTexture) {
  for (const char* name : kSheets) {
    Sheet sheet = readSheet(dir() / (std::string(name) + ".plist"));
    ASSERT_FALSE(sheet.texture.empty()) << name << ".plist names no textureFileName";
    ASSERT_TRUE(fs::exists(dir() / sheet.texture)) << sheet.texture << " missing";
    std::array<int, 2> page = pngSize(dir() / sheet.texture);
    const std::vector<std::string>& listed = manifest().frames.at(name);
    std::set<std::string> known(listed.begin(), listed.end());
    for (const auto& [frameName, f] : sheet.frames) {
      EXPECT_TRUE(known.count(frameName)) << frameName << " in " << name << " is in no screen";
      EXPECT_EQ(frameName.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_."), std::string::npos)
          << frameName;
      // The rect keeps the upright width and height, but a rotated frame lies on its side in the
      // texture. A rotated {2,4,30,40} covers 40 across and 30 down, so it needs a page of at
      // least 42 x 34.
      int w = f.rotated ? f.rect[3] : f.rect[2];
      int h = f.rotated ? f.rect[2] : f.rect[3];
      EXPECT_TRUE(f.rect[0] >= 0 && f.rect[1] >= 0 && f.rect[0] + w <= page[0] && f.rect[1] + h <= page[1])
          << frameName << " lies outside " << sheet.texture;
      // The trimmed part is an offset and a size within the full image: {5,3,20,10} just fits a
      // source of 25 x 13.
      EXPECT_TRUE(f.sourceRect[0] + f.sourceRect[2] <= f.sourceSize[0] &&
                  f.sourceRect[1] + f.sourceRect[3] <= f.sourceSize[1])
          << frameName << " trimmed rectangle exceeds its source size";
    }
  }
}

TEST_P(AssetSetTest, FramesMatchTheSmallSetAtThisScale) {
  // A frame rendered at the wrong resolution would show at the wrong size on screen.
  for (const char* name : kSheets) {
    // The 1x set is the reference for all three; for 1x itself the sheet is compared with its own
    // sizes at scale 1.
    Sheet small = readSheet(kRes / "1x" / (std::string(name) + ".plist"));
    Sheet here = readSheet(dir() / (std::string(name) + ".plist"));
    for (const auto& [frameName, f] : here.frames) {
      auto it = small.frames.find(frameName);
      if (it == small.frames.end()) continue;  // reported by EveryFrameIsInItsSheet
      for (int axis = 0; axis < 2; ++axis) {
        // Scaling by 1.5 can give half pixels, hence the tolerance of one: a side of 25 expects
        // 37.5, so 37 and 38 pass, while an image left at 25 fails.
        double expected = it->second.sourceSize[axis] * GetParam().scale;
        EXPECT_NEAR(f.sourceSize[axis], expected, 1.0) << frameName << " in " << GetParam().dir;
      }
    }
  }
}

TEST_P(AssetSetTest, EveryLooseFileExists) {
  for (const std::string& file : manifest().setFiles) {
    EXPECT_TRUE(fs::is_regular_file(dir() / file)) << file << " missing in " << GetParam().dir;
  }
}

// The directory becomes part of the test name, as in res1x, so a failing set can be seen and
// filtered by name.
INSTANTIATE_TEST_SUITE_P(Sets, AssetSetTest, ::testing::ValuesIn(kSets),
                         [](const auto& info) { return std::string("res") + info.param.dir; });

TEST(AssetFiles, EverySharedFileExists) {
  // The loop binds to a member of the returned Manifest, which keeps the whole temporary alive
  // until the loop ends.
  for (const std::string& file : readManifest().resFiles) {
    EXPECT_TRUE(fs::is_regular_file(kRes / file)) << "res/" << file << " missing";
  }
}

// The page files of a BMFont text file and the characters it defines.
struct BitmapFont {
  std::vector<std::string> pages;
  std::set<int> chars;
};

BitmapFont readFnt(const fs::path& file) {
  BitmapFont font;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("page ", 0) == 0) {
      std::size_t q = line.find("file=\"");
      // The 6 skips file=" itself, and the name runs up to the next quote: file="a.png" gives
      // a.png.
      if (q != std::string::npos) font.pages.push_back(line.substr(q + 6, line.find('"', q + 6) - q - 6));
    } else if (line.rfind("char id=", 0) == 0) {
      // The text after the 8 characters of "char id=" starts with the code, and stoi stops at the
      // first character that is not a digit: "char id=304 x=2" gives 304, which is 0x130.
      font.chars.insert(std::stoi(line.substr(8)));
    }
  }
  return font;
}

class BitmapFontTest : public ::testing::TestWithParam<const char*> {};

TEST_P(BitmapFontTest, HasItsPagesAndEveryLetterOfBothLanguages) {
  fs::path file = kRes / "fonts/bmfiles" / GetParam();
  BitmapFont font = readFnt(file);
  // A file that cannot be opened also yields no pages, so it stops here instead of reporting every
  // letter as missing.
  ASSERT_FALSE(font.pages.empty()) << file << " has no page";
  for (const std::string& page : font.pages) {
    EXPECT_TRUE(fs::exists(file.parent_path() / page)) << page << " missing";
  }
  // A-Z, a-z, 0-9 and the Turkish letters İ ı Ş ş Ğ ğ Ç ç Ö ö Ü ü.
  std::vector<int> wanted{0x130, 0x131, 0x15E, 0x15F, 0x11E, 0x11F, 0xC7, 0xE7, 0xD6, 0xF6, 0xDC, 0xFC};
  for (int c = 'A'; c <= 'Z'; ++c) wanted.push_back(c);
  for (int c = 'a'; c <= 'z'; ++c) wanted.push_back(c);
  for (int c = '0'; c <= '9'; ++c) wanted.push_back(c);
  for (int c : wanted) EXPECT_TRUE(font.chars.count(c)) << GetParam() << " lacks U+" << std::hex << c;
}

INSTANTIATE_TEST_SUITE_P(Fonts, BitmapFontTest,
                         ::testing::Values("baloopaaji.fnt", "robotobold.fnt", "robotoregular.fnt"),
                         [](const auto& info) {
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, so the extension goes: robotobold.fnt becomes robotobold.
                           std::string n = info.param;
                           return n.substr(0, n.find('.'));
                         });

class ParticleTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ParticleTest, EmitterParsesAndFindsItsTexture) {
  fs::path file = kRes / "particles" / GetParam();
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_file(file.c_str())) << file;
  pugi::xml_node root = doc.child("plist").child("dict");
  for (const char* key : {"maxParticles", "duration", "emitterType", "particleLifespan", "speed", "angle",
                          "startParticleSize", "startColorAlpha", "blendFuncSource"}) {
    // Only the presence of a value after the key is tested, not its type or range.
    EXPECT_TRUE(valueOf(root, key)) << GetParam() << " lacks " << key;
  }
  std::string texture = valueOf(root, "textureFileName").child_value();
  EXPECT_TRUE(fs::exists(file.parent_path() / texture)) << texture << " missing beside " << GetParam();
  // The emitter must carry embedded image data besides naming a texture file; the data is not
  // decoded here.
  EXPECT_FALSE(std::string(valueOf(root, "textureImageData").child_value()).empty());
}

INSTANTIATE_TEST_SUITE_P(Particles, ParticleTest,
                         ::testing::Values("letter_box.plist", "finish_screen.plist"), [](const auto& info) {
                           // Cut at the dot for the same reason as the font names:
                           // letter_box.plist becomes letter_box.
                           std::string n = info.param;
                           return n.substr(0, n.find('.'));
                         });

}  // namespace
