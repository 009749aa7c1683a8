// Loads the web build in headless Chromium and reports, against the goals of the browser build:
//   first visit: every request of the page, its worker threads and its service worker until the game
//     is kept for offline starts, counted by the server (bytes as sent, gzip and headers included),
//     and the time from navigation to the first frame;
//   second visit in the same profile: bytes over the network (goal: under 50 KB);
//   offline start: the second visit again with the server stopped;
//   the build without threads (a host without cross-origin isolation) against the threaded one:
//     first frame of fresh loads, side by side, as a ratio;
//   the time the first frame is shown (the animation frame after the one that drew it);
//   a still page (the language pane) over 10 s: frames drawn (none) and the page's script time,
//     against the same page while a word is traced back and forth for 10 s (goal: at most 5 %);
//   while tracing: median and 99th-percentile script time per frame, and the delivered interval
//     between drawn frames.
// Each figure with a goal is printed with its ratio to the goal (below 1 meets it).
//   node bench/web_load.mjs [--loads N]   (after scripts/web --build-only; uses tests/web's driver)
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { allNodes, cssPoint, dump, findNode, keptOffline, launch, openPage, serve, waitForFirstFrame } from "../tests/web/browser.mjs";

const goals = { firstVisitBytes: 6e6, secondVisitBytes: 50e3, firstFrameMs: 2000, medianFrameMs: 4, stillShare: 0.05 };
const spanMs = 10000;
const loadsArg = process.argv.indexOf("--loads");
const loads = loadsArg > 0 ? Number(process.argv[loadsArg + 1]) : 3;
const viewport = { width: 390, height: 844, ratio: 3 };

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const quantile = (sorted, q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
const median = (xs) => quantile([...xs].sort((a, b) => a - b), 0.5);

// A server whose every answer is counted: { url, stop, take() -> answers since the last take }.
async function countedServer(flags = []) {
  const log = path.join(fs.mkdtempSync(path.join(os.tmpdir(), "morvil-bench-")), "requests.jsonl");
  fs.writeFileSync(log, "");
  const server = await serve(["--log", log, ...flags]);
  let offset = 0;
  return {
    ...server,
    take() {
      const text = fs.readFileSync(log, "utf8");
      const lines = text.slice(offset).split("\n").filter(Boolean).map((l) => JSON.parse(l));
      offset = text.length;
      return lines;
    },
  };
}

const bytesOf = (answers) => answers.reduce((sum, a) => sum + a.bytes, 0);

async function firstFrame(page) {
  await waitForFirstFrame(page, 60000);
  return page.evaluate(() => window.morvilFirstFrameAt);
}

// Notes, in window.morvilFirstShownAt, the first animation frame after the one that drew the game's
// first frame: by then the browser has put that frame on the screen.
async function watchFirstShown(page) {
  await page.evaluateOnNewDocument(() => {
    const tick = (t) => {
      if (typeof window.morvilFirstFrameAt === "number" && t > window.morvilFirstFrameAt) {
        window.morvilFirstShownAt = t;
        return;
      }
      requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
  });
}

async function firstShown(page) {
  await page.waitForFunction(() => typeof window.morvilFirstShownAt === "number", { timeout: 10000 });
  return page.evaluate(() => window.morvilFirstShownAt);
}

// Seconds of script the page's main thread has run so far, as the browser counts it: the game's
// frames, the runtime's frame machinery, the page's own handlers and the audio callbacks alike.
async function scriptSeconds(cdp) {
  const { metrics } = await cdp.send("Performance.getMetrics");
  return metrics.find((m) => m.name === "ScriptDuration").value;
}

// The language pane of a first start, left alone for the span: frames run and drawn, script time.
async function stillPage(page, cdp) {
  for (let i = 0; i < 100 && !findNode((await dump(page)).scene, (n) => n.name === "flag_en"); ++i) await sleep(100);
  await sleep(1500);  // the pane has come in
  // An earlier build without the counter draws every frame it runs.
  const drawnSoFar = () => page.evaluate(() => (window.Module.drawnFrames ? window.Module.drawnFrames() : NaN));
  const drawn = await drawnSoFar();
  await page.evaluate(() => window.Module._morvil_clear_frame_work());
  const script = await scriptSeconds(cdp);
  await sleep(spanMs);
  const scriptMs = 1000 * ((await scriptSeconds(cdp)) - script);
  const work = await page.evaluate(() => window.Module.frameWork());
  const counted = (await drawnSoFar()) - drawn;
  return { frames: work.length, drawn: Number.isNaN(counted) ? work.length : counted, scriptMs };
}

// A fresh profile's first visit, then a second visit and an offline start in the same profile.
async function visits(browser) {
  const server = await countedServer();
  const context = await browser.createBrowserContext();
  try {
    const page = await openPage(context, viewport);
    await watchFirstShown(page);
    await page.goto(server.url);
    const firstMs = await firstFrame(page);
    const shownMs = await firstShown(page);
    await keptOffline(page, 60000);
    await sleep(4000);  // the update check after the start
    const first = server.take();
    await page.goto(server.url);
    const secondMs = await firstFrame(page);
    await sleep(4000);
    const second = server.take();
    server.stop();
    await sleep(300);
    await page.goto(server.url).catch(() => {});
    const offlineMs = await firstFrame(page).catch(() => NaN);
    return { first, firstMs, shownMs, second, secondMs, offlineMs, page, context };
  } finally {
    server.stop();
  }
}

// First frames of fresh loads, the threaded build and the one without threads taking turns.
async function variants(browser) {
  const isolated = await serve();
  const plain = await serve(["--no-isolation"]);
  const times = { threads: [], single: [] };
  try {
    for (let i = 0; i < loads; ++i) {
      for (const [name, server] of [["threads", isolated], ["single", plain]]) {
        const context = await browser.createBrowserContext();
        const page = await openPage(context, viewport);
        await page.goto(server.url);
        times[name].push(await firstFrame(page));
        await context.close();
      }
    }
  } finally {
    isolated.stop();
    plain.stop();
  }
  return times;
}

// Traces the first letters of the wheel round and round for the span: script time per frame and of
// the page, and the intervals between drawn frames.
async function traceFrames(page, cdp) {
  const ratio = viewport.ratio;
  let d;
  for (let i = 0; i < 100; ++i) {
    d = await dump(page);
    const flag = findNode(d.scene, (n) => n.name === "flag_en");
    if (flag) {
      const p = cssPoint({ ...d.view, ratio }, flag.box);
      await page.mouse.click(p.x, p.y);
      break;
    }
    if (findNode(d.scene, (n) => n.name === "letterView")) break;
    await sleep(100);
  }
  for (let i = 0; i < 100 && !findNode(d.scene, (n) => n.name === "letterView"); ++i) {
    await sleep(100);
    d = await dump(page);
  }
  await sleep(800);
  d = await dump(page);
  const tiles = allNodes(findNode(d.scene, (n) => n.name === "letterView"), (n) => n.type === "Letter");
  const points = tiles.map((t) => cssPoint({ ...d.view, ratio }, t.box));
  // Round trips over all tiles but the last: a word is being traced, never entered.
  const route = [...points.slice(0, -1), ...points.slice(0, -1).reverse()];
  await page.mouse.move(points[0].x, points[0].y);
  await page.mouse.down();
  await page.evaluate(() => window.Module._morvil_clear_frame_work());
  const script = await scriptSeconds(cdp);
  const end = Date.now() + spanMs;
  while (Date.now() < end) {
    for (const p of route) await page.mouse.move(p.x, p.y, { steps: 10 });
  }
  const scriptMs = 1000 * ((await scriptSeconds(cdp)) - script);
  const frames = await page.evaluate(() => window.Module.frameWork());
  const drawnAt = await page.evaluate(() => (window.Module.drawnAt ? window.Module.drawnAt() : []));
  await page.mouse.move(points.at(-2).x, points.at(-2).y);
  await page.mouse.up();
  const intervals = drawnAt.slice(1).map((t, i) => t - drawnAt[i]);
  return { frames: frames.sort((a, b) => a - b), scriptMs, intervals: intervals.sort((a, b) => a - b) };
}

function report(name, value, goal, unit) {
  const shown = unit === "KB" ? (value / 1e3).toFixed(1) : unit === "MB" ? (value / 1e6).toFixed(3) : value.toFixed(2);
  const goalShown = goal === undefined ? "" : unit === "KB" ? goal / 1e3 : unit === "MB" ? (goal / 1e6).toFixed(1) : goal;
  const ratio = goal === undefined ? "" : `  goal ${goalShown} ${unit}  ratio ${(value / goal).toFixed(3)}`;
  console.log(`${name.padEnd(52)} ${shown.padStart(9)} ${unit.padEnd(3)}${ratio}`);
}

function requests(answers) {
  const byPath = new Map();
  for (const a of answers) {
    const key = `${a.path.split("?")[0]} ${a.status}`;
    const seen = byPath.get(key) || { n: 0, bytes: 0 };
    byPath.set(key, { n: seen.n + 1, bytes: seen.bytes + a.bytes });
  }
  return [...byPath].map(([k, v]) => `    ${k}${v.n > 1 ? ` x${v.n}` : ""}: ${v.bytes} B`).join("\n");
}

const browser = await launch();
try {
  const v = await visits(browser);
  // A page of its own for the still and traced spans: the visits' page went offline with its server.
  const server = await serve();
  const context = await browser.createBrowserContext();
  const page = await openPage(context, viewport);
  const cdp = await page.createCDPSession();
  await cdp.send("Performance.enable");
  await page.goto(server.url);
  await firstFrame(page);
  const still = await stillPage(page, cdp).catch(() => null);
  const traced = await traceFrames(page, cdp).catch(() => null);
  const frames = traced ? traced.frames : [];
  await context.close();
  server.stop();
  await v.context.close();
  const times = await variants(browser);
  console.log(`web build, ${viewport.width}x${viewport.height} CSS px at devicePixelRatio ${viewport.ratio}`);
  report(`first visit, ${v.first.length} requests (page, workers, service worker)`, bytesOf(v.first), goals.firstVisitBytes, "MB");
  console.log(requests(v.first));
  report(`second visit, ${v.second.length} requests`, bytesOf(v.second), goals.secondVisitBytes, "KB");
  console.log(requests(v.second));
  report("first visit: navigation to first frame", v.firstMs, goals.firstFrameMs, "ms");
  report("first visit: navigation to first frame shown", v.shownMs, goals.firstFrameMs, "ms");
  report("second visit: navigation to first frame", v.secondMs, goals.firstFrameMs, "ms");
  report("offline start (server stopped): to first frame", v.offlineMs, goals.firstFrameMs, "ms");
  const threads = median(times.threads), single = median(times.single);
  report(`fresh load with threads, median of ${loads}`, threads, goals.firstFrameMs, "ms");
  report(`fresh load without threads (no isolation), median of ${loads}`, single, goals.firstFrameMs, "ms");
  console.log(`${"without threads / with threads, first frame".padEnd(52)} ${(single / threads).toFixed(3).padStart(9)}`);
  if (frames.length) {
    report(`frame script time while tracing, median (${frames.length} frames)`, quantile(frames, 0.5), goals.medianFrameMs, "ms");
    report("frame script time while tracing, p99", quantile(frames, 0.99), undefined, "ms");
  }
  if (traced && traced.intervals.length) {
    report("interval between drawn frames while tracing, median", quantile(traced.intervals, 0.5), undefined, "ms");
    report("interval between drawn frames while tracing, p99", quantile(traced.intervals, 0.99), undefined, "ms");
  }
  if (still && traced) {
    report(`still page, ${spanMs / 1000} s: frames run ${still.frames}, drawn`, still.drawn, undefined, "");
    report(`still page, ${spanMs / 1000} s: script time`, still.scriptMs, undefined, "ms");
    report(`tracing, ${spanMs / 1000} s: script time`, traced.scriptMs, undefined, "ms");
    report("still page's script time / tracing's", still.scriptMs / Math.max(traced.scriptMs, 1e-9), goals.stillShare, "");
  }
} finally {
  await browser.close();
}
