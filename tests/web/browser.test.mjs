// The browser build played in headless Chromium: the page loads, a tap starts a run, the canvas
// shows the game, and a stored value survives a reload.
// Run by tools/web-test, with the built folder and the playwright-core package named in the
// environment (DRIFTWELL_WEB_DIR, DRIFTWELL_PLAYWRIGHT).
import { test } from "node:test";
import assert from "node:assert/strict";
import { spawn, execFileSync } from "node:child_process";
import { createRequire } from "node:module";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

const require = createRequire(import.meta.url);
const { chromium } = require(process.env.DRIFTWELL_PLAYWRIGHT);
const webDir = process.env.DRIFTWELL_WEB_DIR;
const serveScript = new URL("../../web/serve.mjs", import.meta.url).pathname;

function chromiumPath() {
  if (process.env.DRIFTWELL_CHROMIUM) return process.env.DRIFTWELL_CHROMIUM;
  return execFileSync("sh", ["-c", "command -v chromium || command -v chromium-browser"])
    .toString()
    .trim();
}

// The page's server on a free port; resolves with its address once it listens.
function startServer() {
  const server = spawn(process.execPath, [serveScript, webDir, "0"], { stdio: ["ignore", "pipe", "inherit"] });
  return new Promise((resolve, reject) => {
    server.stdout.on("data", (chunk) => {
      const match = /http:\/\/127\.0\.0\.1:\d+\//.exec(chunk.toString());
      if (match) resolve({ server, url: match[0] });
    });
    server.on("exit", (code) => reject(new Error(`the server stopped (${code})`)));
  });
}

// The game's state through the page's hook, once the game is running.
async function dump(page) {
  await page.waitForFunction(() => window.driftwell && window.Module && Module.calledRun, null, {
    timeout: 120_000,
  });
  return page.evaluate(() => window.driftwell.dump());
}

// Polls the state until `ready` holds, or fails with the last state seen.
async function dumpUntil(page, ready, what) {
  let state;
  for (let i = 0; i < 600; i++) {
    state = await dump(page);
    if (ready(state)) return state;
    await page.waitForTimeout(100);
  }
  assert.fail(`${what} never came; last state: scene ${state.scene}, dialog ${JSON.stringify(state.dialog)}`);
}

// Taps a point of the game's 540 x 960 screen, which the canvas shows letterboxed at its centre.
async function tapScreen(page, [x, y]) {
  const box = await page.locator("#canvas").boundingBox();
  const scale = Math.min(box.width / 540, box.height / 960);
  const left = box.x + (box.width - 540 * scale) / 2;
  const top = box.y + (box.height - 960 * scale) / 2;
  await page.mouse.click(left + x * scale, top + y * scale);
}

// Where the player sees them, on the game's screen.
const acceptButton = [270, 720];
const playButton = [270, 600];
const slope = [270, 800];

function player(state) {
  const object = state.objects.find((o) => o.components.Player);
  assert.ok(object, `no Player in scene ${state.scene}`);
  return object;
}

// The share of a screenshot's pixels that differ from its most common colour, and how many
// colours it has, counted by the browser's own PNG decoder.
function pixelVariety(page, png) {
  return page.evaluate(async (data) => {
    const image = new Image();
    image.src = `data:image/png;base64,${data}`;
    await image.decode();
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext("2d");
    context.drawImage(image, 0, 0);
    const pixels = context.getImageData(0, 0, image.width, image.height).data;
    const counts = new Map();
    for (let i = 0; i < pixels.length; i += 4) {
      const key = (pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2];
      counts.set(key, (counts.get(key) ?? 0) + 1);
    }
    const most = Math.max(...counts.values());
    return { other: 1 - most / (pixels.length / 4), colours: counts.size };
  }, png.toString("base64"));
}

test("a run starts from a tap in the browser, and the consent survives a reload", async (t) => {
  const { server, url } = await startServer();
  const profile = mkdtempSync(join(tmpdir(), "driftwell-chromium-"));
  const browser = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath(),
    headless: true,
    // Without the background services Chromium keeps calling out to a network it cannot reach.
    args: ["--disable-quic", "--no-first-run", "--disable-background-networking",
      "--disable-component-update", "--disable-sync", "--use-angle=swiftshader",
      "--enable-unsafe-swiftshader"],
    viewport: { width: 480, height: 900 },
  });
  t.after(async () => {
    await browser.close();
    server.kill();
    rmSync(profile, { recursive: true, force: true });
  });
  const page = browser.pages()[0] ?? (await browser.newPage());
  const problems = [];
  page.on("pageerror", (error) => problems.push(error.message));
  await page.goto(url);

  assert.equal(await page.title(), "Driftwell");
  assert.equal(await page.evaluate(() => window.crossOriginIsolated), true, "the page is not isolated");
  // A first launch asks for consent before anything else.
  let state = await dumpUntil(page, (s) => s.dialog, "the consent dialog");
  assert.equal(state.scene, 0);
  assert.deepEqual(state.dialog.buttons, ["ACCEPT", "PRIVACY POLICY"]);
  await tapScreen(page, acceptButton);
  state = await dumpUntil(page, (s) => !s.dialog, "the dialog closing");
  assert.equal(state.prefs.DriftwellConsent, 1);
  // The browser lets sound start only from a gesture: the first tap was one.
  const sound = await page.evaluate(() => Module.SDL2?.audioContext?.state);
  assert.equal(sound, "running", "the sound did not start with the first tap");

  // PLAY opens the run; a tap there starts its countdown, then the character slides.
  await tapScreen(page, playButton);
  state = await dumpUntil(page, (s) => s.scene === 1, "the run scene");
  assert.equal(player(state).components.Player.NewGameStarting, false);
  const start = player(state).position;
  await tapScreen(page, slope);
  state = await dumpUntil(page, (s) => player(s).components.Player.NewGameStarting, "the countdown");
  state = await dumpUntil(page, (s) => player(s).position[1] !== start[1], "the slide");

  const shot = await page.locator("#canvas").screenshot();
  const variety = await pixelVariety(page, shot);
  assert.ok(variety.other > 0.2 && variety.colours > 50, `the canvas looks blank: ${JSON.stringify(variety)}`);

  // The consent reached the browser's storage and comes back after a reload: no dialog then.
  await page.waitForFunction(() => window.driftwell.saves > 0, null, { timeout: 30_000 });
  await page.reload();
  state = await dump(page);
  assert.equal(state.prefs.DriftwellConsent, 1, "the stored consent was lost in the reload");
  assert.equal(state.dialog, null, "the consent is asked for again after a reload");
  assert.deepEqual(problems, []);
});
