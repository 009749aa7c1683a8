// Announcements fan out to the event log, the platform's voice and the listeners, in that order.
#include "engine/a11y/announcements.h"

#include <algorithm>

#include "engine/base/event_log.h"
#include "engine/platform/voice.h"

namespace engine {

Announcements& Announcements::get() {
  static Announcements instance;
  return instance;
}

const char* urgencyName(Urgency urgency) { return urgency == Urgency::assertive ? "assertive" : "polite"; }

void Announcements::say(const std::string& text, Urgency urgency) {
  if (text.empty()) return;
  last_ = text;
  events::emit("announce", {{"text", text}, {"urgency", std::string(urgencyName(urgency))}});
  voice::speak(text, urgency == Urgency::assertive);
  // A copy: a listener may remove itself.
  auto listeners = listeners_;
  for (const auto& [id, listener] : listeners) listener(text, urgency);
}

void Announcements::setLanguage(const std::string& code) {
  if (code == language_) return;
  language_ = code;
  voice::setLanguage(code);
}

void Announcements::describeSurface(const std::string& text) { voice::describeSurface(text); }

int Announcements::addListener(Listener listener) {
  listeners_.emplace_back(nextId_, std::move(listener));
  return nextId_++;
}

void Announcements::removeListener(int id) {
  std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace engine
