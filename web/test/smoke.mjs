// The browser build's smoke test: serves build-web on 127.0.0.1 as a real host would (its
// compressed copies must equal the files), opens the page in headless Chromium at a phone's size
// under the autoplay rule that wants a real touch, and checks: the title is drawn from the first
// package alone, the first touch starts the sound, a hidden page stops the game and its sound,
// the page is installable and its title starts offline with the save made online, a new build's
// copy waits for the open page to close and then replaces the old one, the player's data
// survives a browser restart, play by touches as a player would into the first level and a
// shot there, a damaged stored file is set aside, and the exit button leaves the closing screen.
// Usage: node smoke.mjs BUILD_WEB_DIR SCREENSHOT_DIR
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import zlib from "node:zlib";
import { launchChromium } from "./chromium.mjs";
import { serve } from "../serve.mjs";

const [root, shots] = process.argv.slice(2).map((p) => path.resolve(p));
fs.mkdirSync(shots, { recursive: true });

// The layouts' tags, as the resource generator names them for the game.
const tags = JSON.parse(fs.readFileSync(new URL("../../res/LayoutTags.json", import.meta.url)));
const TITLE_START = tags.title.start, TITLE_EXIT = tags.title.exit;
const SIGN_IN = tags.signIn.sign, SIGN_IN_CLOSE = tags.signIn.close;
const GIFT_CLOSE = tags.gift.close, NORMAL_MODE = tags.menu.normalMode;
const FIRST_LEVEL = tags.levelList.levelButton, LEVEL_START = tags.preLevel.start;
// A phone is touched, a desktop clicked: both reach the game as its touches.
const PHONE = { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

const pageErrors = [];  // what the pages threw; any fails the test at its next wait

function step(text) {
  console.log(`web smoke: ${text}`);
}

function fail(text) {
  throw new Error(text);
}

async function launch(profile) {
  // A phone's rule: sound only after a real touch.
  return launchChromium(profile, ["--autoplay-policy=document-user-activation-required"]);
}

// The page once the game runs and, unless `early`, has every resource (touches wait for them).
async function openPage(browser, url, { viewport = PHONE, early = false } = {}) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  page.logged = [];
  page.on("console", (message) => {
    page.logged.push(message.text());
    if (process.env.WEB_SMOKE_VERBOSE) console.log(`  page: ${message.text()}`);
  });
  page.on("pageerror", (error) => pageErrors.push(error.message));
  await page.goto(url);
  await started(page, early);
  return page;
}

// Runs `fn(...args)` in the page. Puppeteer's own evaluate counts as a user's gesture, which
// would let the sound start with no touch at all: this one does not.
async function ask(page, fn, ...args) {
  page.session ??= await page.createCDPSession();
  const { result, exceptionDetails } = await page.session.send("Runtime.evaluate", {
    expression: `(${fn})(...${JSON.stringify(args)})`, awaitPromise: true, returnByValue: true,
  });
  if (exceptionDetails) throw new Error(exceptionDetails.exception?.description || exceptionDetails.text);
  return result.value;
}

async function waitFor(page, what, fn, timeout = 30000) {
  const end = Date.now() + timeout;
  while (!(await ask(page, fn))) {
    if (Date.now() > end) fail(`timed out waiting for ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

async function started(page, early = false) {
  await waitFor(page, "the game to start", () => typeof Module !== "undefined" && Module.calledRun === true, 60000);
  if (!early) await ask(page, () => Dorvanteel.restLoaded.then(() => true));
}

// "none" until the game opens its sound, on the first touch.
const audioState = (page) => ask(page, () => Module.SDL2?.audioContext?.state ?? "none");

// The raw answer: Node's fetch would unpack it.
function get(url, headers) {
  return new Promise((resolve, reject) => {
    http.get(url, { headers }, (response) => {
      const parts = [];
      response.on("data", (part) => parts.push(part));
      response.on("end", () => resolve({ headers: response.headers, body: Buffer.concat(parts) }));
    }).on("error", reject);
  });
}

// Each compressed copy is served for its file, with the file's caching, and unpacks to it.
async function checkCompressedCopies() {
  const server = await serve(root);
  const site = `http://127.0.0.1:${server.address().port}/`;
  const copies = fs.readdirSync(root).filter((name) => /\.(br|gz)$/.test(name));
  if (!copies.some((name) => name.endsWith(".wasm.br"))) fail(`no brotli copy of the wasm in ${root}`);
  for (const copy of copies) {
    const name = copy.slice(0, -3), coding = copy.endsWith(".br") ? "br" : "gzip";
    const { headers, body } = await get(site + name, { "Accept-Encoding": coding });
    const unpacked = coding === "br" ? zlib.brotliDecompressSync(body) : zlib.gunzipSync(body);
    const hashed = /\.[0-9a-f]{12}\./.test(name);
    if (headers["content-encoding"] !== coding || !unpacked.equals(fs.readFileSync(path.join(root, name))) ||
        headers["cache-control"].includes("immutable") !== hashed) {
      fail(`${copy} is served badly: ${JSON.stringify(headers)}`);
    }
  }
  server.close();
  return copies.length;
}

const state = (page) =>
  ask(page, () => JSON.parse(Module.ccall("dorvanteel_state", "string", [], [])));

function findClass(node, name) {
  if (!node) return null;
  if (node.class === name) return node;
  for (const child of node.children) {
    const found = findClass(child, name);
    if (found) return found;
  }
  return null;
}

async function waitForState(page, what, test, timeout = 30000) {
  const end = Date.now() + timeout;
  for (;;) {
    if (pageErrors.length) fail(`the page threw: ${pageErrors.join("; ")}`);
    const now = await state(page);
    if (test(now)) return now;
    if (Date.now() > end) {
      const open = now.tree ? now.tree.children.map((child) => child.class).join(", ") : "";
      fail(`timed out waiting for ${what} (scene ${now.scene} with ${open}; frame ${now.frame})`);
    }
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

// A real mouse click on the widget with `tag`, where the player sees it.
async function clickTag(page, tag) {
  // A popup that the last click uncovered shows from the game's next frame, so the widget is
  // given a moment to appear.
  const end = Date.now() + 5000;
  let at;
  while (!(at = await ask(page, (t) => {
    const where = JSON.parse(Module.ccall("dorvanteel_where", "string", ["number"], [t]));
    if (!where) return null;
    const box = Module.canvas.getBoundingClientRect();
    return [box.left + where[0], box.top + where[1]];
  }, tag))) {
    if (Date.now() > end) fail(`no visible widget with tag ${tag}`);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  if (page.viewport().hasTouch) await page.touchscreen.tap(at[0], at[1]);
  else await page.mouse.click(at[0], at[1]);
}

// The screenshot's pixels, read back in the page: how many colours and how much of the commonest.
async function pictureStats(page, file) {
  await page.screenshot({ path: file });
  const data = fs.readFileSync(file).toString("base64");
  return ask(page, async (png) => {
    const picture = new Image();
    picture.src = `data:image/png;base64,${png}`;
    await picture.decode();
    const canvas = document.createElement("canvas");
    canvas.width = picture.width;
    canvas.height = picture.height;
    const context = canvas.getContext("2d");
    context.drawImage(picture, 0, 0);
    const pixels = context.getImageData(0, 0, canvas.width, canvas.height).data;
    const counts = new Map();
    for (let i = 0; i < pixels.length; i += 4) {
      const key = ((pixels[i] >> 4) << 8) | ((pixels[i + 1] >> 4) << 4) | (pixels[i + 2] >> 4);
      counts.set(key, (counts.get(key) || 0) + 1);
    }
    return { colours: counts.size, commonest: Math.max(...counts.values()) / (pixels.length / 4) };
  }, data);
}

// The title's mask goes when the heroine's intro has played.
const introPlayed = (s) =>
  s.scene === "LoginScene" && !s.tree.children.some((child) => child.class === "MaskLayer");

const framesIn = async (page, ms) => {
  const before = (await state(page)).frame;
  await new Promise((resolve) => setTimeout(resolve, ms));
  return (await state(page)).frame - before;
};

async function main() {
  // The first visit's second package waits until the test lets it come.
  let releaseRest;
  const restHeld = new Promise((resolve) => { releaseRest = resolve; });
  const hold = (name) => (/^rest\..*\.data$/.test(name) ? restHeld : null);
  let server = await serve(root, { hold });
  const port = server.address().port;
  const site = `http://127.0.0.1:${port}/`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "dorvanteel-web-"));
  let browser = await launch(profile);
  try {
    step(`the host serves ${await checkCompressedCopies()} compressed copies, equal to their files`);

    step("the poster before the game's downloads, then the title from the first package alone, with no sound before a touch");
    let page = await openPage(browser, site, { early: true });
    await waitForState(page, "the title's intro", (s) => introPlayed(s) && findClass(s.tree, "DailyAttendanceLayer"));
    const title = await pictureStats(page, path.join(shots, "title-phone.png"));
    if (title.colours < 200 || title.commonest > 0.5) {
      fail(`the title looks blank: ${title.colours} colours, ${Math.round(title.commonest * 100)}% one colour`);
    }
    // The sounds and the other screens' animations come with the rest: the title's music starts
    // and their registrations take effect when they arrive.
    const missing = page.logged.filter((line) => /missing|not a picture|cannot (load|open|read)|no armature/.test(line) &&
      !/music\/|animation file missing, not registered until it arrives/.test(line));
    if (missing.length) fail(`the title needs files the first package lacks (web/first-screens.txt):\n${missing.join("\n")}`);
    if ((await audioState(page)) !== "none") fail(`the sound opened before any touch: ${await audioState(page)}`);
    // On a slow line the poster's few bytes must not queue behind the game's.
    const order = await ask(page, () => ({
      poster: performance.getEntriesByName("first-contentful-paint")[0]?.startTime,
      game: Math.min(...performance.getEntriesByType("resource")
        .filter((entry) => /\.(wasm|data)$/.test(entry.name)).map((entry) => entry.startTime)),
    }));
    if (!(order.poster <= order.game)) fail(`the game's downloads started before the poster showed: ${JSON.stringify(order)}`);
    // The page makes the game's WebGL context ahead of it (web/page.js): with what SDL asks for,
    // and keeping its drawing, so that a frame draws again only what changed.
    const differing = await ask(page, () => Object.entries(GL.currentContext.attributes)
      .filter(([name, value]) => name in Dorvanteel.contextAttributes && name !== "preserveDrawingBuffer" &&
        Dorvanteel.contextAttributes[name] !== !!value)
      .map(([name]) => name));
    if (differing.length) fail(`the page's WebGL context differs from the one SDL asks for in ${differing.join(", ")}`);
    if (!(await ask(page, () => GL.currentContext.GLctx.getContextAttributes().preserveDrawingBuffer)))
      fail("the canvas does not keep its drawing between frames: every frame is drawn whole");
    const canvasWidth = await ask(page, () => Module.canvas.width);
    if (canvasWidth !== 640) fail(`the canvas is ${canvasWidth} pixels across, not the design's 640`);

    step("the first touch starts the sound; the game waits for the rest of its art");
    const before = await state(page);
    await clickTag(page, SIGN_IN);
    await waitFor(page, "the sound to start on the first touch", () => Module.SDL2?.audioContext?.state === "running", 5000);
    if ((await state(page)).save !== before.save) fail("a touch reached the game before its art was in");
    releaseRest();
    await started(page);

    step("a hidden page stops the game and its sound, a shown one goes on");
    const other = await browser.newPage();
    await other.bringToFront();
    const hiddenFrames = await framesIn(page, 500);
    const hiddenSound = await audioState(page);
    await page.bringToFront();
    const shownFrames = await framesIn(page, 500);
    const shownSound = await audioState(page);
    await other.close();
    if (hiddenFrames > 1 || shownFrames < 5 || hiddenSound !== "suspended" || shownSound !== "running") {
      fail(`hidden: ${hiddenFrames} frames, sound ${hiddenSound}; shown again: ${shownFrames}, sound ${shownSound}`);
    }

    step("signing in saves and asks the browser to keep the saves; the page is installable");
    await ask(page, () => {
      const persist = navigator.storage.persist.bind(navigator.storage);
      window.keepAsked = 0;
      navigator.storage.persist = () => { window.keepAsked++; return persist(); };
    });
    const unsigned = (await state(page)).save;
    await clickTag(page, SIGN_IN);
    const signed = await waitForState(page, "the signed-in save", (s) => s.save !== unsigned);
    await ask(page, () => Dorvanteel.saved());
    await waitFor(page, "the ask to keep the saves", () => window.keepAsked === 1, 5000);
    await ask(page, () => navigator.serviceWorker.ready.then(() => true));
    const cdp = await page.createCDPSession();
    const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
    if (installabilityErrors.length) fail(`not installable: ${JSON.stringify(installabilityErrors)}`);
    await cdp.detach();

    step("offline, a reload reaches the title with the save");
    server.closeAllConnections();
    await new Promise((resolve) => server.close(resolve));
    await page.reload();
    await started(page);
    await waitForState(page, "the title offline", introPlayed);
    const offline = await state(page);
    if (JSON.stringify(offline.kv) !== JSON.stringify(signed.kv)) {
      fail(`the save offline differs:\n${JSON.stringify(signed.kv)}\n${JSON.stringify(offline.kv)}`);
    }

    step("a new build waits while the page is open, then replaces the old copy whole");
    // The same files under another version, as a new build would publish them.
    const next = fs.mkdtempSync(path.join(os.tmpdir(), "dorvanteel-next-"));
    fs.cpSync(root, next, { recursive: true });
    const worker = path.join(next, "service-worker.js");
    fs.rmSync(`${worker}.br`, { force: true });
    fs.rmSync(`${worker}.gz`, { force: true });
    fs.writeFileSync(worker, fs.readFileSync(worker, "utf8").replace(/const VERSION = "(\w+)"/, 'const VERSION = "$1next"'));
    server = await serve(next, { port });
    const copies = () => caches.keys();
    const older = await ask(page, copies);
    await ask(page, () => navigator.serviceWorker.getRegistration().then((r) => r.update()).then(() => true));
    await waitFor(page, "the new version to install", () =>
      navigator.serviceWorker.getRegistration().then((r) => Boolean(r.waiting)));
    const meanwhile = await ask(page, copies);

    step("the save survives closing the browser at once");
    await browser.close();
    browser = await launch(profile);
    page = await openPage(browser, site);
    const kept = await state(page);
    if (JSON.stringify(kept.kv) !== JSON.stringify(signed.kv)) {
      fail(`the save changed across the restart:\n${JSON.stringify(signed.kv)}\n${JSON.stringify(kept.kv)}`);
    }
    await waitFor(page, "the old copy to go", async () => (await caches.keys()).length === 1);
    const after = await ask(page, copies);
    if (older.length !== 1 || meanwhile.length !== 2 || after.length !== 1 || after[0] !== `${older[0]}next`) {
      fail(`the copies went ${JSON.stringify([older, meanwhile, after])}`);
    }
    server.closeAllConnections();
    await new Promise((resolve) => server.close(resolve));
    fs.rmSync(next, { recursive: true, force: true });
    server = await serve(root, { port });

    step("start leads to the main menu");
    // Signed in today: neither the calendar nor the gift pack opens after the intro.
    await waitForState(page, "the title's intro", introPlayed);
    await clickTag(page, TITLE_START);
    await waitForState(page, "the main menu", (s) => s.scene === "MenuScene");
    await pictureStats(page, path.join(shots, "menu-phone.png"));

    step("the level list leads to the first level");
    await clickTag(page, GIFT_CLOSE);
    await waitForState(page, "the menu's gift pack to close", (s) => !findClass(s.tree, "GiftLayer"));
    await clickTag(page, NORMAL_MODE);
    await waitForState(page, "the level list", (s) => findClass(s.tree, "NormalStateLayer"));
    await pictureStats(page, path.join(shots, "levels-phone.png"));
    await clickTag(page, FIRST_LEVEL);
    await new Promise((resolve) => setTimeout(resolve, 500));
    await clickTag(page, LEVEL_START);
    const opened = await waitForState(page, "the first level", (s) => s.level && s.level.shotsLeft > 0);
    // Aiming starts once the level's "go" has played.
    const start = await waitForState(page, "the level's start", (s) => s.frame > opened.frame + 150);
    const box = await ask(page, () => {
      const r = Module.canvas.getBoundingClientRect();
      return { left: r.left, top: r.top, scale: r.width / 640 };
    });
    // Aim straight up from above the shooter, then let go.
    const x = box.left + 320 * box.scale, y = box.top + (1136 - 800) * box.scale;
    await page.touchscreen.touchStart(x, y);
    await page.touchscreen.touchMove(x + 1, y - 5);
    await page.touchscreen.touchMove(x + 2, y - 10);
    await page.touchscreen.touchEnd();
    await waitForState(page, "the shot to count", (s) => s.level.shotsLeft === start.level.shotsLeft - 1);
    await pictureStats(page, path.join(shots, "level-phone.png"));

    step("a damaged stored file is set aside");
    await ask(page, () => {
      FS.writeFile("/data/userdata.json", "{ damaged");
      Dorvanteel.persist();
      return Dorvanteel.saved();
    });
    await page.reload();
    await started(page);
    const fresh = await state(page);
    const setAside = await ask(page, () => FS.readdir("/data")
      .filter((f) => f.startsWith("userdata.json.bad"))
      .map((f) => FS.readFile(`/data/${f}`, { encoding: "utf8" })));
    if (fresh.kv.LocalData === signed.kv.LocalData || !setAside.includes("{ damaged")) {
      fail(`a damaged file was not set aside: kv ${JSON.stringify(fresh.kv)}, kept ${setAside}`);
    }

    step("a second tab does not start the game");
    const second = await browser.newPage();
    await second.goto(site);
    await waitFor(second, "the second tab's notice", () => !document.getElementById("closed").hidden);
    if (await ask(second, () => Module.calledRun === true)) fail("the second tab started the game");
    await second.close();

    step("a level and a script of input commands from the address, never one from elsewhere");
    await page.close();
    // Beside the page for this step only: the published folder holds the page's files alone.
    const script = path.join(root, "smoke-script.txt");
    fs.writeFileSync(script, "wait 30\ndump state.json\nquit\n");
    page = await openPage(browser, `${site}?level=0&mute&script=smoke-script.txt`);
    await waitFor(page, "the script's end", () => Dorvanteel.exitCode !== null);
    const scripted = await ask(page, () => ({
      code: Dorvanteel.exitCode,
      state: JSON.parse(FS.readFile("/tmp/state.json", { encoding: "utf8" })),
    }));
    fs.rmSync(script);
    if (scripted.code !== 0 || scripted.state.frame < 30 || scripted.state.scene !== "GameScene") {
      fail(`the script ran badly: exit ${scripted.code}, frame ${scripted.state.frame}`);
    }

    await page.close();
    page = await openPage(browser, `${site}?script=${encodeURIComponent("http://192.0.2.1/play.txt")}`);
    await waitFor(page, "the refusal", () => Dorvanteel.exitCode !== null);
    if ((await ask(page, () => Dorvanteel.exitCode)) !== 2) fail("a script from another site ran");

    step("the desktop's size, and the exit button");
    await page.close();
    page = await openPage(browser, site, { viewport: { width: 1280, height: 800 } });
    await waitForState(page, "the title's intro", (s) => introPlayed(s) && findClass(s.tree, "DailyAttendanceLayer"));
    await pictureStats(page, path.join(shots, "title-desktop.png"));
    await clickTag(page, SIGN_IN_CLOSE);
    await clickTag(page, GIFT_CLOSE);
    await waitForState(page, "the popups to close", (s) => !findClass(s.tree, "GiftLayer"));
    await clickTag(page, TITLE_EXIT);
    await waitFor(page, "the closing screen", () => !document.getElementById("closed").hidden, 10000);
    await page.screenshot({ path: path.join(shots, "closed-desktop.png") });
    await Promise.all([page.waitForNavigation(), page.click("#again")]);
    await started(page);
    await waitForState(page, "the title again", (s) => s.scene === "LoginScene");
    if (pageErrors.length) fail(`the page threw: ${pageErrors.join("; ")}`);
    step(`passed; screenshots in ${shots}`);
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.error(`web smoke: FAILED: ${error.message}`);
  process.exit(1);
});
