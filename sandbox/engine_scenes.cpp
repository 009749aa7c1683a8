// Sandbox scenes that show the engine's nodes and widgets. "engine_showcase" holds one of each, drawn
// from the small assets of res/test (the end-to-end render test samples its pixels).
#include <climits>

#include "engine/harness/sandbox.h"
#include "engine/nodes/color_layer.h"
#include "engine/nodes/draw_node.h"
#include "engine/nodes/label.h"
#include "engine/nodes/particle_system.h"
#include "engine/nodes/sprite.h"
#include "engine/render/font.h"
#include "engine/render/sprite_frame.h"
#include "engine/scene/scene.h"
#include "engine/ui/push_button.h"
#include "sandbox/sandbox.h"
#include "shell/RoundedView.h"

namespace sandbox {
namespace {

using namespace engine;

// Builds one scene from nodes at fixed positions and with fixed colours, so that it looks the same
// on each run. Each helper adds its own part to the root it is given, in a band of its own height.
// showcase() has to load the atlas before calling them, because the sprites and buttons look their
// frames up by name. Positions are written into the helpers, so moving or resizing a node here
// moves the pixels a test may sample.
void addSprites(Node* root) {
  const char* frames[] = {"red.png", "updown.png", "trim.png"};
  for (int i = 0; i < 3; ++i) {
    Sprite* s = Sprite::createWithSpriteFrameName(frames[i]);
    s->setScale(4);
    s->setPosition(80 + 100 * i, 880);
    root->addChild(s);
  }
  Sprite* file = Sprite::create("particle.png");  // a sprite of an image file
  file->setScale(4);
  file->setPosition(420, 880);
  root->addChild(file);
}

void addLabels(Node* root) {
  Label* ttf = Label::createWithTTF("RGB ok", kSystemFontFile, 64);
  ttf->setPosition(270, 760);
  const Color3B tints[] = {{255, 40, 40}, {40, 255, 40}, {60, 60, 255}};
  // Tints R, G and B one by one; the rest of the text keeps the label's colour.
  for (int i = 0; i < 3; ++i) ttf->getLetter(i)->setColor(tints[i]);
  ttf->setName("ttf");
  root->addChild(ttf);
  Label* bitmap = Label::createWithBMFont("tiny.fnt", "ABC");
  bitmap->setScale(6);
  bitmap->setColor({0, 255, 255});
  bitmap->setPosition(270, 650);
  bitmap->setName("bitmap");
  root->addChild(bitmap);
}

void addPanelAndShapes(Node* root) {
  RoundedView* panel = RoundedView::create(30, {200, 120}, {0.2f, 0.4f, 0.9f, 1});
  panel->setPosition(40, 460);
  ColorLayer* inside = ColorLayer::create({250, 220, 0, 255}, 100, 300);  // clipped to the panel
  // The layer spans x from -20 to 80 and y from -50 to 250, so it sticks out of the 200 by 120
  // panel on the left, below and above. Inside, it covers x from 0 to 80 and leaves the panel's
  // own colour to its right.
  inside->setPosition(-20, -50);
  panel->addChild(inside);
  root->addChild(panel);
  DrawNode* shapes = DrawNode::create(6);
  // The shapes keep gaps between them: this rectangle ends at x 360, the circle spans 380 to 460
  // and the triangle starts at 470.
  shapes->drawSolidRect({300, 460}, {360, 580}, {1, 0, 1, 1});
  shapes->drawSolidCircle({420, 520}, 40, 0, 60, {1, 1, 1, 1});
  shapes->drawTriangle({470, 460}, {530, 460}, {500, 580}, {1, 0.5f, 0, 1});
  shapes->drawLine({300, 420}, {530, 420}, {0, 1, 0, 1});
  root->addChild(shapes);
}

void addButtons(Node* root) {
  const char* titles[] = {"on", "down", "off"};
  for (int i = 0; i < 3; ++i) {
    auto* b = ui::PushButton::create("red.png", "updown.png", "trim.png");
    b->setTitleText(titles[i]);
    // The button's scale of 6 enlarges the title too, so 6 shows as 36.
    b->setTitleFontSize(6);
    b->setTitleColor({255, 255, 255});
    // This only stores the flag. It has to come before setHighlighted(), which redraws the button
    // and applies the zoom.
    b->setPressedActionEnabled(true);
    b->setScale(6);
    b->setPosition(100 + 170 * i, 140);
    b->setName(std::string("button_") + titles[i]);
    root->addChild(b);
    // The middle button shows its pressed image with the zoom, at 6 times 1.1, or 6.6 in all.
    if (i == 1) b->setHighlighted(true);
    if (i == 2) b->setEnabled(false);
  }
}

Scene* showcase() {
  SpriteFrameCache::get().addSpriteFramesWithFile("test_atlas.plist");
  Scene* scene = Scene::create();
  // The lowest possible order keeps the backdrop behind the rest.
  scene->addChild(ColorLayer::create({40, 40, 40, 255}), INT_MIN);
  addSprites(scene);
  addLabels(scene);
  addPanelAndShapes(scene);
  ParticleSystem* fire = ParticleSystem::create("test_particles.plist");
  fire->setPosition(270, 260);
  fire->setName("particles");
  scene->addChild(fire);
  addButtons(scene);
  return scene;
}

}  // namespace

void registerEngineScenes() { engine::sandbox::add("engine_showcase", showcase); }

}  // namespace sandbox
