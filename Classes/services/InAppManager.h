// The purchase service's listener: grants the coin pack of every successful purchase and sends
// its analytics event; keeps the product list of the last refresh.
#pragma once

#include <string>
#include <vector>

#include "services/purchases.h"

class InAppManager : public services::Purchases::Listener {
 public:
  // Prints "IAP initialized".
  void onInitialized(bool ok) override;
  // Grants the pack on the main thread (the service reports on its own).
  void onSuccess(const services::Product& product) override;
  // Failed and cancelled purchases grant nothing.
  void onFailure(const services::Product& product, const std::string& message) override;
  void onCanceled(const services::Product& product) override;
  // Keeps the list in `products` (on the main thread).
  void onProductRequestSuccess(const std::vector<services::Product>& list) override;
  // Prints "IAP onRequestFailure <message>".
  void onProductRequestFailure(const std::string& message) override;

  // Adds the credits of the pack named exactly `productName` and logs its purchase; false (and
  // nothing changed) for any other name.
  static bool grant(const std::string& productName);

  std::vector<services::Product> products;  // the list the service reported last
};
