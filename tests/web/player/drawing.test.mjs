// The player draws what the description says where the view says: tiled cube faces
// (patterned and hashed names), plain cube faces, cylindrical and flat images, compared
// pixel by pixel with the synthetic panorama seen through the same view; and only the
// tiles of the fitting level that are in view are fetched.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { launchBrowser, serveFolder } from '../browser.mjs';
import {
  writeTiles, writeFace, writeTourFolder, settledPixels, meanDifference, flatPoint, cylinderPoint, viewRay, tileFile,
} from './tourmaker.mjs';

const RAD = Math.PI / 180;
const W = 320, H = 240;
// Mean absolute difference per channel (0..255). Drawn views come out at about 0.15 to 0.35
// (filtering of the smooth test pattern); the same view two degrees off gives about 8.
const MAX_MEAN_DIFFERENCE = 1.5;
const UUID = '{6b1e0d3c-8f5a-4c1e-9d2b-7a3f5e8c1d40}';

let browser, server, root;
before(async () => {
  root = fs.mkdtempSync(path.join(os.tmpdir(), 'vistrel-draw-'));
  server = await serveFolder(root);
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  await server?.close();
  fs.rmSync(root, { recursive: true, force: true });
});

const cubeLevels = (levels) => levels.map((w) => `<level width="${w}" height="${w}" preload="0" predecode="0"/>`).join('');
const rectLevels = (levels) => levels.map(([w, h]) => `<level width="${w}" height="${h}" preload="0" predecode="0"/>`).join('');

function description(id, input, view, extra = '') {
  return `<?xml version="1.0" encoding="UTF-8"?>
<tour start="${id}">
<panorama id="${id}">${input}<userdata nodeid="${id}" title="${id}" tags=""/>
<view pannorth="0" fovmode="0">${view}</view></panorama>
<masternode><userdata uuid="${UUID}" title="" tags=""/>${extra}</masternode>
</tour>`;
}

const rows = [
  {
    name: 'cube tiles with the default names', view: { pan: 30, tilt: 10, fov: 70 },
    make(dir) {
      const pattern = 'tiles/node1/cf_%c/l_%l/c_%x/tile_%y.png';
      writeTiles(dir, { pattern, levels: [1024, 512, 256], tileSize: 254 });
      return description('node1', `<input width="1024" height="1024" leveltilesize="254" overlap="1" leveltileurl="${pattern}" levelbias="0.400" levelbiashidpi="1.000">${cubeLevels([1024, 512, 256])}<preview color="0x808080"/></input>`,
        '<start pan="30" tilt="10" fov="70" projection="4"/><min pan="0" tilt="-90" fov="5"/><max pan="360" tilt="90" fov="120" scaletofit="0"/>');
    },
  },
  {
    name: 'cube tiles with hashed names', view: { pan: -120, tilt: -35, fov: 60 },
    make(dir) {
      const pattern = 'tiles/n2/%k.png';
      writeTiles(dir, { pattern, levels: [600, 300], tileSize: 254, uuid: UUID, nodeId: 'n2' });
      return description('n2', `<input width="600" height="600" leveltilesize="254" overlap="1" leveltileurl="${pattern}" levelbias="0.400" levelbiashidpi="1.000">${cubeLevels([600, 300])}<preview color="0x808080"/></input>`,
        '<start pan="-120" tilt="-35" fov="60" projection="4"/><min pan="0" tilt="-90" fov="5"/><max pan="360" tilt="90" fov="120" scaletofit="0"/>');
    },
  },
  {
    name: 'plain cube faces', view: { pan: 120, tilt: 25, fov: 70 },
    make(dir) {
      const size = 300, scale = (size + 10) / size;
      const names = [0, 1, 2, 3, 4, 5].map((f) => `images/n3_${f}.png`);
      names.forEach((n, f) => writeFace(dir, n, f, size, scale));
      const attrs = names.map((n, f) => `tile${f}url="${n}"`).join(' ');
      return description('n3', `<input tilesize="${size}" tilescale="${scale.toFixed(6)}" ${attrs} levelingroll="0" levelingpitch="0"><preview color="0x808080"/></input>`,
        '<start pan="120" tilt="25" fov="70" projection="4"/><min pan="0" tilt="-90" fov="5"/><max pan="360" tilt="90" fov="120" scaletofit="0"/>');
    },
  },
  {
    name: 'a cylindrical image', view: { pan: 40, tilt: 5, fov: 40 },
    make(dir) {
      const pattern = 'tiles/n4/cf_%c/l_%l/c_%x/tile_%y.png';
      const levels = [[1600, 400], [800, 200]];
      writeTiles(dir, { pattern, levels, tileSize: 254, point: cylinderPoint(360, 0.25) });
      const e = Math.atan(400 * Math.PI / (1600)) / RAD;
      return description('n4', `<input cylinder="1" width="1600" height="400" leveltilesize="254" overlap="1" leveltileurl="${pattern}" levelbias="0.400" levelbiashidpi="1.000">${rectLevels(levels)}<preview color="0x808080"/></input>`,
        `<start pan="40" tilt="5" fov="40"/><min pan="-180" tilt="${-e}" fov="5"/><max pan="180" tilt="${e}" fov="60" scaletofit="0"/>`);
    },
  },
  {
    name: 'a flat image', view: { pan: 8, tilt: -4, fov: 30 },
    make(dir) {
      const pattern = 'tiles/n5/cf_%c/l_%l/c_%x/tile_%y.png';
      const levels = [[900, 600], [450, 300]];
      writeTiles(dir, { pattern, levels, tileSize: 254, point: flatPoint(80, 600 / 900) });
      return description('n5', `<input cylinder="1" flat="1" width="900" height="600" leveltilesize="254" overlap="1" leveltileurl="${pattern}" levelbias="0.400" levelbiashidpi="1.000">${rectLevels(levels)}<preview color="0x808080"/></input>`,
        '<start pan="8" tilt="-4" fov="30"/><min pan="-40" tilt="-100" fov="5"/><max pan="40" tilt="100" fov="100" scaletofit="0"/>');
    },
  },
];

for (const row of rows) {
  test(`draws ${row.name} as the view sees them`, async () => {
    const dir = path.join(root, row.name.replace(/\W+/g, '_'));
    const desc = row.make(dir);
    await writeTourFolder(dir, { description: desc, script: 'pano.readConfigUrlAsync("pano.xml");' });
    const pg = await browser.newPage({ viewport: { width: W, height: H } });
    const errors = [];
    pg.on('pageerror', (e) => errors.push(e.message));
    await pg.goto(`${server.url}${path.basename(dir)}/index.html`);
    const pixels = await settledPixels(pg);
    const view = await pg.evaluate(() => [window.pano.getPan(), window.pano.getTilt(), window.pano.getVFov()]);
    assert.deepEqual(view.map((v) => Math.round(v * 1000) / 1000), [row.view.pan, row.view.tilt, row.view.fov]);
    const diff = meanDifference(pixels, row.view.pan, row.view.tilt, row.view.fov);
    assert.ok(diff < MAX_MEAN_DIFFERENCE, `mean difference ${diff.toFixed(2)}`);
    // The same pixels against a view turned by two degrees must differ clearly, or the
    // comparison would not see a misplaced image.
    assert.ok(meanDifference(pixels, row.view.pan + 2, row.view.tilt, row.view.fov) > 5);
    assert.deepEqual(errors, []);
    await pg.close();
  });
}

test('fetches the smallest level, then only the fitting level\'s tiles in view', async () => {
  const dir = path.join(root, 'requests');
  const pattern = 'tiles/r/cf_%c/l_%l/c_%x/tile_%y.png';
  const levels = [2048, 1024, 512, 256];
  writeTiles(dir, { pattern, levels, tileSize: 254 });
  const cases = [
    // 240 px high at 30 degrees with bias 0.4: focal 448 x 1.32 = 591 px, so the 1024 level (number 2).
    { pan: 10, tilt: 5, fov: 30, level: 2, width: 1024 },
    // At 50 degrees: focal 257 x 1.32 = 340 px, so the 512 level (number 1).
    { pan: -150, tilt: -20, fov: 50, level: 1, width: 512 },
  ];
  for (const c of cases) {
    const desc = description('r', `<input width="2048" height="2048" leveltilesize="254" overlap="1" leveltileurl="${pattern}" levelbias="0.400" levelbiashidpi="1.000">${cubeLevels(levels)}<preview color="0x808080"/></input>`,
      `<start pan="${c.pan}" tilt="${c.tilt}" fov="${c.fov}" projection="4"/><min pan="0" tilt="-90" fov="5"/><max pan="360" tilt="90" fov="120" scaletofit="0"/>`);
    await writeTourFolder(dir, { description: desc, script: 'pano.readConfigUrlAsync("pano.xml");' });
    const pg = await browser.newPage({ viewport: { width: W, height: H } });
    const fetched = new Set();
    pg.on('request', (r) => fetched.add(decodeURIComponent(new URL(r.url()).pathname).replace('/requests/', '')));
    await pg.goto(`${server.url}requests/index.html`);
    await settledPixels(pg);
    // Every tile that a pixel of the view shows, by the test's own geometry, with its share.
    const share = new Map();
    for (let y = 0; y < H; y++) {
      for (let x = 0; x < W; x++) {
        const [dx, dy, dz] = viewRay(x, y, W, H, c.pan, c.tilt, c.fov);
        const ax = Math.abs(dx), ay = Math.abs(dy), az = Math.abs(dz);
        let f, u, v;
        if (az >= ax && az >= ay) [f, u, v] = dz < 0 ? [0, dx / az, -dy / az] : [2, -dx / az, -dy / az];
        else if (ax >= ay) [f, u, v] = dx > 0 ? [1, dz / ax, -dy / ax] : [3, -dz / ax, -dy / ax];
        else [f, u, v] = dy > 0 ? [4, dx / ay, -dz / ay] : [5, dx / ay, dz / ay];
        const tx = Math.min(Math.floor((u + 1) / 2 * c.width / 254), Math.ceil(c.width / 254) - 1);
        const ty = Math.min(Math.floor((v + 1) / 2 * c.width / 254), Math.ceil(c.width / 254) - 1);
        const name = tileFile(pattern, { c: String(f), l: c.level, x: tx, y: ty });
        share.set(name, (share.get(name) || 0) + 1 / (W * H));
      }
    }
    const atLevel = (l) => [...fetched].filter((n) => n.includes(`/l_${l}/`));
    for (const name of atLevel(c.level)) assert.ok(share.has(name), `${name} is not in view`);
    for (const [name, s] of share) if (s > 0.002) assert.ok(fetched.has(name), `${name} in view was not fetched`);
    assert.equal(atLevel(0).length, 24, 'the smallest level is the ground');
    for (let l = 1; l < levels.length; l++) if (l !== c.level) assert.deepEqual(atLevel(l), [], `level ${l} is not needed`);
    await pg.close();
  }
});
