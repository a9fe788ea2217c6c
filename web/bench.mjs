// Benchmarks of the browser version in headless chromium (software WebGL), each a median over
// several runs, every run in a fresh browser context (nothing cached, no service worker):
// - the bytes sent over the wire before the first frame (the site served compressed, as
//   web/serve.py serves it);
// - the first frame on an emulated Fast 3G connection (562.5 ms round trip, 1.44 Mbit/s down),
//   with the CPU as it is and slowed down 4 times;
// - the longest animation frame of the first opening of the selector and of stage 1, at 1x and
//   4x CPU;
// - the first tap's answer: from the finger put down on Play to the frame that shows it pressed,
//   and from its release to the frame that starts the selector's opening;
// - the page's main-thread time at rest on the title against a page with nothing on it.
//   node web/bench.mjs [runs]      (after web/build.sh)
import fs from "node:fs";
import path from "node:path";
import * as h from "./tests/harness.mjs";

const runs = Math.max(3, Number(process.argv[2] || 3));
const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s.length ? s[Math.floor(s.length / 2)] : NaN; };
const mb = (n) => (n / 1e6).toFixed(2) + " MB";
const fast3g = { offline: false, latency: 562.5, downloadThroughput: (1.6e6 / 8) * 0.9, uploadThroughput: (750e3 / 8) * 0.9 };
const phone = { width: 390, height: 844, deviceScaleFactor: 3, hasTouch: true, isMobile: true };

for (const f of fs.readdirSync(h.site)) {
  const p = path.join(h.site, f);
  if (!fs.statSync(p).isFile() || /\.(br|gz)$/.test(f)) continue;
  const br = fs.existsSync(p + ".br") ? fs.statSync(p + ".br").size : null;
  if (/^sowar\./.test(f)) console.log(`${f}: ${mb(fs.statSync(p).size)} raw${br ? `, ${mb(br)} brotli, ${mb(fs.statSync(p + ".gz").size)} gzip` : ""}`);

}
const pictures = fs.readdirSync(path.join(h.site, "pictures"));
console.log(`${pictures.length} stage pictures fetched when needed: ${mb(pictures.reduce((n, f) => n + fs.statSync(path.join(h.site, "pictures", f)).size, 0))}`);

const server = await h.serve();
const browser = await h.launch();
const costs = (page) => page.evaluate(() => JSON.parse(Module.ccall("sowar_frame_costs", "string", [], [])));

// A fresh page with its own CDP session: network and CPU as asked, the bytes received counted.
async function fresh(context, { network = null, cpu = 1, view = phone } = {}) {
  const page = h.watch(await context.newPage());
  const cdp = await page.createCDPSession();
  await cdp.send("Network.enable");
  await cdp.send("Network.setCacheDisabled", { cacheDisabled: true });
  if (network) await cdp.send("Network.emulateNetworkConditions", network);
  if (cpu !== 1) await cdp.send("Emulation.setCPUThrottlingRate", { rate: cpu });
  page.bytes = 0;
  cdp.on("Network.loadingFinished", (e) => { page.bytes += e.encodedDataLength; });
  page.cdp = cdp;
  await page.setViewport(view);
  return page;
}

async function startup(opts) {
  const context = await browser.createBrowserContext();
  const page = await fresh(context, opts);
  await page.goto(`${server.url}?seed=7&nosw`, { timeout: 120000 });
  await page.waitForFunction(() => window.sowarStartup, { timeout: 120000, polling: 50 });
  const s = await page.evaluate(() => window.sowarStartup);
  const bytes = page.bytes;
  await context.close();
  return { ms: s.sinceNavigationMs, bytes };
}

// The longest frames of the selector's first opening and of stage 1's, and the first tap.
async function firstOpenings(cpu) {
  const context = await browser.createBrowserContext();
  const page = await fresh(context, { cpu });
  await page.goto(`${server.url}?seed=7&nosw`);
  await h.started(page);
  await h.wait(1500);
  await page.evaluate(() => {
    const drew = Module.sowarDrew;
    window.sowarTaps = [];
    const mark = (type) => addEventListener(type, () => { window.sowarTaps.push({ type, at: performance.now(), drawn: null }); }, { capture: true });
    mark("pointerdown");
    mark("pointerup");
    Module.sowarDrew = () => {
      const now = performance.now();
      for (const t of window.sowarTaps) if (t.drawn === null) t.drawn = now - t.at;
      if (drew) drew();
    };
  });
  await costs(page);
  await h.tapTarget(page, "btns_mc/play_btn", { touch: true });
  await h.closeFirstMessage(page, { touch: true });
  await h.waitShown(page, "sld_mc/cont_mc/grop/btn1");
  await h.wait(1200);
  const taps = await page.evaluate(() => window.sowarTaps.slice(0, 2));
  const selector = Math.max(...(await costs(page)).ms);
  await h.tapTarget(page, "sld_mc/cont_mc/grop/btn1", { touch: true });
  await h.waitShown(page, "page/let1");
  await h.wait(1500);
  const stage = Math.max(...(await costs(page)).ms);
  await context.close();
  return { selector, stage, press: taps[0]?.drawn ?? NaN, release: taps[1]?.drawn ?? NaN };
}

// Main-thread task time per second over 5 s at rest, in % of a core.
async function rest(url, wait) {
  const context = await browser.createBrowserContext();
  const page = await fresh(context);
  await page.goto(url);
  await wait(page);
  await h.wait(2500);
  await page.cdp.send("Performance.enable");
  const task = async () => (await page.cdp.send("Performance.getMetrics")).metrics.find((m) => m.name === "TaskDuration").value;
  const t0 = await task();
  await h.wait(5000);
  const busy = (await task()) - t0;
  await context.close();
  return (100 * busy) / 5;
}

try {
  const fast = [], bytes = [];
  for (let i = 0; i < runs; ++i) {
    const r = await startup({});
    fast.push(r.ms);
    bytes.push(r.bytes);
  }
  console.log(`bytes over the wire before the first frame: median ${mb(median(bytes))}; first frame on this machine's loopback: median ${median(fast).toFixed(0)} ms (${runs} runs)`);
  for (const cpu of [1, 4]) {
    const ms = [];
    for (let i = 0; i < runs; ++i) ms.push((await startup({ network: fast3g, cpu })).ms);
    console.log(`first frame on Fast 3G${cpu > 1 ? `, CPU slowed ${cpu}x` : ""}: median ${(median(ms) / 1000).toFixed(2)} s (${ms.map((m) => (m / 1000).toFixed(1)).join(", ")})`);
  }
  for (const cpu of [1, 4]) {
    const all = [];
    for (let i = 0; i < runs; ++i) all.push(await firstOpenings(cpu));
    const m = (k) => median(all.map((r) => r[k])).toFixed(1);
    console.log(`${cpu}x CPU: longest frame of the selector's first opening ${m("selector")} ms, of stage 1's ${m("stage")} ms; ` +
                `first tap: pressed state drawn ${m("press")} ms after the finger went down, the selector's opening ${m("release")} ms after it lifted (medians of ${runs})`);
  }
  const game = [], still = [];
  for (let i = 0; i < runs; ++i) {
    game.push(await rest(`${server.url}?seed=7&nosw`, (p) => h.started(p)));
    still.push(await rest(`${server.url}before.html`, async () => {}));
  }
  console.log(`main thread at rest: the game's title ${median(game).toFixed(2)} % of a core, a still page ${median(still).toFixed(2)} % (medians of ${runs})`);
} finally {
  await browser.close();
  await server.close();
}
