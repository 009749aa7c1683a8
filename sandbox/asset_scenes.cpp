// Sandbox scenes that show the game's art: every sprite frame and loose image of the art
// manifest in a grid, each fitted into its cell, plus the fonts, so the whole set can be looked
// at in one screenshot per resolution.
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/harness/sandbox.h"
#include "engine/nodes/color_layer.h"
#include "engine/nodes/label.h"
#include "engine/nodes/sprite.h"
#include "engine/platform/files.h"
#include "engine/render/sprite_frame.h"
#include "engine/scene/scene.h"
#include "sandbox/sandbox.h"
#include "shell/GameConstants.h"

namespace sandbox {
namespace {

using namespace engine;

struct Item {
  std::string kind, name;
};

// The frames and files the art manifest lists; it lives in the source tree beside the pipeline.
std::vector<Item> manifestItems() {
  std::istringstream in(Files::get().readText(Files::get().getAssetRoot() + "/tools/art/manifest.txt"));
  std::vector<Item> items;
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    Item item;
    if (!(words >> item.kind >> item.name) || item.kind[0] == '#') continue;
    bool image = item.name.ends_with(".png") || item.name.ends_with(".jpg") || item.name.ends_with(".jpeg");
    if (image && item.kind != "res") items.push_back(item);
  }
  return items;
}

Sprite* spriteFor(const Item& item) {
  return item.kind == "set" ? Sprite::create(item.name) : Sprite::createWithSpriteFrameName(item.name);
}

Scene* artScene() {
  Scene* scene = Scene::create();
  Size s = Engine::get().getVisibleSize();
  scene->addChild(ColorLayer::create({120, 96, 190, 255}, s.width, s.height));
  std::vector<Item> items = manifestItems();
  const int columns = 6;
  const float cell = s.width / columns;
  const float label = 14;
  for (size_t i = 0; i < items.size(); ++i) {
    float x = (static_cast<float>(i % columns) + 0.5f) * cell;
    // The row of item i: a whole division.
    // NOLINTNEXTLINE(bugprone-integer-division)
    float y = s.height - (static_cast<float>(i / columns) + 0.5f) * (cell + label) - 40;
    if (Sprite* sprite = spriteFor(items[i])) {
      Size size = sprite->getContentSize();
      float fit = std::min(1.f, (cell - 8) / std::max({size.width, size.height, 1.f}));
      sprite->setScale(fit);
      sprite->setPosition(x, y + label / 2);
      scene->addChild(sprite);
    }
    Label* name = Label::createWithSystemFont(items[i].name, "sans", 9);
    name->setAnchorPoint({0.5f, 0.5f});
    name->setPosition(x, y - cell / 2 + 2);
    scene->addChild(name);
  }
  Label* fonts = Label::createWithTTF("Morvil İıŞşĞğ ÇçÖöÜü", FONT_MAIN_TTF, 26);
  fonts->setAnchorPoint({0.5f, 0.5f});
  fonts->setPosition(s.width / 2, 60);
  scene->addChild(fonts);
  Label* letters = Label::createWithBMFont(FONT_LETTER_BM, "ABCİIŞĞÜ");
  letters->setAnchorPoint({0.5f, 0.5f});
  letters->setScale(0.4f);
  letters->setPosition(s.width / 2, 20);
  scene->addChild(letters);
  return scene;
}

}  // namespace

void registerAssetScenes() { ::engine::sandbox::add("art", artScene); }

}  // namespace sandbox
