// Shared by the browser test and the benchmark: serves the built site on a free local port and opens
// it in the installed Chromium (headless), collecting every console error and uncaught exception.
import { spawn, execFileSync } from "node:child_process";
import { once } from "node:events";
import path from "node:path";
import { fileURLToPath } from "node:url";
import puppeteer from "puppeteer-core";

const here = path.dirname(fileURLToPath(import.meta.url));
export const root = path.resolve(here, "../..");
export const site = process.env.MORVIL_SITE || path.join(root, "build/web/site");

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ["chromium", "chromium-browser"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`]).toString().trim();
    } catch {}
  }
  throw new Error("no chromium on PATH (scripts/bootstrap --web installs it)");
}

// Starts tools/web/serve.py on a free port (extra flags: --no-isolation, --log FILE); resolves to
// { url, stop }.
export async function serve(flags = [], folder = site) {
  const child = spawn("python3", [path.join(root, "tools/web/serve.py"), folder, "--port", "0", "--quiet", ...flags], {
    stdio: ["ignore", "pipe", "inherit"],
  });
  let text = "";
  child.stdout.setEncoding("utf8");
  while (!text.includes("\n")) {
    const [chunk] = await Promise.race([
      once(child.stdout, "data"),
      once(child, "exit").then(() => {
        throw new Error("the site server stopped");
      }),
    ]);
    text += chunk;
  }
  return { url: text.trim(), stop: () => child.kill("SIGTERM") };
}

export async function launch() {
  const args = [
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    "--no-first-run",
    "--disable-quic",
    "--use-angle=swiftshader",
    "--enable-unsafe-swiftshader",
    "--autoplay-policy=user-gesture-required",
  ];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  return puppeteer.launch({ executablePath: chromiumPath(), headless: true, args });
}

// A page that records console errors, uncaught exceptions and failed requests in `problems`.
export async function openPage(browser, { width, height, ratio, touch = false }) {
  const page = await browser.newPage();
  page.problems = [];
  page.on("console", (m) => {
    if (m.type() === "error") page.problems.push(`console error: ${m.text()}`);
  });
  page.on("pageerror", (e) => page.problems.push(`uncaught: ${e.message}`));
  page.on("requestfailed", (r) => page.problems.push(`request failed: ${r.url()} ${r.failure()?.errorText}`));
  await page.setViewport({ width, height, deviceScaleFactor: ratio, isMobile: touch, hasTouch: touch });
  return page;
}

// Waits until the game has drawn its first frame.
export async function waitForFirstFrame(page, timeout = 30000) {
  await page.waitForFunction(() => typeof window.morvilFirstFrameAt === "number", { timeout });
}

// The running scene as the harness dumps it.
export function dump(page) {
  return page.evaluate(() => window.Module.dump());
}

// Depth-first search of a dump for the first node that satisfies test.
export function findNode(node, test) {
  if (!node) return null;
  if (test(node)) return node;
  for (const child of node.children || []) {
    const found = findNode(child, test);
    if (found) return found;
  }
  return null;
}

export function allNodes(node, test, out = []) {
  if (!node) return out;
  if (test(node)) out.push(node);
  for (const child of node.children || []) allNodes(child, test, out);
  return out;
}

// Centre of a node's box (design units, y up) in CSS pixels of the page (y down).
export function cssPoint(view, box) {
  const ratio = view.ratio;
  const sx = view.frame[0] / view.design[0];
  const sy = view.frame[1] / view.design[1];
  const x = (box[0] + box[2] / 2) * sx;
  const y = view.frame[1] - (box[1] + box[3] / 2) * sy;
  return { x: x / ratio, y: y / ratio };
}

// Waits until the service worker keeps this page's build for offline starts.
export async function keptOffline(page, timeout = 20000) {
  await page.waitForFunction(async () => {
    const meta = await caches.open("morvil-meta");
    const current = await meta.match("current");
    return navigator.serviceWorker.controller && current && (await current.text()) === window.morvilBuild.version;
  }, { timeout, polling: 300 });
}
