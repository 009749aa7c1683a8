// The page around the game: checks what the browser offers, makes sure one tab per browser profile
// plays (Web Locks: a second tab offers to take over), downloads the game and the one image set the
// screen needs with a progress bar through compiling and starting, then runs the game's module. It
// also keeps the build for offline starts (sw.js), fetches another image set when the screen needs
// it, hands the game the safe area and the phone's touch size, and holds the page's menu
// (fullscreen, the progress file). Anything that stops the game is said on the page.
"use strict";

(function () {
  var $ = function (id) { return document.getElementById(id); };
  var cover = $("cover");
  var message = $("message");
  var bar = $("bar");
  var fill = $("fill");
  var retry = $("retry");
  var here = $("here");
  var note = $("note");
  var canvas = $("canvas");
  var game = $("game");

  var texts = {
    en: {
      loading: "Loading…",
      compiling: "Preparing the game…",
      starting: "Starting…",
      nogl: "This browser cannot draw the game: WebGL is switched off or not supported.",
      nothreads: "This browser cannot run the game here: the page is not cross-origin isolated and has no build without threads.",
      download: "The game could not be downloaded. Check the connection and try again.",
      retry: "Try again",
      here: "Play here",
      elsewhere: "The game is open in another tab.",
      movedAway: "The game is now playing in another tab. Your progress is saved.",
      takingOver: "Saving the game in the other tab…",
      nostorage: "Progress will not be kept: this browser does not allow storage here (private mode?).",
      saveFailed: "Your progress could not be saved (the browser's storage is full or refused). The game keeps trying.",
      savedAgain: "Your progress is saved again.",
      crashed: "The game stopped unexpectedly. Reload the page to continue where you left off.",
      updateReady: "A new version of the game is ready. It will be used the next time you start the game.",
      turn: "Turn your phone upright to play.",
      fullscreen: "Fullscreen",
      leaveFullscreen: "Leave fullscreen",
      exportProgress: "Save progress to a file",
      importProgress: "Load progress from a file",
      exported: "Your progress was saved to a file.",
      imported: "Progress loaded. Restarting…",
      importFailed: "That file could not be loaded, nothing was changed: "
    },
    tr: {
      loading: "Yükleniyor…",
      compiling: "Oyun hazırlanıyor…",
      starting: "Başlıyor…",
      nogl: "Bu tarayıcı oyunu çizemiyor: WebGL kapalı ya da desteklenmiyor.",
      nothreads: "Bu tarayıcı oyunu burada çalıştıramıyor: sayfa çapraz köken yalıtımlı değil ve iş parçacıksız bir sürüm yok.",
      download: "Oyun indirilemedi. Bağlantıyı denetleyip yeniden deneyin.",
      retry: "Yeniden dene",
      here: "Burada oyna",
      elsewhere: "Oyun başka bir sekmede açık.",
      movedAway: "Oyun şimdi başka bir sekmede oynanıyor. İlerlemeniz kaydedildi.",
      takingOver: "Oyun diğer sekmede kaydediliyor…",
      nostorage: "İlerleme saklanmayacak: bu tarayıcı burada depolamaya izin vermiyor (gizli mod?).",
      saveFailed: "İlerlemeniz kaydedilemedi (tarayıcının depolama alanı dolu ya da izin vermiyor). Oyun denemeyi sürdürüyor.",
      savedAgain: "İlerlemeniz yeniden kaydediliyor.",
      crashed: "Oyun beklenmedik biçimde durdu. Kaldığınız yerden sürdürmek için sayfayı yenileyin.",
      updateReady: "Oyunun yeni sürümü hazır. Oyunu bir sonraki açışınızda kullanılacak.",
      turn: "Oynamak için telefonunuzu dik tutun.",
      fullscreen: "Tam ekran",
      leaveFullscreen: "Tam ekrandan çık",
      exportProgress: "İlerlemeyi dosyaya kaydet",
      importProgress: "İlerlemeyi dosyadan yükle",
      exported: "İlerlemeniz bir dosyaya kaydedildi.",
      imported: "İlerleme yüklendi. Yeniden başlatılıyor…",
      importFailed: "Bu dosya yüklenemedi, hiçbir şey değişmedi: "
    }
  };
  var lang = ((navigator.languages && navigator.languages[0]) || navigator.language || "en").slice(0, 2);
  var t = texts[lang.toLowerCase()] || texts.en;
  retry.textContent = t.retry;
  here.textContent = t.here;
  $("turn-text").textContent = t.turn;
  $("menu-export").textContent = t.exportProgress;
  $("menu-import").textContent = t.importProgress;

  function showCover(text, options) {
    options = options || {};
    cover.classList.remove("hidden");
    // The menu acts on a running game: not while the cover says why none runs.
    $("menu-button").classList.add("hidden");
    $("menu").classList.add("hidden");
    message.textContent = text;
    bar.classList.toggle("hidden", !options.progress);
    retry.classList.toggle("hidden", !options.retry);
    here.classList.toggle("hidden", !options.here);
  }

  // Phases of the bar: downloading fills 0-80 %, compiling and starting the rest.
  function progress(share, busy) {
    fill.classList.toggle("busy", !!busy);
    fill.style.width = Math.max(0, Math.min(100, share * 100)) + "%";
  }

  var noteTimer = null;
  // A short message over the game; a lasting one stays until replaced.
  function showNote(text, lasting) {
    note.textContent = text;
    note.classList.remove("hidden");
    note.style.opacity = "1";
    clearTimeout(noteTimer);
    if (!lasting) noteTimer = setTimeout(function () { note.style.opacity = "0"; }, 7000);
  }

  // Problems the game reports once it runs (Module.showProblem) and those found before it starts.
  function problem(kind, detail) {
    if (detail) console.warn("web: " + kind + ": " + detail);
    if (kind === "nostorage") return showNote(t.nostorage);
    showCover(t[kind] || t.crashed);
  }

  function hasWebGL() {
    try {
      var c = document.createElement("canvas");
      return !!(window.WebGLRenderingContext && (c.getContext("webgl") || c.getContext("experimental-webgl")));
    } catch (e) {
      return false;
    }
  }

  // The canvas in device pixels and the image set the game's launch picks for it: portrait frames
  // by width, others by height, against the 540 x 960 layout (AppDelegate::screenSetupFor).
  function imageSet() {
    var ratio = window.devicePixelRatio || 1;
    var w = Math.max(1, Math.round(canvas.clientWidth * ratio));
    var h = Math.max(1, Math.round(canvas.clientHeight * ratio));
    var k = 540 / 960;
    var a = w / h;
    if (a < k) return w > 810 ? "3x" : w > 540 ? "2x" : "1x";
    return h > 1440 ? "3x" : h > 960 ? "2x" : "1x";
  }

  // IndexedDB may be missing or refused (private modes); the game then plays without keeping progress.
  function probeStorage() {
    return new Promise(function (resolve) {
      var request;
      try {
        if (!window.indexedDB) return resolve(false);
        request = indexedDB.open("morvil-probe");
      } catch (e) {
        return resolve(false);
      }
      request.onsuccess = function () {
        request.result.close();
        indexedDB.deleteDatabase("morvil-probe");
        resolve(true);
      };
      request.onerror = function (e) {
        e.preventDefault();
        resolve(false);
      };
      request.onblocked = function () { resolve(true); };
    });
  }

  // ---- The build: build.json names every file with its hash; URLs carry it, so caches keep them.
  var build = null;
  var fetchedNames = {};
  function urlOf(name) {
    var file = build.files[name];
    return file ? name + "?v=" + file.hash : name;
  }

  function loadBuild() {
    // Through the service worker this is the version it keeps; without it, the server's.
    return fetch("build.json", { cache: "no-cache" }).then(function (r) {
      if (!r.ok) throw new Error("build.json: HTTP " + r.status);
      return r.json();
    });
  }

  // Downloads the named files with one progress bar over their sizes (0 to `share` of the bar).
  function download(names, share) {
    var loaded = {};
    var total = 0;
    names.forEach(function (n) { total += (build.files[n] && build.files[n].size) || 0; });
    function moved() {
      var got = 0;
      names.forEach(function (n) { got += loaded[n] || 0; });
      if (share) progress(total ? (share * got) / total : 0);
    }
    return Promise.all(names.map(function (name) {
      return fetch(urlOf(name)).then(function (response) {
        if (!response.ok) throw new Error(name + ": HTTP " + response.status);
        fetchedNames[name] = true;
        if (!response.body || !response.body.getReader) return response.arrayBuffer();
        var reader = response.body.getReader();
        var parts = [];
        var size = 0;
        function pump() {
          return reader.read().then(function (step) {
            if (step.done) return;
            parts.push(step.value);
            size += step.value.length;
            loaded[name] = size;
            moved();
            return pump();
          });
        }
        return pump().then(function () {
          var all = new Uint8Array(size);
          var at = 0;
          parts.forEach(function (p) {
            all.set(p, at);
            at += p.length;
          });
          return all.buffer;
        });
      });
    })).then(function (buffers) {
      var byName = {};
      names.forEach(function (n, i) { byName[n] = buffers[i]; });
      return byName;
    });
  }

  function addScript(src) {
    return new Promise(function (resolve, reject) {
      var s = document.createElement("script");
      s.src = src;
      s.async = false;
      s.onload = resolve;
      s.onerror = function () { reject(new Error(src + ": cannot load")); };
      document.body.appendChild(s);
    });
  }

  function scriptText(buffer) {
    return URL.createObjectURL(new Blob([buffer], { type: "text/javascript" }));
  }

  // ---- One playing tab per profile. The tab holding the lock plays; another one asks it to hand
  // over: it saves, stops and says so, then lets go, and only then does the new tab read progress.
  var LOCK = "morvil-play";
  var channel = window.BroadcastChannel ? new BroadcastChannel("morvil-play") : null;
  var releaseLock = null;
  var playing = false;
  var stopped = false;

  // Resolves to true once this tab holds the lock, false when it is not to be had (ifAvailable) or
  // the wait was given up (signal).
  function holdLock(wait, steal, signal) {
    if (!navigator.locks) return Promise.resolve(true);
    return new Promise(function (resolve) {
      var options = steal ? { steal: true } : wait ? {} : { ifAvailable: true };
      if (signal) options.signal = signal;
      var granted = false;
      navigator.locks.request(LOCK, options, function (lock) {
        if (!lock) {
          resolve(false);
          return null;
        }
        granted = true;
        resolve(true);
        return new Promise(function (release) { releaseLock = release; });
      }).catch(function () {
        if (!granted) return resolve(false);
        // Another tab took the lock by force (it found this one not answering): stop at once.
        if (playing) stopHere(false);
      });
    });
  }

  function takeOver() {
    showCover(t.takingOver, { progress: true });
    progress(1, true);
    if (channel) channel.postMessage({ type: "hand-over" });
    // A tab that does not answer (frozen, or closing) is not waited for long.
    var giveUp = window.AbortController ? new AbortController() : null;
    var timer = setTimeout(function () { if (giveUp) giveUp.abort(); }, 10000);
    holdLock(true, false, giveUp && giveUp.signal).then(function (got) {
      clearTimeout(timer);
      return got || holdLock(false, true);
    }).then(function () { start(); });
  }

  function stopHere(save) {
    stopped = true;
    if (window.Module && Module.stopGame) Module.stopGame();
    var done = save && window.Module && Module.flushSaves ? Module.flushSaves() : Promise.resolve();
    return done.catch(function () {}).then(function () {
      if (releaseLock) releaseLock();
      releaseLock = null;
      playing = false;
      showCover(t.movedAway, { here: true });
    });
  }

  if (channel) {
    channel.onmessage = function (e) {
      if (e.data && e.data.type === "hand-over" && playing && !stopped) stopHere(true);
    };
  }
  here.addEventListener("click", function () {
    if (stopped) {
      // This tab's game is behind the other tab's: start afresh from the saved progress.
      sessionStorage.setItem("morvil-take-over", "1");
      location.reload();
    } else {
      takeOver();
    }
  });

  // ---- Start.
  var started = false;
  var threads = false;

  function start() {
    playing = true;
    showCover(t.loading, { progress: true });
    progress(0);
    var set = imageSet();
    var code = threads ? ["morvil.js", "morvil.wasm", "morvil.worker.js"] : ["morvil-single.js", "morvil-single.wasm"];
    var packages = ["data-shared.data", "data-" + set + ".data", "data-shared.js", "data-" + set + ".js"];
    Promise.all([probeStorage(), download(code.concat(packages), 0.8)]).then(function (results) {
      var persistent = results[0];
      var buffers = results[1];
      showCover(t.compiling, { progress: true });
      progress(0.8, true);
      return WebAssembly.compile(buffers[code[1]]).then(function (compiled) {
        return { persistent: persistent, buffers: buffers, compiled: compiled };
      });
    }).then(function (ready) {
      var buffers = ready.buffers;
      var mainScript = scriptText(buffers[code[0]]);
      showCover(t.starting, { progress: true });
      progress(0.9);
      var dependencies = 0;
      window.Module = {
        canvas: canvas,
        persistent: ready.persistent,
        imageSet: set,
        threads: threads,
        noImageDecoding: true,
        noAudioDecoding: true,
        // The module and worker script are already here: threads get them from memory, not the network.
        mainScriptUrlOrBlob: mainScript,
        locateFile: function (path) {
          if (path === "morvil.worker.js") return scriptText(buffers["morvil.worker.js"]);
          return urlOf(path);
        },
        instantiateWasm: function (imports, receive) {
          WebAssembly.instantiate(ready.compiled, imports).then(function (instance) {
            receive(instance, ready.compiled);
          }, function (err) { problem("crashed", String(err)); });
          return {};
        },
        // The data packages ask for what the page downloaded, by their versioned URL.
        getPreloadedPackage: function (url) {
          var name = String(url).split("?")[0];
          var buffer = buffers[name] || preloaded[name];
          delete buffers[name];
          delete preloaded[name];
          return buffer;
        },
        monitorRunDependencies: function (left) {
          dependencies = Math.max(dependencies, left);
          if (dependencies && !window.morvilFirstFrameAt) progress(0.9 + 0.1 * (1 - left / dependencies));
          if (left === 0 && Module.onDependenciesDone) Module.onDependenciesDone();
        },
        // Engine lines are diagnostics, for the console's debug level only.
        print: function (text) { console.debug(text); },
        printErr: function (text) { console.debug(text); },
        showProblem: problem,
        onSaveProblem: function (failing) {
          if (failing) showNote(t.saveFailed, true);
          else showNote(t.savedAgain);
        },
        onFirstFrame: firstFrame,
        onAbort: function (what) { problem("crashed", String(what)); }
      };
      Module.fetchAssetDirectory = fetchAssetDirectory;
      Module.fetchAssetFile = fetchAssetFile;
      Module.sendScreen = sendScreen;
      started = true;
      return addScript(scriptText(buffers["data-shared.js"]))
        .then(function () { return addScript(scriptText(buffers["data-" + set + ".js"])); })
        .then(function () { return addScript(mainScript); });
    }).catch(function (err) {
      if (started) {
        problem("crashed", String(err));
        return;
      }
      console.warn("web: download failed: " + err);
      playing = false;
      if (releaseLock) releaseLock();
      showCover(t.download, { retry: true });
    });
  }

  function firstFrame() {
    window.morvilFirstFrameAt = performance.now();
    cover.classList.add("hidden");
    $("menu-button").classList.remove("hidden");
    if (!Module.persistent) showNote(t.nostorage);
    sendScreen();
    keepBuild();
    setTimeout(checkForUpdate, 3000);
  }

  // ---- Image sets on demand: the game asks when a new frame needs a set the page lacks; it keeps
  // drawing the old one until this has put the new one in place.
  var setsComing = {};
  var preloaded = {};
  function fetchAssetDirectory(dir) {
    var m = /^res\/(\w+)\/$/.exec(dir);
    if (!m || setsComing[m[1]]) return;
    var set = m[1];
    setsComing[set] = true;
    var names = ["data-" + set + ".data", "data-" + set + ".js"];
    download(names, 0).then(function (buffers) {
      preloaded[names[0]] = buffers[names[0]];
      var arrived = new Promise(function (resolve) { Module.onDependenciesDone = resolve; });
      return addScript(scriptText(buffers[names[1]])).then(function () { return arrived; });
    }).then(function () {
      Module.onDependenciesDone = null;
      keepBuild();
      if (!stopped) Module._morvil_assets_arrived();
    }).catch(function (err) {
      // Offline, say: the game goes on with the set it has, and asks again at the next frame change.
      console.warn("web: image set " + set + " not downloaded (" + err + ")");
      setsComing[set] = false;
    });
  }

  // ---- Single files on demand (the meanings of words, engine/platform/browser/asset_fetch_browser.cpp):
  // downloaded by their versioned URL and kept with the rest of the build for offline starts.
  function fetchAssetFile(name) {
    return download([name], 0).then(function (buffers) {
      keepBuild();
      return buffers[name];
    });
  }

  // ---- The screen: safe-area insets, a finger's size on phones, and landscape phones.
  var phone = window.matchMedia && matchMedia("(pointer: coarse)").matches;
  function sendScreen() {
    if (!window.Module || !Module._morvil_set_screen) return;
    var ratio = window.devicePixelRatio || 1;
    var s = getComputedStyle($("insets"));
    var px = function (v) { return (parseFloat(v) || 0) * ratio; };
    // Taps on a phone want 44 CSS pixels whatever the button's drawn size.
    Module._morvil_set_screen(px(s.paddingTop), px(s.paddingRight), px(s.paddingBottom), px(s.paddingLeft),
      phone ? 44 * ratio : 0);
    var landscapePhone = phone && window.innerWidth > window.innerHeight && window.innerHeight < 500;
    $("turn").classList.toggle("hidden", !landscapePhone);
  }
  window.addEventListener("resize", sendScreen);
  window.addEventListener("orientationchange", sendScreen);

  // ---- Fullscreen belongs to the page: the game's parent goes fullscreen and the canvas follows it
  // like any resize. F11 and Alt+Return do it here; the game never sees those keys.
  function toggleFullscreen() {
    if (document.fullscreenElement) return document.exitFullscreen().catch(function () {});
    if (!game.requestFullscreen) return Promise.resolve();
    return game.requestFullscreen({ navigationUI: "hide" }).catch(function (err) {
      console.info("web: fullscreen refused (" + err + ")");
    });
  }
  function showFullscreenState() {
    $("menu-fullscreen").textContent = document.fullscreenElement ? t.leaveFullscreen : t.fullscreen;
  }
  document.addEventListener("fullscreenchange", showFullscreenState);
  showFullscreenState();
  window.addEventListener("keydown", function (e) {
    var enter = e.key === "Enter" && e.altKey;
    if (e.key !== "F11" && !enter) return;
    e.preventDefault();
    e.stopImmediatePropagation();
    if (!e.repeat) toggleFullscreen();
  }, true);
  window.addEventListener("keyup", function (e) {
    if (e.key === "F11" || (e.key === "Enter" && e.altKey)) e.stopImmediatePropagation();
  }, true);

  // ---- The page's menu.
  var menu = $("menu");
  function showMenu(open) {
    menu.classList.toggle("hidden", !open);
    $("menu-button").setAttribute("aria-expanded", open ? "true" : "false");
  }
  $("menu-button").addEventListener("click", function () { showMenu(menu.classList.contains("hidden")); });
  $("menu-fullscreen").addEventListener("click", function () {
    showMenu(false);
    toggleFullscreen();
  });
  $("menu-export").addEventListener("click", function () {
    showMenu(false);
    var text = Module.exportProgress();
    var link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([text], { type: "application/json" }));
    link.download = "morvil-progress.json";
    document.body.appendChild(link);
    link.click();
    link.remove();
    showNote(t.exported);
  });
  $("menu-import").addEventListener("click", function () {
    showMenu(false);
    $("import-file").value = "";
    $("import-file").click();
  });
  $("import-file").addEventListener("change", function () {
    var file = this.files && this.files[0];
    if (file) file.text().then(importProgress);
  });
  // The game stops first, so nothing it still holds is saved over what the file brings; the page
  // starts again from the loaded progress once it is stored.
  function importProgress(text) {
    var error = Module.importProgress(text);
    if (error) return showNote(t.importFailed + error, true);
    showNote(t.imported, true);
    Module.flushSaves().then(function () { location.reload(); }, function () { location.reload(); });
  }
  window.morvilImportProgress = importProgress;

  // ---- Offline and updates (sw.js).
  function worker() {
    if (!navigator.serviceWorker) return Promise.resolve(null);
    return navigator.serviceWorker.ready;
  }
  function messageWorker(data) {
    return worker().then(function (reg) {
      if (!reg || !reg.active) return null;
      return new Promise(function (resolve) {
        var answered = function (e) {
          if (!e.data || (e.data.version !== data.version && e.data.what !== data.type)) return;
          navigator.serviceWorker.removeEventListener("message", answered);
          resolve(e.data);
        };
        navigator.serviceWorker.addEventListener("message", answered);
        reg.active.postMessage(data);
      });
    });
  }
  function filesToKeep(of, names) {
    var urls = [["index.html", "./"], ["build.json", "build.json"]];
    var all = ["loader.js", "manifest.webmanifest", "icons/icon-192.png", "icons/icon-512.png",
      "icons/icon-maskable-512.png"].concat(names);
    all.forEach(function (n) {
      if (of.files[n]) urls.push([n + "?v=" + of.files[n].hash, n + "?v=" + of.files[n].hash]);
    });
    return urls;
  }
  function keepBuild() {
    if (!navigator.serviceWorker) return Promise.resolve();
    var names = Object.keys(fetchedNames);
    return messageWorker({ type: "keep", version: build.version, urls: filesToKeep(build, names),
      fromNetwork: !navigator.serviceWorker.controller }).then(function (answer) {
      if (answer && answer.type === "failed") console.info("web: offline copy not kept (" + answer.error + ")");
    });
  }
  // A newer build downloads in the background and is used at the next start, never in a level.
  function checkForUpdate() {
    if (!navigator.serviceWorker || !navigator.serviceWorker.controller) return;
    fetch("build.json?fresh=" + Date.now(), { cache: "no-store" }).then(function (r) {
      return r.ok ? r.json() : null;
    }).then(function (next) {
      if (!next || next.version === build.version) return null;
      var urls = filesToKeep(next, Object.keys(fetchedNames));
      urls[0] = ["index.html", "./?fresh=" + Date.now()];
      urls[1] = ["build.json", "build.json?fresh=" + Date.now()];
      return messageWorker({ type: "prepare", version: next.version, urls: urls }).then(function (answer) {
        if (answer && answer.type === "ready") {
          window.morvilUpdateReady = next.version;
          showNote(t.updateReady);
        }
      });
    }).catch(function () {});
  }
  // Starts that last long (a tab kept open for days) look again when the page is shown again.
  document.addEventListener("visibilitychange", function () {
    if (document.visibilityState === "visible" && window.morvilFirstFrameAt) checkForUpdate();
  });
  window.morvilCheckForUpdate = checkForUpdate;
  if (navigator.serviceWorker) {
    navigator.serviceWorker.register("sw.js").catch(function (err) {
      console.info("web: no offline copy (" + err + ")");
    });
  }

  retry.addEventListener("click", function () { begin(); });

  function begin() {
    showCover(t.loading, { progress: true });
    progress(0);
    loadBuild().then(function (b) {
      build = b;
      window.morvilBuild = b;
      var isolated = typeof SharedArrayBuffer !== "undefined" && window.crossOriginIsolated;
      threads = isolated && !!b.files["morvil.js"];
      if (!threads && !b.files["morvil-single.js"]) return problem("nothreads");
      var taking = sessionStorage.getItem("morvil-take-over");
      sessionStorage.removeItem("morvil-take-over");
      if (taking) return takeOver();
      return holdLock(false, false).then(function (mine) {
        if (mine) start();
        else showCover(t.elsewhere, { here: true });
      });
    }).catch(function (err) {
      console.warn("web: download failed: " + err);
      showCover(t.download, { retry: true });
    });
  }

  if (!hasWebGL()) {
    problem("nogl");
    return;
  }
  begin();
})();
