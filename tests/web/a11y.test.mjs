// Playing by keyboard alone with a screen reader's view of the page: level 1 typed on the keyboard,
// the live regions' texts read in the order they were said (polite, and assertive for results), the
// canvas's label, and the browser's prefers-reduced-motion stilling the level complete screen.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { allNodes, dump, findNode, launch, openPage, serve, waitForFirstFrame } from "./browser.mjs";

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
const screenClass = (d) => d.scene.children?.[0]?.type;

async function waitFor(page, pick, what, timeout = 20000) {
  const end = Date.now() + timeout;
  for (;;) {
    const found = pick(await dump(page));
    if (found) return found;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await sleep(100);
  }
}

// What the live regions hold, in the order it was said: { text, urgency }.
function liveTexts(page) {
  return page.evaluate(() =>
    ["polite", "assertive"]
      .flatMap((kind) =>
        [...(document.getElementById(`announce-${kind}`)?.children ?? [])].map((p) => ({
          order: Number(p.dataset.order),
          text: p.textContent,
          urgency: kind,
        })),
      )
      .sort((a, b) => a.order - b.order)
      .map(({ text, urgency }) => ({ text, urgency })),
  );
}

async function waitForText(page, text, timeout = 10000) {
  const end = Date.now() + timeout;
  while (!(await liveTexts(page)).some((t) => t.text === text)) {
    if (Date.now() > end) throw new Error(`the live regions never said ${text}: ${JSON.stringify(await liveTexts(page))}`);
    await sleep(100);
  }
}

// A fresh profile, the first start's pane closed with Escape, level 1 of English on screen.
async function keyboardStart(body, { reduceMotion = false } = {}) {
  const context = await browser.createBrowserContext();
  try {
    const page = await openPage(context, { width: 390, height: 844, ratio: 1 });
    if (reduceMotion) await page.emulateMediaFeatures([{ name: "prefers-reduced-motion", value: "reduce" }]);
    await page.goto(server.url);
    await waitForFirstFrame(page);
    await waitFor(page, (d) => named(d, "flag_en"), "the language pane");
    await page.focus("#canvas");
    await page.keyboard.press("Escape");
    await waitFor(page, (d) => screenClass(d) === "GameScene" && named(d, "letterView"), "the game screen");
    await waitForText(page, "Level 1 of 600, 2 words, letters " + (await wheelLetters(page)));
    await body(page);
    assert.deepEqual(page.problems, [], "the page logged errors");
  } finally {
    await context.close();
  }
}

// The letters as the level announces them: the tiles in the wheel's order are not in the dump, so
// this reads them from what was said.
async function wheelLetters(page) {
  const end = Date.now() + 10000;
  for (;;) {
    const level = (await liveTexts(page)).find((t) => t.text.startsWith("Level 1 of 600"));
    if (level) return level.text.split("letters ")[1];
    if (Date.now() > end) throw new Error("the level was never announced");
    await sleep(100);
  }
}

async function typeWord(page, word) {
  await page.keyboard.type(word);
  await page.keyboard.press("Enter");
  await sleep(300);
}

test("level 1 played with the keyboard: the live regions say each step in order", async () => {
  await keyboardStart(async (page) => {
    const letters = await wheelLetters(page);
    assert.deepEqual(letters.split(", ").sort(), ["E", "E", "H", "R"]);
    const label = await page.$eval("#canvas", (c) => ({ role: c.getAttribute("role"), label: c.getAttribute("aria-label") }));
    assert.equal(label.role, "application", "the screen reader hands the keys to the game");
    assert.match(label.label, /^Morvil, a word game\./);
    assert.equal(await page.evaluate(() => document.documentElement.lang), "en");

    await typeWord(page, "rh");
    await typeWord(page, "her");
    await page.keyboard.press("F1");
    await page.keyboard.press("F3");
    await waitForText(page, `Level 1 of 600. word 1: 3 letters, found: HER; word 2: 4 letters, not found, shown: H. Letters ${letters}. Coins: 76`);
    await typeWord(page, "here");
    await waitFor(page, (d) => screenClass(d) === "WinLevelScene", "the level complete screen");
    await waitForText(page, "Level complete. Written words: HER, HERE");

    assert.deepEqual(await liveTexts(page), [
      { text: "Settings opened. English, level 0 of 600; Turkish, level 0 of 1,800; sound on", urgency: "polite" },
      { text: "Settings closed", urgency: "polite" },
      { text: `Level 1 of 600, 2 words, letters ${letters}`, urgency: "polite" },
      { text: "Not a word: RH", urgency: "assertive" },
      { text: "Found: HER", urgency: "assertive" },
      { text: "Coins: 126", urgency: "polite" },
      { text: "Letter H revealed in word 2", urgency: "polite" },
      { text: "Coins: 76", urgency: "polite" },
      { text: `Level 1 of 600. word 1: 3 letters, found: HER; word 2: 4 letters, not found, shown: H. Letters ${letters}. Coins: 76`, urgency: "polite" },
      { text: "Found: HERE", urgency: "assertive" },
      { text: "Coins: 77", urgency: "polite" },
      { text: "Level complete. Written words: HER, HERE", urgency: "polite" },
    ]);
  });
});

test("the browser's prefers-reduced-motion stills the level complete screen", async () => {
  await keyboardStart(
    async (page) => {
      await typeWord(page, "her");
      await typeWord(page, "here");
      const d = await waitFor(page, (x) => screenClass(x) === "WinLevelScene" && x, "the level complete screen");
      await sleep(500);
      const still = await dump(page);
      assert.equal(allNodes(still.scene, (n) => n.type === "ParticleSystem").length, 0, "no confetti");
      const button = named(still, "continueButton");
      assert.deepEqual(button.scale, named(d, "continueButton").scale, "Continue does not pulse");
      assert.equal(button.actions ?? 0, 0);
    },
    { reduceMotion: true },
  );
});
