// The HTML5 output of a tour with floor plans, a web map, pinned media of
// every kind, sounds and a 3D model node, written by the media output's Qt
// test, opens in the browser with the player: no page error, the map library
// beside the skin is loaded, and the files the description names are served.
import { test, after, before } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { launchBrowser, serveFolder } from '../browser.mjs';

let browser, server, dir;

before(async () => {
  dir = fs.mkdtempSync(path.join(os.tmpdir(), 'vistrel-html5-media-'));
  const build = process.env.VISTREL_BUILD_DIR || path.resolve('build-dev');
  execFileSync(path.join(build, 'tests', 'vistrelcore_tst_html5outputmedia'), ['pageFixture'], {
    env: { ...process.env, VISTREL_HTML5_MEDIA_DIR: dir, QT_QPA_PLATFORM: 'offscreen' },
    stdio: 'ignore',
  });
  server = await serveFolder(dir);
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  await server?.close();
  fs.rmSync(dir, { recursive: true, force: true });
});

test('the tour opens with its maps, media and model', async () => {
  const page = await browser.newPage();
  const problems = [];
  const missing = [];
  page.on('pageerror', (error) => problems.push(error.message));
  page.on('dialog', (dialog) => { problems.push('dialog: ' + dialog.message()); dialog.dismiss(); });
  page.on('response', (response) => {
    if (response.status() >= 400) missing.push(response.url());
  });
  await page.goto(server.url + 'index.html');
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
  await page.screenshot({ path: path.join(os.tmpdir(), 'vistrel-html5-media.png') });

  // Every file the description names is served.
  const description = await (await fetch(server.url + 'pano.xml')).text();
  const names = [...description.matchAll(/(?:url|poster|maskimage|file|mobilefile)="([^"]+)"/g)]
    .map((m) => m[1])
    .filter((name) => /^(media|models)\//.test(name));
  assert.ok(names.length >= 15, names.join(' '));
  for (const name of new Set(names)) {
    const response = await fetch(server.url + name);
    assert.equal(response.status, 200, name);
    assert.ok((await response.arrayBuffer()).byteLength > 0, name);
  }
  await page.close();
});
