// Announcements: the game says in words what a sighted player sees. Every announcement becomes an
// "announce" event of the event log (headless runs and tests read them) and goes to the platform's
// voice when one is started (speech on the desktop, the page's live regions in the browser).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

// How an announcement meets what is still being read: polite waits its turn, assertive interrupts
// (the result of a word, which the player waits for).
enum class Urgency { polite, assertive };

class Announcements {
 public:
  using Listener = std::function<void(const std::string& text, Urgency urgency)>;

  // The process-wide instance.
  static Announcements& get();

  // Says text (nothing for an empty text): an event, the voice, then every listener.
  void say(const std::string& text, Urgency urgency = Urgency::polite);
  // The language code ("en", "tr") the voice reads the next announcements in.
  void setLanguage(const std::string& code);
  // One sentence that describes the whole game surface (the page's canvas label).
  void describeSurface(const std::string& text);
  // The last text said, "" before the first.
  const std::string& getLastText() const { return last_; }

  // Receivers of every announcement (tests, the harness); the id removes it again.
  int addListener(Listener listener);
  void removeListener(int id);

 private:
  Announcements() = default;
  std::string last_;
  std::string language_;
  std::vector<std::pair<int, Listener>> listeners_;
  int nextId_ = 1;
};

// The event log's and the voice's name of an urgency: "polite" or "assertive".
const char* urgencyName(Urgency urgency);

}  // namespace engine
