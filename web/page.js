// The page's side of the game: the data directory on the browser's persistent storage, the
// canvas, and a small hook (window.driftwell) through which a test reads the game's state.
"use strict";

const dataDirectory = "/data";
const statusLine = document.getElementById("status");
let syncing = false;
let syncAgain = false;
let dumpWaiters = [];

function showStatus(text) {
  statusLine.textContent = text;
  statusLine.style.display = text ? "flex" : "none";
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
    if (error) console.error("driftwell: saving to the browser's storage failed:", error);
    else window.driftwell.saves += 1;
    if (syncAgain) {
      syncAgain = false;
      syncData();
    }
  });
}

var Module = {
  canvas: document.getElementById("canvas"),
  arguments: ["--data-dir", dataDirectory],
  preRun: [
    () => {
      // The stored files come back from IndexedDB before the game starts.
      FS.mkdir(dataDirectory);
      FS.mount(IDBFS, {}, dataDirectory);
      addRunDependency("driftwell-data");
      FS.syncfs(true, (error) => {
        if (error) console.error("driftwell: reading the browser's storage failed:", error);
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
  driftwellSyncData: syncData,
  driftwellDumpWritten: (file) => {
    Module.driftwellDumpWanted = false;
    const state = JSON.parse(FS.readFile(file, { encoding: "utf8" }));
    const waiters = dumpWaiters;
    dumpWaiters = [];
    waiters.forEach((resolve) => resolve(state));
  },
};

window.driftwell = {
  // The state as the desktop's --dump writes it, at the end of the next frame.
  dump: () =>
    new Promise((resolve) => {
      dumpWaiters.push(resolve);
      Module.driftwellDumpWanted = true;
    }),
  // How many copies of the data directory reached the browser's storage.
  saves: 0,
};

window.addEventListener("error", () => showStatus("The game stopped: see the console."));
document.addEventListener("visibilitychange", () => {
  if (document.visibilityState === "hidden" && Module.calledRun) syncData();
});
