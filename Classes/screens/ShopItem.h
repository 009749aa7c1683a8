// One coin pack tile of the store: the pack image, the credits it brings, the buy button with the
// price, and on the pack the table marks hot a "hot" ribbon.
#pragma once

#include <string>

#include "engine/nodes/sprite.h"
#include "engine/ui/push_button.h"

class ShopItem : public engine::Sprite {
 public:
  // An empty tile; give it a content size, then call initOptions.
  static ShopItem* create() { return engine::createObject<ShopItem>(); }
  // Builds the tile of a pack of the coin pack table by its product number; onBuy handles the buy button's
  // touches (its tag is the product number).
  void initOptions(const std::string& creditText, const std::string& priceText, int productNumber,
                   engine::ui::PushButton::TouchCallback onBuy);

 private:
  void addRibbon();
};
