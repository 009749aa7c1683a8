// The walk after a frame change: every node that lays itself out is asked once, parents before
// children, through nodes that do not, and children a relayout replaced are the new ones.
#include "engine/scene/relayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/scene/scene.h"

namespace {

using namespace engine;

std::vector<std::string> asked;

// Notes its name when asked; a "rebuilding" one replaces its children with one new laid-out node.
class Laid : public Node, public Relayoutable {
 public:
  static Laid* create(const std::string& name, bool rebuilds = false) {
    Laid* n = createObject<Laid>();
    n->setName(name);
    n->rebuilds_ = rebuilds;
    return n;
  }
  void relayout() override {
    asked.push_back(getName());
    if (!rebuilds_) return;
    removeAllChildren();
    addChild(Laid::create(getName() + ".new"));
  }

 private:
  bool rebuilds_ = false;
};

TEST(RelayoutTree, ParentsGoFirstThroughPlainNodesAndNewChildrenAreVisited) {
  asked.clear();
  Scene* scene = Scene::create();
  Node* screen = Laid::create("screen");
  scene->addChild(screen);
  Node* plain = Node::create();
  screen->addChild(plain, 2);
  plain->addChild(Laid::create("deep"));
  Node* panel = Laid::create("panel", true);
  screen->addChild(panel, 1);
  panel->addChild(Laid::create("panel.old"));
  scene->addChild(Laid::create("overlay"), 5);

  relayoutTree(scene);
  EXPECT_EQ(asked, (std::vector<std::string>{"screen", "panel", "panel.new", "deep", "overlay"}));
  relayoutTree(nullptr);
}

TEST(RelayoutTree, TheSceneTakesTheVisibleSize) {
  Scene* scene = Scene::create();
  scene->setContentSize({1, 1});
  relayoutTree(scene);
  EXPECT_EQ(scene->getContentSize(), Engine::get().getVisibleSize());
}

}  // namespace
