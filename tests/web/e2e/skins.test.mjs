// Tours made with the built-in skins (the Qt fixture writes one per skin through the
// HTML5 output, all but the default skin, which the road test drives) work in a
// browser: the navigation buttons turn the view and change nodes, the thumbnail
// cloner lists the nodes and opens one on a click, and the map shows its tiles,
// served by a tile server on the loopback address, with a pin for every node.
// VISTREL_SKIN_SHOTS names a folder to keep a screenshot of each skin in.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { launchBrowser, serveFolder } from '../browser.mjs';
import { runQtFixture } from '../fixturesite.mjs';
import { png, settle } from '../player/tourmaker.mjs';

const shots = process.env.VISTREL_SKIN_SHOTS;
let dir, browser, server, tileServer, tiles, skins;
const tileRequests = [];

before(async () => {
  dir = fs.mkdtempSync(path.join(os.tmpdir(), 'vistrel-skins-'));
  // Every tile address answers with one light green tile with a darker edge.
  const tile = png(256, 256, (x, y) => (x < 2 || y < 2 ? [120, 160, 120] : [190, 220, 190]));
  tileServer = http.createServer((req, res) => {
    tileRequests.push(req.url);
    res.writeHead(200, { 'Content-Type': 'image/png', 'Access-Control-Allow-Origin': '*' }).end(tile);
  });
  await new Promise((r) => tileServer.listen(0, '127.0.0.1', r));
  tiles = `http://127.0.0.1:${tileServer.address().port}/tiles`;
  runQtFixture('vistrelcore_tst_e2efixtures', ['builtInSkinTours'], { VISTREL_E2E_SKINS_DIR: dir, VISTREL_E2E_TILES: tiles });
  skins = fs.readdirSync(dir).filter((name) => fs.existsSync(path.join(dir, name, 'index.html'))).sort();
  server = await serveFolder(dir);
  browser = await launchBrowser();
  if (shots) fs.mkdirSync(shots, { recursive: true });
});

after(async () => {
  await browser?.close();
  await server?.close();
  await new Promise((r) => (tileServer ? tileServer.close(r) : r()));
  if (dir) fs.rmSync(dir, { recursive: true, force: true });
});

// Clicks the middle of the skin element with that id, as a user would; in a cloner,
// the instance that stands for `node`.
async function clickElement(pg, id, node = null) {
  const box = await pg.evaluate(({ id, node }) => {
    const el = window.skin.findElements(id, false).find((e) => !node || e.parentNode?.zqObj?.zqNodeId === node);
    if (!el) return null;
    const r = el.getBoundingClientRect();
    return { x: r.left + r.width / 2, y: r.top + r.height / 2, w: r.width, h: r.height };
  }, { id, node });
  assert.ok(box && box.w > 0 && box.h > 0, `${id} is shown`);
  await pg.mouse.click(box.x, box.y);
}

const view = (pg) => pg.evaluate(() => ({ node: window.pano.getCurrentNode(), pan: window.pano.getPan(), tilt: window.pano.getTilt(), fov: window.pano.getFov() }));

async function checkSkin(t, name) {
  const pg = await browser.newPage({ viewport: { width: 800, height: 600 } });
  const problems = [];
  pg.on('pageerror', (e) => problems.push(e.message));
  // The browser's own look for a site icon is no fault of the tour.
  const favicon = (url) => url.endsWith('/favicon.ico');
  pg.on('console', (m) => { if (m.type() === 'error' && !favicon(m.location().url)) problems.push(`${m.text()} ${m.location().url}`); });
  pg.on('response', (r) => { if (r.status() >= 400 && !favicon(r.url())) problems.push(`${r.status()} ${r.url()}`); });
  pg.on('request', (r) => {
    const url = r.url();
    if (!url.startsWith(server.url) && !url.startsWith(tiles) && !url.startsWith('data:') && !url.startsWith('blob:')) problems.push(`outside: ${url}`);
  });
  const before = tileRequests.length;
  await pg.goto(`${server.url}${encodeURIComponent(name)}/index.html`);
  await settle(pg);
  assert.deepEqual(await pg.evaluate(() => window.pano.getNodeIds()), ['node1', 'node2', 'node3']);

  // The thumbnail cloner lists every node, in tour order.
  await pg.waitForFunction(() => window.skin.findElements('thumbnail_cloner', false)[0]?.zqInstances.length === 3);
  assert.deepEqual(await pg.evaluate(() => window.skin.findElements('thumbnail_cloner', false)[0].zqInstances.map((i) => i.zqNodeId)),
    ['node1', 'node2', 'node3']);

  // The map: its tiles from the tile server and one pin per node.
  await pg.waitForFunction(() => {
    const map = window.skin.findElements('map', false)[0];
    return map && map.zqMap && map.querySelectorAll('.leaflet-marker-icon').length === 3 && map.querySelectorAll('.leaflet-tile-loaded').length > 0;
  }, null, { timeout: 15000 });
  assert.ok(tileRequests.length > before, 'the map asked the tile server for tiles');
  assert.ok(tileRequests.slice(before).every((u) => /^\/tiles\/\d+\/\d+\/\d+\.png$/.test(u)), tileRequests.slice(before).join(' '));

  if (shots) await pg.screenshot({ path: path.join(shots, `${name}.png`) });

  // The arrow buttons turn the view, the zoom buttons change the field of view.
  for (const [id, key, sign] of [['button_left', 'pan', 1], ['button_right', 'pan', -1], ['button_up', 'tilt', 1],
    ['button_down', 'tilt', -1], ['button_zoomin', 'fov', -1], ['button_zoomout', 'fov', 1]]) {
    const was = await view(pg);
    await clickElement(pg, id);
    await pg.waitForFunction(({ key, value }) => {
      const now = { pan: window.pano.getPan(), tilt: window.pano.getTilt(), fov: window.pano.getFov() }[key];
      return Math.abs(now - value) > 0.5;
    }, { key, value: was[key] });
    const now = await view(pg);
    // Pan wraps around; compare the shortest turn.
    const change = key === 'pan' ? ((now.pan - was.pan + 540) % 360) - 180 : now[key] - was[key];
    t.diagnostic(`${name} ${id}: ${key} ${was[key].toFixed(1)} -> ${now[key].toFixed(1)}`);
    assert.equal(Math.sign(change), sign, `${id} turns ${key} the right way`);
  }

  // Next and previous step through the nodes.
  await clickElement(pg, 'button_next');
  await pg.waitForFunction(() => window.pano.getCurrentNode() === 'node2');
  await settle(pg);
  await clickElement(pg, 'button_previous');
  await pg.waitForFunction(() => window.pano.getCurrentNode() === 'node1');
  await settle(pg);

  // A thumbnail opens its node; the title follows.
  await clickElement(pg, 'thumbnail_image', 'node3');
  await pg.waitForFunction(() => window.pano.getCurrentNode() === 'node3');
  await settle(pg);
  await pg.waitForFunction(() => window.skin.findElements('node_title', false)[0]?.textContent.includes('Garden'));

  assert.deepEqual(problems, []);
  await pg.close();
}

test('each built-in skin works in a tour', async (t) => {
  assert.ok(skins.length >= 7, `tours for ${skins.join(', ')}`);
  for (const name of skins) await t.test(name, (st) => checkSkin(st, name));
});
