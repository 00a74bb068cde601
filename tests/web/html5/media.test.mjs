// The HTML5 output of a tour with floor plans, a web map, pinned media of
// every kind, sounds and a 3D model node, written by the media output's Qt
// test, opens in the browser with the player: no page error, the map library
// beside the skin is loaded, and the files the description names are served.
import { test, after, before } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { startFixtureSite } from '../fixturesite.mjs';

let site;

// Leak checks on: the Qt test's own ctest entry runs without them.
before(async () => {
  site = await startFixtureSite('vistrel-html5-media-', 'vistrelcore_tst_html5outputmedia', 'pageFixture', 'VISTREL_HTML5_MEDIA_DIR', { leakCheck: true });
});
after(() => site?.close());

test('the tour opens with its maps, media and model', async () => {
  const page = await site.browser.newPage();
  const problems = [];
  const missing = [];
  page.on('pageerror', (error) => problems.push(error.message));
  page.on('dialog', (dialog) => { problems.push('dialog: ' + dialog.message()); dialog.dismiss(); });
  page.on('response', (response) => {
    if (response.status() >= 400) missing.push(response.url());
  });
  await page.goto(site.url + 'index.html');
  await page.waitForFunction(() => window.pano && window.pano.getNodeIds().length === 3);
  const state = await page.evaluate(() => ({
    nodes: window.pano.getNodeIds(),
    leaflet: typeof window.L === 'object' && typeof window.L.map === 'function',
    clusters: typeof window.L?.markerClusterGroup === 'function',
    skin: typeof window.skin,
    styles: [...document.querySelectorAll('link[rel=stylesheet]')].map((l) => l.getAttribute('href')),
  }));
  assert.deepEqual(state.nodes, ['node1', 'node2', 'node3']);
  assert.ok(state.leaflet, 'Leaflet is loaded from beside the skin');
  assert.ok(state.clusters, 'the marker clusterer is loaded');
  assert.equal(state.skin, 'object');
  assert.ok(state.styles.includes('3rdparty/leaflet/leaflet.css'));
  assert.deepEqual(problems, []);
  assert.deepEqual(missing, []);
  // To look at the page: VISTREL_SHOTS names a folder for a picture of it.
  if (process.env.VISTREL_SHOTS) await page.screenshot({ path: path.join(process.env.VISTREL_SHOTS, 'html5-media.png') });

  // Every file the description names is served.
  const description = await (await fetch(site.url + 'pano.xml')).text();
  const names = [...description.matchAll(/(?:url|poster|maskimage|file|mobilefile)="([^"]+)"/g)]
    .map((m) => m[1])
    .filter((name) => /^(media|models)\//.test(name));
  assert.ok(names.length >= 15, names.join(' '));
  for (const name of new Set(names)) {
    const response = await fetch(site.url + name);
    assert.equal(response.status, 200, name);
    assert.ok((await response.arrayBuffer()).byteLength > 0, name);
  }
  await page.close();
});
