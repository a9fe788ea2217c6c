// The game in headless chromium: what a player does, from the first load to a word that
// survives a reload. SOWAR_NATIVE names the native game (for the window's first frame).
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { describe } from "node:test";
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

// The window's first frame, as the native game's automation mode draws it (450 x 750).
function windowFirstFrame() {
  const native = process.env.SOWAR_NATIVE;
  if (!native) return null;
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "sowar-native-"));
  const file = path.join(dir, "title.png");
  execFileSync(native, ["--automation", "--data", path.join(dir, "data"), "--seed", "7"], {
    input: JSON.stringify({ do: "screenshot", path: file }) + "\n",
    env: { ...process.env, SDL_VIDEODRIVER: "dummy", SDL_AUDIODRIVER: "dummy", ASAN_OPTIONS: "detect_leaks=0" },
    stdio: ["pipe", "ignore", "ignore"],
  });
  const png = h.readPng(file);
  fs.rmSync(dir, { recursive: true, force: true });
  return png;
}

describe("the page", () => {
  test("loads, hides its loading screen and shows the title as the window does", async () => {
    const page = await h.open(browser, server.url, { width: 450, height: 750 });
    assert.deepEqual(page.errors, []);
    const loading = await page.evaluate(() => ({
      done: document.getElementById("loading").classList.contains("done"),
      bar: document.querySelector("#bar div").style.width,
    }));
    assert.deepEqual(loading, { done: true, bar: "100%" });
    await h.waitShown(page, "btns_mc/play_btn");
    await h.wait(300);
    const shot = await h.screenshot(page, path.join(shots, "test-title.png"));
    const reference = windowFirstFrame();
    if (reference) {
      // The simulated banner strip is the only thing the automation mode does not draw: the
      // rows it covers are left out.
      const banner = await h.where(page, "btns_mc");
      assert.ok(banner, "the title's buttons are there");
      const rows = 690;
      const crop = (png) => ({ width: png.width, height: rows, data: png.data.subarray(0, png.width * rows * 4) });
      const d = h.difference(crop(shot), crop(reference));
      assert.ok(d.mean < 4 && d.off < 0.02, `title differs from the window's first frame: ${JSON.stringify(d)}`);
    }
    await page.close();
  });

  test("shows a loading screen whose bar fills while the game's data arrives", async () => {
    const slow = await h.serve(h.site, { slow: /\.(wasm|data)$/ });
    const page = await browser.newPage();
    await page.setViewport({ width: 412, height: 800 });
    await page.goto(slow.url);
    const bar = () => page.evaluate(() => ({
      done: document.getElementById("loading").classList.contains("done"),
      width: parseFloat(document.querySelector("#bar div").style.width || "0"),
    }));
    await page.waitForFunction(() => parseFloat(document.querySelector("#bar div").style.width || "0") > 5);
    const early = await bar();
    await h.wait(500);
    const later = await bar();
    assert.ok(!early.done && early.width < 100, `still loading: ${JSON.stringify(early)}`);
    assert.ok(later.width > early.width, `the bar moves: ${JSON.stringify([early, later])}`);
    await h.started(page);
    assert.deepEqual(await bar(), { done: true, width: 100 });
    await page.close();
    await slow.close();
  });

  test("draws at the canvas's pixel size at a device pixel ratio of 2, in the stage's shape in landscape", async () => {
    const page = await h.open(browser, server.url, { width: 900, height: 500, deviceScaleFactor: 2 });
    const size = await page.evaluate(() => {
      const c = document.getElementById("canvas");
      return { w: c.width, h: c.height, cssW: c.clientWidth, cssH: c.clientHeight, left: c.offsetLeft };
    });
    assert.deepEqual(size, { w: 600, h: 1000, cssW: 300, cssH: 500, left: 300 });
    // The stage (480 x 800) fills the height; beside it the page shows the title's ground, from
    // its top colour to its bottom one.
    const sides = await page.evaluate(() => getComputedStyle(document.body).backgroundImage);
    assert.equal(sides, "linear-gradient(rgb(15, 42, 74), rgb(42, 157, 143))");
    const play = await h.where(page, "btns_mc/play_btn");
    const p = await h.toPage(page, play.x + play.w / 2, play.y + play.h / 2);
    assert.ok(p.x > 300 && p.x < 600, `Play lies in the middle: ${JSON.stringify(p)}`);

    // Turned to portrait: the canvas follows at once, and is drawn again at its new size.
    await page.setViewport({ width: 500, height: 900, deviceScaleFactor: 2 });
    await page.waitForFunction(() => document.getElementById("canvas").width === 1000);
    await h.wait(300);
    assert.equal(await page.evaluate(() => document.getElementById("canvas").height), 1666);
    assert.equal(await page.evaluate(() => getComputedStyle(document.body).backgroundImage),
                 "linear-gradient(rgb(15, 42, 74) 50%, rgb(42, 157, 143) 50%)", "above the stage its top colour, below it its bottom one");
    const shot = await h.screenshot(page, path.join(shots, "test-turned.png"));
    const q = await h.toPage(page, play.x + play.w / 2, play.y + play.h / 2);
    const at = (Math.round(q.y * 2) * shot.width + Math.round(q.x * 2)) * 4;
    const [r, g, b] = shot.data.subarray(at, at + 3);
    assert.ok(r > 200 && g > 120 && b < 150, `Play's orange face is under its place: ${[r, g, b]}`);
    await page.close();
  });

  test("keeps showing its last frame while the game draws nothing new", async () => {
    const page = await h.open(browser, server.url, { width: 450, height: 750 });
    await h.wait(1500);  // the banner has arrived; nothing moves on the title after that
    const first = await h.screenshot(page, path.join(shots, "test-idle-1.png"));
    await h.wait(4000);
    const later = await h.screenshot(page, path.join(shots, "test-idle-2.png"));
    const d = h.difference(first, later);
    assert.ok(d.mean < 0.5, `the idle canvas changed: ${JSON.stringify(d)}`);
    const dark = later.data.filter((v, i) => i % 4 !== 3 && v < 8).length / (later.data.length * 0.75);
    assert.ok(dark < 0.2, "the idle canvas is not blank");
    await page.close();
  });
});

describe("playing", () => {
  for (const input of ["mouse", "touch"]) {
    test(`Play, the first message, stage 1 and a word filled by ${input} taps; a reload keeps it`, async () => {
      const context = await browser.createBrowserContext();
      const touch = input === "touch";
      const page = await h.open(context, server.url, { width: 412, height: 800, hasTouch: touch, isMobile: touch });
      await h.openStage1(page, { touch });

      // One tap on a tile places exactly one letter (a touch is not a mouse click as well).
      await h.tapTarget(page, "cell:1:0", { touch });
      await h.wait(250);
      const word = await h.where(page, "word:1");
      const before = word.cells.filter((c) => c.val).length;
      await h.fillWord(page, 1, { touch });
      const filled = await h.where(page, "word:1");
      assert.ok(filled.cells.every((c) => c.val && c.lok), `word 1 is filled and locked: ${JSON.stringify(filled)}`);
      assert.ok(before < filled.cells.length, "the word had letters to fill");
      await h.screenshot(page, path.join(shots, `test-stage1-${input}.png`));

      await h.persisted(page);
      const stored = await h.mainStore(page);
      assert.ok(stored.finisheArr[1].includes(1), `word 1 of stage 1 is stored: ${JSON.stringify(stored)}`);

      await page.reload();
      await h.started(page);
      const again = await h.mainStore(page);
      assert.ok(again.finisheArr[1].includes(1), "the reload read the stored word back from IndexedDB");
      await h.openStage1(page, { touch });
      const shown = await h.where(page, "word:1");
      assert.ok(shown.cells.every((c) => c.val && c.lok), "the reopened stage shows the word filled");
      assert.deepEqual(page.errors, []);
      await context.close();
    });
  }

  test("a finished word survives a killed browser", async () => {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), "sowar-profile-"));
    try {
      const first = await h.launch({ profile });
      const page = await h.open(first, server.url, { width: 412, height: 800 });
      await h.openStage1(page);
      await h.fillWord(page, 1);
      await h.persisted(page);
      first.process().kill("SIGKILL");
      await new Promise((done) => first.process().once("exit", done));
      const second = await h.launch({ profile });
      const again = await h.open(second, server.url, { width: 412, height: 800 });
      const stored = await h.mainStore(again);
      assert.ok(stored && stored.finisheArr[1].includes(1), `the word is there: ${JSON.stringify(stored)}`);
      await second.close();
    } finally {
      fs.rmSync(profile, { recursive: true, force: true });
    }
  });

  test("the milestone report goes out as a fire-and-forget request while the game plays on", async () => {
    const context = await browser.createBrowserContext();
    const page = await h.open(context, server.url, { width: 412, height: 800 });
    // A game whose highest stage is 34: its one-star unlock makes 35 the highest, its win reports it.
    await page.evaluate(() => new Promise((done) => {
      Module.FS.mkdirTree("/sowar/stores/sowar");
      Module.FS.writeFile("/sowar/stores/sowar/zellivo.json", JSON.stringify({ curStage: 34, helpsNum: 0, stars: [] }));
      Module.FS.syncfs(false, done);
    }));
    const reports = [];
    await page.setRequestInterception(true);
    page.on("request", (request) => {
      const url = new URL(request.url());
      if (url.protocol.startsWith("http") && url.hostname !== "127.0.0.1") {
        // Nothing leaves this machine: the report is answered here.
        reports.push({ url: request.url(), method: request.method() });
        request.respond({ status: 204, body: "" });
      } else {
        request.continue();
      }
    });
    await page.reload();
    await h.started(page);
    await h.tapTarget(page, "btns_mc/play_btn");
    await h.waitShown(page, "sld_mc/cont_mc/grop/btn10");
    await h.wait(500);
    await h.tapTarget(page, "sld_mc/cont_mc/grop/btn10");
    await h.waitShown(page, "page/let1");
    await h.wait(500);
    const words = await h.wordCount(page);
    for (let w = 1; w <= words; ++w) await h.fillWord(page, w);
    await h.waitShown(page, "page/next_mc");
    await h.wait(500);
    assert.equal(reports.length, 1, JSON.stringify(reports));
    assert.match(reports[0].url, /^http:\/\/[^/]+\/stuff\/cross\/topStage\.php\?stage=35$/);
    assert.equal(reports[0].method, "GET");
    assert.ok(page.errors.every((e) => !/topStage/.test(e)), page.errors.join("\n"));
    await context.close();
  });

  test("the last stage won, the final victory's exit starts the page again at its title", async () => {
    const context = await browser.createBrowserContext();
    const page = await h.open(context, server.url, { width: 412, height: 800 });
    await page.evaluate(() => new Promise((done) => {
      Module.FS.mkdirTree("/sowar/stores/sowar");
      Module.FS.writeFile("/sowar/stores/sowar/zellivo.json", JSON.stringify({ curStage: 72, helpsNum: 0, stars: [] }));
      Module.FS.syncfs(false, done);
    }));
    await page.reload();
    await h.started(page);
    await h.tapTarget(page, "btns_mc/play_btn");
    await h.waitShown(page, "sld_mc/cont_mc/grop/btn12");
    await h.wait(500);
    await h.tapTarget(page, "sld_mc/cont_mc/grop/btn12");
    await h.waitShown(page, "page/let1");
    await h.wait(500);
    const words = await h.wordCount(page);
    for (let w = 1; w <= words; ++w) await h.fillWord(page, w);
    await h.waitShown(page, "finalWining_mc");
    const until = Date.now() + 15000;
    while ((await h.where(page, "finalWining_mc")).frame < 10 && Date.now() < until) await h.wait(100);
    await h.screenshot(page, path.join(shots, "test-final-victory.png"));
    await Promise.all([page.waitForNavigation(), h.tapTarget(page, "finalWining_mc")]);
    await h.started(page);
    assert.ok((await h.where(page, "btns_mc/play_btn")).shown, "the title again");
    assert.equal((await h.mainStore(page)).curStage, 73, "all 72 stages won, kept");
    assert.deepEqual(page.errors, []);
    await context.close();
  });

  test("no backup copy and no storage permission: the store is the only copy", async () => {
    const context = await browser.createBrowserContext();
    const page = await h.open(context, server.url, { width: 412, height: 800 });
    await h.openStage1(page);
    await h.fillWord(page, 1);
    // Leaving the page's foreground takes the backup on a phone; here nothing is written.
    await page.evaluate(() => window.dispatchEvent(new Event("blur")));
    await h.wait(300);
    await page.evaluate(() => window.dispatchEvent(new Event("focus")));
    await h.persisted(page);
    const state = await page.evaluate(() => ({
      publicFolder: Module.FS.analyzePath("/public").exists ? Module.FS.readdir("/public") : null,
      grant: Module.FS.readFile("/sowar/stores/sowar/zellivoGrant.json", { encoding: "utf8" }),
    }));
    assert.equal(state.publicFolder, null, "nothing is written outside the page's storage");
    // The request is answered at once, granted, without asking anyone; the game records it.
    assert.equal(JSON.parse(state.grant).grant, "1");

    // Where a phone would find its backup after a reinstall, the browser has nothing: with the
    // main store gone, Play starts a new game and no restore offer comes.
    await page.evaluate(() => Module.FS.unlink("/sowar/stores/sowar/zellivo.json"));
    await page.evaluate(() => new Promise((done) => Module.FS.syncfs(false, done)));
    await page.reload();
    await h.started(page);
    assert.equal(await h.mainStore(page), null, "the main store is gone");
    await h.tapTarget(page, "btns_mc/play_btn");
    await h.closeFirstMessage(page);
    await h.wait(500);
    assert.equal((await h.where(page, "sld_mc/loadStages_mc")).frame, 1, "no restore offer");
    await h.persisted(page);
    assert.equal((await h.mainStore(page)).curStage, 1, "a new game");
    await context.close();
  });

  test("Back is the browser's back, down to the title and then out of the game; Escape on the title does nothing", async () => {
    const context = await browser.createBrowserContext();
    const before = `${server.url}before.html`;
    const page = await h.open(context, server.url, { width: 412, height: 800 }, { from: before });
    const url = page.url();
    await h.openStage1(page);
    await page.goBack();
    await h.waitShown(page, "page", false);
    assert.ok((await h.where(page, "sld_mc")).shown, "back from the puzzle screen shows the selector");
    await page.goBack();
    await h.waitShown(page, "sld_mc", false);
    assert.ok((await h.where(page, "btns_mc/play_btn")).shown, "back from the selector shows the title");
    assert.equal(page.url(), url, "still in the game");
    await page.keyboard.press("Escape");
    await h.wait(500);
    assert.ok((await h.where(page, "btns_mc/play_btn")).shown, "Escape on the title leaves it as it is");
    assert.equal(page.url(), url);
    assert.deepEqual(page.errors, []);
    // Back on the title goes back in the browser's history, to the page before the game.
    await page.goBack();
    await page.waitForFunction((b) => location.href === b, {}, before).catch(() => {});
    assert.equal(page.url(), before);
    await context.close();
  });
});
