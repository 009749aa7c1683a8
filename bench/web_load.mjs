// Loads the web build in headless Chromium and reports, against the goals of the browser build:
//   bytes downloaded before the first frame (WebAssembly + JavaScript as sent with gzip; data),
//   time from navigation to the first frame of the splash screen (median of a few fresh loads),
//   median and 99th-percentile script time per frame while a word is traced back and forth.
// Each figure is printed with its ratio to the goal (below 1 meets it).
//   node bench/web_load.mjs [--loads N]   (after scripts/web --build-only; uses tests/web's driver)
import { allNodes, cssPoint, dump, findNode, launch, openPage, serve, waitForFirstFrame } from "../tests/web/browser.mjs";

const goals = { codeBytes: 1.5e6, dataBytes: 8e6, firstFrameMs: 2000, medianFrameMs: 4 };
const loadsArg = process.argv.indexOf("--loads");
const loads = loadsArg > 0 ? Number(process.argv[loadsArg + 1]) : 3;

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const quantile = (sorted, q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
const median = (xs) => quantile([...xs].sort((a, b) => a - b), 0.5);

// One fresh load (new profile context): bytes per kind until the first frame, and its time.
async function oneLoad(browser, url) {
  const context = await browser.createBrowserContext();
  const page = await openPage(context, { width: 390, height: 844, ratio: 3 });
  const cdp = await page.createCDPSession();
  await cdp.send("Network.enable");
  await cdp.send("Network.setCacheDisabled", { cacheDisabled: true });
  const urls = new Map();
  const bytes = { code: 0, data: 0, other: 0 };
  let counting = true;
  cdp.on("Network.responseReceived", (e) => urls.set(e.requestId, e.response.url));
  cdp.on("Network.loadingFinished", (e) => {
    if (!counting) return;
    const name = new URL(urls.get(e.requestId) || url).pathname;
    const kind = /\.(wasm|js)$/.test(name) ? "code" : /\.data$/.test(name) ? "data" : "other";
    bytes[kind] += e.encodedDataLength;
  });
  await page.goto(url);
  await waitForFirstFrame(page, 60000);
  counting = false;
  const firstFrameMs = await page.evaluate(() => window.morvilFirstFrameAt);
  return { context, page, bytes, firstFrameMs };
}

// Traces the first letters of the wheel round and round for a few seconds; script time per frame.
async function traceFrames(page) {
  const ratio = 3;
  let d;
  for (let i = 0; i < 100; ++i) {
    d = await dump(page);
    const flag = findNode(d.scene, (n) => n.name === "flag_en");
    if (flag) {
      const p = cssPoint({ ...d.view, ratio }, flag.box);
      await page.mouse.click(p.x, p.y);
      break;
    }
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
  const path = [...points.slice(0, -1), ...points.slice(0, -1).reverse()];
  await page.mouse.move(points[0].x, points[0].y);
  await page.mouse.down();
  await page.evaluate(() => window.Module._morvil_clear_frame_work());
  const end = Date.now() + 4000;
  while (Date.now() < end) {
    for (const p of path) await page.mouse.move(p.x, p.y, { steps: 10 });
  }
  const frames = await page.evaluate(() => window.Module.frameWork());
  await page.mouse.move(points.at(-2).x, points.at(-2).y);
  await page.mouse.up();
  return frames.sort((a, b) => a - b);
}

function report(name, value, goal, unit) {
  const shown = unit === "MB" ? (value / 1e6).toFixed(3) : value.toFixed(2);
  const goalShown = unit === "MB" ? (goal / 1e6).toFixed(1) : goal;
  console.log(`${name.padEnd(44)} ${shown.padStart(9)} ${unit.padEnd(3)} goal ${goalShown} ${unit}  ratio ${(value / goal).toFixed(3)}`);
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
  const frames = await traceFrames(last.page);
  console.log(`web build, 390x844 CSS px at devicePixelRatio 3, ${loads} fresh loads, ${frames.length} traced frames`);
  report("WebAssembly + JavaScript before first frame", last.bytes.code, goals.codeBytes, "MB");
  report("data before first frame (one image set)", last.bytes.data, goals.dataBytes, "MB");
  report("navigation to first frame (median)", median(runs.map((r) => r.firstFrameMs)), goals.firstFrameMs, "ms");
  report("frame script time while tracing, median", quantile(frames, 0.5), goals.medianFrameMs, "ms");
  console.log(`${"frame script time while tracing, p99".padEnd(44)} ${quantile(frames, 0.99).toFixed(2).padStart(9)} ms`);
  await last.context.close();
} finally {
  await browser.close();
  server.stop();
}
