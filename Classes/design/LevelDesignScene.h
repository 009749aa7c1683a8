// The level design screen: the candidate words the level finder proposes for one base word, each
// markable as target word, extra word or left out, and saved as a scrambled level file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "design/LevelFinder.h"
#include "engine/base/object.h"
#include "shell/ZebBaseLayer.h"

namespace engine {
class Scene;
namespace ui {
class ScrollView;
}
}  // namespace engine
class WordComponent;

class LevelDesignScene : public ZebBaseLayer {
 public:
  // Names of the two buttons and of the candidate list.
  static constexpr const char* kNextName = "next";
  static constexpr const char* kSaveName = "save";
  static constexpr const char* kListName = "candidates";

  // A new scene holding a new level design screen.
  static engine::Scene* createScene();
  // Constructs and builds the screen; nullptr when the base layer cannot initialise.
  static LevelDesignScene* create();
  // Loads the finder, shows the first candidate and adds "next" and "save".
  using ZebBaseLayer::init;  // keeps init(color) callable beside init()
  bool init() override;

  // Replaces the shown candidate with the next one from the finder.
  void showLevel();
  // Writes the marked words of the shown candidate as a scrambled level file.
  void saveLevel();
  // Shows words (any order) as rows, shortest at the bottom; index names the saved file.
  void showCandidate(std::vector<std::string> words, uint64_t index);
  // Lays the list and the buttons out again for the new frame, with the same rows, marks and
  // scroll position.
  void relayout() override;
  // The level text of the current marks: "keywords" then "whitelist", pretty-printed.
  std::string levelJson() const;
  // "level_" + index + ".json".
  static std::string levelFileName(uint64_t index);

  uint64_t candidateIndex = 0;       // base word's position of the candidate on show
  std::vector<WordComponent*> rows;  // display order, lowest first; children of the list

 private:
  void addButtons();
  void addButton(const char* name, const char* image, float x, void (LevelDesignScene::*onEnd)());

  LevelFinder finder;
  engine::RefPtr<engine::ui::ScrollView> scrollView;  // kept so a replaced list is never touched freed
};
