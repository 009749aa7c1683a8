// The rating policy: counts launches and significant events, and decides when the rating prompt
// may ask for a store rating. Its thresholds and the store page come from "review_config.json";
// its counters live in the key-value store.
#pragma once

#include <cstdint>
#include <string>

class IncentivizedReview {
 public:
  // The single policy; built (and the launch counted) on the first call of a process; every call
  // resets the counters once per application version.
  static IncentivizedReview* getInstance();

  // Counts an event and shows the rating prompt over the running scene when the policy allows;
  // debug shows it regardless (unless this version is skipped) and counts nothing. True when shown.
  bool show(bool debug);
  // The player's answer: accepted opens the store page and never asks again for this version;
  // declined starts the reminder mode with counters at 0.
  void userChoseOption(bool accepted);

  // Takes the thresholds and the store page from the text of "review_config.json"; false when it
  // does not parse (the members keep their values then).
  bool applyConfig(const std::string& text);

  // Test hook: drops the policy so that the next getInstance() builds it as a new process would.
  static void resetForTests();

  bool skipThisVersion = false;
  int32_t launchLimit = 0;
  int32_t userEventLimit = 0;
  int32_t launchForReminding = 0;
  int32_t ratingReward = 0;
  std::string url;
  bool inReminderMode = false;  // the stored mode as read when the policy was built

 private:
  IncentivizedReview();
  static void checkVersion();
  bool launchesReached() const;
};
