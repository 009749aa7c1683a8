// The meaning card in headless Chromium: the meanings are not part of the start-up download; the
// first card downloads its language's file once, later cards read it from memory, and a failed
// download says so and is tried again at the next card. The card's screenshot goes to
// build/web/screenshots/.
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { after, before, test } from "node:test";
import { cssPoint, dump, findNode, launch, openPage, root, serve, waitForFirstFrame } from "./browser.mjs";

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
const named = (d, name) => findNode(d.scene, (n) => n.name === name);
const texts = (node) => {
  const out = [];
  const walk = (n) => {
    if (n.type === "Label" && n.text) out.push(n.text);
    (n.children || []).forEach(walk);
  };
  if (node) walk(node);
  return out;
};

// Polls the dump until pick(dump) is true; returns that dump.
async function waitFor(page, pick, what, timeout = 20000) {
  for (const end = Date.now() + timeout; ; await sleep(100)) {
    const d = await dump(page);
    if (pick(d)) return d;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
  }
}

async function click(page, d, node) {
  const p = cssPoint({ ...d.view, ratio: 1 }, node.box);
  await page.mouse.click(p.x, p.y);
}

// The first sense line of the card for a word with an entry of its own in the shipped file.
function firstSense(word) {
  const lines = fs.readFileSync(path.join(root, "res/meanings_en.txt"), "utf8").split("\n");
  const fields = lines.find((l) => l.startsWith(word + "\t") && !l.split("\t")[1].startsWith("@")).split("\t");
  return (fields.length > 3 ? "1. " : "") + fields[2];
}

// A fresh profile on the English game screen with HER found by the keyboard; the requests it made.
async function gameWithHer(page) {
  const requests = [];
  page.on("request", (r) => requests.push(new URL(r.url()).pathname));
  await page.goto(server.url);
  await waitForFirstFrame(page);
  const pane = await waitFor(page, (d) => named(d, "flag_en"), "the language pane");
  await click(page, pane, named(pane, "flag_en"));
  await waitFor(page, (d) => d.scene.children?.[0]?.type === "GameScene" && named(d, "letterView"), "the game screen");
  await sleep(800);  // the tiles slide in
  await page.keyboard.type("her");
  await page.keyboard.press("Enter");
  const found = await waitFor(page, (d) => herRow(d), "HER in the grid");
  return { requests, found };
}

function herRow(d) {
  const grid = named(d, "swv");
  return grid && (grid.children || []).find((r) => r.type === "WordComp" && texts(r).join("") === "HER");
}

const meaningRequests = (requests) => requests.filter((p) => /\/meanings_/.test(p));

test("a tap on a found word downloads its meanings once and shows the card", async () => {
  const context = await browser.createBrowserContext();
  const page = await openPage(context, { width: 540, height: 960, ratio: 1 });
  try {
    const { requests, found } = await gameWithHer(page);
    assert.deepEqual(meaningRequests(requests), [], "the meanings are not part of the start");

    await click(page, found, herRow(found));
    const card = await waitFor(page, (d) => named(d, "meaningSense"), "the card's first sense");
    assert.equal(texts(named(card, "meaningSense"))[0], firstSense("her"));
    assert.deepEqual(meaningRequests(requests), ["/res/meanings_en.txt"]);
    await page.screenshot({ path: path.join(shots, "card-540x960.png") });

    await page.mouse.click(40, 40);
    const closed = await waitFor(page, (d) => !named(d, "meaningCard"), "the card to close");
    await click(page, closed, herRow(closed));
    await waitFor(page, (d) => named(d, "meaningSense"), "the second card");
    await page.keyboard.press("Escape");
    await waitFor(page, (d) => !named(d, "meaningCard"), "Escape to close the card");
    await page.keyboard.press("F4");
    await waitFor(page, (d) => named(d, "meaningSense"), "F4's card of the last found word");
    assert.deepEqual(meaningRequests(requests), ["/res/meanings_en.txt"], "the file is downloaded once");
    assert.deepEqual(page.problems, [], "the page logged errors");
  } finally {
    await context.close();
  }
});

test("a meanings file that cannot be downloaded says so, and the next card tries again", async () => {
  const context = await browser.createBrowserContext();
  const page = await openPage(context, { width: 540, height: 960, ratio: 1 });
  try {
    let refusing = true;
    await page.setRequestInterception(true);
    page.on("request", (r) => (refusing && /\/meanings_/.test(r.url()) ? r.abort() : r.continue()));
    const { found } = await gameWithHer(page);
    await click(page, found, herRow(found));
    const failed = await waitFor(page, (d) => /could not be loaded/.test(texts(named(d, "meaningNote")).join("")),
      "the card to say the meanings could not be loaded");
    refusing = false;
    page.problems.length = 0;  // the refused request was wanted
    await page.mouse.click(40, 40);
    await waitFor(page, (d) => !named(d, "meaningCard"), "the card to close");
    await click(page, failed, herRow(failed));
    await waitFor(page, (d) => named(d, "meaningSense"), "the card once the file is downloaded");
    assert.deepEqual(page.problems, [], "the page logged errors");
  } finally {
    await context.close();
  }
});
