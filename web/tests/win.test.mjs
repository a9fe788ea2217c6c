// Stage 1 played to its win, in portrait and landscape at device pixel ratios 1 and 2, with a
// screenshot of the title, of the stage with a word filled and of the win in each
// (SOWAR_SHOTS, by default build-web/shots); and the win's saves, one write of a store per
// event, kept over a reload.
import assert from "node:assert/strict";
import path from "node:path";
import * as h from "./harness.mjs";
import { after, before, test } from "./harness.mjs";

const shots = process.env.SOWAR_SHOTS || path.resolve(h.here, "../../build-web/shots");
let server, browser;

before(async () => {
  server = await h.serve();
  browser = await h.launch();
});
after(async () => {
  await browser?.close();
  await server?.close();
});

const views = [
  { name: "portrait", width: 412, height: 800 },
  { name: "landscape", width: 1024, height: 640 },
];

for (const view of views) {
  for (const ratio of [1, 2]) {
    const tag = `${view.name}-${ratio}x`;
    test(`stage 1 won, ${tag}`, async () => {
      const context = await browser.createBrowserContext();
      const page = await h.open(context, server.url, { width: view.width, height: view.height, deviceScaleFactor: ratio });
      await h.waitShown(page, "btns_mc/play_btn");
      await h.wait(1200);
      await h.screenshot(page, path.join(shots, `title-${tag}.png`));
      await h.openStage1(page);
      await h.fillWord(page, 1);
      await h.wait(1000);  // the word's cells turn one after the other
      await h.screenshot(page, path.join(shots, `stage1-word-${tag}.png`));
      const words = await h.wordCount(page);
      for (let w = 2; w <= words; ++w) await h.fillWord(page, w);
      for (let w = 1; w <= words; ++w) {
        const word = await h.where(page, `word:${w}`);
        assert.ok(word.cells.every((c) => c.lok), `word ${w} is locked`);
      }
      await h.waitShown(page, "page/next_mc");
      await h.wait(600);
      await h.screenshot(page, path.join(shots, `win-${tag}.png`));
      await h.persisted(page);
      const stored = await h.mainStore(page);
      assert.equal(stored.curStage, 2, "the win unlocked stage 2");
      assert.deepEqual(page.errors, []);
      await context.close();
    });
  }
}

test("each store is written once per event while stage 1 is won, and the win survives a reload", async () => {
  const context = await browser.createBrowserContext();
  // Every animation frame counted, every store file put in place (a write ends with a rename)
  // noted with the frame it happened in.
  const init = () => {
    window.sowarFrame = 0;
    const ask = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = (fn) => ask((t) => { ++window.sowarFrame; fn(t); });
  };
  const page = await h.open(context, server.url, { width: 412, height: 800 }, { init });
  await page.evaluate(() => {
    const writes = window.sowarWrites = [];
    const rename = Module.FS.rename;
    Module.FS.rename = function(from, to) {
      if (/^\/sowar\/stores\//.test(to)) writes.push({ frame: window.sowarFrame, file: to });
      return rename.apply(this, arguments);
    };
  });
  await h.openStage1(page);
  const words = await h.wordCount(page);
  for (let w = 1; w <= words; ++w) await h.fillWord(page, w);
  await h.waitShown(page, "page/next_mc");
  await h.wait(600);
  await h.persisted(page);
  const writes = await page.evaluate(() => window.sowarWrites);
  assert.ok(writes.length > 0);
  const perFrame = {};
  for (const w of writes) perFrame[`${w.frame} ${w.file}`] = (perFrame[`${w.frame} ${w.file}`] || 0) + 1;
  assert.deepEqual(Object.entries(perFrame).filter(([, n]) => n > 1), [], "no store written twice for one event");
  const won = await h.mainStore(page);
  assert.equal(won.curStage, 2);

  await page.reload();
  await h.started(page);
  const again = await h.mainStore(page);
  assert.equal(again.curStage, 2, "the win read back from IndexedDB");
  assert.deepEqual(again.stars, won.stars, "with its stars");
  await h.tapTarget(page, "btns_mc/play_btn");
  await h.waitShown(page, "sld_mc/cont_mc/grop/btn2");
  assert.deepEqual(page.errors, []);
  await context.close();
});
