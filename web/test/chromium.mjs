// Headless Chromium for the browser build's smoke test and measurements: found in $CHROMIUM or
// on PATH, with a profile of the caller's and nothing of its own going out to the network.
import { execFileSync } from "node:child_process";
import puppeteer from "puppeteer-core";

export function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`]).toString().trim();
    } catch {
      // not this one
    }
  }
  throw new Error("no Chromium on PATH (set CHROMIUM to its path)");
}

// With `gpu` the page's frames are composited on a GPU, which SwiftShader emulates on a machine
// without one, as a phone's GPU composites them; by default they are composited in software,
// which reads each frame of the canvas back on the page's main thread.
export function chromiumFlags(extra = [], { gpu = false } = {}) {
  const flags = [gpu ? "--use-angle=swiftshader" : "--disable-gpu", "--enable-unsafe-swiftshader",
    "--disable-quic", "--no-first-run", "--disable-background-networking", "--disable-component-update",
    "--disable-sync", ...extra];
  // Chromium refuses to start as root with its sandbox; everyone else keeps it.
  if (process.getuid?.() === 0) flags.push("--no-sandbox");
  return flags;
}

export function launchChromium(profile, extra = [], options = {}) {
  return puppeteer.launch({ executablePath: findChromium(), headless: true, userDataDir: profile,
    args: chromiumFlags(extra, options) });
}
