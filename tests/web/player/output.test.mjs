// The player on tours written by the HTML5 output itself (tiles, hashed tile names and
// plain cube faces; an equirectangular, a cylindrical and a flat node): each view it draws,
// rectilinear, stereographic or fisheye, matches the remap engine's rendering of the same
// pan, tilt, field of view and projection; it fetches the preview first, then only the tiles
// in view of the level that fits; the built-in hotspots and the polygon open their nodes.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { settle, canvasDifference, viewRay, tileFile } from './tourmaker.mjs';
import { startOutputSite, outputDescription, openTour, arrive, viewOf } from './outputtours.mjs';

let site, dir, browser, fixture;

before(async () => {
  site = await startOutputSite(['tiles', 'hashed', 'faces'], { views: true });
  ({ dir, browser } = site);
  fixture = JSON.parse(fs.readFileSync(path.join(dir, 'views.json'), 'utf8'));
});
after(() => site?.close());

for (const output of ['tiles', 'hashed', 'faces']) {
  test(`views of the ${output} output match the remap engine`, async (t) => {
    const pg = await openTour(browser, `${site.url}${output}/index.html`, { width: fixture.width, height: fixture.height });
    await settle(pg);
    for (const v of fixture.views) {
      const shown = await pg.evaluate(({ node, pan, tilt, fov, projection }) => {
        if (window.pano.getCurrentNode() !== node) window.pano.openNext(`{${node}}`, `${pan}/${tilt}/${fov}`);
        window.pano.setProjection(projection);
        window.pano.setPanTiltFov(pan, tilt, fov);
        return { node: window.pano.getCurrentNode(), pan: window.pano.getPan(), tilt: window.pano.getTilt(), fov: window.pano.getFov() };
      }, v);
      const label = `${output} ${v.node} ${v.pan}/${v.tilt}/${v.fov}/${v.projection}`;
      const wrap = (a) => ((a % 360) + 540) % 360 - 180;
      assert.deepEqual({ ...shown, pan: wrap(shown.pan) }, { node: v.node, pan: wrap(v.pan), tilt: v.tilt, fov: v.fov },
        `${label}: the view is not limited`);
      await settle(pg);
      const difference = await canvasDifference(pg, '../' + v.file);
      t.diagnostic(`${label}: mean difference ${difference.toFixed(2)}`);
      assert.ok(difference < 2, `${label}: mean difference ${difference.toFixed(2)}`);
      if (v === fixture.views[0]) {
        // Two degrees off must show: the comparison can tell a wrong view from a right one.
        await pg.evaluate(({ pan, tilt, fov }) => window.pano.setPanTiltFov(pan + 2, tilt, fov), v);
        await settle(pg);
        const off = await canvasDifference(pg, '../' + v.file);
        t.diagnostic(`${label}: two degrees off ${off.toFixed(2)}`);
        assert.ok(off > 3 * difference && off > 4, `${label}: two degrees off gives ${off.toFixed(2)}`);
      }
    }
    assert.deepEqual(pg.problems, []);
    await pg.closeAll();
  });
}

test('the hotspots and the polygon written by the output open their nodes', async () => {
  const pg = await openTour(browser, `${site.url}tiles/index.html`, { width: fixture.width, height: fixture.height, clock: true });
  await arrive(pg, 'equi');
  await pg.clock.runFor(50);
  // Without a skin the player draws its own marker for each point hotspot.
  assert.equal(await pg.locator('.vistrel-hotspot').count(), 2);
  // The door lies right of the centre (pan -25 to -15, a growing pan turns left); the
  // pointer over it makes it the active hotspot, a click opens the drum keeping the view.
  const x = fixture.width / 2 + (fixture.width / 2) * Math.tan(20 * Math.PI / 180) / Math.tan(await pg.evaluate(() => window.pano.getHFov()) * Math.PI / 360);
  await pg.mouse.move(x, fixture.height / 2);
  await pg.clock.runFor(50);
  assert.equal(await pg.evaluate(() => window.pano.hotspot.id), 'door');
  await pg.mouse.down();
  await pg.mouse.up();
  assert.deepEqual(await viewOf(pg), { node: 'cyl', pan: 0, tilt: 0, fov: 70 });
  await pg.evaluate(() => window.pano.goBack());
  await arrive(pg, 'equi');
  // Turned towards the drum's marker, it sits in the middle of the view; its title shows
  // under the pointer, and a click opens the drum at its start view.
  await pg.evaluate(() => window.pano.setPanTiltFov(30, 0, 70));
  await pg.clock.runFor(50);
  await pg.mouse.move(fixture.width / 2, fixture.height / 2);
  await pg.clock.runFor(50);
  assert.equal(await pg.locator('.vistrel-hotspot div', { hasText: 'To the drum' }).isVisible(), true);
  if (process.env.VISTREL_SHOTS) await pg.screenshot({ path: path.join(process.env.VISTREL_SHOTS, 'builtin-hotspot.png') });
  await pg.mouse.click(fixture.width / 2, fixture.height / 2);
  assert.deepEqual(await viewOf(pg), { node: 'cyl', pan: 30, tilt: 0, fov: 50 });
  assert.deepEqual(pg.problems, []);
  await pg.closeAll();
});

test('the tour carries its German titles and switches to them', async () => {
  const pg = await openTour(browser, `${site.url}tiles/index.html`, { width: fixture.width, height: fixture.height });
  await settle(pg);
  const titles = () => pg.evaluate(() => window.pano.getNodeIds().map((id) => window.pano._(window.pano.getNodeTitle(id))));
  assert.deepEqual(await titles(), ['Sphere', 'Drum', '']);
  await pg.evaluate(() => {
    window.changed = 0;
    window.pano.addListener('languagechanged', () => window.changed++);
    window.pano.setLanguage('de');
  });
  assert.deepEqual(await titles(), ['Kugel', 'Trommel', '']);
  assert.equal(await pg.evaluate(() => window.changed), 1);
  await pg.closeAll();
});

// The levels of the sphere's cube faces as the output wrote them, largest first.
function sphereLevels() {
  const xml = outputDescription(dir, 'tiles');
  const input = /<panorama id="equi"[\s\S]*?<input ([^>]*)>([\s\S]*?)<\/input>/.exec(xml);
  const attr = (text, name) => Number(new RegExp(`\\b${name}="([^"]*)"`).exec(text)[1]);
  const levels = [...input[2].matchAll(/<level ([^>]*)\/>/g)].map((m) => attr(m[1], 'width'));
  return { levels, tileSize: attr(input[1], 'leveltilesize'), bias: attr(input[1], 'levelbias'), strip: /<preview[^>]*strip="1"/.test(input[2]) };
}

test('the preview comes first, then only the tiles in view of the level that fits', async (t) => {
  const { levels, tileSize, bias, strip } = sphereLevels();
  assert.ok(strip && levels.length >= 3, `a preview strip and three levels at least: ${levels}`);
  const W = fixture.width, H = fixture.height;
  const number = (r) => levels.length - 1 - r;
  // The level that fits a view: the smallest one as fine as the screen at the view's centre.
  const fitting = (fov) => {
    const focal = (H / 2) / Math.tan(fov * Math.PI / 360) * 2 ** bias;
    for (let r = levels.length - 1; r >= 0; r--) if (levels[r] >= focal) return r;
    return 0;
  };
  const cases = [
    { pan: -150, tilt: -20, fov: 90 },
    { pan: 10, tilt: 5, fov: 30 },
  ];
  const seen = new Set();
  for (const c of cases) {
    const r = fitting(c.fov);
    seen.add(r);
    const width = levels[r];
    const requests = [];
    const pg = await openTour(browser, `${site.url}tiles/index.html#equi,${c.pan},${c.tilt},${c.fov}`, { width: W, height: H, requests });
    await settle(pg);
    const fetched = requests.map((q) => q.replace('/tiles/', '')).filter((q) => q.startsWith('tiles/equi/'));
    assert.deepEqual(await pg.evaluate(() => [window.pano.getPan(), window.pano.getTilt(), window.pano.getFov()]), [c.pan, c.tilt, c.fov]);
    const label = `${c.pan}/${c.tilt}/${c.fov}`;
    assert.equal(fetched[0], tileFile('tiles/equi/cf_%c/l_%l/c_%x/tile_%y.jpg', { c: 6, l: 0, x: 0, y: 0 }), `${label}: the preview strip first`);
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
        const tx = Math.min(Math.floor((u + 1) / 2 * width / tileSize), Math.ceil(width / tileSize) - 1);
        const ty = Math.min(Math.floor((v + 1) / 2 * width / tileSize), Math.ceil(width / tileSize) - 1);
        const name = tileFile('tiles/equi/cf_%c/l_%l/c_%x/tile_%y.jpg', { c: String(f), l: number(r), x: tx, y: ty });
        share.set(name, (share.get(name) || 0) + 1 / (W * H));
      }
    }
    const tiles = fetched.slice(1);
    for (const name of tiles) assert.ok(share.has(name), `${label}: ${name} is not in view of level ${number(r)}`);
    for (const [name, s] of share) if (s > 0.002) assert.ok(tiles.includes(name), `${label}: ${name} in view was not fetched`);
    assert.equal(new Set(fetched).size, fetched.length, `${label}: no file twice`);
    t.diagnostic(`${label}: level ${number(r)}, ${tiles.length} tiles`);
    await pg.closeAll();
  }
  assert.equal(seen.size, 2, 'two different levels fit the two views');
});

test('plain cube faces come after their previews', async () => {
  const requests = [];
  const pg = await openTour(browser, `${site.url}faces/index.html`, { width: fixture.width, height: fixture.height, requests });
  await settle(pg);
  const images = requests.filter((q) => q.includes('/images/equi_')).map((q) => q.replace(/^.*\/images\//, ''));
  const previews = [0, 1, 2, 3, 4, 5].map((f) => `equi_o_preview_${f}.jpg`);
  const faces = [0, 1, 2, 3, 4, 5].map((f) => `equi_o_${f}.jpg`);
  assert.deepEqual(images, [...previews, ...faces]);
  assert.deepEqual(pg.problems, []);
  await pg.closeAll();
});
