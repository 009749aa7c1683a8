// The coin store's layout. Prices are read from the purchase service once, when the store is
// built; an open store is not refreshed.
#include "screens/StoreScene.h"

#include <climits>

#include "Utils/Localization.h"
#include "Utils/coin_packs.h"
#include "Utils/relayout_utils.h"
#include "engine/core/engine.h"
#include "engine/nodes/label.h"
#include "engine/ui/push_button.h"
#include "screens/ShopItem.h"
#include "services/Announcer.h"
#include "services/purchases.h"
#include "shell/GameConstants.h"

using engine::ui::TouchEventType;

namespace {

// Takes the first listed product whose name matches exactly. A product the service does not list
// gets the fallback text below, so its tile is still built.
std::string priceOf(const std::string& product) {
  for (const services::Product& p : services::Purchases::get().getProducts())
    if (p.name == product) return p.price;
  return "";
}

}  // namespace

// The order matters: place() centres the store on its parent, so it must be added first, and
// build() measures everything from the content size that place() sets. When create() fails,
// nothing has been added to the screen and the caller gets nullptr.
StoreScene* StoreScene::openOver(ZebBaseLayer* screen) {
  StoreScene* store = create();
  if (!store) return nullptr;
  screen->addChild(store, INT_MAX);
  store->place();
  store->initStore();
  store->addTouchHandler(true);
  Announcer::watchPanel(store, "A11Y_STORE_NAME", Announcer::storeContent(store));
  return store;
}

bool StoreScene::init() {
  if (!ZebBaseLayer::init(engine::Color4B{10, 10, 10, 0})) return false;
  addModalKeys([this](const engine::KeyEvent& e) {
    if (e.key != engine::Key::escape) return false;
    removeFromParent();
    return true;
  });
  return true;
}

void StoreScene::initStore() {
  // Index i here must stay the price of kPacks[i], since addPack() looks it up without a bounds
  // check. Clearing first keeps the two lists in step if this runs again.
  prices_.clear();
  for (const coin_packs::Pack& pack : coin_packs::kPacks)
    prices_.push_back(priceOf(coin_packs::productName(pack.productNumber)));
  own_.build(this, [this] { build(); });
}

void StoreScene::relayout() {
  ZebBaseLayer::relayout();
  place();
  // The old children go only after place() has set the new size, and the rebuild then measures
  // from that size. prices_ is left alone, so the service is not asked again.
  own_.remove();
  own_.build(this, [this] { build(); });
}

// The size and place the play screen gives the store when it opens it.
void StoreScene::place() {
  const float W = layoutRect.size.width;
  // With W = 1000 the panel is 800 x 900. On a parent of 1000 x 2000 it is placed at (100, 550),
  // leaving equal margins on opposite sides.
  setContentSize({0.8f * W, 0.9f * W});
  const engine::Size outer =
      getParent() ? getParent()->getContentSize() : engine::Engine::get().getVisibleSize();
  setPosition((outer.width - getContentSize().width) * 0.5f, (outer.height - getContentSize().height) * 0.5f);
}

void StoreScene::build() {
  const engine::Size visible = engine::Engine::get().getVisibleSize();
  // The store's origin lies inside the screen, so a veil of just the visible size would leave
  // edges bare. For a 1000 x 2000 screen it runs from -500 to 1500 and from -1000 to 3000 in the
  // store's coordinates. It is added first to lie behind the rest.
  auto* veil = engine::ColorLayer::create({100, 100, 100, 200}, 2 * visible.width, 2 * visible.height);
  veil->setPosition(-0.5f * visible.width, -0.5f * visible.height);
  addChild(veil);
  addTitle();
  for (size_t i = 0; i < coin_packs::kPacks.size(); ++i) addPack(i);
  addCloseButton();
}

void StoreScene::addTitle() {
  const engine::Size size = getContentSize();
  auto* title =
      engine::Label::createWithTTF(Localization::getInstance()->localize("STORE_STORE"), FONT_MAIN_TTF, 100);
  title->setName("title");
  title->setAnchorPoint({0.5f, 0.5f});
  title->setPosition(0.5f * size.width, 1.1f * size.height);
  float lw = title->getContentSize().width;
  // Scaling to a fixed share of the layout width keeps the title equally wide however long the
  // localized text is. The check avoids dividing by zero for a text without width.
  if (lw > 0) title->setScale(0.4f * layoutRect.size.width / lw);
  addChild(title);
}

void StoreScene::addPack(size_t index) {
  const engine::Size size = getContentSize();
  const float w = size.width, h = size.height, a = 0.2f * layoutRect.size.width;
  // Packs 0 and 1 form the upper row, 2 and 3 the lower, with even indexes on the left. For W =
  // 1000 the offsets are 200 and a tile is 288 x 336, which leaves gaps of 112 across and 64
  // between the rows.
  const float dx = index % 2 ? a : -a, dy = index < 2 ? a : -a;
  const coin_packs::Pack& pack = coin_packs::kPacks[index];
  const int number = pack.productNumber;
  const std::string product = coin_packs::productName(number);
  auto* tile = ShopItem::create();
  tile->setName(product);
  tile->setContentSize({0.36f * w, 0.42f * w});
  tile->setAnchorPoint({0.5f, 0.5f});
  tile->setPosition(0.5f * w + dx, 0.5f * h + dy);
  tile->initOptions(std::to_string(pack.credits), prices_[index], number,
                    [this](engine::Object* sender, TouchEventType type) {
                      if (type != TouchEventType::ended) return;
                      // The product number comes back from the sender's tag, so one handler body
                      // serves every pack without capturing its index.
                      if (auto* button = dynamic_cast<engine::Node*>(sender)) inAppClicked(button->getTag());
                    });
  addChild(tile);
}

void StoreScene::addCloseButton() {
  const engine::Size size = getContentSize();
  auto* close = engine::ui::PushButton::create("btn_close.png", "btn_close.png", "btn_close.png");
  close->setName("close");
  // The negative y puts the button below the panel's lower edge, clear of the tiles.
  close->setPosition(0.5f * size.width, -0.08f * size.width);
  float bw = close->getContentSize().width;
  if (bw > 0) close->setScale(0.13f * size.width / bw);
  close->addTouchEventListener([this](engine::Object*, TouchEventType type) {
    if (type == TouchEventType::ended) removeFromParent();
  });
  addChild(close);
}

void StoreScene::inAppClicked(int productNumber) {
  services::Purchases::get().purchase(coin_packs::productName(productNumber));
}

void StoreScene::clicked() { removeFromParent(); }
