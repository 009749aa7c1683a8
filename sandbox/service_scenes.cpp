// Sandbox scenes of the services' screens: the coin store over a play-screen backdrop, the wheel
// of fortune, the rating prompt and the video screen of a rewarded ad.
#include <string>

#include "Utils/layout_utils.h"
#include "engine/core/engine.h"
#include "engine/harness/sandbox.h"
#include "engine/scene/scene.h"
#include "sandbox/sandbox.h"
#include "screens/StoreScene.h"
#include "screens/WheelOfFortune.h"
#include "services/IncentivizedReview.h"
#include "services/ThirdPartyManager.h"
#include "services/video_ads.h"
#include "shell/ZebBaseLayer.h"

namespace sandbox {
namespace {

using namespace engine;

// A full-screen layer showing the game's background, as the screens the overlays open over.
class Backdrop : public ZebBaseLayer {
 public:
  using ZebBaseLayer::init;
  bool init() override {
    if (!ZebBaseLayer::init(Color4B{0, 0, 0, 255})) return false;
    layout_utils::addCover(this, "bg.jpg", getContentSize());
    return true;
  }
};

Scene* backdropScene(Backdrop** layer = nullptr) {
  Scene* scene = Scene::create();
  auto* backdrop = createObject<Backdrop>();
  scene->addChild(backdrop);
  if (layer) *layer = backdrop;
  return scene;
}

Scene* storeScene() {
  Backdrop* layer = nullptr;
  Scene* scene = backdropScene(&layer);
  StoreScene::openOver(layer);
  return scene;
}

Scene* wheelScene() {
  Backdrop* layer = nullptr;
  Scene* scene = backdropScene(&layer);
  if (WheelOfFortune* wheel = WheelOfFortune::create()) layer->addChild(wheel, 1000);
  return scene;
}

// The prompt goes on the running scene, so it is asked for once the scene runs.
Scene* ratingScene() {
  Scene* scene = backdropScene();
  scene->scheduleOnce([](float) { IncentivizedReview::getInstance()->show(true); }, 0, "prompt");
  return scene;
}

Scene* adScene() {
  Scene* scene = backdropScene();
  scene->scheduleOnce(
      [](float) {
        services::VideoAds::get().setReady("rewardedVideo", true);
        ThirdPartyManager::showRewardedAd();
      },
      0, "video");
  return scene;
}

}  // namespace

void registerServiceScenes() {
  engine::sandbox::add("service_store", storeScene);
  engine::sandbox::add("service_wheel", wheelScene);
  engine::sandbox::add("service_rating", ratingScene);
  engine::sandbox::add("service_ad", adScene);
}

}  // namespace sandbox
