// Benchmarks of the browser version in headless chromium (software WebGL): the size of the
// wasm (raw and gzipped), start-up to the first frame, and what an animation frame costs the
// page's main thread when it draws and when the game is idle. Medians over several runs.
//   node web/bench.mjs [runs]      (after web/build.sh)
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";
import * as h from "./tests/harness.mjs";

const runs = Number(process.argv[2] || 7);
const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s.length ? s[Math.floor(s.length / 2)] : NaN; };
const pct = (xs, p) => { const s = [...xs].sort((a, b) => a - b); return s[Math.min(s.length - 1, Math.floor(s.length * p))]; };
const mb = (n) => (n / 1e6).toFixed(2) + " MB";

for (const name of ["sowar.wasm", "sowar.js", "sowar.data"]) {
  const bytes = fs.readFileSync(path.join(h.site, name));
  console.log(`${name}: ${mb(bytes.length)} raw, ${mb(zlib.gzipSync(bytes, { level: 9 }).length)} gzipped`);
}

const server = await h.serve();
const browser = await h.launch();
const costs = (page) => page.evaluate(() => JSON.parse(Module.ccall("sowar_frame_costs", "string", [], [])));
try {
  for (const ratio of [1, 2]) {
    const view = { width: 412, height: 800, deviceScaleFactor: ratio };
    const startup = [], navigation = [], downloaded = [];
    for (let i = 0; i < runs; ++i) {
      const context = await browser.createBrowserContext();
      const page = await h.open(context, server.url, view);
      const s = await page.evaluate(() => window.sowarStartup);
      startup.push(s.firstFrameMs);
      navigation.push(s.sinceNavigationMs);
      downloaded.push(s.downloadedMs);
      await context.close();
    }
    console.log(`${ratio}x start-up, page script to first frame: median ${median(startup).toFixed(0)} ms; ` +
                `of which the download ${median(downloaded).toFixed(0)} ms; ` +
                `navigation to first frame: median ${median(navigation).toFixed(0)} ms (${runs} runs)`);

    const context = await browser.createBrowserContext();
    const page = await h.open(context, server.url, view);
    await h.wait(2000);
    await costs(page);
    await h.wait(5000);
    const idle = await costs(page);
    const busy = idle.ms.reduce((a, b) => a + b, 0);
    console.log(`${ratio}x idle on the title: ${idle.ms.length} animation frames in 5 s, ${idle.drew.filter(Boolean).length} drawn, ` +
                `main thread in the game's frame ${(100 * busy / 5000).toFixed(2)} %`);

    await h.openStage1(page);
    await h.wait(1000);
    await costs(page);
    // Every animation frame draws the whole puzzle screen again.
    await page.evaluate(() => new Promise((done) => {
      let n = 0;
      const step = () => { Module._sowar_redraw(); if (++n < 300) requestAnimationFrame(step); else done(); };
      requestAnimationFrame(step);
    }));
    const drawn = (await costs(page)).ms;
    console.log(`${ratio}x a drawn frame of the puzzle screen: median ${median(drawn).toFixed(2)} ms, ` +
                `90th percentile ${pct(drawn, 0.9).toFixed(2)} ms (${drawn.length} frames)`);
    await context.close();
  }
} finally {
  await browser.close();
  await server.close();
}
