// Serves a built web folder on 127.0.0.1 with the cross-origin isolation headers the game's
// threads need (SharedArrayBuffer is only given to isolated pages). A file is sent as its
// precompressed copy beside it (FILE.br, else FILE.gz) when the browser accepts that encoding;
// HEAD is answered as GET without the body; an ETag lets the offline copy revalidate a file
// without fetching it again.
// Usage: node web/serve.mjs FOLDER [PORT]   (PORT 0 picks a free one; the address is printed)
import { createServer } from "node:http";
import { readFile, stat } from "node:fs/promises";
import { createHash } from "node:crypto";
import { extname, join, normalize, resolve, sep } from "node:path";

const folder = resolve(process.argv[2] ?? "build-web");
const port = Number(process.argv[3] ?? 8018);
const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".png": "image/png",
  ".webmanifest": "application/manifest+json",
};
// The encodings tried, best first, with the suffix of their copy.
const encodings = [
  ["br", ".br"],
  ["gzip", ".gz"],
];

// Whether the request's Accept-Encoding takes `name` (a q of 0 refuses it).
function accepts(header, name) {
  for (const part of (header ?? "").split(",")) {
    const [coding, ...params] = part.trim().split(";");
    if (coding.trim().toLowerCase() !== name && coding.trim() !== "*") continue;
    const q = params.map((p) => p.trim()).find((p) => p.startsWith("q="));
    return !q || Number(q.slice(2)) > 0;
  }
  return false;
}

// A file's bytes and ETag, read again only when it changed on the disk.
const cache = new Map();
async function load(file) {
  const info = await stat(file);
  if (!info.isFile()) throw new Error("not a file");
  const known = cache.get(file);
  if (known && known.mtimeMs === info.mtimeMs && known.size === info.size) return known;
  const body = await readFile(file);
  const entry = { body, mtimeMs: info.mtimeMs, size: info.size, etag: `"${createHash("sha1").update(body).digest("hex")}"` };
  cache.set(file, entry);
  return entry;
}

async function chosen(file, acceptEncoding) {
  for (const [name, suffix] of encodings) {
    if (!accepts(acceptEncoding, name)) continue;
    try {
      return { ...(await load(file + suffix)), encoding: name };
    } catch {
      // no copy in this encoding
    }
  }
  return { ...(await load(file)), encoding: null };
}

const server = createServer(async (request, response) => {
  const headers = {
    "Cross-Origin-Opener-Policy": "same-origin",
    "Cross-Origin-Embedder-Policy": "require-corp",
    "Cache-Control": "no-cache",
  };
  let path;
  try {
    path = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
  } catch {
    response.writeHead(400, headers).end();
    return;
  }
  const file = normalize(join(folder, path === "/" ? "index.html" : path));
  if (request.method !== "GET" && request.method !== "HEAD") {
    response.writeHead(405, { ...headers, Allow: "GET, HEAD" }).end();
    return;
  }
  // Only the page's own kinds of file, and nothing outside the folder.
  if (!file.startsWith(folder + sep) || !(extname(file) in types)) {
    response.writeHead(404, headers).end();
    return;
  }
  let sent;
  try {
    sent = await chosen(file, request.headers["accept-encoding"]);
  } catch {
    response.writeHead(404, headers).end();
    return;
  }
  const answer = { ...headers, "Content-Type": types[extname(file)], ETag: sent.etag, Vary: "Accept-Encoding" };
  if (request.headers["if-none-match"] === sent.etag) {
    response.writeHead(304, answer).end();
    return;
  }
  if (sent.encoding) answer["Content-Encoding"] = sent.encoding;
  answer["Content-Length"] = sent.body.length;
  response.writeHead(200, answer);
  response.end(request.method === "HEAD" ? undefined : sent.body);
});

server.listen(port, "127.0.0.1", () => {
  console.log(`Driftwell is served at http://127.0.0.1:${server.address().port}/`);
});
