// The page as an installed web app: installable, playing offline, updating cleanly, fetching
// the stage pictures when they are needed, keeping the progress (or saying it cannot), one tab
// at a time, a quiet console, and no work at rest.
import assert from "node:assert/strict";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { describe } from "node:test";
import * as h from "./harness.mjs";
import { after, before, test } from "./harness.mjs";

const phone = { width: 412, height: 800 };
// The picture of each stage, as the levels name it.
const picture = (stage) => JSON.parse(fs.readFileSync(path.join(h.here, `../../assets/levels/cross${stage}.json`), "utf8")).picture;
let browser;

before(async () => {
  browser = await h.launch();
});
after(async () => {
  await browser?.close();
});

// Waits until the page's service worker controls it and has kept its version whole.
async function installed(page) {
  await page.waitForFunction(() => navigator.serviceWorker && navigator.serviceWorker.controller, { timeout: 30000 });
  return page.evaluate(() => caches.keys());
}

// A game whose highest stage is `stage`, written before the page reads it.
async function reachStage(page, stage) {
  await page.evaluate((s) => new Promise((done) => {
    Module.FS.mkdirTree("/sowar/stores/sowar");
    Module.FS.writeFile("/sowar/stores/sowar/zellivo.json", JSON.stringify({ curStage: s, helpsNum: 3, stars: [] }));
    Module.FS.syncfs(false, done);
  }), stage);
  await page.reload();
  await h.started(page);
}

async function openStage(page, n) {
  await h.tapTarget(page, "btns_mc/play_btn");
  await h.closeFirstMessage(page);
  const button = `sld_mc/cont_mc/grop/btn${n}`;
  await h.waitShown(page, button);
  await h.wait(500);
  await h.tapTarget(page, button);
  await h.waitShown(page, "page/let1");
  await h.wait(300);
}

// The share of the picture's frame on the puzzle screen that is not the frame's plain colour.
async function pictureDrawn(page, file) {
  const r = await h.where(page, "page/imgCont_mc");
  assert.ok(r, "the puzzle screen's picture frame is there");
  const shot = await h.screenshot(page, file);
  const a = await h.toPage(page, r.x + r.w * 0.2, r.y + r.h * 0.2), b = await h.toPage(page, r.x + r.w * 0.8, r.y + r.h * 0.8);
  const colours = new Set();
  for (let y = Math.round(a.y); y < b.y; y += 4)
    for (let x = Math.round(a.x); x < b.x; x += 4) {
      const at = (y * shot.width + x) * 4;
      colours.add((shot.data[at] >> 4) * 256 + (shot.data[at + 1] >> 4) * 16 + (shot.data[at + 2] >> 4));
    }
  return colours.size;
}

describe("the web app", () => {
  test("is installable: a manifest with its icons, a service worker", async () => {
    const server = await h.serve();
    // Not in a private context: those install nothing.
    const context = await h.launch();
    const page = await h.open(context, server.url, phone);
    await installed(page);
    const cdp = await page.createCDPSession();
    const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
    assert.deepEqual(installabilityErrors, []);
    const { errors, data } = await cdp.send("Page.getAppManifest");
    assert.deepEqual(errors, []);
    const manifest = JSON.parse(data);
    assert.equal(manifest.short_name, "صور");
    assert.equal(manifest.orientation, "portrait");
    const sizes = manifest.icons.map((i) => `${i.sizes} ${i.purpose}`).sort();
    assert.deepEqual(sizes, ["192x192 any", "512x512 any", "512x512 maskable"]);
    const apple = await page.evaluate(() => document.querySelector('link[rel="apple-touch-icon"]').href);
    const icon = await page.evaluate((u) => fetch(u).then((r) => r.ok && r.headers.get("Content-Type")), apple);
    assert.equal(icon, "image/png");
    await context.close();
    await server.close();
  });

  test("a reload with the server gone plays stage 1 from the service worker's copy", async () => {
    const server = await h.serve();
    const context = await browser.createBrowserContext();
    const page = await h.open(context, server.url, phone);
    await installed(page);
    await server.close();
    await page.reload();
    await h.started(page);
    await h.openStage1(page);
    await h.fillWord(page, 1);
    // The next stage's picture, fetched ahead when the page is idle, may not have been kept
    // before the server went: its fetch fails offline, which the browser itself reports.
    assert.deepEqual(page.errors.filter((e) => !/^Failed to load resource: net::ERR_/.test(e)), []);
    await context.close();
  });

  test("a new version is fetched whole in the background and the next start is all of it", async () => {
    const root = fs.mkdtempSync(path.join(os.tmpdir(), "sowar-versions-"));
    try {
      const second = path.join(root, "second");
      fs.cpSync(h.site, second, { recursive: true });
      // The second version: another page and another worker (sent as they are, uncompressed).
      for (const f of ["index.html", "sw.js"]) for (const ext of [".br", ".gz"]) fs.rmSync(path.join(second, f + ext));
      const page2 = fs.readFileSync(path.join(second, "index.html"), "utf8").replace("<title>", '<meta name="sowar-build" content="second"><title>');
      fs.writeFileSync(path.join(second, "index.html"), page2);
      const first = fs.readFileSync(path.join(h.site, "version.txt"), "utf8").trim();
      const worker = fs.readFileSync(path.join(second, "sw.js"), "utf8").replace(`"${first}"`, '"second"');
      assert.notEqual(worker, fs.readFileSync(path.join(h.site, "sw.js"), "utf8"));
      fs.writeFileSync(path.join(second, "sw.js"), worker);

      const server = await h.serve();
      const context = await browser.createBrowserContext();
      const page = await h.open(context, server.url, phone);
      const versions = async () => (await page.evaluate(() => caches.keys())).filter((k) => k !== "sowar-pictures");
      await installed(page);
      assert.deepEqual(await versions(), [`sowar-${first}`]);
      const build = () => page.evaluate(() => document.querySelector('meta[name="sowar-build"]')?.content || "first");

      server.folder = second;
      await page.reload();
      await h.started(page);
      assert.equal(await build(), "first", "this start is still the version it began with");
      await page.waitForFunction(() => caches.keys().then((k) => k.filter((n) => n !== "sowar-pictures").join() === "sowar-second"),
                                 { timeout: 30000 });
      await page.reload();
      await h.started(page);
      assert.equal(await build(), "second");
      await h.openStage1(page);
      assert.deepEqual(page.errors, []);
      await context.close();
      await server.close();
    } finally {
      fs.rmSync(root, { recursive: true, force: true });
    }
  });

  test("a stage's picture is fetched when the stage opens, kept, and said to be missing offline", async () => {
    const server = await h.serve();
    const context = await browser.createBrowserContext();
    const page = await h.open(context, server.url, phone);
    await installed(page);
    const pictures = () => server.requests.filter((r) => r.startsWith("/pictures/"));
    const named = (stage) => new RegExp(`^/pictures/${picture(stage)}\\.[0-9a-f]{10}\\.jpg$`);
    const arrived = (stage) => page.waitForFunction((f) => { try { return Module.FS.stat(f).size > 0; } catch (e) { return false; } },
                                                    {}, `/assets/pictures/${picture(stage)}.jpg`);
    await page.waitForFunction(() => performance.getEntriesByType("resource").some((e) => /pictures/.test(e.name)));
    assert.deepEqual(pictures().filter((r) => !named(2).test(r)), [], "only the next stage's picture is fetched ahead");
    await reachStage(page, 6);
    await openStage(page, 4);
    await arrived(4);
    await h.wait(500);
    assert.ok(pictures().some((r) => named(4).test(r)), pictures().join());
    assert.ok(await pictureDrawn(page, path.join(os.tmpdir(), "sowar-stage4.png")) > 20, "stage 4's picture is drawn");

    await server.close();
    await page.reload();
    await h.started(page);
    await openStage(page, 4);
    await arrived(4);
    await h.wait(500);
    assert.ok(await pictureDrawn(page, path.join(os.tmpdir(), "sowar-stage4-offline.png")) > 20, "offline, from the kept copy");
    const notice = () => page.evaluate(() => !document.getElementById("notice").hidden && document.getElementById("notice").textContent);
    assert.equal(await notice(), false);

    await page.keyboard.press("Escape");
    await h.waitShown(page, "sld_mc/cont_mc/grop/btn6");
    await h.wait(500);
    await h.tapTarget(page, "sld_mc/cont_mc/grop/btn6");
    await h.waitShown(page, "page/let1");
    await page.waitForFunction(() => !document.getElementById("notice").hidden);
    assert.match(await notice(), /صورة هذه المرحلة لم تُنزَّل بعد/);
    // The stage plays on without its picture. (The browser itself reports the failed fetch.)
    await h.fillWord(page, 1);
    assert.deepEqual(page.errors.filter((e) => !/^Failed to load resource: net::ERR_/.test(e)), []);
    await context.close();
  });

  for (const [name, script] of [
    ["missing", () => { Object.defineProperty(window, "indexedDB", { value: undefined, configurable: true }); }],
    ["refusing", () => {
      IDBFactory.prototype.open = function() { throw new DOMException("The user denied permission.", "SecurityError"); };
    }],
  ]) {
    test(`with IndexedDB ${name} the game plays from memory and says once that nothing is kept`, async () => {
      const server = await h.serve();
      const context = await browser.createBrowserContext();
      const page = h.watch(await context.newPage());
      await page.evaluateOnNewDocument(script);
      await page.setViewport(phone);
      await page.goto(`${server.url}?seed=7&log`);
      await h.started(page);
      await page.waitForFunction(() => !document.getElementById("notice").hidden);
      const said = await page.evaluate(() => document.getElementById("notice").textContent);
      assert.match(said, /لن يبقى بعد إغلاق الصفحة/);
      await h.openStage1(page);
      await h.fillWord(page, 1);
      const store = await h.mainStore(page);
      assert.ok(store.finisheArr[1].includes(1), "the word is kept in memory");
      assert.deepEqual(page.errors, []);
      await context.close();
      await server.close();
    });
  }

  test("a second tab says the game is open elsewhere, and takes it over with the progress", async () => {
    const server = await h.serve();
    const context = await browser.createBrowserContext();
    const first = await h.open(context, server.url, phone);
    await h.openStage1(first);
    await h.fillWord(first, 1);
    await h.persisted(first);

    const second = h.watch(await context.newPage());
    await second.setViewport(phone);
    await second.goto(`${server.url}?seed=7&log`);
    await second.waitForFunction(() => !document.getElementById("elsewhere").hidden);
    await h.wait(1000);
    assert.equal(await second.evaluate(() => Boolean(window.sowarStartup)), false, "the second tab waits");

    await second.click("#here");
    await h.started(second);
    await first.waitForFunction(() => !document.getElementById("elsewhere").hidden);
    const stored = await h.mainStore(second);
    assert.ok(stored.finisheArr[1].includes(1), "the second tab has the first tab's word");
    // The first tab writes nothing any more.
    assert.equal(await first.evaluate(() => Module.sowarNoSave), true);
    await second.reload();
    await h.started(second);
    assert.ok((await h.mainStore(second)).finisheArr[1].includes(1), "the progress is whole");
    assert.deepEqual([...first.errors, ...second.errors], []);
    await context.close();
    await server.close();
  });

  test("a session says nothing on the console (no warning, no WebGL complaint) unless asked", async () => {
    const server = await h.serve();
    const context = await browser.createBrowserContext();
    const page = h.watch(await context.newPage());
    const cdp = await page.createCDPSession();
    const entries = [];
    cdp.on("Log.entryAdded", (e) => entries.push(`${e.entry.level} ${e.entry.source}: ${e.entry.text}`));
    await cdp.send("Log.enable");
    await page.setViewport(phone);
    await page.goto(`${server.url}?seed=7`);
    await h.started(page);
    await h.openStage1(page);
    await h.fillWord(page, 1);
    await page.keyboard.press("Escape");
    await h.waitShown(page, "sld_mc");
    await h.wait(1500);
    assert.ok(await page.evaluate(() => Module.sowarSound.state()) !== "none", "the session made sounds");
    assert.deepEqual(page.console.map((l) => `${l.type}: ${l.text}`), []);
    assert.deepEqual(entries.filter((e) => !/^verbose/.test(e)), []);
    await context.close();
    await server.close();
  });

  test("at rest no animation frame is asked for and the sound's one context is suspended", async () => {
    const server = await h.serve();
    const context = await browser.createBrowserContext();
    const page = h.watch(await context.newPage());
    await page.evaluateOnNewDocument(() => {
      window.sowarFrames = 0;
      const ask = window.requestAnimationFrame.bind(window);
      window.requestAnimationFrame = (fn) => { ++window.sowarFrames; return ask(fn); };
      const contexts = window.sowarAudio = [];
      for (const name of ["AudioContext", "webkitAudioContext"]) {
        const Original = window[name];
        if (!Original) continue;
        window[name] = class extends Original { constructor(...a) { super(...a); contexts.push(this); } };
      }
    });
    await page.setViewport(phone);
    await page.goto(`${server.url}?seed=7&log`);
    await h.started(page);
    await h.openStage1(page);  // taps that sound
    await h.wait(4000);  // the sound's second of silence, and its suspending
    const frames = await page.evaluate(() => window.sowarFrames);
    await h.wait(3000);
    assert.equal(await page.evaluate(() => window.sowarFrames), frames, "no animation frame at rest");
    const states = () => page.evaluate(() => window.sowarAudio.map((c) => c.state));
    assert.deepEqual(await states(), ["suspended"], "one audio context, suspended after the silence");
    // A tap wakes the game and the sound: it answers and then rests again, with the same context.
    await h.fillWord(page, 1);
    assert.deepEqual(await states(), ["running"]);
    await h.wait(4000);
    const later = await page.evaluate(() => window.sowarFrames);
    await h.wait(2000);
    assert.equal(await page.evaluate(() => window.sowarFrames), later);
    assert.deepEqual(await states(), ["suspended"]);
    assert.deepEqual(page.errors, []);
    await context.close();
    await server.close();
  });

  // What the page's audio is asked to do, recorded: each file decoded, each playback started
  // (its buffer's length, how far ahead on the context's clock, its gain).
  const recordSounds = (undecodable) => {
    const record = window.sowarHeard = { decoded: 0, started: [] };
    const Base = window.BaseAudioContext || window.AudioContext;
    const decode = Base.prototype.decodeAudioData;
    Base.prototype.decodeAudioData = function(bytes, ok, bad) {
      ++record.decoded;
      if (!undecodable) return decode.call(this, bytes, ok, bad);
      const e = new DOMException("Unable to decode audio data", "EncodingError");
      setTimeout(() => bad && bad(e), 5);
      return Promise.reject(e);
    };
    const start = AudioBufferSourceNode.prototype.start;
    AudioBufferSourceNode.prototype.start = function(when = 0, ...rest) {
      record.started.push({ seconds: this.buffer.duration, ahead: when - this.context.currentTime });
      return start.call(this, when, ...rest);
    };
  };

  test("each sound is decoded once, and the win's sounds are scheduled to be heard with what it shows", async () => {
    const server = await h.serve();
    const context = await browser.createBrowserContext();
    const page = await h.open(context, server.url, phone, { init: recordSounds, query: "&log" });
    await h.openStage1(page);
    const words = await h.wordCount(page);
    for (let w = 1; w <= words; ++w) await h.fillWord(page, w);
    await h.waitShown(page, "page/next_mc");
    await h.wait(1500);
    const heard = await page.evaluate(() => window.sowarHeard);
    const files = fs.readdirSync(path.join(h.here, "../../assets/sounds")).filter((f) => /\.(ogg|wav)$/.test(f));
    assert.equal(heard.decoded, files.length, "every sound file decoded once, however often it plays");
    assert.ok(heard.started.length > words, `a sound for every tap and word: ${heard.started.length}`);
    assert.ok(heard.started.every((s) => s.seconds > 0.05), "every playback has its sound");
    assert.ok(heard.started.some((s) => s.ahead > 0.2), "the win's later sounds wait on the audio clock: " +
              JSON.stringify(heard.started.map((s) => s.ahead.toFixed(2))));
    assert.deepEqual(page.errors, []);
    await context.close();
    await server.close();
  });

  test("a browser that cannot decode the sounds plays on in silence and says so once", async () => {
    const server = await h.serve();
    const context = await browser.createBrowserContext();
    const page = await h.open(context, server.url, phone, { init: [recordSounds, true], query: "&log" });
    await h.openStage1(page);
    await h.fillWord(page, 1);
    await page.keyboard.press("Escape");
    await h.waitShown(page, "sld_mc");
    // The context is made once the page is idle (or a second after the first touch at most).
    await page.waitForFunction(() => window.sowarHeard.decoded > 0, { timeout: 15000 });
    await h.wait(300);
    const heard = await page.evaluate(() => window.sowarHeard);
    assert.deepEqual(heard.started, [], "nothing is played");
    const said = page.console.filter((l) => /sound/.test(l.text)).map((l) => l.text);
    assert.equal(said.length, 1, said.join("\n"));
    assert.match(said[0], /cannot decode .*\.ogg \(EncodingError\)/);
    assert.deepEqual(page.errors, said, "no other error");
    await context.close();
    await server.close();
  });
});
