// Serves a built web folder on 127.0.0.1 with the cross-origin isolation headers the game's
// threads need (SharedArrayBuffer is only given to isolated pages).
// Usage: node web/serve.mjs FOLDER [PORT]   (PORT 0 picks a free one; the address is printed)
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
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
};
const served = new Set(Object.keys(types));

const server = createServer(async (request, response) => {
  const path = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
  const file = normalize(join(folder, path === "/" ? "index.html" : path));
  const headers = {
    "Cross-Origin-Opener-Policy": "same-origin",
    "Cross-Origin-Embedder-Policy": "require-corp",
    "Cache-Control": "no-cache",
  };
  // Only the page's own kinds of file, and nothing outside the folder.
  if (!file.startsWith(folder + sep) || !served.has(extname(file)) || request.method !== "GET") {
    response.writeHead(404, headers).end();
    return;
  }
  try {
    const body = await readFile(file);
    response.writeHead(200, { ...headers, "Content-Type": types[extname(file)] }).end(body);
  } catch {
    response.writeHead(404, headers).end();
  }
});
server.listen(port, "127.0.0.1", () => {
  console.log(`Driftwell is served at http://127.0.0.1:${server.address().port}/`);
});
