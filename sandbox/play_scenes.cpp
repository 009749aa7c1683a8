// Sandbox scenes of the play components: the letter wheel (idle, mid-trace, with the tutorial
// hand), the word grid with an open and a hinted row, and the extra-words panel with no, some and
// too many words to fit.
#include <string>
#include <vector>

#include "Utils/Localization.h"
#include "engine/core/engine.h"
#include "engine/harness/sandbox.h"
#include "engine/platform/key_value_store.h"
#include "engine/scene/scene.h"
#include "play/ExtraWordsView.h"
#include "play/LetterView.h"
#include "play/SecretWordsView.h"
#include "sandbox/sandbox.h"

namespace sandbox {
namespace {

using namespace engine;

// A wheel where the game screen puts it on a 540-wide screen.
LetterView* addWheel(Scene* scene, const std::u32string& letters) {
  Size s = Engine::get().getVisibleSize();
  auto* wheel = LetterView::create();
  wheel->setName("letterView");
  wheel->setContentSize({0.8f * s.width, 0.8f * s.width});
  wheel->initWithLetters(letters);
  wheel->setAnchorPoint({0.5f, 0.5f});
  wheel->setPosition(0.5f * s.width, 0.45f * s.width);
  wheel->onWordChanged = [](std::u32string) {};
  wheel->onWordEntered = [](std::u32string) {};
  scene->addChild(wheel);
  return wheel;
}

Scene* wheelScene() {
  Scene* scene = backdrop();
  addWheel(scene, U"HEART");
  return scene;
}

// Three tiles traced and the finger held between the third and a fourth, once the shuffle settled.
Scene* wheelTraceScene() {
  Scene* scene = backdrop();
  LetterView* wheel = addWheel(scene, U"HEART");
  wheel->scheduleOnce(
      [wheel](float) {
        for (int i : {0, 2, 4}) wheel->checkPosition(wheel->positions[static_cast<size_t>(i)]);
        wheel->drawLines((wheel->positions[4] + wheel->positions[1]) / 2);
      },
      0.5f, "trace");
  return scene;
}

// Level 1's pointing hand over a word with a repeated letter.
Scene* wheelTutorialScene() {
  KeyValueStore::get().setInt(Localization::getInstance()->localize("CURRENT_LEVEL_TAG"), 1);
  Scene* scene = backdrop();
  LetterView* wheel = addWheel(scene, U"LETTER");
  wheel->showTutorial({U"TREE", U"LETTER"});
  return scene;
}

// Four words: the first found, the second with two hinted letters.
Scene* gridScene() {
  Scene* scene = backdrop();
  Size s = Engine::get().getVisibleSize();
  auto* grid = SecretWordsView::create();
  grid->setName("swv");
  grid->setContentSize({s.width, 0.5f * s.width});
  grid->initWithWords({U"ART", U"EAR", U"HEAT", U"HEART"});
  grid->setAnchorPoint({0.5f, 0.5f});
  grid->setPosition(0.5f * s.width, s.height - 0.35f * s.width);
  grid->openWord(U"ART");
  grid->giveHint();
  grid->giveHint();
  scene->addChild(grid, 100);
  return scene;
}

Scene* extraScene(const std::vector<std::u32string>& words) {
  Scene* scene = backdrop();
  Size s = Engine::get().getVisibleSize();
  auto* panel = ExtraWordsView::create();
  panel->setContentSize(s);
  panel->setAnchorPoint({0.5f, 0.5f});
  panel->setPosition(s.width / 2, s.height / 2);
  panel->initWithWords(words);
  scene->addChild(panel);
  return scene;
}

std::vector<std::u32string> manyWords() {
  std::vector<std::u32string> words;
  const std::u32string pool[] = {U"TEA", U"HAT", U"RAT", U"EARTH", U"HATE", U"RATE", U"TAR"};
  for (int i = 0; i < 16; ++i) words.push_back(pool[i % 7]);
  return words;
}

}  // namespace

void registerPlayScenes() {
  ::engine::sandbox::add("play_wheel", wheelScene);
  ::engine::sandbox::add("play_wheel_trace", wheelTraceScene);
  ::engine::sandbox::add("play_wheel_tutorial", wheelTutorialScene);
  ::engine::sandbox::add("play_grid", gridScene);
  ::engine::sandbox::add("play_extra_none", [] { return extraScene({}); });
  ::engine::sandbox::add("play_extra_words", [] { return extraScene({U"TEA", U"HAT", U"EARTH"}); });
  ::engine::sandbox::add("play_extra_many", [] { return extraScene(manyWords()); });
}

}  // namespace sandbox
