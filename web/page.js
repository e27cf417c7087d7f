// The page's side of the game: the data directory on the browser's persistent storage, the
// offline copy of the game's files, the canvas, and a small hook (window.driftwell) through which
// a test reads the game's state. Every hook answers or fails within a bounded time.
"use strict";

const dataDirectory = "/data";
// Long enough for a frame on a slow machine and for the browser's storage to answer; a hook
// that waits longer says what it waited for rather than hang its caller.
const hookTimeoutMs = 15_000;
const statusLine = document.getElementById("status");
let syncing = false;
let syncAgain = false;
let syncFailures = 0;
let syncWaiters = [];
let dumpWaiters = [];
let writesWaiters = [];
let stoppedBecause = null;

function showStatus(text) {
  statusLine.textContent = text;
  statusLine.style.display = text ? "flex" : "none";
}

// A promise that rejects after `ms` naming `what`, unless `start`'s own settles first.
function bounded(what, ms, start) {
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error(`driftwell: no answer in ${ms} ms: ${what}`)), ms);
    start(
      (value) => {
        clearTimeout(timer);
        resolve(value);
      },
      (error) => {
        clearTimeout(timer);
        reject(error);
      },
    );
  });
}

// Copies the data directory to IndexedDB; a copy asked for while one runs follows it.
function syncData() {
  if (syncing) {
    syncAgain = true;
    return;
  }
  syncing = true;
  FS.syncfs(false, (error) => {
    syncing = false;
    if (error) {
      // Mostly a file that a writer replaced while the copy read the folder: the next copy
      // finds the folder settled. Only a copy that keeps failing is reported.
      syncFailures += 1;
      if (syncFailures >= 3) console.error("driftwell: saving to the browser's storage failed:", error);
      if (syncFailures < 10) {
        setTimeout(syncData, 100 * syncFailures);
        return;
      }
    } else {
      syncFailures = 0;
      window.driftwell.saves += 1;
    }
    if (syncAgain) {
      syncAgain = false;
      syncData();
      return;
    }
    const waiters = syncWaiters;
    syncWaiters = [];
    waiters.forEach((settle) => settle(error));
  });
}

// Whatever changes a file under the data directory, from any of the game's writers (the store,
// the progress file, the replays, their threads' calls all come here), is copied soon after: a
// short delay gathers a burst of writes into one copy.
function watchDataDirectory() {
  let pending = null;
  const changed = (path) => {
    if (typeof path !== "string" || !(path === dataDirectory || path.startsWith(dataDirectory + "/"))) return;
    if (pending) return;
    pending = setTimeout(() => {
      pending = null;
      syncData();
    }, 50);
  };
  const wrap = (name, pathsOf) => {
    const original = FS[name];
    FS[name] = function (...args) {
      const result = original.apply(this, args);
      try {
        for (const path of pathsOf(...args)) changed(path);
      } catch (error) {
        // The game's call went through; only its copy falls to the next change or the tab's hiding.
        console.warn("driftwell: a change to the data directory was not noticed:", error);
      }
      return result;
    };
  };
  // A path as the calls take it (relative to the working folder), or a file system node.
  const absolute = (target) => {
    if (typeof target !== "string") return target ? FS.getPath(target) : null;
    return target.startsWith("/") ? target : `${FS.cwd()}/${target}`;
  };
  wrap("write", (stream) => [stream.path]);
  wrap("open", (path, flags) => {
    const writing = typeof flags === "string" ? /[wa+]/.test(flags) : (flags & 3) !== 0;
    return writing ? [absolute(path)] : [];
  });
  wrap("rename", (from, to) => [absolute(from), absolute(to)]);
  wrap("unlink", (path) => [absolute(path)]);
  wrap("rmdir", (path) => [absolute(path)]);
  wrap("mkdir", (path) => [absolute(path)]);
  wrap("truncate", (path) => [absolute(path)]);
  wrap("ftruncate", (fd) => [FS.getStream(fd)?.path]);
}

// After one visit the game's files come from the browser's own copy, so it starts with the
// network gone. A newer build, once its copy is complete, takes over only before the game
// starts: this page then reloads into it, never running the old build's page with the new
// one's files.
async function newerBuildTookOver() {
  if (!("serviceWorker" in navigator) || !window.isSecureContext) return false;
  const registering = navigator.serviceWorker.register("sw.js");
  registering.catch((error) => console.warn("driftwell: no offline copy:", error));
  // A first visit has nothing older to replace: the game loads while its copy is made.
  if (!navigator.serviceWorker.controller) return false;
  const registration = await Promise.race([registering, new Promise((resolve) => setTimeout(resolve, 3_000))]).catch(() => null);
  if (!registration?.waiting) return false;
  const switched = new Promise((resolve) => navigator.serviceWorker.addEventListener("controllerchange", resolve, { once: true }));
  registration.waiting.postMessage("take-over");
  const tookOver = await Promise.race([switched.then(() => true), new Promise((resolve) => setTimeout(() => resolve(false), 5_000))]);
  if (tookOver) location.reload();
  return tookOver;
}

// The shared boards' server, from the page's address (`?board=https://…`), for the game as the
// desktop reads DRIFTWELL_BOARD_URL. Only an http or https address is taken, and only as an
// address; anything else is left out and the boards stay on the device.
function boardServerFromPage() {
  const given = new URLSearchParams(location.search).get("board");
  if (!given) return null;
  let address;
  try {
    address = new URL(given);
  } catch {
    console.warn("driftwell: the board address is not a web address; the boards stay on this device");
    return null;
  }
  if ((address.protocol !== "http:" && address.protocol !== "https:") || address.username || address.password) {
    console.warn("driftwell: the board address must be http or https; the boards stay on this device");
    return null;
  }
  return address.href.replace(/\/+$/, "");
}

var Module = {
  canvas: document.getElementById("canvas"),
  arguments: ["--data-dir", dataDirectory],
  preRun: [
    () => {
      const boardServer = boardServerFromPage();
      if (boardServer) ENV.DRIFTWELL_BOARD_URL = boardServer;
      // The stored files come back from IndexedDB before the game starts.
      FS.mkdir(dataDirectory);
      FS.mount(IDBFS, {}, dataDirectory);
      addRunDependency("driftwell-data");
      FS.syncfs(true, (error) => {
        if (error) console.error("driftwell: reading the browser's storage failed:", error);
        watchDataDirectory();
        removeRunDependency("driftwell-data");
      });
    },
  ],
  onRuntimeInitialized: () => showStatus(""),
  print: (text) => console.log(text),
  printErr: (text) => console.warn(text),
  setStatus: (text) => {
    if (text) showStatus(text.replace(/\(.*\)/, "").trim() || "Loading…");
  },
  driftwellDumpWanted: false,
  driftwellDumpWritten: (file, error, width, height) => {
    Module.driftwellDumpWanted = false;
    window.driftwell.screen = { width, height };
    const waiters = dumpWaiters;
    dumpWaiters = [];
    let state = null;
    try {
      if (error) throw new Error(`driftwell: the state was not written: ${error}`);
      state = JSON.parse(FS.readFile(file, { encoding: "utf8" }));
    } catch (failure) {
      waiters.forEach(({ reject }) => reject(failure));
      return;
    }
    waiters.forEach(({ resolve }) => resolve(state));
  },
  driftwellWritesWanted: false,
  driftwellWritesDone: () => {
    Module.driftwellWritesWanted = false;
    const waiters = writesWaiters;
    writesWaiters = [];
    waiters.forEach(({ resolve }) => resolve());
  },
  driftwellFirstFrame: () => {
    window.driftwell.firstFrameMs = performance.now();
  },
  driftwellStopped: () => {
    stoppedBecause = "the game has ended: it draws no more frames";
    const waiters = [...dumpWaiters, ...writesWaiters];
    dumpWaiters = [];
    writesWaiters = [];
    waiters.forEach(({ reject }) => reject(new Error(`driftwell: ${stoppedBecause}`)));
    showStatus("The game has ended: reload the page to play again.");
  },
};

window.driftwell = {
  // The state as the desktop's --dump writes it, at the end of the next frame; rejects when no
  // frame comes (the game has ended, or stalls) rather than wait for ever. `screen` is then the
  // game's screen in logical pixels, which its interface's rectangles are laid out in.
  dump: (timeoutMs = hookTimeoutMs) => {
    if (stoppedBecause) return Promise.reject(new Error(`driftwell: ${stoppedBecause}`));
    if (!Module.calledRun) return Promise.reject(new Error("driftwell: the game has not started yet"));
    return bounded("the state of the next frame", timeoutMs, (resolve, reject) => {
      dumpWaiters.push({ resolve, reject });
      Module.driftwellDumpWanted = true;
    });
  },
  // Resolves once everything the game has been given to store so far (settings, records,
  // progress, replays) is written and in the browser's storage.
  synced: () => {
    if (stoppedBecause) return Promise.reject(new Error(`driftwell: ${stoppedBecause}`));
    if (!Module.calledRun) return Promise.reject(new Error("driftwell: the game has not started yet"));
    return bounded("the game's writers to finish", hookTimeoutMs, (resolve, reject) => {
      writesWaiters.push({ resolve, reject });
      Module.driftwellWritesWanted = true;
    }).then(() =>
      bounded("the data directory's copy to the browser's storage", hookTimeoutMs, (resolve, reject) => {
        syncWaiters.push((error) => (error ? reject(error) : resolve(window.driftwell.saves)));
        syncData();
      }),
    );
  },
  // How many copies of the data directory reached the browser's storage.
  saves: 0,
  screen: null,
  // When the game's first frame was drawn, in the page's own milliseconds.
  firstFrameMs: null,
};

window.addEventListener("error", () => showStatus("The game stopped: see the console."));
document.addEventListener("visibilitychange", () => {
  if (document.visibilityState === "hidden" && Module.calledRun) syncData();
});

newerBuildTookOver().then((tookOver) => {
  if (tookOver) return;
  const game = document.createElement("script");
  game.src = "driftwell.js";
  game.onerror = () => showStatus("The game could not be loaded: check the connection and reload.");
  document.body.appendChild(game);
});
