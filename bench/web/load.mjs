// The browser bench: a first visit to the game's page and to the floor's (an empty SDL page built
// and served the same way), each in a fresh Chromium profile, and for each the bytes that came
// over the wire (bodies as sent, compressed, and headers; the page's workers and the offline
// copy's checks included) and the time from the start of the navigation to the first drawn frame.
// Prints one line a run: "web-bytes GAME FLOOR" and "web-first-frame GAME FLOOR" (ms).
// Usage: DRIFTWELL_PLAYWRIGHT=... node bench/web/load.mjs GAME_DIR FLOOR_DIR [RUNS]
import { spawn, execFileSync } from "node:child_process";
import { createRequire } from "node:module";

const require = createRequire(import.meta.url);
const { chromium } = require(process.env.DRIFTWELL_PLAYWRIGHT);
const [gameDir, floorDir, runsText] = process.argv.slice(2);
const runs = Number(runsText ?? 5);
const serveScript = new URL("../../web/serve.mjs", import.meta.url).pathname;

function within(ms, what, promise) {
  let timer;
  const late = new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error(`timed out after ${ms} ms waiting for ${what}`)), ms);
  });
  return Promise.race([promise, late]).finally(() => clearTimeout(timer));
}

function serve(folder) {
  const server = spawn(process.execPath, [serveScript, folder, "0"], { stdio: ["ignore", "pipe", "inherit"] });
  return within(10_000, `the server of ${folder}`, new Promise((resolve, reject) => {
    server.stdout.on("data", (chunk) => {
      const match = /http:\/\/127\.0\.0\.1:\d+\//.exec(chunk.toString());
      if (match) resolve({ server, url: match[0] });
    });
    server.on("exit", (code) => reject(new Error(`the server stopped (${code})`)));
  }));
}

const executablePath = process.env.DRIFTWELL_CHROMIUM ??
  execFileSync("sh", ["-c", "command -v chromium || command -v chromium-browser"]).toString().trim();
const browser = await within(60_000, "Chromium to start", chromium.launch({
  executablePath,
  headless: true,
  args: ["--disable-quic", "--no-first-run", "--disable-background-networking", "--use-angle=swiftshader",
    "--enable-unsafe-swiftshader"],
}));

// One first visit: a context of its own has an empty cache and no offline copy.
async function visit(url) {
  const context = await browser.newContext({ viewport: { width: 480, height: 900 } });
  try {
    let bytes = 0;
    const counted = [];
    context.on("requestfinished", (request) => {
      counted.push(request.sizes().then((s) => { bytes += s.responseBodySize + s.responseHeadersSize; }).catch(() => {}));
    });
    const page = await context.newPage();
    await within(60_000, `the page at ${url}`, page.goto(url));
    const firstFrame = await within(120_000, `the first frame at ${url}`,
      page.waitForFunction(() => window.driftwell?.firstFrameMs ?? null, null, { timeout: 0 }).then((h) => h.jsonValue()));
    // What the page still loads after its first frame (the offline copy's checks) counts too.
    await within(60_000, "the offline copy", page.evaluate(() => navigator.serviceWorker.ready.then(() => true)));
    await page.waitForTimeout(500);
    await Promise.all(counted);
    return { bytes, firstFrame };
  } finally {
    await context.close();
  }
}

const game = await serve(gameDir);
const floor = await serve(floorDir);
try {
  for (let i = 0; i < runs; i++) {
    const g = await visit(game.url);
    const f = await visit(floor.url);
    console.log(`web-bytes ${g.bytes} ${f.bytes}`);
    console.log(`web-first-frame ${g.firstFrame.toFixed(1)} ${f.firstFrame.toFixed(1)}`);
  }
} finally {
  game.server.kill();
  floor.server.kill();
  await browser.close();
}
