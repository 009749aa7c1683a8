// Runs inside the game's module before it starts: mounts the writable folder on the browser's
// IndexedDB, copies it back there after every save, and joins the page's events to the game.
// The page (index.html) sets Module.persistent = false when IndexedDB cannot be used.
(function () {
  if (typeof window === "undefined" || typeof document === "undefined") return;  // a worker thread

  var saving = false;
  var again = false;
  var warned = false;
  var failing = false;
  var generation = 0;
  // A copy that never reports back (a transaction the browser aborted for quota is never completed
  // in IndexedDB's file system) must not hold up every later save.
  var kSaveTimeoutMs = 15000;

  function warnOnce(text, err) {
    if (warned) return;
    warned = true;
    console.warn("storage: " + text + (err ? " (" + err + ")" : "") + "; the game goes on");
  }

  function errorText(err) {
    return err && (err.name || err.message) ? [err.name, err.message].filter(Boolean).join(": ") : String(err);
  }

  function finished(mine, err) {
    if (mine !== generation || !saving) return;  // a late answer of a copy given up on
    saving = false;
    // One line when saving starts to fail and one when it works again, not one per save.
    if (err && !failing) console.warn("storage: cannot save progress (" + errorText(err) + "); the game goes on");
    if (!err && failing) console.info("storage: progress is saved again");
    failing = !!err;
    if (Module.onSaved) Module.onSaved(err);
    if (again) {
      again = false;
      Module.requestSave();
    }
  }

  // One copy at a time; saves made while one runs are taken by the next.
  Module.requestSave = function () {
    if (!Module.persistent) return;
    if (saving) {
      again = true;
      return;
    }
    saving = true;
    var mine = ++generation;
    var timer = setTimeout(function () { finished(mine, new Error("no answer from IndexedDB")); }, kSaveTimeoutMs);
    try {
      FS.syncfs(false, function (err) {
        clearTimeout(timer);
        finished(mine, err);
      });
    } catch (e) {
      clearTimeout(timer);
      finished(mine, e);
    }
  };

  // True when every save so far has reached IndexedDB (or there is nowhere to save).
  Module.saveIdle = function () {
    return !saving && !again;
  };

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir("/data");
    if (!Module.persistent) return;
    try {
      FS.mount(IDBFS, {}, "/data");
    } catch (e) {
      Module.persistent = false;
      warnOnce("cannot mount IndexedDB", e);
      return;
    }
    addRunDependency("morvil-load-progress");
    FS.syncfs(true, function (err) {
      if (err) {
        Module.persistent = false;
        warnOnce("cannot read saved progress", err);
        if (Module.showProblem) Module.showProblem("nostorage", String(err));
      }
      removeRunDependency("morvil-load-progress");
    });
    // The game replaces its files by renaming a finished temporary file over the old one: once the
    // rename is done the new file is whole and worth keeping.
    var rename = FS.rename;
    FS.rename = function (from, to) {
      var result = rename.apply(FS, arguments);
      if (String(to).indexOf("/data/") === 0) Module.requestSave();
      return result;
    };
  });

  // A last copy when the page is hidden or closed, and the game's background and foreground calls.
  document.addEventListener("visibilitychange", function () {
    var visible = document.visibilityState === "visible";
    if (!visible) Module.requestSave();
    if (Module.calledRun && Module._morvil_visibility) Module._morvil_visibility(visible ? 1 : 0);
  });
  window.addEventListener("pagehide", function () { Module.requestSave(); });

  // Browsers keep audio silent until the first touch or key; the mixer's context is resumed then.
  function resumeAudio() {
    var sdl = Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state === "suspended") sdl.audioContext.resume();
  }
  ["pointerdown", "touchend", "keydown"].forEach(function (type) {
    window.addEventListener(type, resumeAudio, { capture: true, passive: true });
  });
})();

// The running scene as the harness dumps it, for the page's tests and benchmarks.
Module.dump = function () {
  return JSON.parse(UTF8ToString(Module._morvil_dump()));
};
// Script time of the recent frames in milliseconds.
Module.frameWork = function () {
  var out = [];
  for (var i = 0, n = Module._morvil_frame_count(); i < n; ++i) out.push(Module._morvil_frame_work(i));
  return out;
};
// Frames drawn since the start, and when the recent drawn frames began (performance.now(), ms).
Module.drawnFrames = function () {
  return Module._morvil_drawn_frames();
};
Module.drawnAt = function () {
  var out = [];
  for (var i = 0, n = Module._morvil_drawn_count(); i < n; ++i) out.push(Module._morvil_drawn_at(i));
  return out;
};
