// The page's server: the precompressed copy the browser accepts, HEAD as GET without the body,
// revalidation by ETag, and nothing served outside the folder or of other kinds.
import { test } from "node:test";
import assert from "node:assert/strict";
import { mkdtempSync, mkdirSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { request as httpRequest } from "node:http";
import { brotliCompressSync, gzipSync } from "node:zlib";
import { startServer } from "./game_page.mjs";

const game = "var game = 'the game';\n".repeat(50);

function folder(t) {
  const root = mkdtempSync(join(tmpdir(), "driftwell-serve-"));
  t.after(() => rmSync(root, { recursive: true, force: true }));
  const site = join(root, "site");
  mkdirSync(site);
  writeFileSync(join(site, "index.html"), "<!doctype html><title>Driftwell</title>");
  writeFileSync(join(site, "game.js"), game);
  writeFileSync(join(site, "game.js.br"), brotliCompressSync(game));
  writeFileSync(join(site, "game.js.gz"), gzipSync(game));
  writeFileSync(join(site, "only-gzip.js"), game);
  writeFileSync(join(site, "only-gzip.js.gz"), gzipSync(game));
  writeFileSync(join(site, "notes.txt"), "not the page's");
  writeFileSync(join(root, "secret.js"), "outside the folder");
  return site;
}

// A raw request, so that nothing decodes the body on the way (fetch would).
function get(url, path, headers = {}, method = "GET") {
  return new Promise((resolve, reject) => {
    const request = httpRequest(new URL(url), { method, path: path.startsWith("/") ? path : `/${path}`,
      headers: { "accept-encoding": "identity", ...headers } }, (response) => {
      const chunks = [];
      response.on("data", (chunk) => chunks.push(chunk));
      response.on("end", () => resolve({
        status: response.statusCode,
        headers: { get: (name) => response.headers[name] ?? null },
        body: Buffer.concat(chunks),
      }));
    });
    request.on("error", reject);
    request.end();
  });
}

test("each file goes out as the best copy the browser takes, marked so", async (t) => {
  const { server, url } = await startServer(folder(t));
  t.after(() => server.kill());
  const cases = [
    { accept: "gzip, deflate, br", path: "game.js", encoding: "br", body: brotliCompressSync(game) },
    { accept: "gzip", path: "game.js", encoding: "gzip", body: gzipSync(game) },
    { accept: "br;q=0, gzip", path: "game.js", encoding: "gzip", body: gzipSync(game) },
    { accept: "identity", path: "game.js", encoding: null, body: Buffer.from(game) },
    { accept: "br, gzip", path: "only-gzip.js", encoding: "gzip", body: gzipSync(game) },
    { accept: "br", path: "only-gzip.js", encoding: null, body: Buffer.from(game) },
  ];
  for (const c of cases) {
    const answer = await get(url, c.path, { "accept-encoding": c.accept });
    const what = `${c.path} for "${c.accept}"`;
    assert.equal(answer.status, 200, what);
    assert.equal(answer.headers.get("content-encoding"), c.encoding, what);
    assert.equal(answer.headers.get("content-type"), "text/javascript; charset=utf-8", what);
    assert.equal(answer.headers.get("vary"), "Accept-Encoding", what);
    assert.equal(answer.headers.get("cross-origin-embedder-policy"), "require-corp", what);
    assert.deepEqual(answer.body, c.body, what);
  }
});

test("HEAD answers as GET, without the body; an unchanged file revalidates", async (t) => {
  const { server, url } = await startServer(folder(t));
  t.after(() => server.kill());
  for (const path of ["/", "game.js"]) {
    const full = await get(url, path, { "accept-encoding": "br" });
    const head = await get(url, path, { "accept-encoding": "br" }, "HEAD");
    assert.equal(head.status, 200, path);
    assert.equal(head.body.length, 0, `${path}: HEAD sent a body`);
    for (const name of ["content-type", "content-length", "content-encoding", "etag", "cross-origin-opener-policy"])
      assert.equal(head.headers.get(name), full.headers.get(name), `${path}: ${name}`);
    assert.equal(Number(head.headers.get("content-length")), full.body.length, path);
    const again = await get(url, path, { "accept-encoding": "br", "if-none-match": full.headers.get("etag") });
    assert.equal(again.status, 304, `${path} was sent again though unchanged`);
    assert.equal(again.body.length, 0);
  }
});

test("nothing outside the folder or of other kinds, and no other methods", async (t) => {
  const { server, url } = await startServer(folder(t));
  t.after(() => server.kill());
  const cases = [
    ["GET", "notes.txt", 404],
    ["GET", "missing.js", 404],
    ["GET", "%2e%2e/secret.js", 404],
    ["GET", "..%2fsecret.js", 404],
    ["GET", "%E0%A4%A", 400],
    ["POST", "game.js", 405],
    ["DELETE", "index.html", 405],
  ];
  for (const [method, path, status] of cases) {
    const answer = await get(url, `/${path}`, {}, method);
    assert.equal(answer.status, status, `${method} ${path}`);
    assert.ok(!answer.body.toString().includes("outside the folder"), `${method} ${path} leaked a file`);
  }
});
