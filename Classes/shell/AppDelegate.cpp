// Launch sequence of the game. The order matters: the view and its resolution first, then the
// search paths that depend on it, then everything that loads assets.
#include "shell/AppDelegate.h"

#include <string>
#include <vector>

#include "Utils/AccessibilityOptions.h"
#include "Utils/Localization.h"
#include "Utils/layout_utils.h"
#include "Utils/w_utils.h"
#include "engine/core/engine.h"
#include "engine/platform/device.h"
#include "engine/platform/files.h"
#include "engine/platform/key_value_store.h"
#include "engine/platform/platform.h"
#include "engine/platform/view.h"
#include "engine/platform/voice.h"
#include "engine/platform/window.h"
#include "engine/render/font.h"
#include "engine/render/sprite_frame.h"
#include "engine/scene/scene.h"
#include "screens/SplashScene.h"
#include "services/Announcer.h"
#include "services/SoundPlayer.h"
#include "services/ThirdPartyManager.h"
#include "services/nots.h"
#include "shell/GameConstants.h"

using namespace engine;

namespace {

constexpr float kDesignWidth = 540, kDesignHeight = 960;

}  // namespace

AppDelegate::ScreenSetup AppDelegate::screenSetupFor(Size frame) {
  const float k = kDesignWidth / kDesignHeight;
  const float a = frame.width / frame.height;
  Size design{kDesignWidth, kDesignHeight};
  if (a > k) design.width = kDesignWidth * (a / k);
  if (a < k) design.height = kDesignHeight * (k / a);
  Resource set = kSmall;
  if (a < k) {
    set = frame.width > 810 ? kLarge : frame.width > 540 ? kMedium : kSmall;
  } else {
    set = frame.height > 1440 ? kLarge : frame.height > 960 ? kMedium : kSmall;
  }
  // Sprites are drawn for the width the screens lay out in: on frames wider than 3:4 that is the
  // centred column, not the whole design width, or they would be magnified past their pixels.
  return {design, set, set.size.width / layout_utils::columnWidth(design)};
}

AppDelegate::ScreenSetup AppDelegate::withReadySet(const ScreenSetup& wanted) {
  if (platform::hasAssetDirectory(wanted.resource.directory)) return wanted;
  platform::fetchAssetDirectory(wanted.resource.directory);
  const std::vector<std::string>& paths = Files::get().getSearchPaths();
  const std::string inUse = paths.empty() ? "" : paths.front();
  const Resource* chosen = nullptr;
  for (const Resource* r : {&kLarge, &kMedium, &kSmall}) {
    if (!platform::hasAssetDirectory(r->directory)) continue;
    if (!chosen || inUse == r->directory) chosen = r;
  }
  if (!chosen) return wanted;
  // The set's pictures keep their size on screen: the content scale is the one of the set drawn.
  return {wanted.design, *chosen, chosen->size.width / layout_utils::columnWidth(wanted.design)};
}

// Decoding the art of the first screen is the longest step of the launch; it runs on worker
// threads while the window and context are made. The search paths are set again by the launch.
void AppDelegate::preloadLaunchArt(Size frame) {
  Files::get().setSearchPaths({withReadySet(screenSetupFor(frame)).resource.directory, "res/", "res/test/"});
  SpriteFrameCache::get().preload({"new_assets.plist", "settings.plist"});
  FontCache::get().preloadBitmap(FONT_LETTER_BM);
  TextureCache::get().preload({"bg.jpg"});  // the splash screen's cover
}

AppDelegate::ScreenSetup AppDelegate::applyScreenSetup(View& view) {
  view.setDesignResolutionSize(kDesignWidth, kDesignHeight, ResolutionPolicy::noBorder);
  ScreenSetup setup = withReadySet(screenSetupFor(view.getFrameSize()));
  view.setDesignResolutionSize(setup.design.width, setup.design.height, ResolutionPolicy::noBorder);
  Files::get().setSearchPaths({setup.resource.directory, "res/", "res/test/"});
  Engine::get().setContentScaleFactor(setup.contentScale);
  return setup;
}

void AppDelegate::loadSpriteSheets() {
  SpriteFrameCache::get().addSpriteFramesWithFile("new_assets.plist");
  SpriteFrameCache::get().addSpriteFramesWithFile("settings.plist");
}

void AppDelegate::initGLContextAttrs() {
  setGLContextAttrs(
      {.red = 8, .green = 8, .blue = 8, .alpha = 8, .depth = 24, .stencil = 8, .multisamplingCount = 0});
}

bool AppDelegate::applicationDidFinishLaunching() {
  if (!KeyValueStore::get().getBool(KEY_LANGUAGE_SELECTED, false)) {
    Localization::getInstance()->setLanguageCode(device::language() == "tr" ? 1 : 0);
  }
  Localization::getInstance()->setAppMode(0);
  // Before the first screen: the splash already moves less when motion is to be reduced.
  AccessibilityOptions::get().load();
  AccessibilityOptions::get().systemReducedMotion = voice::prefersReducedMotion();
  Announcer::start();
  Engine& engine = Engine::get();
  preloadLaunchArt(engine.getView() ? engine.getView()->getFrameSize() : window::options().frame);
  if (!engine.getView()) engine.setView(window::createView("Morvil"));
  applyScreenSetup(*engine.getView());
  loadSpriteSheets();
  SoundPlayer::preloadSounds();

  engine.runWithScene(SplashScene::createScene());
  ThirdPartyManager::init();
  nots::set_daily_notification();
  KeyValueStore::get().setBool("IsFirstOfSessionWithoutMoney", true);
  w_utils::load_words();
  return true;
}

void AppDelegate::applicationDidEnterBackground() { ThirdPartyManager::pause(); }

void AppDelegate::applicationWillEnterForeground() { ThirdPartyManager::resume(); }
