// The browser's voice: two ARIA live regions beside the canvas (polite, and assertive for results),
// made on first use and visually hidden, and the canvas's own label. The player's screen reader
// reads what lands in them; the canvas is marked as an application, so the screen reader hands the
// keys to the game and it plays by keyboard alone. Each text is a new paragraph of its region, so a
// text said twice is read twice; the regions keep the last few for the page's tests.
#include <emscripten.h>

#include <atomic>

#include "engine/platform/voice.h"

namespace engine::voice {
namespace {

std::atomic<bool> started{false};

}  // namespace

void start(When) {
  if (started.exchange(true)) return;
  MAIN_THREAD_ASYNC_EM_ASM({
    if (document.getElementById("announce-polite")) return;
    var hide = "position:absolute;width:1px;height:1px;margin:-1px;padding:0;overflow:hidden;" +
               "clip:rect(0,0,0,0);white-space:nowrap;border:0";
    // No comma outside parentheses here: the macro would split its argument at it.
    "polite assertive".split(" ").forEach(function(kind) {
      var region = document.createElement("div");
      region.id = "announce-" + kind;
      region.setAttribute("aria-live", kind);
      region.setAttribute("aria-atomic", "false");
      region.setAttribute("aria-relevant", "additions");
      region.setAttribute("style", hide);
      document.body.appendChild(region);
    });
    var canvas = document.getElementById("canvas");
    if (canvas) canvas.setAttribute("role", "application");
    Module.announced = 0;
  });
}

void stop() { started = false; }

bool isStarted() { return started; }

void speak(const std::string& text, bool assertive) {
  if (!started) return;
  // Synchronous: the text's bytes live only for this call.
  MAIN_THREAD_EM_ASM(
      {
        var region = document.getElementById($1 ? "announce-assertive" : "announce-polite");
        if (!region) return;
        var line = document.createElement("p");
        line.textContent = UTF8ToString($0);
        line.dataset.order = String(++Module.announced);
        region.appendChild(line);
        while (region.childNodes.length > 50) region.removeChild(region.firstChild);
      },
      text.c_str(), assertive ? 1 : 0);
}

// The regions and the canvas take the page's language.
void setLanguage(const std::string& code) {
  MAIN_THREAD_EM_ASM({ document.documentElement.setAttribute("lang", UTF8ToString($0)); }, code.c_str());
}

void describeSurface(const std::string& text) {
  MAIN_THREAD_EM_ASM(
      {
        var canvas = document.getElementById("canvas");
        if (canvas) canvas.setAttribute("aria-label", UTF8ToString($0));
      },
      text.c_str());
}

bool prefersReducedMotion() {
  return MAIN_THREAD_EM_ASM_INT(
      { return window.matchMedia && window.matchMedia("(prefers-reduced-motion: reduce)").matches ? 1 : 0; });
}

void setLibraryForTests(const std::string&) {}

}  // namespace engine::voice
