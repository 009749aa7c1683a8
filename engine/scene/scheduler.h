// Timed callbacks keyed by (node, key), and the per-frame update hook of nodes. Nodes are not
// retained: a node unschedules everything of its own when it is cleaned up or destroyed.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Node;

class Scheduler {
 public:
  using Callback = std::function<void(float)>;

  // Calls fn every interval seconds (each frame when 0) after delay; repeat extra calls after the
  // first, or forever when negative. A key already scheduled for the node is replaced.
  void schedule(Node* target, const std::string& key, Callback fn, float interval, int repeat, float delay,
                bool paused);
  void unschedule(Node* target, const std::string& key);
  bool isScheduled(const Node* target, const std::string& key) const;
  void scheduleUpdate(Node* target, bool paused);
  void unscheduleUpdate(Node* target);
  void unscheduleAll(Node* target);
  void pauseTarget(Node* target);
  void resumeTarget(Node* target);
  // Runs node updates (in the order they were scheduled), then due timers.
  void update(float dt);
  // Seconds until the next callback is due: 0 while a node update or an every-frame timer runs,
  // infinity when nothing is scheduled.
  float timeUntilDue() const;
  // Lets time pass for the timers without calling anything: a frame loop that slept through an
  // idle span hands it over here, and the next update runs what fell due in it.
  void passTime(float seconds);

 private:
  struct Timer {
    Node* target;
    std::string key;
    Callback fn;
    float interval, delay;
    int repeat;  // calls left after the next; negative forever
    float elapsed = 0;
    bool started = false;
    bool paused;
    bool alive = true;
  };
  struct Updater {
    Node* target;
    bool paused;
    bool alive = true;
  };
  void sweep();
  bool runTimer(Timer& t, float dt);
  static float dueAfter(const Timer& t);

  std::vector<Timer*> timers_;
  std::vector<Updater> updaters_;
  bool updating_ = false;
};

}  // namespace engine
