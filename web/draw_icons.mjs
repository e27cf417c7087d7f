// Draws the app icons from the sprites (run by tools/web-icons): the rider's parts placed at the
// rig's offsets (100 px a world unit, y up), a pine behind, on a snowy square.
import { createRequire } from "node:module";
import { readFileSync, writeFileSync } from "node:fs";
import { execFileSync } from "node:child_process";

const require = createRequire(import.meta.url);
const { chromium } = require(process.env.DRIFTWELL_PLAYWRIGHT);
const sprites = new URL("../assets/sprites/", import.meta.url);
const out = new URL("icons/", import.meta.url);
const svg = (name) => `data:image/svg+xml;base64,${readFileSync(new URL(`${name}.svg`, sprites)).toString("base64")}`;

// Back to front: [sprite, x, y] in world units from the rider's centre.
const rider = [
  ["shadow_blob", -0.1, -0.38],
  ["player_board", 0, -0.315],
  ["player_ride_0", 0, 0],
  ["player_scarf_0", -0.07, 0.035],
  ["player_head_0", 0.03, 0.195],
  ["player_goggles_0", 0.03, 0.195],
  ["player_hat_0", 0.03, 0.195],
];

const page = `<!doctype html><html><body style="margin:0"><canvas id="c" width="512" height="512"></canvas>
<script>
async function draw(parts, pine) {
  const c = document.getElementById("c").getContext("2d");
  const sky = c.createLinearGradient(0, 0, 0, 512);
  sky.addColorStop(0, "#6DB6FF");
  sky.addColorStop(0.55, "#DFEAF5");
  sky.addColorStop(1, "#F4F8FB");
  c.fillStyle = sky;
  c.fillRect(0, 0, 512, 512);
  const load = (src) => new Promise((resolve) => { const i = new Image(); i.onload = () => resolve(i); i.src = src; });
  // The pine, upper left; the rider, large, at the centre (a maskable icon keeps the middle 80 %).
  const tree = await load(pine);
  c.drawImage(tree, 60, 40, tree.width * 1.5, tree.height * 1.5);
  const scale = 3.2, centreX = 280, centreY = 300;
  for (const [src, x, y] of parts) {
    const image = await load(src);
    const w = image.width * scale, h = image.height * scale;
    c.drawImage(image, centreX + x * 100 * scale - w / 2, centreY - y * 100 * scale - h / 2, w, h);
  }
}
</script></body></html>`;

const chromiumPath = execFileSync("sh", ["-c", "command -v chromium || command -v chromium-browser"]).toString().trim();
const browser = await chromium.launch({ executablePath: chromiumPath, headless: true });
try {
  const tab = await browser.newPage();
  await tab.setContent(page);
  await tab.evaluate(
    ([parts, pine]) => draw(parts, pine),
    [rider.map(([name, x, y]) => [svg(name), x, y]), svg("tree_pine")],
  );
  for (const size of [192, 512]) {
    const png = await tab.evaluate(async (size) => {
      const small = new OffscreenCanvas(size, size);
      small.getContext("2d").drawImage(document.getElementById("c"), 0, 0, size, size);
      const blob = await small.convertToBlob({ type: "image/png" });
      return btoa(String.fromCharCode(...new Uint8Array(await blob.arrayBuffer())));
    }, size);
    writeFileSync(new URL(`icon-${size}.png`, out), Buffer.from(png, "base64"));
  }
} finally {
  await browser.close();
}
