// Stage 1 played to its win, in portrait and landscape at device pixel ratios 1 and 2, with a
// screenshot of the title, of the stage with a word filled and of the win in each
// (SOWAR_SHOTS, by default build-web/shots).
import assert from "node:assert/strict";
import path from "node:path";
import { after, before, test } from "node:test";
import * as h from "./harness.mjs";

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
