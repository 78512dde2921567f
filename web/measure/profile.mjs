// Where the page's long main-thread tasks go at full speed, from its start to a few seconds after
// the title's intro: each task over MS milliseconds in the page's trace (30 by default; a task
// over 12.5 ms blocks a phone four times slower for more than 50 ms), with the functions that
// took most of it by DevTools' sampling profiler.
// Wasm functions show by name only in a build linked with --profiling-funcs (configure
// build-emscripten with -DCMAKE_EXE_LINKER_FLAGS=--profiling-funcs, then scripts/build-web.sh;
// an empty value links it as published again).
// Usage: node profile.mjs BUILD_WEB_DIR [SECONDS] [MS] (12 seconds by default).
import { launchChromium } from "../test/chromium.mjs";
import { serve } from "../serve.mjs";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";

const [root, secondsText = "12", longText = "30"] = process.argv.slice(2);
const PHONE = { width: 412, height: 915, deviceScaleFactor: 2.6, isMobile: true, hasTouch: true };

// The main thread's long tasks in the trace, each with the functions whose samples fall in
// it (inclusive time): the profiler and the trace share one clock.
function tasksOf(profile, trace) {
  const main = trace.traceEvents.find((event) => event.name === "thread_name" && event.args.name === "CrRendererMain" &&
    trace.traceEvents.some((other) => other.pid === event.pid && other.name === "ParseHTML"));
  const tasks = trace.traceEvents.filter((event) => event.pid === main.pid && event.tid === main.tid &&
    event.ph === "X" && event.name === "RunTask" && event.dur > Number(longText) * 1000)
    .map((event) => ({ start: event.ts, end: event.ts + event.dur, functions: new Map() }));
  const nodes = new Map(profile.nodes.map((node) => [node.id, node]));
  const parent = new Map();
  for (const node of profile.nodes) for (const child of node.children || []) parent.set(child, node.id);
  let time = profile.startTime;
  profile.samples.forEach((id, i) => {
    const delta = profile.timeDeltas[i];
    time += delta;
    const task = tasks.find((candidate) => candidate.start <= time && time < candidate.end);
    if (!task) return;
    const names = new Set();
    for (let at = id; at !== undefined; at = parent.get(at)) {
      const frame = nodes.get(at).callFrame;
      names.add(frame.functionName || `(anonymous ${frame.url.split("/").pop()}:${frame.lineNumber})`);
    }
    for (const name of names) task.functions.set(name, (task.functions.get(name) || 0) + delta);
  });
  return tasks;
}

async function main() {
  const server = await serve(root);
  const profileDir = fs.mkdtempSync(path.join(os.tmpdir(), "dorvanteel-profile-"));
  const browser = await launchChromium(profileDir);
  try {
    const page = await browser.newPage();
    await page.setViewport(PHONE);
    const cdp = await page.createCDPSession();
    await cdp.send("Profiler.enable");
    await cdp.send("Profiler.setSamplingInterval", { interval: 200 });
    await page.tracing.start({ categories: ["devtools.timeline", "disabled-by-default-devtools.timeline"] });
    await cdp.send("Profiler.start");
    await page.goto(`http://127.0.0.1:${server.address().port}/`, { waitUntil: "domcontentloaded" });
    await new Promise((resolve) => setTimeout(resolve, Number(secondsText) * 1000));
    const { profile } = await cdp.send("Profiler.stop");
    const tasks = tasksOf(profile, JSON.parse(Buffer.from(await page.tracing.stop()).toString()));
    for (const task of tasks) {
      const ms = (task.end - task.start) / 1000;
      console.log(`task at ${((task.start - profile.startTime) / 1e6).toFixed(2)} s: ${ms.toFixed(0)} ms`);
      const top = [...task.functions].sort((a, b) => b[1] - a[1]).slice(0, 40);
      for (const [name, us] of top) console.log(`  ${(us / 1000).toFixed(1).padStart(7)} ms  ${name}`);
    }
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profileDir, { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.error(`web profile: FAILED: ${error.stack}`);
  process.exit(1);
});
