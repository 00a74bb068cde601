// Small tours written by hand for the player tests: a synthetic panorama whose colour is a
// known function of the view direction, cut into tiles the way the output names them.
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import crypto from 'node:crypto';

const RAD = Math.PI / 180;

// Colour of the synthetic panorama for a direction: waves along pan and tilt, steep enough
// that a view one degree off differs clearly, smooth enough that filtering barely changes it.
export function panoColour([x, y, z]) {
  const pan = Math.atan2(-x, -z);
  const tilt = Math.atan2(y, Math.hypot(x, z));
  return [
    Math.round(128 + 100 * Math.sin(pan * 8)),
    Math.round(128 + 100 * Math.sin(tilt * 8)),
    Math.round(128 + 100 * Math.cos(pan * 3 + tilt * 5)),
  ];
}

// The view ray through pixel (px, py) of a w x h viewer looking at pan/tilt with vertical fov.
export function viewRay(px, py, w, h, pan, tilt, vfov) {
  const tv = Math.tan(vfov * RAD / 2);
  const cx = (2 * (px + 0.5) / w - 1) * tv * (w / h);
  const cy = (1 - 2 * (py + 0.5) / h) * tv;
  // Rotate the camera ray (cx, cy, -1): first tilt about X, then pan about Y.
  const t = tilt * RAD, p = pan * RAD;
  const y1 = cy * Math.cos(t) + Math.sin(t);
  const z1 = cy * Math.sin(t) - Math.cos(t);
  return [cx * Math.cos(p) + z1 * Math.sin(p), y1, -cx * Math.sin(p) + z1 * Math.cos(p)];
}

// Cube face point (x right, y down, -1..1) to a direction: front, right, back, left, up, down.
const FACES = [
  (x, y) => [x, -y, -1], (x, y) => [1, -y, x], (x, y) => [-x, -y, 1],
  (x, y) => [-1, -y, -x], (x, y) => [x, 1, -y], (x, y) => [x, -1, y],
];

export function png(width, height, colourAt) {
  const raw = Buffer.alloc((width * 3 + 1) * height);
  for (let j = 0; j < height; j++) {
    const row = j * (width * 3 + 1);
    for (let i = 0; i < width; i++) {
      const c = colourAt(i, j);
      raw[row + 1 + i * 3] = c[0];
      raw[row + 2 + i * 3] = c[1];
      raw[row + 3 + i * 3] = c[2];
    }
  }
  const chunk = (type, data) => {
    const len = Buffer.alloc(4);
    len.writeUInt32BE(data.length);
    const td = Buffer.concat([Buffer.from(type), data]);
    const crc = Buffer.alloc(4);
    crc.writeUInt32BE(zlib.crc32(td) >>> 0);
    return Buffer.concat([len, td, crc]);
  };
  const ihdr = Buffer.alloc(13);
  ihdr.writeUInt32BE(width, 0);
  ihdr.writeUInt32BE(height, 4);
  ihdr[8] = 8; ihdr[9] = 2;
  return Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), chunk('IHDR', ihdr), chunk('IDAT', zlib.deflateSync(raw)), chunk('IEND', Buffer.alloc(0))]);
}

// The output's tile names, written out independently of the player: "%", zeros, one letter.
export function tileFile(pattern, values, { uuid = '', nodeId = '' } = {}) {
  let name = pattern;
  if (name.includes('%k')) {
    const key = `${uuid}|${nodeId}|${values.c}|${values.l}|${values.x}|${values.y}|`;
    name = name.split('%k').join(base32(crypto.createHash('md5').update(key, 'utf8').digest()));
  }
  return name.replace(/%(0*)([a-zA-Z])/g, (m, zeros, letter) => {
    const v = values[letter.toLowerCase()];
    let text = v === undefined ? '' : String(v);
    if (letter !== letter.toLowerCase() && v !== undefined) text = typeof v === 'number' ? String(v + 1) : text.replace(/\d/g, (d) => String(Number(d) + 1)).toUpperCase();
    return text.padStart(zeros.length + 1, '0');
  });
}

function base32(bytes) {
  const a = 'abcdefghijklmnopqrstuvwxyz234567';
  let bits = '';
  for (const b of bytes) bits += b.toString(2).padStart(8, '0');
  let out = '';
  for (let i = 0; i < bits.length; i += 5) out += a[parseInt(bits.slice(i, i + 5).padEnd(5, '0'), 2)];
  return out;
}

// Writes the tiles of a cube (faces 0..5) or single image (point(u, v) -> direction) node.
// levels: widths largest first (cube) or [width, height] pairs (single image).
export function writeTiles(root, { pattern, levels, tileSize, overlap = 1, point = null, uuid = '', nodeId = '', skipLevels = [] }) {
  const files = [];
  const n = levels.length;
  levels.forEach((lv, r) => {
    if (skipLevels.includes(r)) return;
    const [W, H] = Array.isArray(lv) ? lv : [lv, lv];
    const faces = point ? [null] : [0, 1, 2, 3, 4, 5];
    for (const f of faces) {
      for (let y = 0; y * tileSize < H; y++) {
        for (let x = 0; x * tileSize < W; x++) {
          const vw = Math.min(tileSize, W - x * tileSize), vh = Math.min(tileSize, H - y * tileSize);
          const x0 = x * tileSize - overlap, y0 = y * tileSize - overlap;
          const image = png(vw + 2 * overlap, vh + 2 * overlap, (i, j) => {
            const u = (x0 + i + 0.5) / W, v = (y0 + j + 0.5) / H;
            return panoColour(point ? point(u, v) : FACES[f](2 * u - 1, 2 * v - 1));
          });
          const values = f === null ? { c: 0, s: 'f' } : { c: String(f), s: 'frblud'[f] };
          Object.assign(values, { r, l: n - 1 - r, x, y });
          const name = tileFile(pattern, values, { uuid, nodeId });
          fs.mkdirSync(path.dirname(path.join(root, name)), { recursive: true });
          fs.writeFileSync(path.join(root, name), image);
          files.push(name);
        }
      }
    }
  });
  return files;
}

// A cylinder around the viewer spanning hfov degrees, its height aspect times its width.
export function cylinderPoint(hfov, aspect) {
  const h = hfov * RAD, height = aspect * h;
  return (u, v) => { const a = (u - 0.5) * h; return [Math.sin(a), -(v - 0.5) * height, -Math.cos(a)]; };
}

export function page(playerFile, body = '') {
  return `<!DOCTYPE html><html><head><meta charset="utf-8"><style>html,body{margin:0;height:100%;background:#000;overflow:hidden}
#container{position:absolute;left:0;top:0;width:100%;height:100%}</style></head><body>
<script src="${playerFile}"></script><div id="container">Loading...</div>${body}</body></html>`;
}

export const esc = (s) => String(s).replace(/&/g, '&amp;').replace(/"/g, '&quot;').replace(/</g, '&lt;');

// Builds the two player files once per test program, with the project's own build script.
let bundles = null;
export async function playerBundles() {
  if (!bundles) {
    const { buildBundles } = await import('../../../player/build.mjs');
    const dir = fs.mkdtempSync(path.join((await import('node:os')).tmpdir(), 'vistrel-player-'));
    await buildBundles(dir);
    bundles = { dir, gc: path.join(dir, 'vistrel_player_gc.js'), nohls: path.join(dir, 'vistrel_player_nohls_gc.js') };
  }
  return bundles;
}

// A tour folder: the player file, a page that makes the player as the page template does,
// and the given files. script: extra page script run after the player exists.
export async function writeTourFolder(root, { description, script = '', skin = '', playerText = null, head = '' }) {
  const b = await playerBundles();
  fs.mkdirSync(root, { recursive: true });
  if (playerText) fs.writeFileSync(path.join(root, 'vistrel_player.js'), playerText, 'latin1');
  else fs.copyFileSync(b.nohls, path.join(root, 'vistrel_player.js'));
  if (description !== undefined) fs.writeFileSync(path.join(root, 'pano.xml'), description);
  if (skin) fs.writeFileSync(path.join(root, 'skin.js'), skin);
  const body = `${skin ? '<script src="skin.js"></script>' : ''}${head}<script>
var pano = new vistrelPlayer("container");
${skin ? 'var skin = new vistrelSkin(pano, "?");' : ''}
${script}
</script>`;
  fs.writeFileSync(path.join(root, 'index.html'), page('vistrel_player.js', body));
}

// Reads the player's canvas back as RGB rows once every tile in view has arrived.
export async function settledPixels(pg) {
  await settle(pg);
  return pg.evaluate(() => {
    const src = document.querySelector('#container canvas');
    const c = document.createElement('canvas');
    c.width = src.width; c.height = src.height;
    const ctx = c.getContext('2d');
    ctx.drawImage(src, 0, 0);
    return { width: c.width, height: c.height, data: Array.from(ctx.getImageData(0, 0, c.width, c.height).data) };
  });
}

export async function settle(pg) {
  for (let i = 0; i < 3; i++) {
    await pg.waitForFunction(() => window.pano && window.pano.getCurrentNode() !== '' && !window.pano.getIsLoading() && !window.pano.getIsTileLoading());
    await pg.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  }
}

// Mean absolute difference per channel between the drawn view and the synthetic panorama.
export function meanDifference(pixels, pan, tilt, vfov) {
  const { width, height, data } = pixels;
  let sum = 0;
  for (let y = 0; y < height; y++) {
    for (let x = 0; x < width; x++) {
      const want = panoColour(viewRay(x, y, width, height, pan, tilt, vfov));
      const i = (y * width + x) * 4;
      sum += Math.abs(data[i] - want[0]) + Math.abs(data[i + 1] - want[1]) + Math.abs(data[i + 2] - want[2]);
    }
  }
  return sum / (width * height * 3);
}

// Mean absolute difference per channel between the player's canvas and the picture at url.
export async function canvasDifference(pg, url) {
  return pg.evaluate(async (src) => {
    const picture = new Image();
    picture.src = src;
    await picture.decode();
    const read = (source) => {
      const c = document.createElement('canvas');
      c.width = picture.width; c.height = picture.height;
      const ctx = c.getContext('2d');
      ctx.drawImage(source, 0, 0, c.width, c.height);
      return ctx.getImageData(0, 0, c.width, c.height).data;
    };
    const drawn = read(document.querySelector('#container canvas'));
    const expected = read(picture);
    let sum = 0;
    for (let i = 0; i < drawn.length; i += 4) for (let k = 0; k < 3; k++) sum += Math.abs(drawn[i + k] - expected[i + k]);
    return sum / (drawn.length / 4 * 3);
  }, url);
}
