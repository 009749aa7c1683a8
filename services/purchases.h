// Stand-in for the platform purchase service: it reads its product configuration when started,
// lists the products with their price texts, and buys a product by name, reporting every outcome
// to its listener from a thread of its own.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace services {

// A product as the service lists it.
struct Product {
  std::string name;   // the product name the game buys by, e.g. "coin_5"
  std::string price;  // the localized price text with its currency, e.g. "$0.99"
};

// The products of a products.json text; entries without a name are skipped.
std::vector<Product> parseProducts(const std::string& text);

class Purchases {
 public:
  // What the service reports, from a thread of its own.
  class Listener {
   public:
    virtual ~Listener() = default;
    // The service has started (false: it has no usable product configuration).
    virtual void onInitialized(bool ok) = 0;
    // The purchase of `product` went through.
    virtual void onSuccess(const Product& product) = 0;
    // The purchase of `product` failed with `message`.
    virtual void onFailure(const Product& product, const std::string& message) = 0;
    // The player cancelled the purchase of `product`.
    virtual void onCanceled(const Product& product) = 0;
    // A refresh has brought the product list.
    virtual void onProductRequestSuccess(const std::vector<Product>& products) = 0;
    // A refresh has failed with `message`.
    virtual void onProductRequestFailure(const std::string& message) = 0;
  };

  // How a purchase ends, as the harness asks for it.
  enum class Outcome { success, failure, canceled };

  // The asset that configures the products.
  static constexpr const char* kConfigFile = "products.json";

  // The process-wide service.
  static Purchases& get();

  // Starts the service: reads the product configuration (there is no configuration text to pass).
  void init();
  // The one receiver of the service's reports; nullptr drops them (logged).
  void setListener(Listener* listener);
  // Loads the product list and reports it; before init() it does nothing (no configuration yet).
  void refresh();
  // Buys the product; on the desktop it goes through a moment later. An unknown name is a logged
  // no-op.
  void purchase(const std::string& name);
  // The product list of the last refresh (empty before one).
  std::vector<Product> getProducts() const;

  // Ends a purchase of `name` as the harness says; an unknown name is a logged no-op (false).
  bool complete(const std::string& name, Outcome outcome);

  // Forgets the configuration, the list and the listener (tests).
  void reset();

 private:
  Purchases() = default;
  bool find(const std::string& name, Product& out) const;
  void report(const char* what, std::function<void(Listener&)> call);

  mutable std::mutex mutex_;  // purchases complete on the service's own threads
  std::vector<Product> configured_, listed_;
  std::atomic<Listener*> listener_{nullptr};
  std::atomic<unsigned> generation_{0};  // bumped by reset(): purchases from before it are dropped
  bool started_ = false;
};

}  // namespace services
