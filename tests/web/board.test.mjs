// The browser build on a shared board: the page's `board` address reaches the game, and a run
// played in the browser goes through the browser's own requests to a local board server, which
// plays it back with the desktop build and ranks it.
// Run by tools/web-test, which names the native build's folder (DRIFTWELL_NATIVE_DIR) beside
// the browser build's.
import { test } from "node:test";
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { existsSync, mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { acceptConsent, dumpUntil, object, tapObject, openBrowser, startRun, startServer, within } from "./game_page.mjs";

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
