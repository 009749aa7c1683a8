// The game screen's calls into screens and services that other classes provide: the ads and
// analytics facade, the coin store, the settings pane and the level complete screen, in one place.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Node;
class Scene;
}  // namespace engine
class ZebBaseLayer;

namespace game_links {

// True when a rewarded video can be shown now.
bool isRewardedAdAvailable();
// Starts the rewarded video.
void showRewardedAd();
// Analytics: a level started, ended, or a hint was bought (n is the 0-based level index).
void logLevelStart(int n);
void logLevelEnd(int n);
void logHintUse(int n);

// Installs the ads facade's two callbacks for owner.
void setAdCallbacks(const void* owner, std::function<void()> adAvailable, std::function<void()> reward);
// Empties them, each only while it is still the one owner installed.
void clearAdCallbacks(const void* owner);

// Opens the coin store over screen, as every store opens.
void openStore(ZebBaseLayer* screen);
// A new settings and language pane, or nullptr.
engine::Node* createSettingsPane();
// The scene of the level complete screen listing words.
engine::Scene* levelCompleteScene(const std::vector<std::u32string>& words);

}  // namespace game_links
