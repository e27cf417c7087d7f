// The browser build on a shared board: the page's `board` address reaches the game, and a run
// played in the browser goes through the browser's own requests to a local board server, which
// plays it back with the desktop build and ranks it.
// Run by tools/web-test, which names the native build's folder (DRIFTWELL_NATIVE_DIR) beside
// the browser build's.
import { test } from "node:test";
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import {
  acceptConsent, dump, dumpUntil, gameScreen, object, tapObject, tapScreen, openBrowser, startRun, startServer, within,
} from "./game_page.mjs";

const nativeDir = process.env.DRIFTWELL_NATIVE_DIR;

// A board server on a free port of 127.0.0.1 with a fresh database, answering scripts of
// `origin`; resolves with its address once it listens.
function startBoard(t, origin) {
  const server = join(nativeDir ?? "", "driftwell-board"), game = join(nativeDir ?? "", "driftwell");
  assert.ok(existsSync(server) && existsSync(game), `no native driftwell-board and driftwell in ${nativeDir}`);
  const folder = mkdtempSync(join(tmpdir(), "driftwell-board-"));
  const board = spawn(server, ["--listen", "127.0.0.1", "--port", "0", "--db", `sqlite:${join(folder, "board.db")}`,
    "--game", game, "--allow-origin", origin], { stdio: ["ignore", "pipe", "pipe"] });
  let said = "";
  const heard = (chunk) => { said += chunk.toString(); };
  board.stderr.on("data", heard);
  t.after(() => {
    board.kill();
    rmSync(folder, { recursive: true, force: true });
  });
  const listening = new Promise((resolve, reject) => {
    board.stdout.on("data", (chunk) => {
      heard(chunk);
      const match = /listening on 127\.0\.0\.1:(\d+)/.exec(said);
      if (match) resolve({ address: `http://127.0.0.1:${match[1]}`, said: () => said });
    });
    board.on("exit", (code) => reject(new Error(`the board server stopped (${code}): ${said}`)));
  });
  return within(30_000, "the board server to listen", listening);
}

async function topRows(address) {
  const answer = await within(10_000, "the board server's top rows", fetch(`${address}/v1/boards/0?n=10`));
  assert.equal(answer.status, 200);
  return (await answer.json()).rows;
}

test("a run played in the browser is ranked on the board the page names", async (t) => {
  const { server, url } = await startServer();
  t.after(() => server.kill());
  const board = await startBoard(t, new URL(url).origin);
  assert.deepEqual(await topRows(board.address), [], "the new board is not empty");

  const { page, problems } = await openBrowser(t);
  const consoleLines = [];
  page.on("console", (message) => consoleLines.push(message.text()));
  await within(60_000, "the page to load", page.goto(`${url}?board=${encodeURIComponent(board.address)}`));
  await acceptConsent(page);
  await startRun(page);
  // With no one steering, the rider soon meets something.
  const state = await dumpUntil(page, (s) => s.scene === 1 && object(s, "Canvas/GameOverPanel").activeInHierarchy,
    "the game-over panel", 120);
  const shown = object(state, "Canvas/GameOverPanel/Box/Distance/Value").components.Text.text;
  // The run is kept, and so handed to the board, once its panel is left.
  await tapObject(page, state, "Canvas/GameOverPanel/Box/Home");
  await dumpUntil(page, (s) => s.scene === 0, "the home screen after the run");

  // The server plays the replay back before it ranks it: poll, bounded in count and time.
  let rows = [];
  for (let attempt = 0; attempt < 60 && rows.length === 0; attempt++) {
    await page.waitForTimeout(1000);
    rows = await topRows(board.address);
  }
  const files = rows.length ? [] : await page.evaluate(() => FS.readdir("/data"));
  assert.equal(rows.length, 1, `the run was never ranked; the server said: ${board.said()}; the data directory holds ${files}; the page said: ${consoleLines.join("\n")}`);
  assert.equal(rows[0].rank, 1);
  assert.equal(String(rows[0].score), shown.replace(/\D/g, ""), `ranked ${rows[0].score}, the game showed ${shown}`);
  assert.deepEqual(problems, []);
});

// Only a web address is taken from the page's address; anything else leaves the game without
// a board server (and so without requests to it).
test("the page takes only an http or https board address", async (t) => {
  const { server, url } = await startServer();
  t.after(() => server.kill());
  const { page } = await openBrowser(t);
  const cases = [
    ["http://127.0.0.1:9/", "http://127.0.0.1:9"],
    ["https://board.example/base//", "https://board.example/base"],
    ["javascript:alert(1)", null],
    ["file:///etc/passwd", null],
    ["http://user:secret@127.0.0.1:9", null],
    ["not an address", null],
  ];
  for (const [given, taken] of cases) {
    await within(60_000, "the page to load", page.goto(`${url}?board=${encodeURIComponent(given)}`));
    const seen = await within(120_000, "the game to start", page.waitForFunction(
      () => window.Module?.calledRun && { value: ENV.DRIFTWELL_BOARD_URL ?? null }, null, { timeout: 0 })
      .then((handle) => handle.jsonValue()));
    assert.equal(seen.value, taken, `board=${given}`);
  }
});

// ---- Two players, one on the desktop and one in the browser, on one board server.

// The desktop game with an argument list (no shell) and a data folder of its own, pointed at the
// board server; resolves with its exit code and what it printed once it ends.
function desktopGame(t, board, args) {
  const game = spawn(join(nativeDir, "driftwell"), args, {
    stdio: ["ignore", "pipe", "pipe"],
    env: { ...process.env, DRIFTWELL_BOARD_URL: board.address },
  });
  let said = "";
  game.stdout.on("data", (chunk) => { said += chunk.toString(); });
  game.stderr.on("data", (chunk) => { said += chunk.toString(); });
  const ended = new Promise((resolve) => game.on("exit", (code, signal) => resolve({ code, signal, said })));
  t.after(() => game.kill("SIGKILL"));
  return { game, ended, said: () => said };
}

// The leaderboards screen's shared pages as the last opening showed them (the game records each
// opening), or null before the screen was opened with shared boards.
function sharedShown(state) {
  const openings = state?.platform?.leaderboardScreen?.recent ?? [];
  return openings.at(-1)?.shared ?? null;
}

// Every row of the shared normal-mode distance board, "rank. name" as the screen numbers them.
function longestRunRows(shown) {
  const board = shown?.find((b) => b.name === "Longest Run");
  return board ? board.rows.map((r) => `${r.rank}. ${r.player}`) : [];
}

// Both players' names on the board, ranked 1 and 2, and this player's own place given.
function seesBoth(shown, names) {
  const rows = longestRunRows(shown);
  const board = shown?.find((b) => b.name === "Longest Run");
  return rows.length === 2 && names.every((n) => rows.some((r) => r.endsWith(`. ${n}`))) &&
    rows[0].startsWith("1. ") && rows[1].startsWith("2. ") && Number.isInteger(board.ownRank);
}

// A script that accepts a first launch's consent, then opens the leaderboards screen, writes the
// state and closes the screen again, over and over: each opening shows the shared boards as the
// game last fetched them, and the test reads the state until they show what it waits for. (A
// headless frame takes microseconds, so no frame count stands for the network's time.)
function reopeningScript(folder, liveDump) {
  const lines = ["1 dialog ACCEPT"];
  for (let i = 0, frame = 10; i < 20000; i++, frame += 500)
    lines.push(`${frame} tap LeaderboardsButton`, `${frame + 1} dump ${liveDump}`, `${frame + 2} key escape`);
  const file = join(folder, "reopen.txt");
  writeFileSync(file, lines.join("\n") + "\n");
  return file;
}

function readDump(file) {
  try {
    return JSON.parse(readFileSync(file, "utf8"));
  } catch {
    return null; // not written yet
  }
}

// The paged panel's ">" on the game's screen: the panel (780 px high on any portrait screen the
// game has) is centred, its arrows 28 px inside its top corners, 64 px square.
function nextPageButton(screen) {
  const top = Math.max(0, (screen.height - 780) / 2);
  return [screen.width - 32 - 28 - 32, top + 28 + 32];
}

test("a desktop player and a browser player see each other on the shared board", async (t) => {
  const { server, url } = await startServer();
  t.after(() => server.kill());
  const board = await startBoard(t, new URL(url).origin);
  const folder = mkdtempSync(join(tmpdir(), "driftwell-desktop-"));
  t.after(() => rmSync(folder, { recursive: true, force: true }));
  const dataDir = join(folder, "data");

  // The desktop player: the bot plays a run of 8 s of game time. Headless frames come as fast as
  // the machine makes them, so the run reaches its end well inside the server's allowance of 10 s
  // between the game time and the wall time it saw, and ranks like a run played live.
  const played = desktopGame(t, board, ["--headless", "--scene", "1", "--seed", "7", "--autoplay",
    "--frames", "480", "--data-dir", dataDir]);
  const run = await within(120_000, "the desktop game's run to end", played.ended);
  assert.equal(run.code, 0, `the desktop run failed: ${run.said}`);
  const desktopReplay = readFileSync(join(dataDir, "replays", "run-000001.txt"), "utf8");
  assert.match(desktopReplay, /\nresult \d+ \d+\n/, "the desktop run was not recorded");

  // The browser player, on its own storage: a run played by taps.
  const { page, problems } = await openBrowser(t, { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2 });
  const consoleLines = [];
  page.on("console", (message) => consoleLines.push(message.text()));
  await within(60_000, "the page to load", page.goto(`${url}?board=${encodeURIComponent(board.address)}`));
  await acceptConsent(page);
  await startRun(page);
  let state = await dumpUntil(page, (s) => s.scene === 1 && object(s, "Canvas/GameOverPanel").activeInHierarchy,
    "the browser's game-over panel", 120);
  await tapObject(page, state, "Canvas/GameOverPanel/Box/Home");
  state = await dumpUntil(page, (s) => s.scene === 0, "the browser's home screen after the run");
  const browserName = state.platform.signIn.recent.at(-1).player;
  // The server plays the browser's replay back before it ranks it: poll, bounded in count and time.
  let rows = [];
  for (let attempt = 0; attempt < 60 && !rows.some((r) => r.name === browserName); attempt++) {
    await page.waitForTimeout(1000);
    rows = await topRows(board.address);
  }
  assert.ok(rows.some((r) => r.name === browserName),
    `the browser's run was never ranked: the board holds ${JSON.stringify(rows)}; the server said: ${board.said()}; ` +
    `the page said: ${consoleLines.join("\n")}`);

  // The desktop player opens the leaderboards screen (its run goes out first, if the outbox still
  // held it); each opening is read until both players are on the shared board.
  const liveDump = join(folder, "live.json");
  const viewing = desktopGame(t, board, ["--headless", "--scene", "0", "--data-dir", dataDir,
    "--script", reopeningScript(folder, liveDump), "--dump", join(folder, "end.json")]);
  let desktopState = null, desktopName = null;
  for (const until = Date.now() + 90_000; Date.now() < until;) {
    desktopState = readDump(liveDump);
    desktopName = desktopState?.platform?.signIn?.recent?.at(-1)?.player ?? null;
    if (desktopName && seesBoth(sharedShown(desktopState), [desktopName, browserName])) break;
    if (viewing.game.exitCode !== null) break;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  viewing.game.kill("SIGTERM");
  await within(30_000, "the desktop game to quit", viewing.ended);
  assert.ok(desktopName, `the desktop game never signed in or wrote its state: ${viewing.said()}`);
  assert.notEqual(desktopName, browserName, "the two players signed in under one name");
  const desktopSees = sharedShown(desktopState);
  assert.ok(seesBoth(desktopSees, [desktopName, browserName]),
    `the desktop's leaderboards never showed both players: it showed ${JSON.stringify(longestRunRows(desktopSees))}; ` +
    `the server's board: ${JSON.stringify(await topRows(board.address))}; the server said: ${board.said()}; ` +
    `the game said: ${viewing.said()}`);

  // The browser player opens the leaderboards screen from home, and again until its boards came.
  const screen = await gameScreen(page);
  let browserSees = null;
  for (let attempt = 0; attempt < 60; attempt++) {
    state = await dump(page);
    await tapObject(page, state, "Canvas/LeaderboardsButton");
    state = await dumpUntil(page, (s) => (s.platform.leaderboardScreen?.count ?? 0) > attempt,
      "the leaderboards screen to open");
    browserSees = sharedShown(state);
    if (seesBoth(browserSees, [desktopName, browserName])) break;
    await page.keyboard.press("Escape");
    await dump(page); // taken after the key was handled: the screen is closed
    await page.waitForTimeout(250); // the boards are fetched on the game's own thread: poll
  }
  assert.ok(seesBoth(browserSees, [desktopName, browserName]),
    `the browser's leaderboards never showed both players: it showed ${JSON.stringify(longestRunRows(browserSees))}; ` +
    `the page said: ${consoleLines.join("\n")}`);
  // Both saw the same board, each with their own place on it.
  assert.deepEqual(longestRunRows(browserSees), longestRunRows(desktopSees));
  const ownRank = (shown, name) => longestRunRows(shown).findIndex((r) => r.endsWith(`. ${name}`)) + 1;
  assert.equal(desktopSees.find((b) => b.name === "Longest Run").ownRank, ownRank(desktopSees, desktopName));
  assert.equal(browserSees.find((b) => b.name === "Longest Run").ownRank, ownRank(browserSees, browserName));

  // The shared page of the normal mode's longest runs: after the six local boards.
  for (let i = 0; i < 6; i++) {
    await tapScreen(page, nextPageButton(screen));
    await dump(page); // taken after the tap was handled
  }
  if (process.env.DRIFTWELL_SHOTS)
    writeFileSync(join(process.env.DRIFTWELL_SHOTS, "phone-shared-board.png"), await page.locator("#canvas").screenshot());
  assert.deepEqual(problems, []);
});
