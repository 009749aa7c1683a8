// Grants for the coin packs of the store's table.
#include "services/InAppManager.h"

#include <cstdio>

#include "Utils/Player.h"
#include "Utils/coin_packs.h"
#include "engine/platform/main_thread.h"
#include "services/ThirdPartyManager.h"

// Turns the purchase service's reports into coins and a stored product list, doing both in tasks
// posted to the main thread, where grant finds the pack by name and credits the player.
void InAppManager::onInitialized(bool) { std::printf("IAP initialized\n"); }

void InAppManager::onSuccess(const services::Product& product) {
  // The task runs later, so it holds its own copy of the name rather than the caller's reference.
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
  const coin_packs::Pack* pack = coin_packs::byName(productName);
  // An unknown name stops here, before credit or analytics are touched.
  if (!pack) return false;
  Player::getInstance()->changeCredit(pack->credits);
  ThirdPartyManager::logPurchase(pack->analytics);
  return true;
}
