// The last step of the browser build (run by CMake after the link): puts the page's own files
// beside the game's, writes the offline copy's service worker with this build's version and
// file list, and precompresses every file the server sends (Brotli and gzip, beside the file).
// Usage: node web/finish_page.mjs SOURCE_WEB_DIR BUILD_DIR
import { createHash } from "node:crypto";
import { copyFileSync, mkdirSync, readFileSync, writeFileSync, existsSync, rmSync } from "node:fs";
import { join } from "node:path";
import { brotliCompressSync, gzipSync, constants } from "node:zlib";

const [source, build] = process.argv.slice(2);
if (!source || !build) {
  console.error("usage: node web/finish_page.mjs SOURCE_WEB_DIR BUILD_DIR");
  process.exit(2);
}

const pageFiles = ["index.html", "page.js", "manifest.webmanifest", "icons/icon-192.png", "icons/icon-512.png"];
mkdirSync(join(build, "icons"), { recursive: true });
for (const file of pageFiles) copyFileSync(join(source, file), join(build, file));

// Everything a visit loads; the version is a digest of all of it, so any change makes a new copy.
const gameFiles = ["driftwell.js", "driftwell.wasm", "driftwell.data", "driftwell.worker.js"];
const offline = [...pageFiles, ...gameFiles];
const digest = createHash("sha256");
for (const file of offline) {
  if (!existsSync(join(build, file))) {
    console.error(`finish_page: ${file} is missing from ${build}`);
    process.exit(1);
  }
  digest.update(file).update(readFileSync(join(build, file)));
}
const version = digest.digest("hex").slice(0, 16);
const worker = readFileSync(join(source, "sw.js"), "utf8")
  .replace("@VERSION@", version)
  .replace("@FILES@", JSON.stringify(offline));
writeFileSync(join(build, "sw.js"), worker);

// PNGs are compressed already; the rest shrinks by half or more.
for (const file of [...offline, "sw.js"]) {
  const path = join(build, file);
  if (file.endsWith(".png")) {
    rmSync(`${path}.br`, { force: true });
    rmSync(`${path}.gz`, { force: true });
    continue;
  }
  const body = readFileSync(path);
  writeFileSync(`${path}.br`, brotliCompressSync(body, {
    params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: body.length },
  }));
  writeFileSync(`${path}.gz`, gzipSync(body, { level: 9 }));
}
console.log(`finish_page: build ${version}, ${offline.length} files for the offline copy`);
