// The purchase service stand-in: its product list from res/, purchases only of listed products,
// outcomes reported from another thread, and a missing listener or configuration as logged no-ops.
#include <gtest/gtest.h>

#include <thread>

#include "tests/services/services_env.h"

namespace {

using services::Product;
using services::Purchases;
using Outcome = services::Purchases::Outcome;

struct Recorder : Purchases::Listener {
  std::vector<std::string> heard;
  std::vector<std::thread::id> threads;
  void note(std::string what) {
    heard.push_back(std::move(what));
    threads.push_back(std::this_thread::get_id());
  }
  void onInitialized(bool ok) override { note(ok ? "started" : "started without products"); }
  // The price is recorded because complete() gets just a name: seeing "$1.99" proves that the
  // listener was handed the product from the list.
  void onSuccess(const Product& p) override { note("success " + p.name + " " + p.price); }
  void onFailure(const Product& p, const std::string&) override { note("failure " + p.name); }
  void onCanceled(const Product& p) override { note("canceled " + p.name); }
  void onProductRequestSuccess(const std::vector<Product>& list) override {
    note("products " + std::to_string(list.size()));
  }
  void onProductRequestFailure(const std::string& message) override { note("products failed: " + message); }
};

class PurchasesTest : public services_testing::ServicesTest {
 protected:
  Recorder recorder;
  // All tests share this one service, so its state outlives a fixture unless it is reset; a second
  // start within a test needs reset() first.
  Purchases& service = Purchases::get();
};

TEST_F(PurchasesTest, ListsTheConfiguredProductsAfterARefresh) {
  service.refresh();  // before start-up: nothing
  service.setListener(&recorder);
  service.init();
  // Starting does not fill the list: getProducts() stays empty until refresh() has run.
  EXPECT_TRUE(service.getProducts().empty());
  service.refresh();
  std::vector<Product> list = service.getProducts();
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(list[2].name, "coin_7");
  EXPECT_EQ(list[2].price, "$3.99");
  EXPECT_EQ(recorder.heard, (std::vector<std::string>{"started", "products 4"}));
  for (auto id : recorder.threads) EXPECT_NE(id, std::this_thread::get_id());
}

TEST_F(PurchasesTest, EveryOutcomeIsReportedWithTheListedProduct) {
  service.setListener(&recorder);
  service.init();
  service.purchase("coin_6");
  // The single entry is "started"; purchase() itself reports no outcome.
  EXPECT_EQ(recorder.heard.size(), 1u) << "a scripted purchase waits for the harness";
  service.complete("coin_6", Outcome::success);
  // coin_5 and coin_8 were never requested: complete() needs a listed product, not an earlier
  // purchase().
  service.complete("coin_5", Outcome::failure);
  service.complete("coin_8", Outcome::canceled);
  EXPECT_EQ(recorder.heard, (std::vector<std::string>{"started", "success coin_6 $1.99", "failure coin_5",
                                                      "canceled coin_8"}));
  EXPECT_EQ(events("purchase").size(), 4u);  // requested, success, failure, canceled
}

TEST_F(PurchasesTest, UnknownProductsAreLoggedNoOps) {
  service.setListener(&recorder);
  service.init();
  // Near misses of listed names: a bare prefix, an unlisted number, other letter case, a trailing
  // space and nothing at all. Names must match exactly.
  for (const char* name : {"coin_", "coin_9", "COIN_5", "coin_5 ", ""}) {
    service.purchase(name);
    EXPECT_FALSE(service.complete(name, Outcome::success)) << name;
  }
  EXPECT_TRUE(logged("purchases: unknown product coin_9"));
  EXPECT_EQ(recorder.heard, std::vector<std::string>{"started"});
  // Unknown names leave no event either, although each was both requested and completed.
  EXPECT_TRUE(events("purchase").empty());
}

TEST_F(PurchasesTest, NoListenerDropsTheReport) {
  service.init();
  // The result says that the product is listed, not that anyone heard the outcome: it is true even
  // with the report dropped.
  EXPECT_TRUE(service.complete("coin_5", Outcome::success));
  EXPECT_TRUE(logged("purchases: no listener for success"));
}

TEST_F(PurchasesTest, BrokenConfigurationStartsWithoutProducts) {
  // Four ways to have no usable product: empty text, JSON that is cut off, an object where a list
  // belongs, and a list whose entries are an object without a name and a bare number. All must end
  // in the same two reports.
  for (const char* config : {"", "{", R"({"products": {}})", R"({"products": [{"price": "$1"}, 5]})"}) {
    // Each pass starts the shared service afresh. The listener is set again before init(), because
    // the start-up report comes from init() and would otherwise be missed.
    service.reset();
    recorder.heard.clear();
    writeAsset("products.json", config);
    service.setListener(&recorder);
    service.init();
    service.refresh();
    EXPECT_EQ(recorder.heard, (std::vector<std::string>{"started without products",
                                                        "products failed: no products configured"}))
        << config;
    // coin_5 is a product in the other tests, so a false here shows that no earlier list is used
    // as a fallback.
    EXPECT_FALSE(service.complete("coin_5", Outcome::success));
  }
}

}  // namespace
