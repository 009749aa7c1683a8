// The coin store: an overlay over the play screen with four coin packs in a 2 x 2 grid, each
// bought through the purchase service. It only starts purchases; InAppManager grants them.
#pragma once

#include <string>
#include <vector>

#include "Utils/relayout_utils.h"
#include "shell/ZebBaseLayer.h"

class StoreScene : public ZebBaseLayer {
 public:
  // A transparent store layer; size and place it, then call initStore.
  static StoreScene* create() { return engine::createObject<StoreScene>(); }
  // The one way a store opens: over `screen`, sized to its layout width, centred, built, swallowing
  // touches, on top of everything else on it.
  static StoreScene* openOver(ZebBaseLayer* screen);

  using ZebBaseLayer::init;  // keeps init(color) callable beside init()
  bool init() override;
  // Builds the veil, the title, the four packs with the prices listed now, and the close button.
  void initStore();
  // Sizes the store to the new layout width, centres it on its parent and builds it again with
  // the prices it showed.
  void relayout() override;
  // Asks the purchase service to buy "coin_" followed by productNumber.
  void inAppClicked(int productNumber);
  // A tap outside the panel closes the store.
  void clicked() override;

 private:
  void build();
  void place();
  void addTitle();
  void addPack(size_t index);
  void addCloseButton();

  std::vector<std::string> prices_;  // the price text of each pack, read once
  relayout_utils::OwnChildren own_;  // what build() put on the store
};
