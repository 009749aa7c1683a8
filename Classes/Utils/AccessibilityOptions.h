// The player's accessibility options: speak the announcements, reduce motion, spell by tapping.
// They live in "accessibility.json" of the data folder, a small plain file of their own (not the
// game's store keys), read once at start and written whenever the player changes one.
#pragma once

#include <string>

class AccessibilityOptions {
 public:
  // The file's name in the writable directory.
  static constexpr const char* kFileName = "accessibility.json";

  // The process-wide options (all off until load()).
  static AccessibilityOptions& get();

  // Reads the file; a missing file leaves every option off, a broken one too (logged).
  void load();
  // Writes the file atomically; false (logged) when it cannot.
  bool save() const;
  // The file's text for these options.
  std::string toText() const;
  // Sets the options from a file's text; false (options left off) when it is not such a text.
  bool fromText(const std::string& text);

  // True when motion is to be reduced: the player's choice or the platform's request.
  bool reducesMotion() const { return reducedMotion || systemReducedMotion; }

  bool speak = false;          // announcements are read aloud
  bool reducedMotion = false;  // the player's own choice of reduced motion
  bool tapToSpell = false;     // letters are tapped one by one
  // The platform asks for reduced motion (the browser's prefers-reduced-motion); not stored.
  bool systemReducedMotion = false;
};
