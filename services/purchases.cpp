// The purchase service stand-in. Products and price texts come from res/products.json; on the
// desktop a purchase succeeds one second after it was asked for.
#include "services/purchases.h"

#include <rapidjson/document.h>

#include <functional>

#include "engine/base/event_log.h"
#include "engine/base/json.h"
#include "engine/base/log.h"
#include "engine/platform/files.h"
#include "services/reporting.h"

namespace services {
namespace {

constexpr double kPurchaseSeconds = 1;

void emitPurchase(const std::string& event, const std::string& product) {
  engine::events::emit("purchase", {{"event", event}, {"product", product}});
}

}  // namespace

// {"products": [{"name": ..., "price": ...}, ...]}; entries without a name are skipped.
std::vector<Product> parseProducts(const std::string& text) {
  std::vector<Product> out;
  rapidjson::Document doc;
  if (!engine::parseJson(doc, text) || !doc.IsObject()) return out;
  // Read through a const view: its member iterators compare unambiguously under C++20.
  const rapidjson::Value& root = doc;
  auto list = root.FindMember("products");
  if (list == root.MemberEnd() || !list->value.IsArray()) return out;
  for (const auto& item : list->value.GetArray()) {
    if (!item.IsObject()) continue;
    auto name = item.FindMember("name"), price = item.FindMember("price");
    // Missing, non-string and empty names are all skipped. The comparison with the end comes first
    // because a missing member has no value to read.
    if (name == item.MemberEnd() || !name->value.IsString() || !name->value.GetStringLength()) continue;
    // A missing price, or one given as a number, leaves the price text empty; the product is still
    // listed.
    std::string priceText =
        price != item.MemberEnd() && price->value.IsString() ? price->value.GetString() : "";
    out.push_back({name->value.GetString(), priceText});
  }
  return out;
}

Purchases& Purchases::get() {
  static Purchases* service = new Purchases();  // report threads may outlive static teardown
  return *service;
}

void Purchases::init() {
  std::vector<Product> config =
      parseProducts(engine::Files::get().readText(kConfigFile, engine::kSmallFileLimit));
  if (config.empty()) engine::log("purchases: no products in %s", kConfigFile);
  {
    // The lock covers just the assignments and is released before report(), which waits for the
    // listener: a listener calling getProducts() would otherwise block on mutex_ and neither side
    // could go on.
    std::lock_guard lock(mutex_);
    configured_ = config;
    // Set even with no products: later purchases are then logged as unknown products, not as made
    // before start-up.
    started_ = true;
  }
  bool ok = !config.empty();
  report("start", [ok](Listener& l) { l.onInitialized(ok); });
}

void Purchases::setListener(Listener* listener) { listener_ = listener; }

void Purchases::refresh() {
  std::vector<Product> list;
  {
    std::lock_guard lock(mutex_);
    if (!started_) return;
    // Here the configured products become visible to getProducts(); init() alone does not fill
    // listed_.
    listed_ = configured_;
    list = listed_;
  }
  // The product field carries the number of products for this event: three products give "3".
  emitPurchase("products", std::to_string(list.size()));
  if (list.empty())
    report("products", [](Listener& l) { l.onProductRequestFailure("no products configured"); });
  else
    report("products", [list](Listener& l) { l.onProductRequestSuccess(list); });
}

void Purchases::purchase(const std::string& name) {
  Product product;
  if (!find(name, product)) return;
  emitPurchase("requested", name);
  // In scripted mode the request is just recorded, and the purchase stays open until the harness
  // calls complete().
  if (mode() == Mode::automatic)
    reportLater(kPurchaseSeconds, [this, name, generation = generation_.load()] {
      // A reset() during the wait raises generation_, say from 0 to 1, so the captured 0 no longer
      // matches and the purchase ends without a report.
      if (generation == generation_) complete(name, Outcome::success);
    });
}

std::vector<Product> Purchases::getProducts() const {
  std::lock_guard lock(mutex_);
  return listed_;
}

// Does not check that purchase() was called before. A true result means the product was found,
// even if no listener was there to hear the outcome.
bool Purchases::complete(const std::string& name, Outcome outcome) {
  Product p;
  if (!find(name, p)) return false;
  switch (outcome) {
    case Outcome::success:
      emitPurchase("success", name);
      report("success", [p](Listener& l) { l.onSuccess(p); });
      break;
    case Outcome::failure:
      emitPurchase("failure", name);
      report("failure", [p](Listener& l) { l.onFailure(p, "the payment was declined"); });
      break;
    case Outcome::canceled:
      emitPurchase("canceled", name);
      report("cancellation", [p](Listener& l) { l.onCanceled(p); });
      break;
  }
  return true;
}

void Purchases::reset() {
  std::lock_guard lock(mutex_);
  configured_.clear();
  listed_.clear();
  listener_ = nullptr;
  ++generation_;
  started_ = false;
}

// Looks in configured_, not listed_, so a product can be bought before the first refresh(). With
// duplicate names the first entry wins.
bool Purchases::find(const std::string& name, Product& out) const {
  std::lock_guard lock(mutex_);
  if (!started_) {
    engine::log("purchases: %s asked for before start-up", name.c_str());
    return false;
  }
  for (const Product& p : configured_) {
    if (p.name != name) continue;
    out = p;
    return true;
  }
  engine::log("purchases: unknown product %s", name.c_str());
  return false;
}

void Purchases::report(const char* what, std::function<void(Listener&)> call) {
  std::string name = what;
  reportNow([this, name, call = std::move(call)] {
    // Loaded once into l, so the check and the call use the same pointer even if setListener()
    // runs between them.
    if (Listener* l = listener_.load())
      call(*l);
    else
      engine::log("purchases: no listener for %s", name.c_str());
  });
}

}  // namespace services
