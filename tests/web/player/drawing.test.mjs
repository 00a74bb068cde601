// Tiles of a cylinder drawn as a cylinder: the HTML5 output turns cylindrical pictures into
// cube faces or a flat picture, so this tour is written by the test. The drawn view is
// compared pixel by pixel with the synthetic panorama seen through the same view.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { launchBrowser, serveFolder } from '../browser.mjs';
import { writeTiles, writeTourFolder, settledPixels, meanDifference, cylinderPoint } from './tourmaker.mjs';

const RAD = Math.PI / 180;
const W = 320, H = 240;
// Mean absolute difference per channel (0..255). Drawn views come out at about 0.15 to 0.35
// (filtering of the smooth test pattern); the same view two degrees off gives about 8.
const MAX_MEAN_DIFFERENCE = 1.5;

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

test('draws a cylindrical image as the view sees it', async () => {
  const pattern = 'tiles/n4/cf_%c/l_%l/c_%x/tile_%y.png';
  const levels = [[1600, 400], [800, 200]];
  writeTiles(root, { pattern, levels, tileSize: 254, point: cylinderPoint(360, 0.25) });
  const e = Math.atan(400 * Math.PI / 1600) / RAD;
  const levelsXml = levels.map(([w, h]) => `<level width="${w}" height="${h}" preload="0" predecode="0"/>`).join('');
  await writeTourFolder(root, {
    description: `<?xml version="1.0" encoding="UTF-8"?>
<tour start="n4"><panorama id="n4"><input cylinder="1" width="1600" height="400" leveltilesize="254" overlap="1" leveltileurl="${pattern}" levelbias="0.400" levelbiashidpi="1.000">${levelsXml}<preview color="0x808080"/></input>
<userdata nodeid="n4" title="n4" tags=""/><view pannorth="0" fovmode="0"><start pan="40" tilt="5" fov="40"/><min pan="-180" tilt="${-e}" fov="5"/><max pan="180" tilt="${e}" fov="60" scaletofit="0"/></view></panorama>
<masternode><userdata uuid="{6b1e0d3c-8f5a-4c1e-9d2b-7a3f5e8c1d40}" title="" tags=""/></masternode></tour>`,
    script: 'pano.readConfigUrlAsync("pano.xml");',
  });
  const pg = await browser.newPage({ viewport: { width: W, height: H } });
  const errors = [];
  pg.on('pageerror', (err) => errors.push(err.message));
  await pg.goto(`${server.url}index.html`);
  const pixels = await settledPixels(pg);
  const view = await pg.evaluate(() => [window.pano.getPan(), window.pano.getTilt(), window.pano.getVFov()]);
  assert.deepEqual(view.map((v) => Math.round(v * 1000) / 1000), [40, 5, 40]);
  const diff = meanDifference(pixels, 40, 5, 40);
  assert.ok(diff < MAX_MEAN_DIFFERENCE, `mean difference ${diff.toFixed(2)}`);
  // The same pixels against a view turned by two degrees must differ clearly, or the
  // comparison would not see a misplaced image.
  assert.ok(meanDifference(pixels, 42, 5, 40) > 5);
  assert.deepEqual(errors, []);
  await pg.close();
});
