// Runs inside the game's module before it starts: keeps the writable folder (/data) in the browser's
// IndexedDB, joins the page's events to the game and gives the page (loader.js) what it calls.
// The page sets Module.persistent = false when IndexedDB cannot be used.
//
// Saving: the whole folder is written in one IndexedDB transaction, so the stored copy is always
// one whole save: a save that fails (a full quota) leaves the last good one in place, and the
// progress file is kept in local storage until a save goes through again. One save runs at a time;
// saves asked for meanwhile are merged into the next. A failed save is said on the page and tried
// again, later and later, until one goes through. The records are those of emscripten's
// IDBFS (database "/data", store "FILE_DATA"), so progress kept by earlier builds still loads.
(function () {
  if (typeof window === "undefined" || typeof document === "undefined") return;  // a worker thread

  var DB_NAME = "/data";
  var DB_VERSION = 21;
  var STORE = "FILE_DATA";
  var ROOT = "/data";
  var kRetryMs = [1000, 2000, 5000, 10000, 30000];

  var saving = false;
  var again = false;
  var failing = false;
  var failures = 0;
  var retryTimer = null;
  var stopped = false;
  var saved = {};  // path -> timestamp of what IndexedDB holds
  var waiters = [];
  var askedPersist = false;

  function errorText(err) {
    return err && (err.name || err.message) ? [err.name, err.message].filter(Boolean).join(": ") : String(err);
  }

  function openDb() {
    return new Promise(function (resolve, reject) {
      var req = indexedDB.open(DB_NAME, DB_VERSION);
      req.onupgradeneeded = function () {
        var db = req.result;
        var store = db.objectStoreNames.contains(STORE) ? req.transaction.objectStore(STORE) : db.createObjectStore(STORE);
        if (!store.indexNames.contains("timestamp")) store.createIndex("timestamp", "timestamp", { unique: false });
      };
      req.onsuccess = function () { resolve(req.result); };
      req.onerror = function (e) {
        e.preventDefault();
        reject(req.error);
      };
    });
  }

  // Every folder and file under /data with its timestamp, as the records store them.
  function localEntries() {
    var out = {};
    (function walk(path) {
      FS.readdir(path).forEach(function (name) {
        if (name === "." || name === "..") return;
        var full = path + "/" + name;
        var stat = FS.stat(full);
        out[full] = { timestamp: stat.mtime, mode: stat.mode, isDir: FS.isDir(stat.mode) };
        if (FS.isDir(stat.mode)) walk(full);
      });
    })(ROOT);
    return out;
  }

  // Writes what changed since the last good save and removes what is gone, all in one transaction.
  function writeAll(callback) {
    var local = localEntries();
    var answered = false;
    var done = function (err) {
      if (!answered) callback(err);
      answered = true;
    };
    openDb().then(function (db) {
      var tx = db.transaction([STORE], "readwrite");
      try {
        putAll(tx, local, db, done);
      } catch (e) {
        // A request refused at once (the quota, a broken database): nothing of this save is kept.
        try { tx.abort(); } catch (ignored) {}
        db.close();
        done(e);
      }
    }, done);
  }

  function putAll(tx, local, db, done) {
    var store = tx.objectStore(STORE);
    var next = {};
    Object.keys(local).sort().forEach(function (path) {
      var e = local[path];
      next[path] = e.timestamp.getTime();
      if (saved[path] === next[path]) return;
      var record = { timestamp: e.timestamp, mode: e.mode };
      if (!e.isDir) record.contents = FS.readFile(path);
      store.put(record, path);
    });
    Object.keys(saved).forEach(function (path) {
      if (!local[path]) store.delete(path);
    });
    var finish = function (err) {
      db.close();
      if (!err) saved = next;
      done(err);
    };
    tx.oncomplete = function () { finish(null); };
    // A transaction refused at commit (the quota) only aborts; a refused request errors first.
    tx.onabort = function () { finish(tx.error || new Error("the save was aborted")); };
    tx.onerror = function (e) { e.preventDefault(); };
  }

  function loadAll(done) {
    openDb().then(function (db) {
      var tx = db.transaction([STORE], "readonly");
      var req = tx.objectStore(STORE).openCursor();
      var records = [];
      req.onsuccess = function () {
        var cursor = req.result;
        if (!cursor) return;
        records.push([cursor.key, cursor.value]);
        cursor.continue();
      };
      tx.oncomplete = function () {
        db.close();
        records.sort(function (a, b) { return a[0] < b[0] ? -1 : 1; });
        try {
          records.forEach(function (r) {
            var path = r[0];
            var v = r[1];
            if (String(path).indexOf(ROOT + "/") !== 0) return;
            if (FS.isDir(v.mode)) {
              try { FS.mkdir(path, v.mode); } catch (e) {}
            } else {
              FS.writeFile(path, v.contents, { canOwn: true });
            }
            FS.utime(path, v.timestamp, v.timestamp);
            saved[path] = v.timestamp.getTime();
          });
          done(null);
        } catch (e) {
          done(e);
        }
      };
      tx.onabort = function () {
        db.close();
        done(tx.error || new Error("cannot read IndexedDB"));
      };
    }, done);
  }

  function settle(err) {
    var list = waiters;
    waiters = [];
    list.forEach(function (w) { err ? w.reject(err) : w.resolve(); });
  }

  // While IndexedDB refuses saves, the progress file (a few hundred bytes) is kept in the page's
  // local storage, which the browser counts apart; the next start loads it, and the next good save
  // drops it.
  var FALLBACK = "morvil-progress-fallback";
  function keepFallback(on) {
    try {
      if (on && Module._morvil_export_progress) localStorage.setItem(FALLBACK, Module.exportProgress());
      else localStorage.removeItem(FALLBACK);
    } catch (e) {
      console.debug("storage: no fallback copy (" + errorText(e) + ")");
    }
  }
  Module.progressFallback = function () {
    try {
      return localStorage.getItem(FALLBACK) || "";
    } catch (e) {
      return "";
    }
  };

  function finished(err) {
    saving = false;
    keepFallback(!!err);
    if (err) {
      failures++;
      if (!failing) {
        console.warn("storage: cannot save progress (" + errorText(err) + "); trying again");
        if (Module.onSaveProblem) Module.onSaveProblem(true);
      }
      failing = true;
      settle(err);
      clearTimeout(retryTimer);
      retryTimer = setTimeout(Module.requestSave, kRetryMs[Math.min(failures, kRetryMs.length) - 1]);
      return;
    }
    failures = 0;
    if (failing) {
      console.info("storage: progress is saved again");
      if (Module.onSaveProblem) Module.onSaveProblem(false);
    }
    failing = false;
    if (again) {
      again = false;
      Module.requestSave();
      return;
    }
    settle(null);
    askForPersistence();
  }

  // Once the player has progress to lose, the browser is asked to keep the site's storage.
  function askForPersistence() {
    if (askedPersist || !navigator.storage || !navigator.storage.persist) return;
    if (!Module._morvil_has_progress || !Module._morvil_has_progress()) return;
    askedPersist = true;
    navigator.storage.persisted().then(function (already) {
      return already || navigator.storage.persist();
    }).then(function (kept) {
      console.debug("storage: kept for good: " + kept);
    }, function () {});
  }

  // One save at a time; those asked for while one runs are merged into one more.
  Module.requestSave = function () {
    if (!Module.persistent || stopped) return;
    if (saving) {
      again = true;
      return;
    }
    clearTimeout(retryTimer);
    saving = true;
    again = false;
    try {
      writeAll(finished);
    } catch (e) {
      finished(e);
    }
  };

  // Resolves once everything saved so far is in IndexedDB; rejects while saving fails.
  Module.flushSaves = function () {
    if (!Module.persistent) return Promise.resolve();
    return new Promise(function (resolve, reject) {
      waiters.push({ resolve: resolve, reject: reject });
      if (!saving) Module.requestSave();
      else again = true;
    });
  };

  // True when every save so far has reached IndexedDB (or there is nowhere to save).
  Module.saveIdle = function () {
    return !Module.persistent || (!saving && !again && !failing);
  };

  // Another tab plays now: no frame, no save from here any more.
  Module.stopGame = function () {
    if (Module._morvil_stop) Module._morvil_stop();
    var sdl = Module.SDL2;
    if (sdl && sdl.audioContext) sdl.audioContext.suspend();
    // A save already asked for still goes (flushSaves waits for it); nothing new is asked.
    setTimeout(function () { stopped = true; }, 0);
  };

  Module.exportProgress = function () {
    return UTF8ToString(Module._morvil_export_progress());
  };

  // "" when the file's progress replaced the stored one, else why nothing changed.
  Module.importProgress = function (text) {
    var size = lengthBytesUTF8(text) + 1;
    var at = _malloc(size);
    stringToUTF8(text, at, size);
    var error = UTF8ToString(Module._morvil_import_progress(at));
    _free(at);
    return error;
  };

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir(ROOT);
    if (!Module.persistent) return;
    addRunDependency("morvil-load-progress");
    loadAll(function (err) {
      if (err) {
        Module.persistent = false;
        console.warn("storage: cannot read saved progress (" + errorText(err) + ")");
        if (Module.showProblem) Module.showProblem("nostorage", String(err));
      }
      removeRunDependency("morvil-load-progress");
    });
    // The game replaces its files by renaming a finished temporary file over the old one: once the
    // rename is done the new file is whole and worth keeping.
    var rename = FS.rename;
    FS.rename = function (from, to) {
      var result = rename.apply(FS, arguments);
      if (String(to).indexOf(ROOT + "/") === 0) Module.requestSave();
      return result;
    };
  });

  // The mixer's audio context runs only while an effect plays and the page is seen: a running
  // context mixes silence on this thread and keeps a phone's audio hardware awake. The game says
  // when an effect starts and when the last one ends (setSoundOutput); browsers let the context
  // start only at a touch or a key, so the first one starts it, and it rests again if nothing plays.
  var soundWanted = false;
  var audioUnlocked = false;
  function soundContext() {
    var sdl = Module.SDL2;
    return sdl && sdl.audioContext;
  }
  function applySound() {
    var audio = soundContext();
    if (audio && audio.state === "running") audioUnlocked = true;  // SDL's own first-touch start
    if (!audio || !audioUnlocked) return;
    var run = soundWanted && !stopped && document.visibilityState === "visible";
    if (run && audio.state === "suspended") audio.resume();
    if (!run && audio.state === "running") audio.suspend();
  }
  Module.setSoundOutput = function (running) {
    soundWanted = !!running;
    applySound();
  };
  // For the tests: whether an effect is playing or waits for the page to be seen again.
  Module.soundWanted = function () { return soundWanted; };
  function unlockSound() {
    var audio = soundContext();
    if (audioUnlocked || !audio || stopped || document.visibilityState !== "visible") return;
    audioUnlocked = true;
    audio.resume().then(applySound, applySound);
  }
  ["pointerdown", "touchend", "keydown"].forEach(function (type) {
    window.addEventListener(type, unlockSound, { capture: true, passive: true });
  });

  // A last save when the page is hidden or closed; the game's background and foreground calls; no
  // sound while nobody sees the page (an effect cut short goes on when it is seen again).
  document.addEventListener("visibilitychange", function () {
    var visible = document.visibilityState === "visible";
    if (!visible) Module.requestSave();
    applySound();
    if (Module.calledRun && Module._morvil_visibility && !stopped) Module._morvil_visibility(visible ? 1 : 0);
  });
  window.addEventListener("pagehide", function () { Module.requestSave(); });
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
