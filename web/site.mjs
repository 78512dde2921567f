// Lays out the published browser build: from the compiled game (BUILD_DIR/dorvanteel.js and
// .wasm), the resources and the page's own files, writes OUT_DIR with only what the page needs:
//   - the resources in two packages, the first screens' (web/first-screens.txt) and the rest,
//     their PNG pictures as lossless WebP where that is smaller: the same pixels in about 40 %
//     fewer bytes. They keep their names, which the game's sheets and layouts use; the game's
//     picture loader reads a file by its content;
//   - the game's script, wasm and packages under names holding a hash of their content, so a host
//     may cache them for a year; the page, its manifest, its service worker and its icons keep
//     their names and are checked anew on every visit;
//   - a gzip and a brotli copy beside every file they make smaller, for hosts that serve them;
//   - the service worker's list of files and its version, the hash of them all.
// Usage: node site.mjs BUILD_DIR OUT_DIR
import { execFile, execFileSync } from "node:child_process";
import crypto from "node:crypto";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { promisify } from "node:util";
import zlib from "node:zlib";

const here = path.dirname(new URL(import.meta.url).pathname);
const res = path.join(here, "..", "res");
const [build, out] = process.argv.slice(2).map((p) => path.resolve(p));
const work = path.join(build, "site-work");
// Pictures and compressed copies are kept by content, outside the tree beside the web libraries
// (scripts/web-deps.sh): every worktree and CI run on the machine reuse them.
const kept = path.join(process.env.XDG_CACHE_HOME || path.join(os.homedir(), ".cache"), "dorvanteel", "web-site");
const packager = "/usr/share/emscripten/tools/file_packager.py";

// Every file under `folder`, as paths relative to it.
function listFiles(folder, prefix = "") {
  return fs.readdirSync(path.join(folder, prefix), { withFileTypes: true }).flatMap((entry) => {
    const name = path.posix.join(prefix, entry.name);
    return entry.isDirectory() ? listFiles(folder, name) : [name];
  });
}

function firstScreens() {
  const lines = fs.readFileSync(path.join(here, "first-screens.txt"), "utf8").split("\n");
  const entries = lines.map((line) => line.trim()).filter((line) => line && !line.startsWith("#"));
  for (const entry of entries) {
    if (!fs.existsSync(path.join(res, entry))) throw new Error(`first-screens.txt: no res/${entry}`);
  }
  return (file) => entries.some((entry) => (entry.endsWith("/") ? file.startsWith(entry) : file === entry));
}

const hashOf = (data) => crypto.createHash("sha256").update(data).digest("hex").slice(0, 12);

// The file `make(part)` writes for `data`, made once: `how` names the way it is made.
async function keptCopy(data, how, suffix, make) {
  const copy = path.join(kept, hashOf(Buffer.concat([Buffer.from(how), data])) + suffix);
  if (!fs.existsSync(copy)) {
    fs.mkdirSync(kept, { recursive: true });
    const part = `${copy}.${process.pid}.part`;
    await make(part);
    fs.renameSync(part, copy);
  }
  return copy;
}

// A PNG's pixels as lossless WebP; the PNG itself where that is no smaller. At its strongest
// (-z 9, 11 % smaller than -z 8) cwebp takes seconds a picture, hence several at once.
async function webpOf(file) {
  const data = fs.readFileSync(file);
  const args = ["-quiet", "-lossless", "-z", "9", "-exact"];
  const webp = await keptCopy(data, args.join(" "), ".webp",
    (part) => promisify(execFile)("cwebp", [...args, file, "-o", part]));
  return fs.statSync(webp).size < data.length ? webp : file;
}

async function eachAtOnce(items, limit, fn) {
  const queue = items.slice();
  const worker = async () => { while (queue.length) await fn(queue.shift()); };
  await Promise.all(Array.from({ length: limit }, worker));
}

// The resources of one package in a folder of their own, as the game finds them under /res. The
// packager lists a folder in the order its files were made: they are made in one order, so the
// same resources make the same package.
async function stagePackage(name, files) {
  const folder = path.join(work, name);
  fs.rmSync(folder, { recursive: true, force: true });
  const sources = new Map();
  await eachAtOnce(files, Number(process.env.JOBS) || os.availableParallelism(), async (file) => {
    const from = path.join(res, file);
    sources.set(file, file.endsWith(".png") ? await webpOf(from) : from);
  });
  for (const file of files.slice().sort()) {
    const to = path.join(folder, "res", file);
    fs.mkdirSync(path.dirname(to), { recursive: true });
    fs.copyFileSync(sources.get(file), to);
  }
}

// The packager writes NAME.data and its loader NAME.js into the work folder; the names it is
// given go into the loader, so they are the plain ones.
function pack(name) {
  // It reminds on stderr of a link option the game has (FORCE_FILESYSTEM): its words show only
  // when it fails.
  execFileSync("python3", [packager, `${name}.data`, "--preload", `${name}@/`, `--js-output=${name}.js`],
    { cwd: work, stdio: "pipe" });
  const data = path.join(work, `${name}.data`), loader = path.join(work, `${name}.js`);
  // The loader names its package by a random id (for a cache of packages we do not use): the
  // package's hash instead keeps the same resources' loader the same, and so its hashed name.
  const id = hashOf(fs.readFileSync(data));
  fs.writeFileSync(loader, fs.readFileSync(loader, "utf8").replace(/"package_uuid": "[^"]*"/, `"package_uuid": "${id}"`));
  return [data, loader];
}

// Large files travel compressed where the host allows; a copy that saves nothing is left out.
// Brotli at its best takes seconds on the wasm.
async function writeCompressed(file) {
  const data = fs.readFileSync(file);
  const kinds = [
    ["gzip -9", ".gz", () => zlib.gzipSync(data, { level: 9 })],
    ["brotli -q 11", ".br", () => zlib.brotliCompressSync(data, {
      params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11, [zlib.constants.BROTLI_PARAM_SIZE_HINT]: data.length },
    })],
  ];
  for (const [how, suffix, compress] of kinds) {
    const copy = await keptCopy(data, how, suffix, (part) => fs.writeFileSync(part, compress()));
    if (fs.statSync(copy).size < data.length * 0.95) fs.copyFileSync(copy, file + suffix);
  }
}

async function main() {
  fs.mkdirSync(work, { recursive: true });
  fs.rmSync(out, { recursive: true, force: true });
  fs.mkdirSync(out, { recursive: true });

  // The page's own font is the game's: it is served beside the page (web/page.js).
  const all = listFiles(res).filter((file) => !file.endsWith(".md") && file !== "Font/Quicksand-Bold.ttf");
  const isFirst = firstScreens();
  const packages = { title: all.filter(isFirst), rest: all.filter((file) => !isFirst(file)) };

  // The hashed names: what the page asks for by its plain name, it fetches by this one.
  const hashed = {}, sizes = {};
  const publish = (from, plainName) => {
    const data = fs.readFileSync(from);
    const ext = path.extname(plainName);
    const name = `${path.basename(plainName, ext)}.${hashOf(data)}${ext}`;
    fs.writeFileSync(path.join(out, name), data);
    hashed[plainName] = name;
    sizes[plainName] = data.length;
  };
  publish(path.join(build, "dorvanteel.wasm"), "dorvanteel.wasm");
  publish(path.join(build, "dorvanteel.js"), "dorvanteel.js");
  for (const [name, files] of Object.entries(packages)) {
    await stagePackage(name, files);
    const [data, loader] = pack(name);
    publish(data, `${name}.data`);
    publish(loader, `${name}.js`);
  }

  const plain = ["manifest.webmanifest", "icon-32.png", "icon-192.png", "icon-512.png",
    "icon-maskable-512.png", "Quicksand-Bold.ttf"];
  fs.copyFileSync(path.join(here, "site", "manifest.webmanifest"), path.join(out, "manifest.webmanifest"));
  for (const icon of plain.filter((name) => name.startsWith("icon-"))) {
    const from = icon === "icon-32.png" ? path.join(here, "..", "desktop", "icons", "dorvanteel-32.png")
      : path.join(here, "icons", icon);
    fs.copyFileSync(from, path.join(out, icon));
  }
  fs.copyFileSync(path.join(res, "Font", "Quicksand-Bold.ttf"), path.join(out, "Quicksand-Bold.ttf"));

  // The page fetches its scripts by their hashed names and hands the game the rest of the table.
  const page = fs.readFileSync(path.join(here, "site", "index.html"), "utf8")
    .replace("<!-- scripts -->", [
      `<script>var Module = { files: ${JSON.stringify(hashed)}, sizes: ${JSON.stringify(sizes)},`,
      "  locateFile: function (name) { return Module.files[name] || name; } };</script>",
    ].join("\n"));
  fs.writeFileSync(path.join(out, "index.html"), page);

  // The worker keeps one copy of every file under one version: a new build is a new version.
  const files = ["./", ...plain, ...Object.values(hashed)];
  const version = hashOf(files.map((name) => {
    return `${name} ${hashOf(fs.readFileSync(path.join(out, name === "./" ? "index.html" : name)))}`;
  }).join("\n"));
  const worker = fs.readFileSync(path.join(here, "site", "service-worker.js"), "utf8");
  fs.writeFileSync(path.join(out, "service-worker.js"),
    `const VERSION = "${version}";\nconst FILES = ${JSON.stringify(files, null, 1)};\n${worker}`);

  fs.copyFileSync(path.join(here, "site", "README.txt"), path.join(out, "README.txt"));
  for (const file of listFiles(out)) {
    if (!/\.(png|txt)$/.test(file)) await writeCompressed(path.join(out, file));
  }
  const report = Object.values(hashed).map((name) => {
    const size = (suffix) => (fs.existsSync(path.join(out, name + suffix)) ? fs.statSync(path.join(out, name + suffix)).size : "-");
    return `${name}: ${size("")}, brotli ${size(".br")}`;
  });
  console.log(`site: ${out}, version ${version}\n  ${report.join("\n  ")}`);
}

await main();
