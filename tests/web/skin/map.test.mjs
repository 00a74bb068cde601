/* global player, control */
// The map element's scripts in Chromium beside the recording player stand-in: Leaflet
// and Leaflet.markercluster from node_modules, tiles from a tile server on the loopback
// address that the test starts, floor plan tiles from files it makes. Nothing reaches
// the internet. The Google flavour cannot load its library here: its script is checked
// to parse and is run against a small recording stand-in of google.maps.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';
import { launchBrowser, serveFolder } from '../browser.mjs';
import { mapTour, mapTourDescription, runMapTable, floorplanTiles } from './maptable.mjs';
import { playerBundles } from '../player/tourmaker.mjs';
import { writeSkinScripts } from './skinharness.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const modules = path.resolve(here, '../../../node_modules');
let dir, browser, site, tileServer, tiles;
const tileRequests = [];

// A PNG whose pixels come from pixel(x, y) -> [r, g, b, a].
function png(w, h, pixel) {
  const crcTable = Array.from({ length: 256 }, (_, n) => {
    let c = n;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    return c >>> 0;
  });
  const crc = (buf) => {
    let c = 0xffffffff;
    for (const x of buf) c = crcTable[(c ^ x) & 0xff] ^ (c >>> 8);
    return (c ^ 0xffffffff) >>> 0;
  };
  const chunk = (type, data) => {
    const len = Buffer.alloc(4);
    len.writeUInt32BE(data.length);
    const td = Buffer.concat([Buffer.from(type), data]);
    const c = Buffer.alloc(4);
    c.writeUInt32BE(crc(td));
    return Buffer.concat([len, td, c]);
  };
  const raw = Buffer.alloc((w * 4 + 1) * h);
  for (let y = 0; y < h; y++) for (let x = 0; x < w; x++) raw.set(pixel(x, y), y * (w * 4 + 1) + 1 + x * 4);
  const ihdr = Buffer.alloc(13);
  ihdr.writeUInt32BE(w, 0);
  ihdr.writeUInt32BE(h, 4);
  ihdr[8] = 8;
  ihdr[9] = 6;
  return Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), chunk('IHDR', ihdr), chunk('IDAT', zlib.deflateSync(raw)), chunk('IEND', Buffer.alloc(0))]);
}

// One colour with a darker border, so tiles show their edges.
const plain = (w, h, [r, g, b], border) => png(w, h, (x, y) => {
  const edge = x < border || y < border || x >= w - border || y >= h - border;
  return edge ? [r / 2, g / 2, b / 2, 255] : [r, g, b, 255];
});

// A round pin with its point at the bottom middle.
const pin = () => png(40, 40, (x, y) => {
  const head = (x - 20) ** 2 + (y - 14) ** 2 <= 110;
  const tail = y >= 14 && Math.abs(x - 20) <= (40 - y) * 0.4;
  return head || tail ? [200, 30, 40, 255] : [0, 0, 0, 0];
});

before(async () => {
  dir = fs.mkdtempSync(path.join(os.tmpdir(), 'vistrel-map-'));
  writeSkinScripts(dir, 'vistrelcore_tst_jsskinmap');
  const lib = path.join(dir, 'lib');
  fs.mkdirSync(lib);
  for (const f of ['leaflet/dist/leaflet.js', 'leaflet/dist/leaflet.css', 'leaflet.markercluster/dist/leaflet.markercluster.js',
    'leaflet.markercluster/dist/MarkerCluster.css', 'leaflet.markercluster/dist/MarkerCluster.Default.css']) {
    fs.copyFileSync(path.join(modules, f), path.join(lib, path.basename(f)));
  }
  for (const f of ['../support/playerstandin.mjs', '../support/realplayer.mjs', 'mapplayer.mjs']) fs.copyFileSync(path.join(here, f), path.join(dir, path.basename(f)));
  fs.copyFileSync((await playerBundles()).nohls, path.join(dir, 'vistrel_player.js'));
  fs.mkdirSync(path.join(dir, 'images'));
  fs.writeFileSync(path.join(dir, 'images', '_zqMapPin.png'), pin());
  // The floor plans' tiles and the simple floor plan's images, as the output writes them.
  for (const [id, w, h] of [['fp1', 2000, 1000], ['fp2', 1000, 2000]]) {
    for (const t of floorplanTiles(w, h, 2)) {
      const [z, xy] = t.split('/');
      fs.mkdirSync(path.join(dir, 'images', 'maptiles', id, z), { recursive: true });
      fs.writeFileSync(path.join(dir, 'images', 'maptiles', id, z, xy + '.png'), plain(256, 256, [230, 225, 200], 2));
    }
    fs.writeFileSync(path.join(dir, 'images', 'maptiles', `${id}_1.png`), plain(w / 2, h / 2, [230, 225, 200], 4));
  }
  fs.writeFileSync(path.join(dir, 'index.html'), `<!doctype html><html><head>
<link rel="stylesheet" href="lib/leaflet.css"><link rel="stylesheet" href="lib/MarkerCluster.css"><link rel="stylesheet" href="lib/MarkerCluster.Default.css">
<script src="lib/leaflet.js"></script><script src="lib/leaflet.markercluster.js"></script>
<style>body { margin: 0; }</style></head><body></body></html>`);
  // The tile server: every address asked is recorded; each answer is a plain tile.
  const tile = plain(256, 256, [170, 205, 170], 1);
  tileServer = http.createServer((req, res) => {
    tileRequests.push(req.url);
    res.writeHead(200, { 'Content-Type': 'image/png', 'Access-Control-Allow-Origin': '*' }).end(tile);
  });
  await new Promise((r) => tileServer.listen(0, '127.0.0.1', r));
  tiles = `http://127.0.0.1:${tileServer.address().port}`;
  site = await serveFolder(dir);
  browser = await launchBrowser({ webgl: false });
});

after(async () => {
  await browser?.close();
  await site?.close();
  await new Promise((r) => (tileServer ? tileServer.close(r) : r()));
  fs.rmSync(dir, { recursive: true, force: true });
});

// Loads a skin beside the stand-in player of the tour, or beside the tour player reading
// the tour's description; prelude runs first in the page.
async function openMap(skinName, prelude, { tourPlayer = false } = {}) {
  const tour = mapTour(tiles);
  const page = await browser.newPage({ viewport: { width: 800, height: 600 } });
  const requests = [];
  const outside = [];
  page.on('request', (r) => {
    requests.push(r.url());
    if (!r.url().startsWith(site.url) && !r.url().startsWith(tiles) && !r.url().startsWith('data:')) outside.push(r.url());
  });
  const errors = [];
  page.on('pageerror', (e) => errors.push(e));
  await page.goto(site.url + 'index.html');
  if (prelude) await page.evaluate(prelude);
  await page.addScriptTag({ url: skinName + '.js' });
  if (tourPlayer) {
    await page.addScriptTag({ url: 'vistrel_player.js' });
    await page.evaluate(async ({ description }) => {
      const { controlRealPlayer } = await import('./realplayer.mjs');
      const container = document.createElement('div');
      container.style.cssText = 'position:absolute;left:0;top:0;width:100%;height:100%';
      document.body.appendChild(container);
      const { player, control } = controlRealPlayer(new window.vistrelPlayer(container), description, { load: false });
      Object.assign(window, { player, control });
      window.skin = new window.vistrelSkin(player, '');
      window.mapElement = window.skin._map;
      // The player tells configloaded and its first node as it reads the description.
      player.readConfigString(description);
    }, { description: mapTourDescription(tour) });
  } else {
    await page.evaluate(async ({ tour }) => {
      const { createMapPlayer } = await import('./mapplayer.mjs');
      const { player, control } = createMapPlayer(window, tour);
      Object.assign(window, { player, control });
      window.skin = new window.vistrelSkin(player, '');
      window.mapElement = window.skin._map;
      control.fire('configloaded', {});
      // The player then shows its first node.
      control.fire('changenode', {});
    }, { tour });
  }
  return {
    page, tour, tiles,
    requests: () => [...requests],
    control: (name, ...args) => page.evaluate(([n, a]) => control[n](...a), [name, args]),
    async close() {
      await page.close();
      assert.deepEqual(errors, [], 'no script errors');
      assert.deepEqual(outside, [], 'nothing asked outside the loopback address');
    },
  };
}

test('every generated map script parses, Google flavour included', () => {
  const scripts = fs.readdirSync(dir).filter((f) => f.endsWith('.js'));
  assert.ok(scripts.includes('everything.js') && scripts.includes('google.js'));
  for (const file of scripts) execFileSync(process.execPath, ['--check', path.join(dir, file)]);
});

runMapTable(test, openMap);
runMapTable(test, (skin, prelude) => openMap(skin, prelude, { tourPlayer: true }), ' (tour player)');

test('the Google marker clusterer is pinned with the cluster images its imagePath names', () => {
  const root = path.join(modules, 'markerclustererplus');
  assert.match(fs.readFileSync(path.join(root, 'src', 'markerclusterer.js'), 'utf8'), /function MarkerClusterer\(map, opt_markers, opt_options\)/);
  for (let n = 1; n <= 5; n++) assert.ok(fs.statSync(path.join(root, 'images', `m${n}.png`)).size > 0);
});

// A recording stand-in of the few google.maps calls the map code makes.
function googleStandIn() {
  const calls = (window.googleCalls = []);
  const rec = (name, obj) => (...args) => { calls.push([name, ...args]); return obj?.[name]?.(...args); };
  class LatLng { constructor(a, b) { this.a = a; this.b = b; } lat() { return this.a; } lng() { return this.b; } }
  class LatLngBounds {
    constructor() { this.pts = []; }
    extend(p) { this.pts.push(p); }
    isEmpty() { return this.pts.length === 0; }
    getCenter() { return this.pts[0]; }
  }
  class Drawn { constructor(o) { this.options = o; this.map = o?.map ?? null; } setMap(m) { calls.push(['setMap', this.constructor.name, m ? 'map' : null]); this.map = m; } }
  class Marker extends Drawn { constructor(o) { super(o); calls.push(['Marker', o.position.lat(), o.position.lng()]); } setTitle(t) { this.title = t; } setClickable() {} }
  class Polygon extends Drawn { constructor(o) { super(o); calls.push(['Polygon', o.paths.length, o.strokeColor]); } }
  class Map {
    constructor(el, o) { this.options = o; this.zoom = o.zoom; this.center = o.center; this.mapTypes = { set: (id) => calls.push(['mapTypes.set', id]) }; calls.push(['Map', el.zqId, o]); }
    setMapTypeId(id) { calls.push(['setMapTypeId', id]); }
    setOptions(o) { calls.push(['setOptions', o]); }
    getZoom() { return this.zoom; }
    setZoom(z) { calls.push(['setZoom', z]); this.zoom = z; }
    getCenter() { return this.center; }
    setCenter(c) { this.center = c; }
    panTo(c) { calls.push(['panTo', c.lat(), c.lng()]); this.center = c; }
    fitBounds(b, p) { calls.push(['fitBounds', b.pts.length, p]); }
  }
  window.google = { maps: {
    LatLng, LatLngBounds, Marker, Polygon, Map,
    Size: class { constructor(w, h) { this.w = w; this.h = h; } },
    ImageMapType: class { constructor(o) { this.options = o; } },
    MapTypeId: { ROADMAP: 'roadmap', HYBRID: 'hybrid', SATELLITE: 'satellite', TERRAIN: 'terrain' },
    event: { addListener: rec('addListener') },
  } };
  window.MarkerClusterer = class {
    constructor(map, markers, o) { calls.push(['MarkerClusterer', markers.length, o]); }
    addMarker(m) { calls.push(['addMarker', m.options.position.lat()]); }
    removeMarker(m) { calls.push(['removeMarker', m.options.position.lat()]); }
  };
}

test('the Google flavour drives the google.maps calls its options say (recording stand-in)', async () => {
  const opened = await openMap('google', googleStandIn);
  try {
    const calls = await opened.page.evaluate(() => window.googleCalls);
    const of = (name) => calls.filter((c) => c[0] === name);
    const [map] = of('Map');
    assert.equal(map[1], 'map');
    assert.equal(map[2].zoom, 5);
    assert.equal(map[2].tilt, 0);
    assert.equal(map[2].disableDefaultUI, true);
    assert.equal(map[2].gestureHandling, 'greedy');
    assert.deepEqual(of('mapTypes.set'), [['mapTypes.set', 'custom']]);
    assert.deepEqual(of('Marker').map((c) => c.slice(1)), opened.tour.nodes.slice(0, 3).map((n) => n.latlng));
    assert.deepEqual(of('MarkerClusterer'), [['MarkerClusterer', 0, { imagePath: './3rdparty/google_markerclusterer/m', maxZoom: 17 }]]);
    assert.deepEqual(of('addMarker').map((c) => c[1]), [48.21, 48.2101], 'all but the current node are clustered');
    assert.deepEqual(of('setZoom').pop(), ['setZoom', 5], 'an initial zoom is kept after placing the markers');
    assert.equal(of('Polygon').length, 1);
    assert.deepEqual(of('Polygon')[0].slice(1), [18, '#ff0000']);
    const after = await opened.page.evaluate(() => { window.googleCalls.length = 0; player.openNext('{n2}'); return window.googleCalls; });
    assert.deepEqual(after.filter((c) => c[0] === 'removeMarker' || c[0] === 'addMarker' || c[0] === 'panTo'),
      [['panTo', 48.21, 16.38], ['addMarker', 48.2], ['removeMarker', 48.21]]);
  } finally {
    await opened.close();
  }
});

// With VISTREL_MAP_SCREENSHOT set to a file name prefix, pictures of three maps to look at.
test('screenshots of a web map, a tiled and a simple floor plan with markers and the radar beam', async () => {
  for (const name of ['leafletweb', 'floorplan', 'simple']) {
    const opened = await openMap(name);
    try {
      await opened.page.waitForTimeout(500);
      const prefix = process.env.VISTREL_MAP_SCREENSHOT;
      if (prefix) await opened.page.screenshot({ path: `${prefix}-${name}.png`, clip: { x: 0, y: 0, width: 400, height: 300 } });
    } finally {
      await opened.close();
    }
  }
});
