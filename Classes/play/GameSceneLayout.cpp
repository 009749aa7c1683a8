// The game screen laid out again for a new frame. The round holds everything the player did, so
// the play views are simply built anew over it; the panels on top stay (the frame change walk lays
// them out after this screen), and they stay on top.
#include <vector>

#include "engine/base/object.h"
#include "play/GameScene.h"
#include "play/LetterView.h"

using engine::Node;
using engine::RefPtr;

void GameScene::relayout() {
  // A finger's trace does not survive the wheel it was on (the engine cancels touches on a frame
  // change anyway); typed letters do.
  if (LetterView* old = wheel(); old && old->isTouched()) round_.trace({});
  const std::vector<size_t> typed = round_.traced;
  const bool hadReward = getChildByName("rewardButton") != nullptr;
  ZebBaseLayer::relayout();
  for (const RefPtr<Node>& view : views_)
    if (view->getParent() == this) view->removeFromParent();
  views_.clear();
  removeChildByName("writtenWord");
  const std::vector<RefPtr<Node>> kept(getChildren().begin(), getChildren().end());

  addBackground();
  const bool level = isPlaying();
  if (level)
    addPlayViews(true, hadReward);
  else
    showEndOfLevels();
  // Added again in their order, the panels, messages and reaction texts draw above the new views;
  // those that lay themselves out (store, panes, panels, the message) are laid out next by the walk.
  for (const RefPtr<Node>& node : kept) reorderChild(node.get(), node->getLocalZOrder());
  if (!level) return;
  for (const RefPtr<Node>& label : reactions_)
    if (label->getParent() == this) placeReaction(label.get());
  if (!typed.empty()) wheel()->selectTiles(typed);
  addTutorial();
}
