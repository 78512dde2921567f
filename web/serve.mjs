// A static host for the published browser build, doing what a real one should: the gzip or brotli
// copy of a file when the browser takes it (with the original's type), a year's caching for the
// files whose names hold their content's hash, and a check on every visit (no-cache with an ETag)
// for the others. Only files inside the folder are served.
// Usage: node serve.mjs FOLDER [PORT] (on 127.0.0.1; the smoke test and web/measure import `serve`).
import fs from "node:fs";
import http from "node:http";
import path from "node:path";

const TYPES = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
  ".data": "application/octet-stream", ".png": "image/png", ".ttf": "font/ttf",
  ".webmanifest": "application/manifest+json", ".txt": "text/plain; charset=utf-8", ".json": "application/json",
};
const HASHED = /\.[0-9a-f]{12}\.[a-z]+$/;

function accepts(request, coding) {
  return (request.headers["accept-encoding"] || "").split(",").some((part) => part.trim().split(";")[0] === coding);
}

// `hold(name)` may return a promise the answer for that file waits on (the smoke test slows one);
// `sent(name, bytes)` hears of every answer's body.
export function serve(folder, { port = 0, hold = () => null, sent: report = () => {} } = {}) {
  const root = path.resolve(folder);
  const server = http.createServer(async (request, response) => {
    const name = decodeURIComponent(new URL(request.url, "http://x").pathname);
    const file = path.join(root, name.endsWith("/") ? name + "index.html" : name);
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    await hold(path.basename(file));
    let sent = file;
    const headers = {
      "Content-Type": TYPES[path.extname(file)] || "application/octet-stream",
      "Cache-Control": HASHED.test(file) ? "public, max-age=31536000, immutable" : "no-cache",
      "Vary": "Accept-Encoding",
    };
    for (const [coding, suffix] of [["br", ".br"], ["gzip", ".gz"]]) {
      if (accepts(request, coding) && fs.existsSync(file + suffix)) {
        sent = file + suffix;
        headers["Content-Encoding"] = coding;
        break;
      }
    }
    const stat = fs.statSync(sent);
    headers["Content-Length"] = stat.size;
    headers["ETag"] = `"${stat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}"`;
    if (request.headers["if-none-match"] === headers.ETag) {
      response.writeHead(304, { "ETag": headers.ETag, "Cache-Control": headers["Cache-Control"] }).end();
      report(name, 0);
      return;
    }
    response.writeHead(200, headers);
    report(name, request.method === "HEAD" ? 0 : stat.size);
    if (request.method === "HEAD") response.end();
    else fs.createReadStream(sent).pipe(response);
  });
  return new Promise((resolve) => server.listen(port, "127.0.0.1", () => resolve(server)));
}

if (process.argv[1] && path.resolve(process.argv[1]) === new URL(import.meta.url).pathname) {
  const [folder, port = "8000"] = process.argv.slice(2);
  if (!folder) {
    console.error("usage: node serve.mjs FOLDER [PORT]");
    process.exit(2);
  }
  serve(folder, { port: Number(port) }).then((server) => {
    console.log(`serving ${path.resolve(folder)} on http://127.0.0.1:${server.address().port}/`);
  });
}
