// The web build in headless Chromium: first start, a level played with real pointer input, progress
// kept across a reload, and the page's messages when the browser cannot give what the game needs.
// Screenshots go to build/web/screenshots/.
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { after, before, test } from "node:test";
import { allNodes, cssPoint, dump, findNode, launch, openPage, root, serve, waitForFirstFrame } from "./browser.mjs";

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

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Polls the dump until pick(dump) gives something; returns it.
async function waitForDump(page, pick, what, timeout = 20000) {
  const end = Date.now() + timeout;
  for (;;) {
    const d = await dump(page);
    const found = pick(d);
    if (found) return { d, found };
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await sleep(100);
  }
}

const screenClass = (d) => d.scene.children?.[0]?.type;
const named = (d, name) => findNode(d.scene, (n) => n.name === name);
const viewOf = (d, ratio) => ({ ...d.view, ratio });

async function tapNode(page, d, name, ratio) {
  const node = named(d, name);
  assert.ok(node, `no node ${name} on the screen`);
  const p = cssPoint(viewOf(d, ratio), node.box);
  await page.mouse.click(p.x, p.y);
}

// The wheel's tiles that spell word, each used once, in order.
function tilesFor(d, word) {
  const wheel = named(d, "letterView");
  const tiles = allNodes(wheel, (n) => n.type === "Letter").map((t) => ({
    box: t.box,
    letter: findNode(t, (n) => n.type === "Label" && n.text)?.text,
  }));
  const used = new Set();
  return [...word].map((ch) => {
    const i = tiles.findIndex((t, k) => !used.has(k) && t.letter === ch);
    assert.ok(i >= 0, `the wheel has no free ${ch} for ${word} (tiles: ${tiles.map((t) => t.letter)})`);
    used.add(i);
    return tiles[i];
  });
}

// The wheel once its tiles stand still: they slide in when a level starts and when shuffled.
async function settledWheel(page) {
  let last = "";
  const { d } = await waitForDump(page, (x) => {
    const wheel = named(x, "letterView");
    const boxes = JSON.stringify(allNodes(wheel, (n) => n.type === "Letter").map((t) => t.box));
    const still = wheel && boxes === last;
    last = boxes;
    return still;
  }, "the letter wheel to stand still");
  return d;
}

// Presses on the first tile, drags through the others in small steps and lifts on the last.
async function trace(page, word, ratio) {
  const d = await settledWheel(page);
  const points = tilesFor(d, word).map((t) => cssPoint(viewOf(d, ratio), t.box));
  await page.mouse.move(points[0].x, points[0].y);
  await page.mouse.down();
  for (const p of points.slice(1)) {
    await page.mouse.move(p.x, p.y, { steps: 8 });
    await sleep(50);
  }
  await page.mouse.up();
  await sleep(300);
}

// The same with one finger on a touch screen.
async function traceByTouch(page, word, ratio) {
  const d = await settledWheel(page);
  const points = tilesFor(d, word).map((t) => cssPoint(viewOf(d, ratio), t.box));
  await page.touchscreen.touchStart(points[0].x, points[0].y);
  for (let i = 1; i < points.length; ++i) {
    const [a, b] = [points[i - 1], points[i]];
    for (let s = 1; s <= 8; ++s) await page.touchscreen.touchMove(a.x + ((b.x - a.x) * s) / 8, a.y + ((b.y - a.y) * s) / 8);
    await sleep(50);
  }
  await page.touchscreen.touchEnd();
  await sleep(300);
}

async function startEnglish(page, ratio) {
  await page.goto(server.url);
  await waitForFirstFrame(page);
  const pane = await waitForDump(page, (d) => named(d, "flag_en"), "the language pane");
  await tapNode(page, pane.d, "flag_en", ratio);
  return waitForDump(page, (d) => screenClass(d) === "GameScene" && named(d, "letterView"), "the game screen");
}

const credit = (d) => Number(named(d, "creditLabel").text);

// Reloads the page and checks the game comes back on level 2 with the given coins.
async function expectLevelTwoAfterReload(page, coins) {
  await page.reload();
  await waitForFirstFrame(page);
  const back = await waitForDump(page, (d) => screenClass(d) === "GameScene" && named(d, "creditLabel"), "the game screen after the reload");
  const texts = allNodes(back.d.scene, (n) => typeof n.text === "string").map((n) => n.text);
  assert.ok(texts.includes("2/600"), `the reload continues on level 2 (texts: ${texts.join(", ")})`);
  assert.equal(credit(back.d), coins, "the coins survive the reload");
}

async function saved(page) {
  await page.waitForFunction(() => window.Module.saveIdle(), { timeout: 10000 });
}

function noProblems(page) {
  assert.deepEqual(page.problems, [], "the page logged errors");
}

// Runs body on a page of a fresh browser profile (its own IndexedDB) and checks it logged no error.
async function inFreshPage(viewport, body) {
  const context = await browser.createBrowserContext();
  try {
    const page = await openPage(context, viewport);
    await body(page);
    noProblems(page);
  } finally {
    await context.close();
  }
}

test("a first start plays level 1 and a reload continues on level 2 with the coins", async () => {
  const ratio = 3;
  const page = await openPage(browser, { width: 390, height: 844, ratio });
  const fetched = [];
  page.on("request", (r) => fetched.push(new URL(r.url()).pathname));
  await page.goto(server.url);
  await waitForFirstFrame(page);
  const sets = fetched.filter((f) => /^\/data-\dx\.data$/.test(f));
  assert.deepEqual(sets, ["/data-3x.data"], "only the image set of the screen is downloaded");

  const pane = await waitForDump(page, (d) => named(d, "flag_en"), "the language pane");
  assert.deepEqual(pane.d.view.frame, [1170, 2532], "the frame is the canvas in device pixels");
  assert.equal(pane.d.view.searchPaths[0], "res/3x/", "a 3x screen uses the large image set");
  await tapNode(page, pane.d, "flag_en", ratio);
  // Sound plays through the mixer's audio context, which a touch lets run.
  await page.waitForFunction(() => window.Module.SDL2?.audioContext?.state === "running", { timeout: 5000 });

  const game = await waitForDump(page, (d) => screenClass(d) === "GameScene" && named(d, "letterView"), "the game screen");
  const coinsBefore = Number(named(game.d, "creditLabel").text);
  await settledWheel(page);
  await page.screenshot({ path: path.join(shots, "game-390x844@3.png") });

  await trace(page, "HER", ratio);
  await trace(page, "HERE", ratio);
  const done = await waitForDump(page, (d) => screenClass(d) === "WinLevelScene", "the level complete screen");
  await saved(page);
  const coinsAfter = Number(named(done.d, "creditLabel")?.text ?? NaN);
  const earned = Number.isFinite(coinsAfter) ? coinsAfter : coinsBefore + 2;
  assert.ok(earned >= coinsBefore + 2, `two words pay at least two coins (${coinsBefore} -> ${earned})`);

  await expectLevelTwoAfterReload(page, earned);
  noProblems(page);
  await page.close();
});

test("a wide desktop window shows the same game screen", async () => {
  const ratio = 1;
  await inFreshPage({ width: 1440, height: 900, ratio }, async (page) => {
    const game = await startEnglish(page, ratio);
    assert.deepEqual(game.d.view.frame, [1440, 900]);
    await settledWheel(page);
    await page.screenshot({ path: path.join(shots, "game-1440x900.png") });
  });
});

test("without IndexedDB the game plays and says progress will not be kept", async () => {
  await inFreshPage({ width: 390, height: 844, ratio: 2 }, async (page) => {
    await page.evaluateOnNewDocument(() => {
      Object.defineProperty(window, "indexedDB", { get: () => undefined });
    });
    await page.goto(server.url);
    await waitForFirstFrame(page);
    await waitForDump(page, (d) => named(d, "flag_en"), "the language pane");
    const note = await page.$eval("#note", (n) => ({ text: n.textContent, hidden: n.classList.contains("hidden") }));
    assert.equal(note.hidden, false);
    assert.match(note.text, /Progress will not be kept/);
  });
});

test("a failed data download offers a retry that starts the game", async () => {
  await inFreshPage({ width: 390, height: 844, ratio: 1 }, async (page) => {
    let failing = true;
    await page.setRequestInterception(true);
    page.on("request", (r) => (failing && r.url().endsWith(".data") ? r.abort() : r.continue()));
    await page.goto(server.url);
    await page.waitForSelector("#retry:not(.hidden)", { timeout: 10000 });
    assert.match(await page.$eval("#message", (n) => n.textContent), /could not be downloaded/);
    failing = false;
    page.problems.length = 0;  // the refused requests were wanted
    await page.click("#retry");
    await waitForFirstFrame(page);
    await waitForDump(page, (d) => named(d, "flag_en"), "the language pane");
  });
});

test("without WebGL the page says so instead of a blank canvas", async () => {
  await inFreshPage({ width: 390, height: 844, ratio: 1 }, async (page) => {
    await page.evaluateOnNewDocument(() => {
      const real = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return /webgl/.test(kind) ? null : real.call(this, kind, ...rest);
      };
    });
    await page.goto(server.url);
    await page.waitForFunction(() => /WebGL/.test(document.getElementById("message").textContent), { timeout: 10000 });
    const cover = await page.$eval("#cover", (n) => n.classList.contains("hidden"));
    assert.equal(cover, false);
  });
});

test("a finger traces a word on a touch screen", async () => {
  const ratio = 2;
  await inFreshPage({ width: 360, height: 740, ratio, touch: true }, async (page) => {
    const game = await startEnglish(page, ratio);
    await traceByTouch(page, "HER", ratio);
    const after = await waitForDump(page, (d) => credit(d) === credit(game.d) + 1 && d, "the coin for HER");
    assert.ok(after.d);
  });
});

test("a resized window resizes the canvas to its new size in device pixels", async () => {
  await inFreshPage({ width: 800, height: 600, ratio: 1 }, async (page) => {
    await startEnglish(page, 1);
    await page.setViewport({ width: 600, height: 900, deviceScaleFactor: 2 });
    await page.waitForFunction(() => {
      const c = document.getElementById("canvas");
      return c.width === 1200 && c.height === 1800;
    }, { timeout: 5000 });
  });
});

test("a save that IndexedDB refuses is logged, the game goes on and saves again later", async () => {
  const ratio = 1;
  await inFreshPage({ width: 390, height: 844, ratio }, async (page) => {
    await page.evaluateOnNewDocument(() => {
      const put = IDBObjectStore.prototype.put;
      IDBObjectStore.prototype.put = function (...args) {
        if (window.refuseSaves) throw new DOMException("the quota is used up", "QuotaExceededError");
        return put.apply(this, args);
      };
    });
    const warnings = [];
    page.on("console", (m) => /^warn/.test(m.type()) && warnings.push(m.text()));
    const game = await startEnglish(page, ratio);
    await saved(page);
    await page.evaluate(() => (window.refuseSaves = true));
    await trace(page, "HER", ratio);
    await saved(page);
    assert.ok(warnings.some((w) => /storage: cannot save progress.*QuotaExceededError/.test(w)), warnings.join("\n"));
    const played = await waitForDump(page, (d) => credit(d) === credit(game.d) + 1 && d, "the coin for HER");
    assert.ok(played.d, "the word still counts");

    await page.evaluate(() => (window.refuseSaves = false));
    await trace(page, "HERE", ratio);
    await waitForDump(page, (d) => screenClass(d) === "WinLevelScene", "the level complete screen");
    await saved(page);
    await expectLevelTwoAfterReload(page, credit(game.d) + 2);
  });
});

test("a browser set to Turkish starts in Turkish", async () => {
  await inFreshPage({ width: 390, height: 844, ratio: 1 }, async (page) => {
    await page.evaluateOnNewDocument(() => {
      Object.defineProperty(navigator, "language", { get: () => "tr-TR" });
      Object.defineProperty(navigator, "languages", { get: () => ["tr-TR", "en-US"] });
    });
    await page.goto(server.url);
    await waitForFirstFrame(page);
    const { d } = await waitForDump(page, (x) => named(x, "flag_tr"), "the language pane");
    const chosen = allNodes(d.scene, (n) => n.type === "LanguageItem" && n.frame === "lang_box_selected.png");
    assert.equal(chosen.length, 1);
    assert.ok(findNode(chosen[0], (n) => n.name === "flag_tr"), "the Turkish box is the chosen one");
  });
});

test("a rewarded video plays its overlay and pays its coins", async () => {
  const ratio = 1;
  await inFreshPage({ width: 390, height: 844, ratio }, async (page) => {
    const game = await startEnglish(page, ratio);
    // The ad network's stand-in reports from a thread of its own that the button is ready.
    const ready = await waitForDump(page, (d) => named(d, "rewardButton")?.visible && d, "a ready rewarded video");
    await tapNode(page, ready.d, "rewardButton", ratio);
    await waitForDump(page, (d) => named(d, "adVideo"), "the video overlay");
    const paid = await waitForDump(page, (d) => credit(d) === credit(game.d) + 50 && d, "the reward", 30000);
    assert.ok(paid.d);
  });
});

test("a coin pack bought in the store pays its coins", async () => {
  const ratio = 1;
  await inFreshPage({ width: 390, height: 844, ratio }, async (page) => {
    const game = await startEnglish(page, ratio);
    await tapNode(page, game.d, "creditLabel", ratio);
    const store = (await waitForDump(page, (d) => named(d, "buy"), "the coin store")).d;
    await sleep(600);  // the store slides in
    await tapNode(page, await dump(page), "buy", ratio);
    // The purchase service's stand-in answers from a thread of its own, as a phone's would.
    const paid = await waitForDump(page, (d) => credit(d) > credit(store) && d, "the pack's coins", 30000);
    assert.ok(credit(paid.d) - credit(game.d) >= 100, `a pack pays (${credit(game.d)} -> ${credit(paid.d)})`);
  });
});

test("a still page draws no frame, and a touch draws one at once", async () => {
  await inFreshPage({ width: 390, height: 844, ratio: 3 }, async (page) => {
    await page.goto(server.url);
    await waitForFirstFrame(page);
    const pane = await waitForDump(page, (d) => named(d, "flag_en"), "the language pane");
    await sleep(1500);  // the pane has come in
    const before = await page.evaluate(() => window.Module.drawnFrames());
    await sleep(3000);
    const still = await page.evaluate(() => window.Module.drawnFrames());
    assert.equal(still, before, "the still language pane drew frames");
    const p = cssPoint(viewOf(pane.d, 3), named(pane.d, "flag_en").box);
    await page.mouse.move(p.x, p.y);
    await page.mouse.down();
    await sleep(200);
    assert.ok((await page.evaluate(() => window.Module.drawnFrames())) > still, "the touch drew no frame");
    await page.mouse.up();
  });
});
