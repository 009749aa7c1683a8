// Loads the web build in headless Chromium and reports, against the goals of the browser build:
//   bytes downloaded before the first frame (WebAssembly + JavaScript as sent with gzip; data), the
//     requests of the page's workers (the threads' own script loads) counted with the page's,
//   time from navigation to the first frame drawn and to the animation frame that shows it (median
//     of a few fresh loads),
//   a still page (the language pane) over 10 s: frames drawn (none) and script time, against the
//     same page while a word is traced over 10 s (at most 5 %),
//   while tracing: median and 99th-percentile script time per frame and the delivered interval
//     between drawn frames.
// Each figure with a goal is printed with its ratio to the goal (below 1 meets it).
//   node bench/web_load.mjs [--loads N]   (after scripts/web --build-only; uses tests/web's driver)
import { allNodes, cssPoint, dump, findNode, launch, openPage, serve, waitForFirstFrame } from "../tests/web/browser.mjs";

const goals = { codeBytes: 1.5e6, dataBytes: 8e6, firstFrameMs: 2000, medianFrameMs: 4, stillShare: 0.05 };
const loadsArg = process.argv.indexOf("--loads");
const loads = loadsArg > 0 ? Number(process.argv[loadsArg + 1]) : 3;
const spanMs = 10000;

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const quantile = (sorted, q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
const median = (xs) => quantile([...xs].sort((a, b) => a - b), 0.5);

// Counts the bytes of every response of a CDP session by kind, and of the sessions of the workers
// it starts (attached as they come: each thread loads its script itself).
function countBytes(cdp, url, bytes, counting) {
  const urls = new Map();
  cdp.on("Network.responseReceived", (e) => urls.set(e.requestId, e.response.url));
  cdp.on("Network.loadingFinished", (e) => {
    if (!counting.on) return;
    const name = new URL(urls.get(e.requestId) || url).pathname;
    const kind = /\.(wasm|js)$/.test(name) ? "code" : /\.data$/.test(name) ? "data" : "other";
    bytes[kind] += e.encodedDataLength;
    bytes.requests += 1;
  });
  cdp.on("Target.attachedToTarget", async (e) => {
    const worker = cdp.connection().session(e.sessionId);
    if (!worker) return;
    bytes.workers += 1;
    countBytes(worker, url, bytes, counting);
    await worker.send("Network.enable").catch(() => {});
    await worker.send("Network.setCacheDisabled", { cacheDisabled: true }).catch(() => {});
    await worker.send("Target.setAutoAttach", { autoAttach: true, waitForDebuggerOnStart: true, flatten: true }).catch(() => {});
    await worker.send("Runtime.runIfWaitingForDebugger").catch(() => {});
  });
}

// One fresh load (new profile context): bytes per kind until the first frame, its time and the
// time of the animation frame after it, when the drawn frame is on the screen.
async function oneLoad(browser, url) {
  const context = await browser.createBrowserContext();
  const page = await openPage(context, { width: 390, height: 844, ratio: 3 });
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
  const cdp = await page.createCDPSession();
  const bytes = { code: 0, data: 0, other: 0, requests: 0, workers: 0 };
  const counting = { on: true };
  countBytes(cdp, url, bytes, counting);
  await cdp.send("Network.enable");
  await cdp.send("Network.setCacheDisabled", { cacheDisabled: true });
  // Workers wait for the counter to attach before they run, so none of their requests is missed.
  await cdp.send("Target.setAutoAttach", { autoAttach: true, waitForDebuggerOnStart: true, flatten: true });
  await page.goto(url);
  await waitForFirstFrame(page, 60000);
  await page.waitForFunction(() => typeof window.morvilFirstShownAt === "number", { timeout: 10000 });
  counting.on = false;
  const { drawn, shown } = await page.evaluate(() => ({ drawn: window.morvilFirstFrameAt, shown: window.morvilFirstShownAt }));
  await cdp.send("Performance.enable");
  return { context, page, cdp, bytes, firstFrameMs: drawn, firstShownMs: shown };
}

// Seconds of script the page's main thread has run so far (the browser's own count: the game's
// frames, the runtime's frame machinery and the page's event handlers alike).
async function scriptSeconds(cdp) {
  const { metrics } = await cdp.send("Performance.getMetrics");
  return metrics.find((m) => m.name === "ScriptDuration").value;
}

// The language pane of a first start, left alone: frames run and drawn and script time over the span.
async function stillPage(page, cdp) {
  for (let i = 0; i < 100 && !findNode((await dump(page)).scene, (n) => n.name === "flag_en"); ++i) await sleep(100);
  await sleep(1500);  // the pane has come in
  const drawn = await page.evaluate(() => window.Module.drawnFrames());
  await page.evaluate(() => window.Module._morvil_clear_frame_work());
  const script = await scriptSeconds(cdp);
  await sleep(spanMs);
  const scriptMs = 1000 * ((await scriptSeconds(cdp)) - script);
  const work = await page.evaluate(() => window.Module.frameWork());
  return { frames: work.length, drawn: (await page.evaluate(() => window.Module.drawnFrames())) - drawn, scriptMs };
}

// Traces the first letters of the wheel round and round over the span; script time per frame and
// the interval between drawn frames.
async function traceFrames(page, cdp) {
  const ratio = 3;
  let d = await dump(page);
  const flag = findNode(d.scene, (n) => n.name === "flag_en");
  const p = cssPoint({ ...d.view, ratio }, flag.box);
  await page.mouse.click(p.x, p.y);
  for (let i = 0; i < 100 && !findNode(d.scene, (n) => n.name === "letterView"); ++i) {
    await sleep(100);
    d = await dump(page);
  }
  await sleep(800);
  d = await dump(page);
  const tiles = allNodes(findNode(d.scene, (n) => n.name === "letterView"), (n) => n.type === "Letter");
  const points = tiles.map((t) => cssPoint({ ...d.view, ratio }, t.box));
  // Round trips over all tiles but the last: a word is being traced, never entered.
  const path = [...points.slice(0, -1), ...points.slice(0, -1).reverse()];
  await page.mouse.move(points[0].x, points[0].y);
  await page.mouse.down();
  await page.evaluate(() => window.Module._morvil_clear_frame_work());
  const script = await scriptSeconds(cdp);
  const end = Date.now() + spanMs;
  while (Date.now() < end) {
    for (const q of path) await page.mouse.move(q.x, q.y, { steps: 10 });
  }
  const scriptMs = 1000 * ((await scriptSeconds(cdp)) - script);
  const work = await page.evaluate(() => window.Module.frameWork());
  const drawnAt = await page.evaluate(() => window.Module.drawnAt());
  await page.mouse.move(points.at(-2).x, points.at(-2).y);
  await page.mouse.up();
  const intervals = drawnAt.slice(1).map((t, i) => t - drawnAt[i]);
  return { work: [...work].sort((a, b) => a - b), scriptMs, intervals: intervals.sort((a, b) => a - b) };
}

function report(name, value, goal, unit) {
  const shown = unit === "MB" ? (value / 1e6).toFixed(3) : value.toFixed(2);
  if (goal === undefined) return console.log(`${name.padEnd(50)} ${shown.padStart(9)} ${unit}`);
  const goalShown = unit === "MB" ? (goal / 1e6).toFixed(1) : goal;
  console.log(`${name.padEnd(50)} ${shown.padStart(9)} ${unit.padEnd(3)} goal ${goalShown} ${unit}  ratio ${(value / goal).toFixed(3)}`);
}

const server = await serve();
const browser = await launch();
try {
  const runs = [];
  for (let i = 0; i < loads; ++i) {
    const run = await oneLoad(browser, server.url);
    runs.push(run);
    if (i < loads - 1) await run.context.close();
  }
  const last = runs.at(-1);
  const still = await stillPage(last.page, last.cdp);
  const traced = await traceFrames(last.page, last.cdp);
  console.log(`web build, 390x844 CSS px at devicePixelRatio 3, ${loads} fresh loads, ${traced.work.length} traced frames`);
  report("WebAssembly + JavaScript before first frame", last.bytes.code, goals.codeBytes, "MB");
  report("data before first frame (one image set)", last.bytes.data, goals.dataBytes, "MB");
  report(`requests before first frame (${last.bytes.workers} workers' included)`, last.bytes.requests, undefined, "");
  report("navigation to first frame drawn (median)", median(runs.map((r) => r.firstFrameMs)), goals.firstFrameMs, "ms");
  report("navigation to first frame shown (median)", median(runs.map((r) => r.firstShownMs)), goals.firstFrameMs, "ms");
  report(`still page over ${spanMs / 1000} s: frames run ${still.frames}, drawn`, still.drawn, undefined, "");
  report("still page script time", still.scriptMs, undefined, "ms");
  report("tracing script time, the same span", traced.scriptMs, undefined, "ms");
  report("still page script time / tracing script time", still.scriptMs / Math.max(traced.scriptMs, 1e-9), goals.stillShare, "");
  report("frame script time while tracing, median", quantile(traced.work, 0.5), goals.medianFrameMs, "ms");
  report("frame script time while tracing, p99", quantile(traced.work, 0.99), undefined, "ms");
  report("interval between drawn frames while tracing, median", quantile(traced.intervals, 0.5), undefined, "ms");
  report("interval between drawn frames while tracing, p99", quantile(traced.intervals, 0.99), undefined, "ms");
  await last.context.close();
} finally {
  await browser.close();
  server.stop();
}
