// The page around the game: checks what the browser offers, downloads the shared data and the one
// image set this screen needs with a progress bar, then starts the game's module. Anything that stops
// the game is said on the page, never left as a blank canvas.
"use strict";

(function () {
  var cover = document.getElementById("cover");
  var message = document.getElementById("message");
  var bar = document.getElementById("bar");
  var fill = document.getElementById("fill");
  var retry = document.getElementById("retry");
  var note = document.getElementById("note");
  var canvas = document.getElementById("canvas");

  var texts = {
    en: {
      loading: "Loading…",
      starting: "Starting…",
      nogl: "This browser cannot draw the game: WebGL is switched off or not supported.",
      nothreads: "This page must be served with cross-origin isolation (COOP and COEP headers) to run the game.",
      download: "The game data could not be downloaded. Check the connection and try again.",
      retry: "Try again",
      nostorage: "Progress will not be kept: this browser does not allow storage here (private mode?).",
      crashed: "The game stopped unexpectedly. Reload the page to continue where you left off."
    },
    tr: {
      loading: "Yükleniyor…",
      starting: "Başlıyor…",
      nogl: "Bu tarayıcı oyunu çizemiyor: WebGL kapalı ya da desteklenmiyor.",
      nothreads: "Oyunun çalışması için sayfa çapraz köken yalıtımıyla (COOP ve COEP) sunulmalı.",
      download: "Oyun verisi indirilemedi. Bağlantıyı denetleyip yeniden deneyin.",
      retry: "Yeniden dene",
      nostorage: "İlerleme saklanmayacak: bu tarayıcı burada depolamaya izin vermiyor (gizli mod?).",
      crashed: "Oyun beklenmedik biçimde durdu. Kaldığınız yerden sürdürmek için sayfayı yenileyin."
    }
  };
  var lang = ((navigator.languages && navigator.languages[0]) || navigator.language || "en").slice(0, 2);
  var t = texts[lang.toLowerCase()] || texts.en;
  retry.textContent = t.retry;

  function showCover(text, withRetry) {
    cover.classList.remove("hidden");
    message.textContent = text;
    bar.classList.toggle("hidden", !!withRetry || text !== t.loading);
    retry.classList.toggle("hidden", !withRetry);
  }

  function showNote(text) {
    note.textContent = text;
    note.classList.remove("hidden");
    note.style.opacity = "1";
    setTimeout(function () { note.style.opacity = "0"; }, 7000);
  }

  // Problems the game reports once it runs (Module.showProblem) and those found before it starts.
  function problem(kind, detail) {
    if (detail) console.warn("web: " + kind + ": " + detail);
    if (kind === "nostorage") {
      showNote(t.nostorage);
      return;
    }
    showCover(t[kind] || t.crashed, false);
  }

  function hasWebGL() {
    try {
      var c = document.createElement("canvas");
      return !!(window.WebGLRenderingContext && (c.getContext("webgl") || c.getContext("experimental-webgl")));
    } catch (e) {
      return false;
    }
  }

  // The frame in device pixels and the image set the game's launch picks for it: portrait frames
  // by width, others by height, against the 540 x 960 layout.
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

  // Package sizes, for a progress bar that is right when the server compresses the packages.
  function packageSizes() {
    return fetch("packages.json", { cache: "no-cache" })
      .then(function (r) { return r.ok ? r.json() : {}; })
      .catch(function () { return {}; });
  }

  // Downloads every package with one progress bar over their summed sizes.
  function download(names, sizes) {
    var loaded = {};
    var totals = Object.assign({}, sizes);
    function progress() {
      var got = 0;
      var all = 0;
      names.forEach(function (n) {
        got += loaded[n] || 0;
        all += totals[n] || 0;
      });
      fill.style.width = (all ? Math.min(100, (100 * got) / all) : 0) + "%";
    }
    return Promise.all(names.map(function (name) {
      return fetch(name, { cache: "no-cache" }).then(function (response) {
        if (!response.ok) throw new Error(name + ": HTTP " + response.status);
        var encoded = response.headers.get("Content-Encoding");
        if (!totals[name] && !encoded) totals[name] = Number(response.headers.get("Content-Length")) || 0;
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
            if (size > totals[name]) totals[name] = size;
            progress();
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

  var started = false;

  function start() {
    showCover(t.loading, false);
    fill.style.width = "0";
    var set = imageSet();
    // The WebAssembly comes down beside the data rather than after it.
    var packages = ["data-shared.data", "data-" + set + ".data", "morvil.wasm"];
    var downloads = packageSizes().then(function (sizes) { return download(packages, sizes); });
    Promise.all([probeStorage(), downloads]).then(function (results) {
      var persistent = results[0];
      var buffers = results[1];
      showCover(t.starting, false);
      window.Module = {
        canvas: canvas,
        wasmBinary: buffers["morvil.wasm"],
        persistent: persistent,
        imageSet: set,
        getPreloadedPackage: function (name) {
          var buffer = buffers[name];
          delete buffers[name];
          return buffer;
        },
        print: function (text) { console.log(text); },
        printErr: function (text) { console.warn(text); },
        showProblem: problem,
        onFirstFrame: function () {
          window.morvilFirstFrameAt = performance.now();
          cover.classList.add("hidden");
          if (!persistent) showNote(t.nostorage);
        },
        onAbort: function (what) { problem("crashed", String(what)); }
      };
      started = true;
      return addScript("data-shared.js")
        .then(function () { return addScript("data-" + set + ".js"); })
        .then(function () { return addScript("morvil.js"); });
    }).catch(function (err) {
      if (started) {
        problem("crashed", String(err));
        return;
      }
      console.warn("web: download failed: " + err);
      showCover(t.download, true);
    });
  }

  retry.addEventListener("click", start);

  if (!hasWebGL()) {
    problem("nogl");
    return;
  }
  if (typeof SharedArrayBuffer === "undefined" || !window.crossOriginIsolated) {
    problem("nothreads");
    return;
  }
  start();
})();
