// The service worker: keeps each version of the build in a cache of its own, so the game starts
// with no network at all, and switches to a newer version only when a page starts (a navigation),
// never under a level in play. The page says what to keep (loader.js); this worker only stores,
// answers and tidies.
//   morvil-<version>  the files of one build, under their versioned URLs ("morvil.wasm?v=<hash>"),
//                     and its index.html and build.json under their plain names
//   morvil-meta       "current": the version pages start with; "ready": a newer one fully stored
"use strict";

const META = "morvil-meta";
const cacheName = (version) => "morvil-" + version;

self.addEventListener("install", () => self.skipWaiting());
self.addEventListener("activate", (event) => event.waitUntil(self.clients.claim()));

async function readMeta(key) {
  const hit = await (await caches.open(META)).match(key);
  return hit ? hit.text() : null;
}

async function writeMeta(key, value) {
  const meta = await caches.open(META);
  if (value === null) await meta.delete(key);
  else await meta.put(key, new Response(value));
}

// Stores what a version needs that its cache lacks. The browser's own cache usually answers, so a
// page that has just downloaded the files costs no second download.
async function store(version, urls) {
  const cache = await caches.open(cacheName(version));
  for (const [key, url] of urls) {
    if (await cache.match(key)) continue;
    const response = await fetch(url);
    if (!response.ok) throw new Error(url + ": HTTP " + response.status);
    await cache.put(key, response);
  }
}

// A starting page takes the newest stored version; caches of all but it and the one before go.
async function promote() {
  const ready = await readMeta("ready");
  const current = await readMeta("current");
  if (ready && ready !== current) {
    await writeMeta("previous", current);
    await writeMeta("current", ready);
  }
  await writeMeta("ready", null);
  const keep = new Set([META, cacheName(await readMeta("current")), cacheName(await readMeta("previous"))]);
  for (const name of await caches.keys()) if (name.startsWith("morvil-") && !keep.has(name)) await caches.delete(name);
  return readMeta("current");
}

async function fromVersion(version, key, request) {
  const hit = version && (await (await caches.open(cacheName(version))).match(key));
  return hit || fetch(request);
}

self.addEventListener("fetch", (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== "GET" || url.origin !== self.location.origin) return;
  if (request.mode === "navigate") {
    event.respondWith(promote().then((v) => fromVersion(v, "index.html", request)).catch(() => fetch(request)));
  } else if (url.pathname.endsWith("/build.json") && !url.search) {
    event.respondWith(readMeta("current").then((v) => fromVersion(v, "build.json", request)));
  } else if (url.searchParams.has("v")) {
    event.respondWith(caches.match(request).then((hit) => hit || fetch(request)));
  }
});

// keep: the files a running page uses, stored for its version (current unless a newer one is);
// prepare: a newer build's files, downloaded in the background, then "ready" for the next start.
self.addEventListener("message", (event) => {
  const data = event.data || {};
  const reply = (answer) => event.source && event.source.postMessage(answer);
  let work = null;
  if (data.type === "keep") {
    work = store(data.version, data.urls).then(async () => {
      // A page that did not start from this worker's cache (the first visit) runs what the network had.
      if (data.fromNetwork || !(await readMeta("current"))) await writeMeta("current", data.version);
      reply({ type: "kept", version: data.version });
    });
  } else if (data.type === "prepare") {
    work = readMeta("ready").then(async (ready) => {
      if (ready !== data.version) {
        await store(data.version, data.urls);
        await writeMeta("ready", data.version);
      }
      reply({ type: "ready", version: data.version });
    });
  }
  if (work) event.waitUntil(work.catch((err) => reply({ type: "failed", what: data.type, error: String(err) })));
});
