// Callbacks that remember who installed them. A screen installs its callback on a singleton and
// clears it when it goes away, but only while it is still its own: a newer screen may have
// installed one since, and that one must keep working.
#pragma once

#include <functional>
#include <utility>

namespace callback_utils {

// A callable that carries the address of the object that installed it.
template <typename... Args>
struct Owned {
  const void* owner;
  std::function<void(Args...)> run;
  void operator()(Args... args) const { run(args...); }
};

// Puts run into slot on behalf of owner.
template <typename... Args, typename Run>
void install(std::function<void(Args...)>& slot, const void* owner, Run&& run) {
  slot = Owned<Args...>{owner, std::function<void(Args...)>(std::forward<Run>(run))};
}

// Empties slot when owner installed what it holds; leaves anyone else's callback alone.
template <typename... Args>
void clearIfOwned(std::function<void(Args...)>& slot, const void* owner) {
  if (auto* mine = slot.template target<Owned<Args...>>(); mine && mine->owner == owner) slot = nullptr;
}

}  // namespace callback_utils
