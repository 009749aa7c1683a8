// The level design screen: "next" asks the finder for the next candidate, "save" writes the marks
// of the one on show. Rows stand in a scroll view, the shortest word at the bottom.
#include "design/LevelDesignScene.h"

#include <rapidjson/document.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <algorithm>

#include "Utils/FileOperation.h"
#include "Utils/w_utils.h"
#include "engine/base/log.h"
#include "engine/scene/scene.h"
#include "engine/ui/push_button.h"
#include "engine/ui/scroll_view.h"
#include "play/WordComponent.h"

using namespace engine;
using engine::ui::PushButton;
using engine::ui::ScrollView;
using engine::ui::TouchEventType;

namespace {

constexpr float kTitleSize = 30;

// Counts code points, not bytes: "şu" is three bytes in UTF-8 but two letters.
size_t letterCount(const std::string& word) { return w_utils::convert_to_w(word).size(); }

// Each word is copied into the document's allocator, so the array does not depend on the vector's
// lifetime.
rapidjson::Value stringArray(const std::vector<std::string>& words, rapidjson::Document::AllocatorType& a) {
  rapidjson::Value array(rapidjson::kArrayType);
  for (const std::string& word : words)
    array.PushBack(rapidjson::Value(word.data(), static_cast<rapidjson::SizeType>(word.size()), a), a);
  return array;
}

}  // namespace

Scene* LevelDesignScene::createScene() { return sceneWith(create(), "design: the level design screen"); }

LevelDesignScene* LevelDesignScene::create() { return createObject<LevelDesignScene>(); }

// Opening the screen already uses up a candidate, because showLevel() makes the finder store the
// position behind it. A failing base layer returns before that, so the position stays put.
bool LevelDesignScene::init() {
  if (!ZebBaseLayer::init(Color4B{10, 10, 10, 0})) return false;
  showLevel();
  addButtons();
  return true;
}

// Words and marks are copied out first, because the rows go away with the old list. The scroll
// offset is kept in rows rather than points, since the row pitch changes with the frame width.
void LevelDesignScene::relayout() {
  std::vector<std::string> words;
  std::vector<int32_t> marks;
  for (const WordComponent* row : rows) {
    words.push_back(row->word);
    marks.push_back(row->state);
  }
  // How far the list is scrolled down from its top, in rows: the same rows stay in view.
  const float pitch = 0.11f * layoutArea.size.width;
  // At the top, scrollY equals the content height minus the inner height. With width 1000, content
  // height 700 and nine rows, the inner height is 1100 and the top is -400; a scrollY of -290 is
  // then 110 points down, which is one row.
  const float scrolled = scrollView ? (scrollView->getScrollY() - scrollView->getContentSize().height +
                                       scrollView->getInnerContainerSize().height) /
                                          pitch
                                    : 0;
  ZebBaseLayer::relayout();
  // The old children must go before their replacements are added under the same names.
  for (const char* name : {kListName, kNextName, kSaveName}) removeChildByName(name);
  rows.clear();
  scrollView.reset();
  // The rows stand in display order already, so showing them again keeps that order.
  showCandidate(std::move(words), candidateIndex);
  // Marks are matched to rows by index, which holds only because the stable sort leaves an already
  // sorted list unchanged.
  for (size_t i = 0; i < rows.size(); ++i) rows[i]->setState(marks[i]);
  // Turns rows back into points with the new width: one row is 55 points at width 500.
  scrollView->scrollBy(scrolled * 0.11f * layoutArea.size.width);
  addButtons();
}

void LevelDesignScene::addButtons() {
  const Rect& area = layoutArea;
  addButton(kNextName, "red.png", area.minX() + 0.8f * area.size.width, &LevelDesignScene::showLevel);
  addButton(kSaveName, "green.png", area.minX() + 0.2f * area.size.width, &LevelDesignScene::saveLevel);
}

void LevelDesignScene::addButton(const char* name, const char* image, float x,
                                 void (LevelDesignScene::*onEnd)()) {
  const Size s = layoutArea.size;
  PushButton* button = PushButton::create(image, "", "", ui::ImageSource::file);
  button->setName(name);
  button->setTitleText(name);
  button->setTitleFontSize(kTitleSize);
  const Size image_size = button->getContentSize();
  // An image without a size would make the scales below divide by zero.
  if (image_size.width > 0 && image_size.height > 0) {
    // Both factors use the layout width, so the button measures 0.2 by 0.1 of it whatever the
    // image's shape. At width 1000 a 400 x 100 image gets scales 0.5 and 1, and the caption's own
    // 2 brings its horizontal scale back to 1.
    button->setScaleX(0.2f * s.width / image_size.width);
    button->setScaleY(0.1f * s.width / image_size.height);
    // The button stretches its image to its own shape; its caption should not stretch with it.
    if (Node* title = button->getTitleLabel()) title->setScaleX(button->getScaleY() / button->getScaleX());
  }
  button->setPosition(x, 0.1f * s.height);
  button->addTouchEventListener([this, onEnd](Object*, TouchEventType type) {
    if (type == TouchEventType::ended) (this->*onEnd)();
  });
  addChild(button);
}

// The row pointers are dropped before the list that holds the rows. The finder calls back before
// findNext() returns, so a list is on show again afterwards; at the end of the word list it is an
// empty one.
void LevelDesignScene::showLevel() {
  rows.clear();
  if (scrollView && scrollView->getParent()) scrollView->removeFromParent();
  scrollView.reset();
  finder.findNext(
      [this](std::vector<std::string> words, uint64_t index) { showCandidate(std::move(words), index); });
}

void LevelDesignScene::showCandidate(std::vector<std::string> words, uint64_t index) {
  // Sorts by letters although the finder measures bytes. Stability matters: relayout() relies on
  // words of equal length keeping their order.
  std::stable_sort(words.begin(), words.end(), [](const std::string& a, const std::string& b) {
    return letterCount(a) < letterCount(b);
  });
  const Size s = layoutArea.size;
  ScrollView* list = ScrollView::create();
  list->setName(kListName);
  list->setPosition(layoutArea.minX() + 0.15f * s.width, 0.25f * s.width);
  list->setContentSize({0.7f * s.width, 0.7f * s.height});
  addChild(list);
  scrollView = list;
  candidateIndex = index;
  const float w = 0.7f * s.width, h = 0.1f * s.width;
  for (size_t i = 0; i < words.size(); ++i) {
    WordComponent* row = WordComponent::create();
    row->setAnchorPoint({0.5f, 0.5f});
    // Rows are h high and 1.1 h apart: with h = 100 the centres lie at 55, 165 and 275, leaving
    // gaps of 10.
    row->setPosition(0.5f * list->getContentSize().width, (static_cast<float>(i) * 1.1f + 0.55f) * h);
    row->setContentSize({w, h});
    row->initObject(words[i]);
    list->addChild(row);
    rows.push_back(row);
  }
  // The extra row's worth of height leaves free space above the topmost word.
  list->setInnerContainerSize({w, static_cast<float>(words.size() + 1) * h * 1.1f});
}

// Rows in neither of the two states are left out of the file, and both arrays are written even
// when empty. Words appear in display order, shortest first.
std::string LevelDesignScene::levelJson() const {
  std::vector<std::string> keywords, whitelist;
  for (const WordComponent* row : rows) {
    if (row->state == WordComponent::kIn) keywords.push_back(row->word);
    if (row->state == WordComponent::kWhite) whitelist.push_back(row->word);
  }
  rapidjson::Document doc(rapidjson::kObjectType);
  auto& a = doc.GetAllocator();
  doc.AddMember("keywords", stringArray(keywords, a), a);
  doc.AddMember("whitelist", stringArray(whitelist, a), a);
  rapidjson::StringBuffer buffer;
  rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
  writer.SetIndent(' ', 4);
  doc.Accept(writer);
  return buffer.GetString();
}

std::string LevelDesignScene::levelFileName(uint64_t index) {
  return "level_" + std::to_string(index) + ".json";
}

// The name depends only on the candidate's index, so saving again after changing marks uses the
// same name, such as level_42.json for index 42.
void LevelDesignScene::saveLevel() {
  FileOperation::writeToFile(levelFileName(candidateIndex), levelJson(), true);
}
