// Grants for the four coin packs. The amounts here are the ones granted; the store shows its own
// copy of the same numbers.
#include "services/InAppManager.h"

#include <cstdio>

#include "Utils/Player.h"
#include "engine/platform/main_thread.h"
#include "services/ThirdPartyManager.h"

namespace {

struct Grant {
  const char* product;
  int credits;
  int analytics;
};

constexpr Grant kGrants[] = {
    {"coin_5", 500, 4}, {"coin_6", 1200, 5}, {"coin_7", 2600, 6}, {"coin_8", 5000, 7}};

}  // namespace

void InAppManager::onInitialized(bool) { std::printf("IAP initialized\n"); }

void InAppManager::onSuccess(const services::Product& product) {
  std::string name = product.name;
  engine::main_thread::post([name] { grant(name); });
}

void InAppManager::onFailure(const services::Product&, const std::string&) {}

void InAppManager::onCanceled(const services::Product&) {}

void InAppManager::onProductRequestSuccess(const std::vector<services::Product>& list) {
  engine::main_thread::post([this, list] { products = list; });
}

void InAppManager::onProductRequestFailure(const std::string& message) {
  std::printf("IAP onRequestFailure %s\n", message.c_str());
}

bool InAppManager::grant(const std::string& productName) {
  for (const Grant& g : kGrants) {
    if (productName != g.product) continue;
    Player::getInstance()->changeCredit(g.credits);
    ThirdPartyManager::logPurchase(g.analytics);
    return true;
  }
  return false;
}
