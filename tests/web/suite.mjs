// What every browser test file shares: one site server and one Chromium for all of its cases,
// started before the first case and closed after the last. The bindings are live: read them inside
// the cases.
import { after, before } from "node:test";
import { launch, serve } from "./browser.mjs";

export let server;
export let browser;

before(async () => {
  server = await serve();
  browser = await launch();
});

after(async () => {
  await browser?.close();
  server?.stop();
});
