// The meaning card in headless Chromium: the meanings are not part of the start-up download; the
// first card downloads its language's file once and the service worker keeps it with the build,
// later cards read it from memory, and a failed download says so and is tried again at the next
// card. The card's screenshot goes to build/web/screenshots/.
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { after, before, test } from "node:test";
import { allNodes, cssPoint, launch, openPage, root, serve } from "./browser.mjs";
import { named, startEnglish, trace, waitForDump } from "./game.mjs";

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

const labels = (node) => allNodes(node, (n) => n.type === "Label" && n.text).map((n) => n.text);
const herRow = (d) => (named(d, "swv")?.children || []).find((r) => r.type === "WordComp" && labels(r).join("") === "HER");
const cardOf = (d) => named(d, "meaningCard");
const meaningRequests = (requests) => requests.filter((p) => /\/meanings_/.test(p));

async function clickRow(page, d) {
  const p = cssPoint({ ...d.view, ratio: 1 }, herRow(d).box);
  await page.mouse.click(p.x, p.y);
}

// The first sense line of the card for a word with an entry of its own in the shipped file.
function firstSense(word) {
  const lines = fs.readFileSync(path.join(root, "res/meanings_en.txt"), "utf8").split("\n");
  const fields = lines.find((l) => l.startsWith(word + "\t") && !l.split("\t")[1].startsWith("@")).split("\t");
  return (fields.length > 3 ? "1. " : "") + fields[2];
}

// A fresh profile on the English game screen with HER found; the paths it requested.
async function gameWithHer(page) {
  const requests = [];
  page.on("request", (r) => requests.push(new URL(r.url()).pathname));
  await startEnglish(page, server.url);
  await trace(page, "HER");
  const { d } = await waitForDump(page, (x) => herRow(x), "HER in the grid");
  return { requests, d };
}

async function inFreshPage(body) {
  const context = await browser.createBrowserContext();
  try {
    const page = await openPage(context, { width: 540, height: 960, ratio: 1 });
    await body(page);
    assert.deepEqual(page.problems, [], "the page logged errors");
  } finally {
    await context.close();
  }
}

test("a tap on a found word downloads its meanings once, keeps them offline and shows the card", async () => {
  await inFreshPage(async (page) => {
    const { requests, d } = await gameWithHer(page);
    assert.deepEqual(meaningRequests(requests), [], "the meanings are not part of the start");

    await clickRow(page, d);
    const card = (await waitForDump(page, (x) => named(x, "meaningSense"), "the card's first sense")).d;
    assert.equal(labels(named(card, "meaningSense"))[0], firstSense("her"));
    assert.deepEqual(meaningRequests(requests), ["/res/meanings_en.txt"]);
    await page.screenshot({ path: path.join(shots, "card-540x960.png") });
    await page.waitForFunction(async () => {
      const kept = await caches.open("morvil-" + window.morvilBuild.version);
      return (await kept.keys()).some((r) => /\/res\/meanings_en\.txt\?v=/.test(r.url));
    }, { timeout: 20000, polling: 300 });

    await page.mouse.click(40, 40);
    const closed = (await waitForDump(page, (x) => !cardOf(x), "the card to close")).d;
    await clickRow(page, closed);
    await waitForDump(page, (x) => named(x, "meaningSense"), "the second card");
    await page.keyboard.press("Escape");
    await waitForDump(page, (x) => !cardOf(x), "Escape to close the card");
    await page.keyboard.press("F4");
    await waitForDump(page, (x) => named(x, "meaningSense"), "F4's card of the last found word");
    assert.deepEqual(meaningRequests(requests), ["/res/meanings_en.txt"], "the file is downloaded once");
  });
});

test("a meanings file that cannot be downloaded says so, and the next card tries again", async () => {
  await inFreshPage(async (page) => {
    let refusing = true;
    // The page's own requests, not a service worker's that would fetch for it unseen.
    await page.evaluateOnNewDocument(() => {
      Object.defineProperty(navigator, "serviceWorker", { get: () => undefined });
    });
    await page.setRequestInterception(true);
    page.on("request", (r) => (refusing && /\/meanings_/.test(r.url()) ? r.abort() : r.continue()));
    const { d } = await gameWithHer(page);
    await clickRow(page, d);
    const failed = (await waitForDump(page, (x) => /could not be loaded/.test(labels(named(x, "meaningNote")).join("")),
      "the card to say the meanings could not be loaded")).d;
    refusing = false;
    page.problems.length = 0;  // the refused request was wanted
    await page.mouse.click(40, 40);
    await waitForDump(page, (x) => !cardOf(x), "the card to close");
    await clickRow(page, failed);
    await waitForDump(page, (x) => named(x, "meaningSense"), "the card once the file is downloaded");
  });
});
