// What the browser tests share: the site served on 127.0.0.1, Debian's chromium headless
// (driven by puppeteer-core), the game's stage mapped onto the page, and PNG comparison.
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import { after as nodeAfter, before as nodeBefore, test as nodeTest } from "node:test";
import { fileURLToPath } from "node:url";
import { PNG } from "pngjs";
import puppeteer from "puppeteer-core";

export const here = path.dirname(fileURLToPath(import.meta.url));
export const site = process.env.SOWAR_WEB_SITE || path.resolve(here, "../../build-web/site");
export const stage = { width: 480, height: 800 };

// The browser tests and their set-up with a time limit each: one that hangs (a browser gone
// unresponsive under load) fails by itself, named, instead of holding the whole run
// (SOWAR_WEB_TEST_TIMEOUT, in seconds, sets a test's limit; web/test.sh also limits each file).
export const testSeconds = Number(process.env.SOWAR_WEB_TEST_TIMEOUT || 180);
export const test = (name, fn) => nodeTest(name, { timeout: testSeconds * 1000 }, fn);
export const before = (fn) => nodeBefore(fn, { timeout: 60000 });
export const after = (fn) => nodeAfter(fn, { timeout: 60000 });

const types = { ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
                ".data": "application/octet-stream", ".png": "image/png", ".jpg": "image/jpeg",
                ".webmanifest": "application/manifest+json", ".json": "application/json", ".txt": "text/plain" };
const hashed = /\.[0-9a-f]{10}\.[a-z]+$/;

// Serves the site as web/serve.py does (a .br or .gz beside a file is sent when accepted, with
// its length; names with a hash cached for good, the rest revalidated); resolves to
// {url, requests, close, folder}. requests lists every path asked for; folder may be changed
// (a new version of the site). slow: a pattern of names sent at 0.5 MB/s, to see the page
// while it loads. gzipOnly: no brotli (as some servers).
export function serve(folder = site, { slow = null, gzipOnly = false } = {}) {
  const requests = [];
  const state = { folder: path.resolve(folder) };
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, "http://127.0.0.1");
    requests.push(url.pathname + url.search);
    if (url.pathname === "/before.html") {  // a page to come from
      res.writeHead(200, { "Content-Type": "text/html; charset=utf-8" }).end('<!doctype html><link rel="icon" href="data:,"><title>before</title>');
      return;
    }
    const root = state.folder;
    const file = path.join(root, path.normalize(decodeURIComponent(url.pathname)).replace(/^(\.\.[/\\])+/, ""));
    const target = file.endsWith("/") ? path.join(file, "index.html") : file;
    if (!target.startsWith(root) || !fs.existsSync(target) || fs.statSync(target).isDirectory()) {
      res.writeHead(404).end();
      return;
    }
    const accepted = (req.headers["accept-encoding"] || "").split(",").map((e) => e.split(";")[0].trim());
    let encoding = null, sent = target;
    for (const [name, ext] of gzipOnly ? [["gzip", ".gz"]] : [["br", ".br"], ["gzip", ".gz"]]) {
      if (accepted.includes(name) && fs.existsSync(target + ext)) {
        encoding = name;
        sent = target + ext;
        break;
      }
    }
    const body = fs.readFileSync(sent);
    const headers = { "Content-Type": types[path.extname(target)] || "application/octet-stream",
                      "Content-Length": body.length, "Vary": "Accept-Encoding",
                      "Cache-Control": hashed.test(target) ? "public, max-age=31536000, immutable" : "no-cache" };
    if (encoding) headers["Content-Encoding"] = encoding;
    res.writeHead(200, headers);
    if (!slow || !slow.test(path.basename(target))) {
      res.end(body);
      return;
    }
    let at = 0;
    const more = () => {
      if (at >= body.length || res.destroyed) return res.end();
      res.write(body.subarray(at, at + 25000));
      at += 25000;
      setTimeout(more, 50);
    };
    more();
  });
  return new Promise((resolve) => {
    server.listen(0, "127.0.0.1", () => {
      resolve({ url: `http://127.0.0.1:${server.address().port}/`, requests,
                get folder() { return state.folder; }, set folder(f) { state.folder = path.resolve(f); },
                close: () => new Promise((r) => { server.closeAllConnections?.(); server.close(r); }) });
    });
  });
}

export function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || "").split(":")) {
    const candidate = path.join(dir, "chromium");
    if (fs.existsSync(candidate)) return candidate;
  }
  return "/usr/bin/chromium";
}

// Headless chromium with WebGL 2 in software, and nothing that reaches out to the network.
// profile: a user data folder to keep (it is made and removed otherwise).
export async function launch({ profile = null } = {}) {
  const args = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--disable-gpu-sandbox",
                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                "--disable-quic", "--no-first-run", "--autoplay-policy=no-user-gesture-required"];
  if (process.getuid?.() === 0) args.push("--no-sandbox");  // chromium refuses to start as root otherwise
  const userDataDir = profile || fs.mkdtempSync(path.join(os.tmpdir(), "sowar-chromium-"));
  const browser = await puppeteer.launch({ executablePath: chromiumPath(), headless: true, args, userDataDir });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    // A browser that does not close within 20 s is killed.
    let timer;
    const stuck = new Promise((resolve) => { timer = setTimeout(() => resolve(true), 20000); });
    if (await Promise.race([close().then(() => false), stuck])) browser.process()?.kill("SIGKILL");
    clearTimeout(timer);
    if (!profile) fs.rmSync(userDataDir, { recursive: true, force: true });
  };
  return browser;
}

// Opens the game and waits for its first frame. view: {width, height, deviceScaleFactor, hasTouch}.
// from: a page opened first, so that the game's page has one before it in the history. init: a
// function run in the page before any of its own scripts, at every load (or [function, argument]).
export async function open(browser, url, view, { seed = 7, from = null, query = "&log", init = null } = {}) {
  const page = await browser.newPage();
  watch(page);
  if (init) await page.evaluateOnNewDocument(...[].concat(init));
  await page.setViewport({ deviceScaleFactor: 1, ...view });
  if (from) await page.goto(from);
  await page.goto(`${url}?seed=${seed}${query}`);
  await started(page);
  return page;
}

// Keeps what the page says: page.errors (its errors, and the game's word that a sound could not
// be played, which the page only logs when asked: ?log), page.console (every console line,
// with its type).
export function watch(page) {
  const errors = [], lines = [];
  page.on("pageerror", (e) => errors.push(String(e)));
  page.on("console", (m) => {
    lines.push({ type: m.type(), text: m.text() });
    if (m.type() === "error" || /^sowar: sound: .*(cannot|no audio)/.test(m.text())) errors.push(m.text());
  });
  page.errors = errors;
  page.console = lines;
  return page;
}

export async function started(page) {
  await page.waitForFunction(() => window.sowarStartup, { timeout: 60000 });
}

// A point of the stage (480 x 800, letterboxed into the canvas) in the page's CSS pixels.
export async function toPage(page, x, y) {
  const box = await page.evaluate(() => ({ w: innerWidth, h: innerHeight }));
  const scale = Math.min(box.w / stage.width, box.h / stage.height);
  return { x: (box.w - stage.width * scale) / 2 + x * scale, y: (box.h - stage.height * scale) / 2 + y * scale };
}

export async function tap(page, x, y, { touch = false } = {}) {
  const p = await toPage(page, x, y);
  if (touch) await page.touchscreen.tap(p.x, p.y);
  else await page.mouse.click(p.x, p.y);
}

// Lets the game run for ms (its animations are timed by the page's clock).
export const wait = (ms) => new Promise((r) => setTimeout(r, ms));

// Reads a file of the game's file system (the stores), as text; null when absent.
export function readGameFile(page, file) {
  return page.evaluate((f) => {
    try { return Module.FS.readFile(f, { encoding: "utf8" }); } catch (e) { return null; }
  }, file);
}

// Waits until every flush so far has been written to IndexedDB.
export function persisted(page) {
  return page.waitForFunction(() => !Module.sowarPersist || (!Module.sowarPersist.running && !Module.sowarPersist.again));
}

export async function screenshot(page, file) {
  fs.mkdirSync(path.dirname(file), { recursive: true });
  await page.screenshot({ path: file });
  return PNG.sync.read(fs.readFileSync(file));
}

export function readPng(file) { return PNG.sync.read(fs.readFileSync(file)); }

// Mean absolute difference per channel (0..255) between two pictures of the same size, and the
// share of pixels that differ by more than 48 in some channel.
export function difference(a, b) {
  if (a.width !== b.width || a.height !== b.height) throw new Error(`sizes differ: ${a.width}x${a.height} ${b.width}x${b.height}`);
  let sum = 0, off = 0;
  for (let i = 0; i < a.data.length; i += 4) {
    let worst = 0;
    for (let c = 0; c < 3; ++c) {
      const d = Math.abs(a.data[i + c] - b.data[i + c]);
      sum += d;
      worst = Math.max(worst, d);
    }
    if (worst > 48) ++off;
  }
  const pixels = a.data.length / 4;
  return { mean: sum / (pixels * 3), off: off / pixels };
}

// ---- The game on the page -------------------------------------------------------------------
// Where a component is drawn (see sowar_where in web/main.cpp), or null.
export async function where(page, target) {
  return JSON.parse(await page.evaluate((t) => Module.ccall("sowar_where", "string", ["string"], [t]), target));
}

export async function waitShown(page, target, shown = true, timeout = 15000) {
  const until = Date.now() + timeout;
  for (;;) {
    const r = await where(page, target);
    if (Boolean(r && r.shown) === shown) return r;
    if (Date.now() > until) throw new Error(`${target} did not become ${shown ? "shown" : "hidden"}`);
    await wait(100);
  }
}

// Taps the middle of a component that is shown.
export async function tapTarget(page, target, opts) {
  const r = await where(page, target);
  if (!r || !r.shown) throw new Error(`${target} is not shown: ${JSON.stringify(r)}`);
  await tap(page, r.x + r.w / 2, r.y + r.h / 2, opts);
}

// From the title screen to stage 1: Play, the first message on a first run, the stage button.
export async function openStage1(page, opts) {
  await tapTarget(page, "btns_mc/play_btn", opts);
  await closeFirstMessage(page, opts);
  await waitShown(page, "sld_mc/cont_mc/grop/btn1");
  await tapTarget(page, "sld_mc/cont_mc/grop/btn1", opts);
  await waitShown(page, "page/let1");
  await wait(500);
}

// On a first run Play opens the first message: a tap closes it once it waits.
export async function closeFirstMessage(page, opts) {
  await waitShown(page, "sld_mc");
  const first = await waitShown(page, "first_msg", true, 3000).catch(() => null);
  if (!first) return;
  await wait(900);  // its opening animation
  await tapTarget(page, "first_msg", opts);
  await waitShown(page, "first_msg", false);
}

// Fills word w by tapping its first cell and then the tiles of its missing letters.
export async function fillWord(page, w, opts) {
  for (let attempt = 0; attempt < 3; ++attempt) {
    // The one-star banner takes the taps while it shows.
    await waitShown(page, "newLev_mc", false).catch(() => {});
    await fillOnce(page, w, opts);
    const until = Date.now() + 3000;
    while (Date.now() < until) {
      if ((await where(page, `word:${w}`)).cells.every((c) => c.lok)) return;
      await wait(100);
    }
  }
  throw new Error(`word ${w} could not be filled`);
}

async function fillOnce(page, w, opts) {
  // A cell of this word alone selects it; a crossing selects either word.
  const others = new Set();
  for (let o = 1; ; ++o) {
    if (o === w) continue;
    const other = await where(page, `word:${o}`);
    if (!other) break;
    other.cells.forEach((c) => others.add(c.name));
  }
  const cells = (await where(page, `word:${w}`)).cells;
  let pick = cells.findIndex((c) => !others.has(c.name) && !c.lok);
  if (pick < 0) pick = cells.findIndex((c) => !c.lok);
  if (pick < 0) return;
  await tapTarget(page, `cell:${w}:${pick}`, opts);
  await wait(250);
  const word = await where(page, `word:${w}`);
  const used = new Set();
  for (let i = 0; i < word.letters.length; ++i) {
    if (word.cells[i].val) continue;
    let tapped = false;
    for (let t = 1; t <= 12 && !tapped; ++t) {
      if (used.has(t)) continue;  // a tile that gave its letter may go on showing it
      const tile = await where(page, `page/let${t}`);
      if (tile && tile.shown && tile.text === word.letters[i]) {
        used.add(t);
        await tap(page, tile.x + tile.w / 2, tile.y + tile.h / 2, opts);
        tapped = true;
      }
    }
    if (!tapped) return;  // the taps went elsewhere: the caller tries again
    await wait(200);
  }
}

export async function wordCount(page) {
  let n = 0;
  while (await where(page, `word:${n + 1}`)) ++n;
  return n;
}

// The main store as written to the game's file system, parsed.
export async function mainStore(page) {
  const text = await readGameFile(page, "/sowar/stores/sowar/zellivo.json");
  return text ? JSON.parse(text) : null;
}
