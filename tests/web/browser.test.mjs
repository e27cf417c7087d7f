// The browser build played in headless Chromium: a tap starts a run and the canvas shows it; what
// the game writes (consent, replays) survives a reload, and the best run plays back; the page's
// hooks answer or fail within a bounded time; after one visit the game plays offline; vibration
// reaches the browser's call, and the game's setting switches it off.
// Run by tools/web-test, with the built folder and the playwright-core package named in the
// environment (DRIFTWELL_WEB_DIR, DRIFTWELL_PLAYWRIGHT).
import { test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { createHash } from "node:crypto";
import { appendFileSync, cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import {
  acceptConsent, dump, dumpUntil, gameScreen, object, openBrowser, player, slopePoint, startServer,
  startRun, tapObject, tapScreen, webDir, within,
} from "./game_page.mjs";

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

// The share of near-black pixels in the top and in the bottom rows of a screenshot: where the
// game's screen does not reach, the canvas shows black bars.
function edgeDarkness(page, png, rows = 3) {
  return page.evaluate(async ([data, rows]) => {
    const image = new Image();
    image.src = `data:image/png;base64,${data}`;
    await image.decode();
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext("2d");
    context.drawImage(image, 0, 0);
    const dark = (y) => {
      const pixels = context.getImageData(0, y, image.width, rows).data;
      let count = 0;
      for (let i = 0; i < pixels.length; i += 4) if (pixels[i] + pixels[i + 1] + pixels[i + 2] < 40) count++;
      return count / (pixels.length / 4);
    };
    return { top: dark(0), bottom: dark(image.height - rows) };
  }, [png.toString("base64"), rows]);
}

function serve(t, folder) {
  return startServer(folder).then((served) => {
    t.after(() => served.server.kill());
    return served;
  });
}

// Everything written so far is in the browser's storage.
function synced(page) {
  return within(30_000, "the data directory's copy to the browser's storage", page.evaluate(() => window.driftwell.synced()));
}

const runFinished = (s) => s.scene === 1 && object(s, "Canvas/GameOverPanel").activeInHierarchy;

// On a phone-shaped screen at twice the pixels.
test("a run starts from a tap in the browser, and the consent survives a reload", async (t) => {
  const { url } = await serve(t);
  const { page, problems } = await openBrowser(t, { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2 });
  await within(60_000, "the page to load", page.goto(url));

  assert.equal(await page.title(), "Driftwell");
  assert.equal(await page.evaluate(() => window.crossOriginIsolated), true, "the page is not isolated");
  await acceptConsent(page);
  // The browser lets sound start only from a gesture: the first tap was one.
  const sound = await page.evaluate(() => Module.SDL2?.audioContext?.state);
  assert.equal(sound, "running", "the sound did not start with the first tap");

  let state = await startRun(page);
  assert.equal(state.scene, 1);
  const shot = await page.locator("#canvas").screenshot();
  const variety = await pixelVariety(page, shot);
  assert.ok(variety.other > 0.2 && variety.colours > 50, `the canvas looks blank: ${JSON.stringify(variety)}`);
  // The game's screen is as tall as the phone's: no bars above and below the slope.
  assert.deepEqual(await gameScreen(page), { width: 540, height: 1169 });
  const edges = await edgeDarkness(page, shot);
  assert.ok(edges.top < 0.05 && edges.bottom < 0.05, `black bars at the canvas's edges: ${JSON.stringify(edges)}`);
  if (process.env.DRIFTWELL_SHOTS) writeFileSync(join(process.env.DRIFTWELL_SHOTS, "phone-run.png"), shot);

  await synced(page);
  await within(60_000, "the reload", page.reload());
  state = await dump(page);
  assert.equal(state.prefs.DriftwellConsent, 1, "the stored consent was lost in the reload");
  assert.equal(state.dialog, null, "the consent is asked for again after a reload");
  assert.deepEqual(problems, []);
});

// "Watch best run" used to end the page's only session and leave every later dump waiting for a
// frame that never came.
test("a run's replay survives a reload and plays as the best run", async (t) => {
  const { url } = await serve(t);
  const { page, problems } = await openBrowser(t);
  await within(60_000, "the page to load", page.goto(url));
  await acceptConsent(page);
  await startRun(page);
  // With no one steering, the rider soon meets something.
  let state = await dumpUntil(page, runFinished, "the game-over panel", 120);
  const distance = object(state, "Canvas/GameOverPanel/Box/Distance/Value").components.Text.text;
  // The replay ends where the run was left: kept on its panel a while, so that the replay's
  // panel stays long enough for a poll to see it on a loaded machine.
  await page.waitForTimeout(3000);
  await tapObject(page, state, "Canvas/GameOverPanel/Box/Home");
  state = await dumpUntil(page, (s) => s.scene === 0, "the home screen after the run");

  await synced(page);
  const written = await page.evaluate(() => FS.readdir("/data/replays").filter((f) => !f.startsWith(".")));
  assert.ok(written.includes("best-normal.txt"), `no best run in /data/replays: ${written}`);
  await within(60_000, "the reload", page.reload());
  const kept = await within(30_000, "the stored replays", page.waitForFunction(() => {
    if (!window.Module?.calledRun) return null;
    try {
      return FS.readdir("/data/replays").filter((f) => !f.startsWith(".")).sort();
    } catch {
      return [];
    }
  }).then((handle) => handle.jsonValue()));
  assert.deepEqual(kept, [...written].sort(), "the replays did not all come back after the reload");

  state = await dumpUntil(page, (s) => s.scene === 0 && object(s, "Canvas/WatchBestRun/Button").activeInHierarchy,
    "the home screen's Watch best run");
  await tapObject(page, state, "Canvas/WatchBestRun/Button");
  // The replay plays the run through to the same end, with no input from here, and the page
  // keeps answering: then the home screen is back.
  state = await dumpUntil(page, (s) => s.scene === 1 && player(s).position[1] < 0, "the replay's slide", 60);
  state = await dumpUntil(page, runFinished, "the replay's game-over panel", 120);
  assert.equal(object(state, "Canvas/GameOverPanel/Box/Distance/Value").components.Text.text, distance,
    "the replay ended elsewhere than the run");
  await dumpUntil(page, (s) => s.scene === 0, "the home screen after the replay", 60);
  assert.deepEqual(problems, []);
});

test("the page's hooks fail within their bound when no frame comes, and answer again after", async (t) => {
  const { url } = await serve(t);
  const { page } = await openBrowser(t);
  await within(60_000, "the page to load", page.goto(url));
  await dump(page);
  await page.evaluate(() => Browser.mainLoop.pause());
  const started = Date.now();
  const refusal = await within(10_000, "the paused game's dump to fail", page.evaluate(() =>
    window.driftwell.dump(500).then(() => "answered", (error) => error.message)));
  assert.match(refusal, /no answer in 500 ms: the state of the next frame/);
  assert.ok(Date.now() - started < 5_000, "the dump's bound was not kept");
  await page.evaluate(() => Browser.mainLoop.resume());
  const state = await dump(page);
  assert.equal(state.scene, 0);
});

test("after one visit the game starts and plays a run with the network gone", async (t) => {
  const { server, url } = await startServer();
  t.after(() => server.kill());
  const { browser, page, problems } = await openBrowser(t);
  await within(60_000, "the page to load", page.goto(url));
  await acceptConsent(page);
  // The offline copy is complete once its worker controls the page.
  await within(120_000, "the offline copy to take over the page",
    page.waitForFunction(() => navigator.serviceWorker.controller?.state === "activated", null, { timeout: 0 }));
  await synced(page);

  server.kill();
  await within(10_000, "the server to stop", new Promise((resolve) => (server.exitCode !== null ? resolve() : server.once("exit", resolve))));
  await browser.setOffline(true);
  await within(60_000, "the reload with no network", page.reload());
  let state = await dump(page);
  assert.equal(state.dialog, null, "offline, the stored consent was lost");
  assert.equal(await page.evaluate(() => window.crossOriginIsolated), true, "the offline page is not isolated");
  state = await startRun(page);
  assert.equal(state.scene, 1);
  assert.deepEqual(problems, []);
});

// A second build served where the first was: the running game stays all of the first, the next
// start hands over to the second, and the first's copy is gone.
test("a new build replaces the offline copy of the old one whole", async (t) => {
  const scratch = mkdtempSync(join(tmpdir(), "driftwell-builds-"));
  t.after(() => rmSync(scratch, { recursive: true, force: true }));
  const source = join(scratch, "source"), built = join(scratch, "built");
  const webSource = new URL("../../web/", import.meta.url).pathname;
  cpSync(webSource, source, { recursive: true });
  // The page's files only: the folder and its icons.
  const served = (path) => path === webDir || path === join(webDir, "icons") ||
    /\.(html|js|wasm|data|webmanifest|png|br|gz)$/.test(path) && !/\/(CMakeFiles|libs|floor|browser-test)\//.test(path);
  cpSync(webDir, built, { recursive: true, filter: served });
  const finish = () => execFileSync(process.execPath, [join(webSource, "finish_page.mjs"), source, built]);
  finish();
  const { url } = await serve(t, built);
  const { page } = await openBrowser(t);
  await within(60_000, "the page to load", page.goto(url));
  await within(120_000, "the first build's copy to take over the page",
    page.waitForFunction(() => navigator.serviceWorker.controller?.state === "activated", null, { timeout: 0 }));
  const first = await page.evaluate(() => caches.keys());
  assert.equal(first.length, 1, `copies after the first visit: ${first}`);

  appendFileSync(join(source, "page.js"), '\nwindow.driftwellBuildMark = "second";\n');
  finish();
  await within(60_000, "the reload", page.reload());
  assert.equal(await page.evaluate(() => window.driftwellBuildMark ?? null), null, "the old page ran the new build's code");
  await dump(page);
  // The second build's copy, complete, waits for the next start.
  await within(120_000, "the second build's copy to be made", page.waitForFunction(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    await registration.update().catch(() => {});
    return registration.waiting !== null;
  }, null, { timeout: 0, polling: 1000 }));
  await within(60_000, "the reload into the second build", page.reload());
  await within(60_000, "the second build's page",
    page.waitForFunction(() => window.driftwellBuildMark === "second", null, { timeout: 0 }));
  const state = await dump(page);
  assert.equal(state.scene, 0);
  const copies = await page.evaluate(() => caches.keys());
  assert.equal(copies.length, 1, `the old copy was kept beside the new: ${copies}`);
  assert.notEqual(copies[0], first[0]);
  // Every file of the kept copy is the second build's own.
  const kept = await page.evaluate(async () => {
    const cache = await caches.open((await caches.keys())[0]);
    const digests = {};
    for (const request of await cache.keys()) {
      const body = await (await cache.match(request)).arrayBuffer();
      const digest = new Uint8Array(await crypto.subtle.digest("SHA-256", body));
      digests[new URL(request.url).pathname.slice(1)] = [...digest].map((b) => b.toString(16).padStart(2, "0")).join("");
    }
    return digests;
  });
  const own = Object.fromEntries(Object.keys(kept).map((file) =>
    [file, createHash("sha256").update(readFileSync(join(built, file))).digest("hex")]));
  assert.deepEqual(kept, own, "the new copy holds files other than the second build's");
  assert.ok(Object.keys(kept).includes("driftwell.wasm") && Object.keys(kept).includes("page.js"));
});

test("vibration reaches the browser's call, and the game's setting switches it off", async (t) => {
  const { url } = await serve(t);
  const { page } = await openBrowser(t);
  // The calls are counted here; headless Chromium has no motor to report them.
  await page.addInitScript(() => {
    window.vibrations = [];
    navigator.vibrate = (pattern) => {
      window.vibrations.push(pattern);
      return true;
    };
  });
  await within(60_000, "the page to load", page.goto(url));
  await acceptConsent(page);

  const crash = async () => {
    await startRun(page);
    const state = await dumpUntil(page, runFinished, "the game-over panel", 120);
    await tapObject(page, state, "Canvas/GameOverPanel/Box/Home");
    await dumpUntil(page, (s) => s.scene === 0, "the home screen after the run");
    return page.evaluate(() => window.vibrations.splice(0));
  };
  const on = await crash();
  assert.ok(on.length > 0 && on.every((pattern) => pattern === 400), `vibrations with the setting on: ${JSON.stringify(on)}`);

  // The start screen's vibration button asks On or Off.
  let state = await dump(page);
  await tapObject(page, state, "Canvas/PlayButton");
  state = await dumpUntil(page, (s) => s.scene === 1, "the run scene");
  await tapObject(page, state, "Canvas/StartHint/Settings/Vibration");
  state = await dumpUntil(page, (s) => s.dialog?.title === "Phone Vibration", "the vibration dialog");
  assert.deepEqual(state.dialog.buttons, ["On", "Off"]);
  // The panel sits at the screen's centre, its two buttons stacked; Off, the lower, 82 px below.
  const screen = await gameScreen(page);
  await tapScreen(page, [screen.width / 2, screen.height / 2 + 82]);
  state = await dumpUntil(page, (s) => !s.dialog, "the vibration dialog closing");
  assert.equal(state.prefs.DWVibrationOn, 1, "Off was not chosen");
  // The same start screen: a tap on the slope, and a run to its end with no shake.
  const start = player(state).position;
  await tapScreen(page, slopePoint(screen));
  await dumpUntil(page, (s) => player(s).position[1] !== start[1], "the slide with vibration off");
  await dumpUntil(page, runFinished, "the game-over panel with vibration off", 120);
  assert.deepEqual(await page.evaluate(() => window.vibrations), [], "the device shook with vibration off");
});
