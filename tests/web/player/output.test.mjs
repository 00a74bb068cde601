// The player on tours written by the HTML5 output itself (tiles, hashed tile names and
// plain cube faces; an equirectangular, a cylindrical and a flat node): each view it draws,
// rectilinear, stereographic or fisheye, matches the remap engine's rendering of the same
// pan, tilt, field of view and projection.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { launchBrowser, serveFolder } from '../browser.mjs';
import { page as tourPage, settle, canvasDifference } from './tourmaker.mjs';

let dir, browser, server, fixture;

before(async () => {
  dir = fs.mkdtempSync(path.join(os.tmpdir(), 'vistrel-player-output-'));
  const build = process.env.VISTREL_BUILD_DIR || path.resolve('build-dev');
  execFileSync(path.join(build, 'tests', 'vistrelcore_tst_playeroutput'), ['outputFixture'], {
    env: { ASAN_OPTIONS: 'detect_leaks=0', ...process.env, VISTREL_PLAYER_OUTPUT_DIR: dir, QT_QPA_PLATFORM: 'offscreen' },
    stdio: 'pipe',
  });
  fixture = JSON.parse(fs.readFileSync(path.join(dir, 'views.json'), 'utf8'));
  for (const output of ['tiles', 'hashed', 'faces']) {
    fs.writeFileSync(path.join(dir, output, 'index.html'), tourPage('vistrel_player.js',
      '<script>var pano = new vistrelPlayer("container"); pano.readConfigUrlAsync("pano.xml");</script>'));
  }
  browser = await launchBrowser();
  server = await serveFolder(dir);
});
after(async () => {
  await browser?.close();
  await server?.close();
  fs.rmSync(dir, { recursive: true, force: true });
});

for (const output of ['tiles', 'hashed', 'faces']) {
  test(`views of the ${output} output match the remap engine`, async (t) => {
    const pg = await browser.newPage({ viewport: { width: fixture.width, height: fixture.height } });
    const problems = [];
    pg.on('pageerror', (e) => problems.push(e.message));
    // The browser's own request for a site icon is no fault of the tour.
    pg.on('console', (m) => { if (m.type() === 'error' && !m.location().url.endsWith('/favicon.ico')) problems.push(m.text()); });
    await pg.goto(`${server.url}${output}/index.html`);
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
    assert.deepEqual(problems, []);
    await pg.close();
  });
}

test('a hotspot written by the output opens its target node in the player', async () => {
  const pg = await browser.newPage({ viewport: { width: fixture.width, height: fixture.height } });
  await pg.goto(`${server.url}tiles/index.html`);
  await settle(pg);
  await pg.evaluate(() => window.pano.setPanTiltFov(30, 0, 70));
  await settle(pg);
  assert.equal(await pg.locator('.vistrel-hotspot').count(), 1);
  // Straight ahead after turning to it: the marker sits in the middle of the view.
  await pg.mouse.click(fixture.width / 2, fixture.height / 2);
  await pg.waitForFunction(() => window.pano.getCurrentNode() === 'cyl');
  await pg.close();
});

test('the tour carries its German titles and switches to them', async () => {
  const pg = await browser.newPage({ viewport: { width: fixture.width, height: fixture.height } });
  await pg.goto(`${server.url}tiles/index.html`);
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
  await pg.close();
});

test('looking ahead fetches the preview and only the tiles in view of the level that fits', async () => {
  const pg = await browser.newPage({ viewport: { width: fixture.width, height: fixture.height } });
  const tiles = [];
  pg.on('request', (r) => {
    const m = /\/tiles\/equi\/cf_(\d)\/l_(\d)\/c_(\d+)\/tile_(\d+)\.jpg/.exec(r.url());
    if (m) tiles.push(m.slice(1).map(Number));
  });
  await pg.goto(`${server.url}tiles/index.html`);
  await settle(pg);
  // The two levels of the 256-pixel faces: 0 holds one tile a face, 1 (the finest) two by two.
  const finest = tiles.filter(([, level]) => level === 1);
  assert.ok(finest.length > 0, 'the finest level is asked for');
  assert.ok(finest.every(([face]) => face !== 2), `nothing behind the viewer: ${JSON.stringify(finest)}`);
  // The front face is wholly in view, its two-pixel last column and row included.
  const front = finest.filter(([face]) => face === 0).map(([, , x, y]) => `${x}/${y}`).sort();
  assert.deepEqual(front, ['0/0', '0/1', '1/0', '1/1']);
  assert.ok(finest.length < 24, `not every tile of the level: ${finest.length}`);
  assert.equal(new Set(tiles.map(String)).size, tiles.length, 'no tile twice');
  await pg.close();
});
