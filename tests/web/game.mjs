// Playing the web build from a test: waiting on the game's scene dump, tapping nodes, tracing words
// with the mouse or a finger, and reading a screenshot's colours.
import assert from "node:assert/strict";
import { allNodes, cssPoint, dump, findNode, waitForFirstFrame } from "./browser.mjs";

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Polls the dump until pick(dump) gives something; returns it.
export async function waitForDump(page, pick, what, timeout = 20000) {
  const end = Date.now() + timeout;
  for (;;) {
    const d = await dump(page).catch(() => null);
    const found = d && pick(d);
    if (found) return { d, found };
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await sleep(100);
  }
}

export const screenClass = (d) => d.scene.children?.[0]?.type;
export const named = (d, name) => findNode(d.scene, (n) => n.name === name);
export const ratioOf = (page) => page.viewport().deviceScaleFactor;
const viewOf = (d, ratio) => ({ ...d.view, ratio });
export const credit = (d) => Number(named(d, "creditLabel").text);
export const texts = (d) => allNodes(d.scene, (n) => typeof n.text === "string").map((n) => n.text);

export function centreOf(page, d, name) {
  const node = named(d, name);
  assert.ok(node, `no node ${name} on the screen`);
  return cssPoint(viewOf(d, ratioOf(page)), node.box);
}

export async function tapNode(page, d, name) {
  const p = centreOf(page, d, name);
  if (page.viewport().hasTouch) await page.touchscreen.tap(p.x, p.y);
  else await page.mouse.click(p.x, p.y);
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
export async function settledWheel(page) {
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

// Presses on the first tile, drags through the others in small steps and lifts on the last: with
// the mouse, or with one finger on a touch screen.
export async function trace(page, word) {
  const d = await settledWheel(page);
  const points = tilesFor(d, word).map((t) => cssPoint(viewOf(d, ratioOf(page)), t.box));
  if (page.viewport().hasTouch) {
    await page.touchscreen.touchStart(points[0].x, points[0].y);
    for (let i = 1; i < points.length; ++i) {
      const [a, b] = [points[i - 1], points[i]];
      for (let s = 1; s <= 8; ++s) await page.touchscreen.touchMove(a.x + ((b.x - a.x) * s) / 8, a.y + ((b.y - a.y) * s) / 8);
      await sleep(50);
    }
    await page.touchscreen.touchEnd();
  } else {
    await page.mouse.move(points[0].x, points[0].y);
    await page.mouse.down();
    for (const p of points.slice(1)) {
      await page.mouse.move(p.x, p.y, { steps: 8 });
      await sleep(50);
    }
    await page.mouse.up();
  }
  await sleep(300);
}

export const onGameScreen = (d) => screenClass(d) === "GameScene" && named(d, "letterView") && named(d, "creditLabel");

// Opens the page, picks English on the first start's pane and waits for the game screen.
export async function startEnglish(page, url) {
  await page.goto(url);
  await waitForFirstFrame(page);
  const pane = await waitForDump(page, (d) => named(d, "flag_en"), "the language pane");
  await tapNode(page, pane.d, "flag_en");
  return waitForDump(page, onGameScreen, "the game screen");
}

// Waits until every save so far is in IndexedDB.
export async function saved(page) {
  await page.waitForFunction(() => window.Module.saveIdle(), { timeout: 10000 });
}

// Plays level 1 (HER, HERE) to the level complete screen; resolves to the coins it ends with.
export async function playLevelOne(page) {
  const game = await waitForDump(page, onGameScreen, "the game screen");
  await trace(page, "HER");
  await trace(page, "HERE");
  await waitForDump(page, (d) => screenClass(d) === "WinLevelScene", "the level complete screen");
  await saved(page);
  return credit(game.d) + 2;
}

// After a (re)load: the game screen on level 2 with the given coins.
export async function expectLevelTwo(page, coins) {
  await waitForFirstFrame(page);
  const back = await waitForDump(page, onGameScreen, "the game screen");
  assert.ok(texts(back.d).includes("2/600"), `the game continues on level 2 (texts: ${texts(back.d).join(", ")})`);
  assert.equal(credit(back.d), coins, "the coins are kept");
  return back.d;
}

// Mean red, green and blue of the canvas as the screen shows it (page elements over it hidden).
export async function canvasColour(page) {
  await page.evaluate(() => document.querySelectorAll(".cover, #note, #menu-button").forEach((e) => (e.style.visibility = "hidden")));
  const png = await page.screenshot({ encoding: "base64" });
  await page.evaluate(() => document.querySelectorAll(".cover, #note, #menu-button").forEach((e) => (e.style.visibility = "")));
  return page.evaluate(async (b64) => {
    const bytes = Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
    const image = await createImageBitmap(new Blob([bytes], { type: "image/png" }));
    const c = new OffscreenCanvas(image.width, image.height);
    const g = c.getContext("2d");
    g.drawImage(image, 0, 0);
    const data = g.getImageData(0, 0, image.width, image.height).data;
    const sum = [0, 0, 0];
    let n = 0;
    for (let i = 0; i < data.length; i += 4 * 7) {
      sum[0] += data[i];
      sum[1] += data[i + 1];
      sum[2] += data[i + 2];
      ++n;
    }
    return sum.map((s) => s / n);
  }, png);
}

// The image set the game picks for a canvas of w x h CSS pixels at ratio (AppDelegate::screenSetupFor).
export function imageSetFor(w, h, ratio) {
  const fw = Math.round(w * ratio), fh = Math.round(h * ratio);
  if (fw / fh < 540 / 960) return fw > 810 ? "3x" : fw > 540 ? "2x" : "1x";
  return fh > 1440 ? "3x" : fh > 960 ? "2x" : "1x";
}
