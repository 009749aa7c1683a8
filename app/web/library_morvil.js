// JavaScript the game's module links in: SDL's browser audio and timers call these runtime helpers,
// which the runtime leaves out unless something asks for them.
mergeInto(LibraryManager.library, {
  morvil_web_runtime__deps: ["$autoResumeAudioContext", "$dynCall"],
  morvil_web_runtime: function () {}
});
