// What the browser tests share: the server, a Chromium on a fresh profile, and the game's page
// read through its hook (window.driftwell). Every wait is bounded and says what it waited for.
import assert from "node:assert/strict";
import { spawn, execFileSync } from "node:child_process";
import { createRequire } from "node:module";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

const require = createRequire(import.meta.url);
const { chromium } = require(process.env.DRIFTWELL_PLAYWRIGHT);
export const webDir = process.env.DRIFTWELL_WEB_DIR;
export const serveScript = new URL("../../web/serve.mjs", import.meta.url).pathname;

// Rejects after `ms` naming `what`, unless `promise` settles first.
export function within(ms, what, promise) {
  let timer;
  const late = new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error(`timed out after ${ms} ms waiting for ${what}`)), ms);
  });
  return Promise.race([promise, late]).finally(() => clearTimeout(timer));
}

function chromiumPath() {
  if (process.env.DRIFTWELL_CHROMIUM) return process.env.DRIFTWELL_CHROMIUM;
  return execFileSync("sh", ["-c", "command -v chromium || command -v chromium-browser"]).toString().trim();
}

// The page's server on a free port, serving `folder`; resolves once it listens.
export function startServer(folder = webDir) {
  const server = spawn(process.execPath, [serveScript, folder, "0"], { stdio: ["ignore", "pipe", "inherit"] });
  const listening = new Promise((resolve, reject) => {
    server.stdout.on("data", (chunk) => {
      const match = /http:\/\/127\.0\.0\.1:\d+\//.exec(chunk.toString());
      if (match) resolve({ server, url: match[0] });
    });
    server.on("exit", (code) => reject(new Error(`the server stopped (${code})`)));
  });
  return within(10_000, "the server to listen", listening);
}

// A Chromium on a profile of its own, gone with the test. `viewport` as Playwright takes it;
// `deviceScaleFactor` too.
export async function openBrowser(t, { viewport = { width: 480, height: 900 }, deviceScaleFactor = 1 } = {}) {
  const profile = mkdtempSync(join(tmpdir(), "driftwell-chromium-"));
  const browser = await within(60_000, "Chromium to start", chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath(),
    headless: true,
    // Without the background services Chromium keeps calling out to a network it cannot reach.
    args: ["--disable-quic", "--no-first-run", "--disable-background-networking",
      "--disable-component-update", "--disable-sync", "--use-angle=swiftshader",
      "--enable-unsafe-swiftshader"],
    viewport,
    deviceScaleFactor,
  }));
  t.after(async () => {
    await within(30_000, "Chromium to close", browser.close()).catch(() => {});
    rmSync(profile, { recursive: true, force: true });
  });
  const page = browser.pages()[0] ?? (await browser.newPage());
  page.setDefaultTimeout(60_000);
  const problems = [];
  page.on("pageerror", (error) => problems.push(error.message));
  return { browser, page, problems };
}

// The game's state through the page's hook, once the game is running.
export async function dump(page) {
  await page.waitForFunction(() => window.driftwell && window.Module && Module.calledRun, null, {
    timeout: 120_000,
  }).catch((error) => {
    throw new Error(`the game never started on the page: ${error.message}`);
  });
  // The hook bounds itself; this bounds the page's answer too.
  return within(30_000, "the page's dump", page.evaluate(() => window.driftwell.dump()));
}

// Polls the state until `ready` holds, or fails with the last state seen.
export async function dumpUntil(page, ready, what, seconds = 60) {
  let state;
  const until = Date.now() + seconds * 1000;
  while (Date.now() < until) {
    state = await dump(page);
    if (ready(state)) return state;
    await page.waitForTimeout(100);
  }
  assert.fail(`${what} never came in ${seconds} s; last state: scene ${state?.scene}, dialog ${JSON.stringify(state?.dialog)}`);
}

export function object(state, path) {
  const found = state.objects.find((o) => o.path === path);
  assert.ok(found, `no ${path} in scene ${state.scene}`);
  return found;
}

export function player(state) {
  const found = state.objects.find((o) => o.components.Player);
  assert.ok(found, `no Player in scene ${state.scene}`);
  return found;
}

// An interface object's rectangle on the game's screen, laid out from the dump's rectangles as
// the game lays them out: each inside its parent's, anchors as fractions of it, y down.
export function screenRect(state, screen, path) {
  const parent = path.includes("/") ? path.slice(0, path.lastIndexOf("/")) : null;
  const outer = parent && state.objects.some((o) => o.path === parent && o.components.RectTransform)
    ? screenRect(state, screen, parent)
    : { x: 0, y: 0, w: screen.width, h: screen.height };
  const r = object(state, path).components.RectTransform;
  assert.ok(r, `${path} has no rectangle`);
  const left = outer.x + r.anchorMin[0] * outer.w, right = outer.x + r.anchorMax[0] * outer.w;
  const top = outer.y + r.anchorMin[1] * outer.h, bottom = outer.y + r.anchorMax[1] * outer.h;
  const w = right - left + r.sizeDelta[0], h = bottom - top + r.sizeDelta[1];
  const px = left + r.pivot[0] * (right - left) + r.anchoredPosition[0];
  const py = top + r.pivot[1] * (bottom - top) + r.anchoredPosition[1];
  return { x: px - r.pivot[0] * w, y: py - r.pivot[1] * h, w, h };
}

// The game's screen as the last dump had it.
export function gameScreen(page) {
  return page.evaluate(() => window.driftwell.screen);
}

// Taps a point of the game's screen, which the canvas shows fitted and centred.
export async function tapScreen(page, [x, y]) {
  const screen = await gameScreen(page);
  const box = await page.locator("#canvas").boundingBox();
  const scale = Math.min(box.width / screen.width, box.height / screen.height);
  const left = box.x + (box.width - screen.width * scale) / 2;
  const top = box.y + (box.height - screen.height * scale) / 2;
  await page.mouse.click(left + x * scale, top + y * scale);
}

// Taps the middle of an interface object, which must be showing.
export async function tapObject(page, state, path) {
  assert.ok(object(state, path).activeInHierarchy, `${path} is not showing in scene ${state.scene}`);
  const r = screenRect(state, await gameScreen(page), path);
  await tapScreen(page, [r.x + r.w / 2, r.y + r.h / 2]);
}

// A first launch's consent, accepted; then the home screen is up.
export async function acceptConsent(page) {
  let state = await dumpUntil(page, (s) => s.dialog, "the consent dialog");
  assert.equal(state.scene, 0);
  assert.deepEqual(state.dialog.buttons, ["ACCEPT", "PRIVACY POLICY"]);
  // By the keys, as a player without a pointer does: wherever the message has put ACCEPT, Tab
  // rings it and Enter presses it.
  await page.keyboard.press("Tab");
  await page.keyboard.press("Enter");
  state = await dumpUntil(page, (s) => !s.dialog, "the consent dialog closing");
  assert.equal(state.prefs.DriftwellConsent, 1);
  return state;
}

// A point of the run's start screen on the slope alone: above the help panel at the centre,
// clear of the buttons at the sides and at the bottom, on a screen of any height.
export function slopePoint(screen) {
  return [screen.width / 2, screen.height / 2 - 150];
}

// From the home screen: PLAY, then a tap on the slope starts the countdown and the slide.
export async function startRun(page) {
  let state = await dump(page);
  await tapObject(page, state, "Canvas/PlayButton");
  state = await dumpUntil(page, (s) => s.scene === 1, "the run scene");
  const start = player(state).position;
  await tapScreen(page, slopePoint(await gameScreen(page)));
  await dumpUntil(page, (s) => player(s).components.Player.NewGameStarting, "the countdown");
  return dumpUntil(page, (s) => player(s).position[1] !== start[1], "the slide");
}
