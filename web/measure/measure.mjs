// How the browser build loads on a mid-range phone: Chromium emulating one (412 × 915 CSS pixels
// at 2.6 device pixels, touch, a phone's user agent) on "Fast 3G" (1.6 Mbit/s down, 150 ms) with
// its CPU slowed 4×. For each run: the time from the address to the title's first frame and the
// bytes the host sent, on a first visit (a new profile) and on the visit after it; then
// Lighthouse's mobile performance and accessibility scores (its own phone and throttling, the
// same figures), with its blocking time split into the frames' drawing and the rest. Prints the
// medians of RUNS runs. Each Lighthouse run's report and trace go to TRACE_DIR when given.
// With MEASURE_GPU=1 in the environment, Chromium composites the frames on a GPU (SwiftShader's,
// on a machine without one) as a phone does, instead of reading each back on the main thread.
// Usage: node measure.mjs BUILD_WEB_DIR [RUNS] [TRACE_DIR] (scripts/measure-web.sh builds and
// runs it).
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import lighthouse from "lighthouse";
import { launchChromium } from "../test/chromium.mjs";
import { serve } from "../serve.mjs";

const [root, runsText = "3", traceDir] = process.argv.slice(2);
const runs = Number(runsText);
const PHONE = { width: 412, height: 915, deviceScaleFactor: 2.6, isMobile: true, hasTouch: true };
const PHONE_AGENT = "Mozilla/5.0 (Linux; Android 11; moto g power (2022)) AppleWebKit/537.36 " +
  "(KHTML, like Gecko) Chrome/124.0.0.0 Mobile Safari/537.36";
const FAST_3G = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8 };

const chromium = { gpu: process.env.MEASURE_GPU === "1" };
const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];

// One visit in a new tab: milliseconds to the title's first frame, and the bytes sent meanwhile
// and until every resource is in and the offline copy made.
async function visit(browser, site, served) {
  const page = await browser.newPage();
  await page.setViewport(PHONE);
  await page.setUserAgent(PHONE_AGENT);
  const cdp = await page.createCDPSession();
  await cdp.send("Network.enable");
  await cdp.send("Network.emulateNetworkConditions", FAST_3G);
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: 4 });
  served.bytes = 0;
  await page.goto(site, { waitUntil: "domcontentloaded" });
  const shown = await page.waitForFunction(() => {
    const mark = performance.getEntriesByName("dorvanteel-first-frame")[0];
    return mark && mark.startTime;
  }, { timeout: 120000, polling: 50 });
  const ms = await shown.jsonValue();
  await page.evaluate(() => Dorvanteel.restLoaded.then(() => navigator.serviceWorker.ready));
  // The worker copies the files from the browser's cache once it runs.
  await page.waitForFunction(async () => (await caches.keys()).length > 0 &&
    (await (await caches.open((await caches.keys())[0])).keys()).length > 5, { timeout: 60000 });
  await new Promise((resolve) => setTimeout(resolve, 1000));
  const bytes = served.bytes;
  await page.close();
  return { ms, bytes };
}

// Lighthouse's estimate of the blocking time, by the tasks of the page's main thread in its trace
// at its CPU slowdown: those spent mostly in a frame's commit, where the page waits for the
// canvas's picture to be drawn (by the GPU, or by software GL on a machine without one), and the
// others (the game's start, its scenes' first frames). It leaves out Lighthouse's end of the
// window (time to interactive), so the two add up to at least the reported figure.
function blockingByKind(trace, slowdown) {
  const events = trace.traceEvents;
  const threads = events.filter((event) => event.name === "thread_name" && event.args.name === "CrRendererMain");
  const tasksOf = (thread) => events.filter((event) => event.pid === thread.pid && event.tid === thread.tid &&
    event.ph === "X" && event.name === "RunTask");
  const tasks = threads.map(tasksOf).sort((a, b) => b.length - a.length)[0] || [];
  const commits = events.filter((event) => event.name === "Commit" && event.dur);
  const split = { drawing: 0, other: 0 };
  for (const task of tasks.filter((event) => event.dur >= 10000)) {
    const blocking = Math.max(0, (task.dur / 1000) * slowdown - 50);
    const committing = commits.filter((commit) => commit.pid === task.pid && commit.tid === task.tid &&
      commit.ts >= task.ts && commit.ts < task.ts + task.dur).reduce((sum, commit) => sum + commit.dur, 0);
    split[committing > task.dur / 2 ? "drawing" : "other"] += blocking;
  }
  return split;
}

async function scores(site, run) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "dorvanteel-lighthouse-"));
  const browser = await launchChromium(profile, [], chromium);
  try {
    const port = Number(new URL(browser.wsEndpoint()).port);
    const { lhr, artifacts } = await lighthouse(site, { port, output: "json", logLevel: "error",
      onlyCategories: ["performance", "accessibility"] });
    if (traceDir) {
      fs.mkdirSync(traceDir, { recursive: true });
      fs.writeFileSync(path.join(traceDir, `lighthouse-${run}.json`), JSON.stringify(lhr));
      fs.writeFileSync(path.join(traceDir, `lighthouse-${run}.trace.json`), JSON.stringify(artifacts.Trace));
    }
    const blocking = blockingByKind(artifacts.Trace, lhr.configSettings.throttling.cpuSlowdownMultiplier);
    const failed = Object.values(lhr.audits).filter((audit) => audit.score !== null && audit.score < 0.9 &&
      audit.scoreDisplayMode !== "informative" && audit.scoreDisplayMode !== "manual");
    return {
      performance: Math.round(lhr.categories.performance.score * 100),
      accessibility: Math.round(lhr.categories.accessibility.score * 100),
      tbt: lhr.audits["total-blocking-time"].numericValue,
      tbtDrawing: Math.round(blocking.drawing),
      tbtOther: Math.round(blocking.other),
      lcp: lhr.audits["largest-contentful-paint"].numericValue,
      failed: failed.map((audit) => audit.id),
    };
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

async function main() {
  const served = { bytes: 0 };
  const server = await serve(root, { sent: (name, bytes) => { served.bytes += bytes; } });
  const site = `http://127.0.0.1:${server.address().port}/`;
  const first = [], repeat = [], lighthouseRuns = [];
  try {
    for (let run = 0; run < runs; run++) {
      const profile = fs.mkdtempSync(path.join(os.tmpdir(), "dorvanteel-measure-"));
      const browser = await launchChromium(profile, [], chromium);
      try {
        first.push(await visit(browser, site, served));
        repeat.push(await visit(browser, site, served));
      } finally {
        await browser.close();
        fs.rmSync(profile, { recursive: true, force: true });
      }
      lighthouseRuns.push(await scores(site, run + 1));
      const last = (list) => `${(list.at(-1).ms / 1000).toFixed(1)} s, ${(list.at(-1).bytes / 1e6).toFixed(2)} MB`;
      console.log(`run ${run + 1}: first visit ${last(first)}; repeat ${last(repeat)}; ` +
        `Lighthouse ${JSON.stringify(lighthouseRuns.at(-1))}`);
    }
  } finally {
    server.close();
  }
  const pick = (list, key) => median(list.map((item) => item[key]));
  console.log(`median of ${runs}${chromium.gpu ? " (frames composited on a GPU)" : ""}: title on a first visit ${(pick(first, "ms") / 1000).toFixed(1)} s ` +
    `(${(pick(first, "bytes") / 1e6).toFixed(2)} MB sent), on a repeat visit ${(pick(repeat, "ms") / 1000).toFixed(1)} s ` +
    `(${(pick(repeat, "bytes") / 1e3).toFixed(1)} kB sent); Lighthouse mobile performance ` +
    `${pick(lighthouseRuns, "performance")}, accessibility ${pick(lighthouseRuns, "accessibility")}, ` +
    `total blocking time ${Math.round(pick(lighthouseRuns, "tbt"))} ms (of its tasks, frames' drawing ` +
    `${pick(lighthouseRuns, "tbtDrawing")} ms, the rest ${pick(lighthouseRuns, "tbtOther")} ms), ` +
    `largest contentful paint ${(pick(lighthouseRuns, "lcp") / 1000).toFixed(1)} s`);
}

main().catch((error) => {
  console.error(`web measure: FAILED: ${error.stack}`);
  process.exit(1);
});
