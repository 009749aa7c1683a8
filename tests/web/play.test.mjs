// The web build in headless Chromium, one table of cases: a first start and a level played with real
// pointer input, progress kept across reloads, two tabs, a full quota, rotation and resizing at phone
// and desktop sizes, fullscreen, the safe area, touch sizes, installability, offline starts, an
// update, the progress file, a host without cross-origin isolation, a still page that draws nothing,
// and the page's messages when the browser cannot give what the game needs. Screenshots go to build/web/screenshots/.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { after, before, test } from "node:test";
import { allNodes, dump, keptOffline, launch, openPage, root, serve, site, waitForFirstFrame } from "./browser.mjs";
import {
  canvasColour, centreOf, credit, expectLevelTwo, imageSetFor, named, onGameScreen, playLevelOne, saved,
  screenClass, settledWheel, sleep, startEnglish, tapNode, texts, trace, waitForDump,
} from "./game.mjs";

const shots = path.join(root, "build/web/screenshots");
fs.mkdirSync(shots, { recursive: true });

let server;
let browser;

before(async () => {
  server = await serve();
  browser = await launch();
});

after(async () => {
  await browser?.close();
  server?.stop();
});

// Console lines of every level; engine lines (console.debug) name what the renderer could not find.
function recordConsole(page) {
  const lines = [];
  page.on("console", (m) => lines.push(`${m.type()}: ${m.text()}`));
  return lines;
}
const missingImages = (lines) => lines.filter((l) => /missing (atlas|image|frame)/.test(l));

// A fresh browser profile (its own IndexedDB, caches and service worker); pages opened in it log no
// error. body gets { context, open(viewport), url }.
async function inFreshProfile(body, { url = server.url } = {}) {
  const context = await browser.createBrowserContext();
  const pages = [];
  try {
    await body({
      context,
      url,
      open: async (viewport) => {
        const page = await openPage(context, viewport);
        pages.push(page);
        return page;
      },
    });
    for (const page of pages) assert.deepEqual(page.problems, [], "the page logged errors");
  } finally {
    await context.close();
  }
}

// Runs body with a copy of the site served on its own port (its own origin), to stop or change
// under a test, in a fresh profile; body gets the copy and the profile's { open }.
async function withSiteCopy(body, { profile = true } = {}) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "morvil-site-"));
  fs.cpSync(site, folder, { recursive: true });
  const copy = { folder, ...(await serve([], folder)) };
  try {
    if (profile) await inFreshProfile((p) => body(copy, p), { url: copy.url });
    else await body(copy);
  } finally {
    copy.stop();
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

// DevTools' quota override has no effect on IndexedDB in this Chromium, so the cut is made at
// IndexedDB's door as the browser makes it: a transaction writing past 4 KB aborts with
// QuotaExceededError when it commits. setQuotaCut switches it (it lasts across reloads).
async function cutQuotaAt4KB(page) {
  await page.evaluateOnNewDocument(() => {
    const put = IDBObjectStore.prototype.put;
    const written = new WeakMap();
    IDBObjectStore.prototype.put = function (value, ...rest) {
      const tx = this.transaction;
      const bytes = (written.get(tx) || 0) + (value?.contents?.byteLength || 0);
      written.set(tx, bytes);
      const request = put.call(this, value, ...rest);
      if (localStorage.getItem("quotaCut") && bytes > 4096 && !tx.cut) {
        tx.cut = true;
        Object.defineProperty(tx, "error", { get: () => new DOMException("the quota is used up", "QuotaExceededError") });
        tx.abort();
      }
      return request;
    };
  });
}
const setQuotaCut = (page, on) =>
  page.evaluate((v) => (v ? localStorage.setItem("quotaCut", "1") : localStorage.removeItem("quotaCut")), on);

// A page behind another one gets no animation frames, so waits poll on a timer.
const offersPlayHere = (page, timeout = 15000) =>
  page.waitForFunction(() => !document.getElementById("here").classList.contains("hidden"), { timeout, polling: 200 });
const noteText = (page) => page.$eval("#note", (n) => (n.classList.contains("hidden") ? "" : n.textContent));
const coverText = (page) => page.$eval("#cover", (n) => (n.classList.contains("hidden") ? "" : n.textContent));

// Sizes players use, in CSS pixels and device pixel ratio; a case turns or resizes through them in
// the middle of a level with a panel open.
const phoneSizes = [
  [390, 844, 3], [844, 390, 3], [360, 800, 2], [800, 360, 2], [412, 915, 2.625], [320, 568, 2],
  [820, 1180, 2], [1180, 820, 2],
];
const desktopSizes = [[800, 600, 1], [1920, 1080, 1], [1440, 900, 1], [1440, 900, 2]];

async function turnThrough(open, sizes, touch) {
  const [w0, h0, r0] = sizes[0];
  const page = await open({ width: w0, height: h0, ratio: r0, touch });
  const lines = recordConsole(page);
  await startEnglish(page, server.url);
  await trace(page, "HER");
  const first = await canvasColour(page);
  for (const [w, h, ratio] of sizes.slice(1)) {
    const set = imageSetFor(w, h, ratio);
    await page.setViewport({ width: w, height: h, deviceScaleFactor: ratio, isMobile: touch, hasTouch: touch });
    // A panel is open as the screen turns: the extra words.
    const game = await waitForDump(page, onGameScreen, "the game screen");
    if (named(game.d, "whitelistButton")) await tapNode(page, game.d, "whitelistButton").catch(() => {});
    const frame = [Math.round(w * ratio), Math.round(h * ratio)];
    await waitForDump(page, (d) => d.view.frame[0] === frame[0] && d.view.frame[1] === frame[1] &&
      d.view.searchPaths[0] === `res/${set}/` && onGameScreen(d), `the ${set} set at ${w}x${h}@${ratio}`, 30000);
    await sleep(700);
    const colour = await canvasColour(page);
    await page.screenshot({ path: path.join(shots, `turned-${w}x${h}@${ratio}.png`) });
    const off = colour.map((c, i) => Math.abs(c - first[i]));
    assert.ok(Math.max(...off) < 45, `at ${w}x${h}@${ratio} the screen looks like the first frame (${first} vs ${colour})`);
    assert.deepEqual(missingImages(lines), [], `no image went missing at ${w}x${h}@${ratio}`);
  }
  const coins = credit((await waitForDump(page, onGameScreen, "the game screen")).d);
  return { page, coins };
}

const cases = [
  {
    name: "a first start downloads one image set, plays level 1, and a reload continues on level 2 with the coins",
    run: async ({ open }) => {
      const page = await open({ width: 390, height: 844, ratio: 3 });
      const fetched = [];
      page.on("request", (r) => fetched.push(new URL(r.url()).pathname));
      const lines = recordConsole(page);
      await page.goto(server.url);
      await waitForFirstFrame(page);
      assert.deepEqual(fetched.filter((f) => /^\/data-\dx\.data$/.test(f)), ["/data-3x.data"], "only the screen's set");
      assert.equal(fetched.filter((f) => /^\/morvil(-single)?\.js$/.test(f)).length, 1, "the game script comes once");
      const pane = await waitForDump(page, (d) => named(d, "flag_en"), "the language pane");
      assert.deepEqual(pane.d.view.frame, [1170, 2532], "the frame is the canvas in device pixels");
      assert.equal(pane.d.view.searchPaths[0], "res/3x/", "a 3x screen uses the large image set");
      await tapNode(page, pane.d, "flag_en");
      await waitForDump(page, onGameScreen, "the game screen");
      await settledWheel(page);
      await page.screenshot({ path: path.join(shots, "game-390x844@3.png") });
      // Sound plays through the mixer's audio context, which a touch lets run; once the last effect
      // (the level complete screen's) has ended, it rests.
      const audioState = () => page.evaluate(() => window.Module.SDL2?.audioContext?.state);
      const coins = await playLevelOne(page);
      await page.waitForFunction(() => window.Module.SDL2?.audioContext && !window.Module.soundWanted(), { timeout: 15000 });
      await page.waitForFunction(() => window.Module.SDL2.audioContext.state === "suspended", { timeout: 5000 });
      await page.reload();
      await expectLevelTwo(page, coins);
      // Quiet: the game's own lines are at the debug level, and nothing warns in normal play.
      const loud = lines.filter((l) => /^(warn|warning|error)/.test(l) && !/ScriptProcessorNode/.test(l));
      assert.deepEqual(loud, [], "no warning in normal play");
      // An effect (the shuffle's) runs the context; hidden, the page's sound stops; back, an effect cut
      // short plays on, and a silent page stays at rest.
      const show = (state) => page.evaluate((s) => {
        Object.defineProperty(document, "visibilityState", { value: s, configurable: true });
        document.dispatchEvent(new Event("visibilitychange"));
      }, state);
      await tapNode(page, await dump(page), "shuffleButton");
      await page.waitForFunction(() => window.Module.SDL2?.audioContext?.state === "running", { timeout: 5000 });
      await show("hidden");
      await page.waitForFunction(() => window.Module.SDL2.audioContext.state === "suspended", { timeout: 5000 });
      const cutShort = await page.evaluate(() => window.Module.soundWanted());
      await show("visible");
      if (cutShort) {
        await page.waitForFunction(() => window.Module.SDL2.audioContext.state === "running", { timeout: 5000 });
      }
      await page.waitForFunction(() => !window.Module.soundWanted(), { timeout: 10000 });
      await page.waitForFunction(() => window.Module.SDL2.audioContext.state === "suspended", { timeout: 5000 });
      assert.equal(await audioState(), "suspended", "a silent page's sound rests");
    },
  },
  {
    name: "a wide desktop window shows the same game screen",
    run: async ({ open }) => {
      const page = await open({ width: 1440, height: 900, ratio: 1 });
      const game = await startEnglish(page, server.url);
      assert.deepEqual(game.d.view.frame, [1440, 900]);
      await settledWheel(page);
      await page.screenshot({ path: path.join(shots, "game-1440x900.png") });
    },
  },
  {
    name: "a phone turned and resized through its sizes mid-level never shows a missing picture",
    run: async ({ open }) => {
      await turnThrough(open, phoneSizes, true);
    },
  },
  {
    name: "a desktop window resized and moved to another pixel ratio never shows a missing picture",
    run: async ({ open }) => {
      const { page } = await turnThrough(open, desktopSizes, false);
      await page.waitForFunction(() => {
        const c = document.getElementById("canvas");
        return c.width === 2880 && c.height === 1800;
      }, { timeout: 5000 });
    },
  },
  {
    name: "a landscape phone is asked to turn upright; upright the ask goes",
    run: async ({ open }) => {
      const page = await open({ width: 844, height: 390, ratio: 3, touch: true });
      await page.goto(server.url);
      await waitForFirstFrame(page);
      assert.equal(await page.$eval("#turn", (n) => !n.classList.contains("hidden")), true, "turn the phone");
      await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
      await page.waitForFunction(() => document.getElementById("turn").classList.contains("hidden"), { timeout: 5000 });
    },
  },
  {
    name: "on a small phone a small button answers a finger 44 CSS pixels wide",
    run: async ({ open }) => {
      const page = await open({ width: 320, height: 568, ratio: 2, touch: true });
      const game = await startEnglish(page, server.url);
      await tapNode(page, game.d, "coinButton");
      await sleep(800);  // the store slides in
      const store = await dump(page);
      const close = named(store, "close");
      assert.ok(close, "the store has a close button");
      const p = centreOf(page, store, "close");
      const widthCss = (close.box[2] * store.view.frame[0]) / store.view.design[0] / 2;
      assert.ok(widthCss < 44, `the close button is drawn smaller than a finger (${widthCss} CSS px)`);
      // A touch just outside the drawn button, inside the 44 pixels around its centre, closes the store.
      await page.touchscreen.tap(p.x + widthCss / 2 + (44 - widthCss) / 2 - 2, p.y);
      await waitForDump(page, (d) => !named(d, "close"), "the store to close");
    },
  },
  {
    name: "the safe area keeps the controls and their captions clear of the notch and the home bar",
    run: async ({ open }) => {
      const page = await open({ width: 390, height: 844, ratio: 3, touch: true });
      const cdp = await page.createCDPSession();
      await cdp.send("Emulation.setSafeAreaInsetsOverride", { insets: { top: 47, bottom: 34, left: 0, right: 0 } });
      const game = await startEnglish(page, server.url);
      const d = (await waitForDump(page, (x) => onGameScreen(x) && named(x, "hintButton").box[1] > 30, "the layout inside the safe area")).d;
      const unit = d.view.frame[1] / d.view.design[1] / 3;  // CSS pixels per design unit
      const bottom = 34 / unit, top = d.view.design[1] - 47 / unit;
      for (const name of ["hintButton", "shuffleButton"]) {
        const lowest = Math.min(...allNodes(named(d, name), () => true).map((n) => n.box[1]));
        assert.ok(lowest >= bottom - 0.01, `${name} and its caption stay above the home bar (${lowest} < ${bottom})`);
      }
      for (const name of ["settingsButton", "coinButton"]) {
        const box = named(d, name).box;
        assert.ok(box[1] + box[3] <= top + 0.01, `${name} stays below the notch`);
      }
      // The background still covers the whole frame.
      const bg = allNodes(d.scene, (n) => n.frame === "bg.jpg")[0];
      assert.ok(bg && bg.box[1] <= 0 && bg.box[1] + bg.box[3] >= d.view.design[1], "the background is full-bleed");
      await page.screenshot({ path: path.join(shots, "safe-area-390x844@3.png") });
      assert.ok(game.d);
    },
  },
  {
    name: "two tabs of one profile: one plays, the other takes over with Play here, and no coin or level is lost",
    run: async ({ open, url }) => {
      const a = await open({ width: 390, height: 844, ratio: 1 });
      await startEnglish(a, url);
      const b = await open({ width: 390, height: 844, ratio: 1 });
      await b.goto(url);
      await offersPlayHere(b);
      assert.match(await coverText(b), /open in another tab/);
      // A page behind another one gets no animation frames: the one played is brought to the front.
      await a.bringToFront();
      const coins = await playLevelOne(a);
      // B takes over: A saves, stops and says so; B continues A's level 2.
      await b.bringToFront();
      await b.click("#here");
      await offersPlayHere(a);
      assert.match(await coverText(a), /playing in another tab/);
      assert.equal(await a.$eval("#menu-button", (n) => n.classList.contains("hidden")), true, "no menu on a stopped game");
      const onB = await expectLevelTwo(b, coins);
      // B buys a pack; A takes the game back and has B's coins.
      await tapNode(b, onB, "coinButton");
      await sleep(800);
      await tapNode(b, await dump(b), "buy");
      const paid = await waitForDump(b, (d) => named(d, "creditLabel") && credit(d) > coins && d, "the pack's coins", 30000);
      const bought = credit(paid.d);
      await saved(b);
      await a.bringToFront();
      await a.click("#here");
      await offersPlayHere(b);
      await expectLevelTwo(a, bought);
      await a.reload();
      await expectLevelTwo(a, bought);
    },
  },
  {
    name: "two tabs opened at once: exactly one plays",
    run: async ({ open, url }) => {
      const pages = [await open({ width: 390, height: 844, ratio: 1 }), await open({ width: 390, height: 844, ratio: 1 })];
      await Promise.all(pages.map((p) => p.goto(url)));
      const waiting = await Promise.race(pages.map((p, i) => offersPlayHere(p, 20000).then(() => i)));
      const player = pages[1 - waiting];
      await player.bringToFront();
      await waitForFirstFrame(player);
      await sleep(1000);
      assert.match(await coverText(pages[waiting]), /open in another tab/, "the other tab waits");
    },
  },
  {
    name: "with the quota cut to 4 KB a save fails on the page, keeps trying, and a reload loses nothing",
    run: async ({ open, url }) => {
      const page = await open({ width: 390, height: 844, ratio: 1 });
      await cutQuotaAt4KB(page);
      const lines = recordConsole(page);
      const game = await startEnglish(page, url);
      await trace(page, "HER");
      await saved(page);
      const coins = credit(game.d) + 2;
      await setQuotaCut(page, true);
      await trace(page, "HERE");
      await waitForDump(page, (d) => screenClass(d) === "WinLevelScene", "the level complete screen");
      await page.waitForFunction(() => /could not be saved/.test(document.getElementById("note").textContent), { timeout: 15000 });
      assert.ok(lines.some((l) => /storage: cannot save progress/.test(l)), "the console says why");
      assert.ok(!lines.some((l) => /syncfs operations in flight/.test(l)), "saves never overlap");
      // IndexedDB still holds the last good save (level 1); the level finished since is kept beside it.
      page.problems.length = 0;
      await page.reload();
      await expectLevelTwo(page, coins);
      // Room again: the next try goes through, the page says so, and IndexedDB alone holds it all.
      await setQuotaCut(page, false);
      await page.waitForFunction(() => window.Module.saveIdle() && !localStorage.getItem("morvil-progress-fallback"),
        { timeout: 40000, polling: 500 });
      await page.reload();
      await expectLevelTwo(page, coins);
    },
  },
  {
    name: "with the quota cut to 4 KB from the first start a reload still keeps the language and the level",
    run: async ({ open, url }) => {
      const page = await open({ width: 390, height: 844, ratio: 1 });
      await cutQuotaAt4KB(page);
      await page.goto(url);
      await setQuotaCut(page, true);
      page.problems.length = 0;
      await startEnglish(page, url);
      await trace(page, "HER");
      await page.waitForFunction(() => /could not be saved/.test(document.getElementById("note").textContent), { timeout: 15000 });
      const coins = credit((await waitForDump(page, onGameScreen, "the game screen")).d);
      await page.reload();
      await waitForFirstFrame(page);
      const back = await waitForDump(page, onGameScreen, "the game screen, not the first start's pane");
      assert.ok(texts(back.d).includes("1/600"));
      assert.equal(credit(back.d), coins);
    },
  },
  {
    name: "a save that IndexedDB refuses is said on the page, the game goes on and saves again later",
    run: async ({ open, url }) => {
      const page = await open({ width: 390, height: 844, ratio: 1 });
      await page.evaluateOnNewDocument(() => {
        const put = IDBObjectStore.prototype.put;
        IDBObjectStore.prototype.put = function (...args) {
          if (window.refuseSaves) throw new DOMException("the quota is used up", "QuotaExceededError");
          return put.apply(this, args);
        };
      });
      const lines = recordConsole(page);
      const game = await startEnglish(page, url);
      await saved(page);
      await page.evaluate(() => (window.refuseSaves = true));
      await trace(page, "HER");
      await page.waitForFunction(() => /could not be saved/.test(document.getElementById("note").textContent), { timeout: 10000 });
      assert.ok(lines.some((l) => /storage: cannot save progress.*QuotaExceededError/.test(l)), lines.join("\n"));
      const played = await waitForDump(page, (d) => credit(d) === credit(game.d) + 1 && d, "the coin for HER");
      assert.ok(played.d, "the word still counts");
      await page.evaluate(() => (window.refuseSaves = false));
      await trace(page, "HERE");
      await waitForDump(page, (d) => screenClass(d) === "WinLevelScene", "the level complete screen");
      await saved(page);
      await page.waitForFunction(() => /saved again/.test(document.getElementById("note").textContent), { timeout: 10000 });
      await page.reload();
      await expectLevelTwo(page, credit(game.d) + 2);
    },
  },
  {
    name: "F11 and Alt+Return put the game's parent in fullscreen and take it out, and the traced word stays",
    run: async ({ open }) => {
      const page = await open({ width: 1440, height: 900, ratio: 1 });
      const game = await startEnglish(page, server.url);
      await settledWheel(page);
      const altReturn = async () => {
        await page.keyboard.down("Alt");
        await page.keyboard.press("Enter");
        await page.keyboard.up("Alt");
      };
      const fullscreen = () => page.evaluate(() => document.fullscreenElement?.id || "");
      await page.keyboard.type("HE");
      await page.keyboard.press("F11");
      await page.waitForFunction(() => document.fullscreenElement?.id === "game", { timeout: 5000 });
      await page.keyboard.type("R");
      // Alt+Return leaves fullscreen and stays out; the game never takes it for Return.
      await altReturn();
      await page.waitForFunction(() => !document.fullscreenElement, { timeout: 5000 });
      await sleep(300);
      assert.equal(await fullscreen(), "", "Alt+Return stays out of fullscreen");
      assert.equal(credit(await dump(page)), credit(game.d), "Alt+Return does not enter the word");
      await page.keyboard.press("Enter");
      await waitForDump(page, (d) => credit(d) === credit(game.d) + 1, "the coin for HER typed across F11 and Alt+Return");
      await altReturn();
      await page.waitForFunction(() => document.fullscreenElement?.id === "game", { timeout: 5000 });
      await sleep(300);
      assert.equal(await fullscreen(), "game", "and stays in");
      const d = await dump(page);
      const canvas = await page.evaluate(() => [document.getElementById("canvas").width, document.getElementById("canvas").height]);
      assert.deepEqual(d.view.frame, canvas, "the game's frame follows the canvas");
    },
  },
  {
    name: "the web app manifest and service worker make the game installable",
    run: async () => {
      // Not in a profile of its own: those are incognito, where nothing installs. A copy of the site
      // on its own port is an origin the browser has not seen.
      await withSiteCopy(async (copy) => {
        const page = await openPage(browser.defaultBrowserContext(), { width: 390, height: 844, ratio: 1 });
        try {
          await page.goto(copy.url);
          await waitForFirstFrame(page);
          await keptOffline(page);
          const cdp = await page.createCDPSession();
          const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
          assert.deepEqual(installabilityErrors, []);
          const manifest = await page.evaluate(async () => (await fetch(document.querySelector("link[rel=manifest]").href)).json());
          const sizes = manifest.icons.map((i) => `${i.sizes} ${i.purpose}`);
          assert.deepEqual(sizes, ["192x192 any", "512x512 any", "512x512 maskable"]);
          assert.equal(manifest.display, "standalone");
          assert.deepEqual(page.problems, []);
        } finally {
          await page.close();
        }
      }, { profile: false });
    },
  },
  {
    name: "a second start with no network at all plays from the offline copy",
    run: async () => {
      await withSiteCopy(async (copy, { open }) => {
        const page = await open({ width: 390, height: 844, ratio: 1 });
        await startEnglish(page, copy.url);
        await keptOffline(page);
        await trace(page, "HER");
        await saved(page);
        copy.stop();
        await sleep(300);
        await page.reload();
        await waitForFirstFrame(page);
        const back = await waitForDump(page, onGameScreen, "the game screen offline");
        assert.ok(texts(back.d).includes("1/600"));
      });
    },
  },
  {
    name: "a new build downloads in the background, says so, and is used at the next start with progress kept",
    run: async () => {
      await withSiteCopy(async (copy, { open }) => {
        const page = await open({ width: 390, height: 844, ratio: 1 });
        await startEnglish(page, copy.url);
        await keptOffline(page);
        const first = await page.evaluate(() => window.morvilBuild.version);
        // The next build: its page marks itself.
        const next = fs.mkdtempSync(path.join(os.tmpdir(), "morvil-next-"));
        const loader = path.join(next, "loader.js");
        fs.writeFileSync(loader, fs.readFileSync(path.join(copy.folder, "loader.js"), "utf8") + "\nwindow.morvilNextBuild = true;\n");
        const web = path.join(root, "app/web");
        execFileSync("python3", [path.join(root, "tools/web/site.py"), "--page", path.join(web, "index.html"), "--copy",
          loader, path.join(web, "sw.js"), path.join(web, "manifest.webmanifest"), "--", copy.folder]);
        fs.rmSync(next, { recursive: true, force: true });
        const coins = await playLevelOne(page);
        await page.evaluate(() => window.morvilCheckForUpdate());
        await page.waitForFunction(() => /new version/.test(document.getElementById("note").textContent), { timeout: 30000 });
        assert.equal(await page.evaluate(() => window.morvilNextBuild), undefined, "the running game keeps its build");
        await page.reload();
        await expectLevelTwo(page, coins);
        assert.equal(await page.evaluate(() => window.morvilNextBuild), true, "the next start runs the new build");
        assert.notEqual(await page.evaluate(() => window.morvilBuild.version), first);
      });
    },
  },
  {
    name: "progress saved to a file loads in another profile; a bad file changes nothing",
    run: async ({ context, open, url }) => {
      const page = await open({ width: 390, height: 844, ratio: 1 });
      await startEnglish(page, url);
      const coins = await playLevelOne(page);
      const downloads = fs.mkdtempSync(path.join(os.tmpdir(), "morvil-export-"));
      const cdp = await browser.target().createCDPSession();
      await cdp.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: downloads, browserContextId: context.id });
      await page.click("#menu-button");
      await page.click("#menu-export");
      const file = path.join(downloads, "morvil-progress.json");
      for (let i = 0; i < 50 && !fs.existsSync(file); ++i) await sleep(100);
      const progress = JSON.parse(fs.readFileSync(file, "utf8"));
      assert.equal(progress.credit, coins);
      await inFreshProfile(async ({ open: openOther }) => {
        const other = await openOther({ width: 390, height: 844, ratio: 1 });
        await other.goto(url);
        await waitForFirstFrame(other);
        await waitForDump(other, (d) => named(d, "flag_en"), "the first start's pane");
        const bad = path.join(downloads, "bad.json");
        fs.writeFileSync(bad, JSON.stringify({ ...progress, credit: "lots" }));
        await other.click("#menu-button");
        const [badChooser] = await Promise.all([other.waitForFileChooser(), other.click("#menu-import")]);
        await badChooser.accept([bad]);
        await other.waitForFunction(() => /could not be loaded/.test(document.getElementById("note").textContent), { timeout: 5000 });
        assert.ok(named(await dump(other), "flag_en"), "a bad file changes nothing");
        await other.click("#menu-button");
        const [chooser] = await Promise.all([other.waitForFileChooser(), other.click("#menu-import")]);
        await chooser.accept([file]);
        await other.waitForNavigation({ timeout: 15000 });
        await expectLevelTwo(other, coins);
      });
      fs.rmSync(downloads, { recursive: true, force: true });
    },
  },
  {
    name: "a host without cross-origin isolation gets the build without threads, which plays",
    run: async () => {
      const plain = await serve(["--no-isolation"]);
      try {
        await inFreshProfile(async ({ open }) => {
          const page = await open({ width: 390, height: 844, ratio: 2 });
          const game = await startEnglish(page, plain.url);
          assert.equal(await page.evaluate(() => window.Module.threads), false);
          await trace(page, "HER");
          await waitForDump(page, (d) => credit(d) === credit(game.d) + 1, "the coin for HER");
        }, { url: plain.url });
      } finally {
        plain.stop();
      }
    },
  },
  {
    name: "without IndexedDB the game plays and says progress will not be kept",
    run: async ({ open, url }) => {
      const page = await open({ width: 390, height: 844, ratio: 2 });
      await page.evaluateOnNewDocument(() => {
        Object.defineProperty(window, "indexedDB", { get: () => undefined });
      });
      await page.goto(url);
      await waitForFirstFrame(page);
      await waitForDump(page, (d) => named(d, "flag_en"), "the language pane");
      assert.match(await noteText(page), /Progress will not be kept/);
    },
  },
  {
    name: "a failed download offers a retry that starts the game",
    run: async ({ open, url }) => {
      const page = await open({ width: 390, height: 844, ratio: 1 });
      let failing = true;
      // The page's own requests, not a service worker's that would fetch for it unseen.
      await page.evaluateOnNewDocument(() => {
        Object.defineProperty(navigator, "serviceWorker", { get: () => undefined });
      });
      await page.setRequestInterception(true);
      page.on("request", (r) => (failing && /\.data(\?|$)/.test(r.url()) ? r.abort() : r.continue()));
      await page.goto(url);
      await page.waitForSelector("#retry:not(.hidden)", { timeout: 10000 });
      assert.match(await page.$eval("#message", (n) => n.textContent), /could not be downloaded/);
      failing = false;
      page.problems.length = 0;  // the refused requests were wanted
      await page.click("#retry");
      await waitForFirstFrame(page);
      await waitForDump(page, (d) => named(d, "flag_en"), "the language pane");
    },
  },
  {
    name: "without WebGL the page says so instead of a blank canvas",
    run: async ({ open, url }) => {
      const page = await open({ width: 390, height: 844, ratio: 1 });
      await page.evaluateOnNewDocument(() => {
        const real = HTMLCanvasElement.prototype.getContext;
        HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
          return /webgl/.test(kind) ? null : real.call(this, kind, ...rest);
        };
      });
      await page.goto(url);
      await page.waitForFunction(() => /WebGL/.test(document.getElementById("message").textContent), { timeout: 10000 });
      assert.match(await coverText(page), /WebGL/);
    },
  },
  {
    name: "a finger traces a word on a touch screen",
    run: async ({ open, url }) => {
      const page = await open({ width: 360, height: 740, ratio: 2, touch: true });
      const game = await startEnglish(page, url);
      await trace(page, "HER");
      await waitForDump(page, (d) => credit(d) === credit(game.d) + 1, "the coin for HER");
    },
  },
  {
    name: "a resized window resizes the canvas to its new size in device pixels",
    run: async ({ open, url }) => {
      const page = await open({ width: 800, height: 600, ratio: 1 });
      await startEnglish(page, url);
      await page.setViewport({ width: 600, height: 900, deviceScaleFactor: 2 });
      await page.waitForFunction(() => {
        const c = document.getElementById("canvas");
        return c.width === 1200 && c.height === 1800;
      }, { timeout: 5000 });
    },
  },
  {
    name: "a browser set to Turkish starts in Turkish",
    run: async ({ open, url }) => {
      const page = await open({ width: 390, height: 844, ratio: 1 });
      await page.evaluateOnNewDocument(() => {
        Object.defineProperty(navigator, "language", { get: () => "tr-TR" });
        Object.defineProperty(navigator, "languages", { get: () => ["tr-TR", "en-US"] });
      });
      await page.goto(url);
      await waitForFirstFrame(page);
      const { d } = await waitForDump(page, (x) => named(x, "flag_tr"), "the language pane");
      const chosen = allNodes(d.scene, (n) => n.type === "LanguageItem" && n.frame === "lang_box_selected.png");
      assert.equal(chosen.length, 1);
      assert.ok(allNodes(chosen[0], (n) => n.name === "flag_tr").length, "the Turkish box is the chosen one");
    },
  },
  {
    name: "a still page draws no frame, and a touch draws one at once",
    run: async ({ open, url }) => {
      const page = await open({ width: 390, height: 844, ratio: 3 });
      await page.goto(url);
      await waitForFirstFrame(page);
      const pane = await waitForDump(page, (d) => named(d, "flag_en"), "the language pane");
      await sleep(1500);  // the pane has come in
      const before = await page.evaluate(() => window.Module.drawnFrames());
      await sleep(3000);
      const still = await page.evaluate(() => window.Module.drawnFrames());
      assert.equal(still, before, "the still language pane drew frames");
      const p = centreOf(page, pane.d, "flag_en");
      await page.mouse.move(p.x, p.y);
      await page.mouse.down();
      await sleep(200);
      assert.ok((await page.evaluate(() => window.Module.drawnFrames())) > still, "the touch drew no frame");
      await page.mouse.up();
    },
  },
  {
    name: "a rewarded video plays its overlay and pays its coins",
    run: async ({ open, url }) => {
      const page = await open({ width: 390, height: 844, ratio: 1 });
      const game = await startEnglish(page, url);
      // The ad network's stand-in reports from a thread of its own that the button is ready.
      const ready = await waitForDump(page, (d) => named(d, "rewardButton")?.visible && d, "a ready rewarded video");
      await tapNode(page, ready.d, "rewardButton");
      await waitForDump(page, (d) => named(d, "adVideo"), "the video overlay");
      await waitForDump(page, (d) => credit(d) === credit(game.d) + 50, "the reward", 30000);
    },
  },
  {
    name: "a coin pack bought in the store pays its coins",
    run: async ({ open, url }) => {
      const page = await open({ width: 390, height: 844, ratio: 1 });
      const game = await startEnglish(page, url);
      await tapNode(page, game.d, "coinButton");
      const store = (await waitForDump(page, (d) => named(d, "buy"), "the coin store")).d;
      await sleep(600);  // the store slides in
      await tapNode(page, await dump(page), "buy");
      // The purchase service's stand-in answers from a thread of its own, as a phone's would.
      const paid = await waitForDump(page, (d) => credit(d) > credit(store) && d, "the pack's coins", 30000);
      assert.ok(credit(paid.d) - credit(game.d) >= 100, `a pack pays (${credit(game.d)} -> ${credit(paid.d)})`);
    },
  },
];

for (const c of cases) test(c.name, () => inFreshProfile(c.run));
