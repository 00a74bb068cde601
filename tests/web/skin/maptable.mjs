/* global mapElement, player, skin, L */
// What the map element does in a page, row by row: small tours on web maps and floor
// plans, each row naming the skin script (written by the map generator's test program)
// it loads. openMap(skinName, tour, { google }) is given by the caller: it loads the
// skin beside a player made for the tour and resolves to { page, requests, close };
// in the page, `player`, `control`, `skin` and `mapElement` (the map element) are
// globals. So the rows run against the recording stand-in and against the tour player.
import assert from 'node:assert/strict';

// A small tour; `tiles` is the address of the test's tile server.
export function mapTour(tiles) {
  const template = (folder) => ({ mapprovider: 'custom', mapurltemplate: `${tiles}/${folder}/{z}/{x}/{y}.png`, mapmaxzoom: 18, title: folder });
  return {
    start: 'n1',
    nodes: [
      { id: 'n1', title: 'Hall', latlng: [48.2, 16.37], maps: { fp1: [-0.5, 1.0] }, percent: { fp1: [50, 50] }, tags: ['red'] },
      { id: 'n2', title: 'Kitchen', latlng: [48.21, 16.38], maps: { fp1: [-1.0, 2.0] }, percent: { fp1: [25, 75] }, tags: ['blue'] },
      { id: 'n3', title: 'Cellar', latlng: [48.2101, 16.3801], maps: { fp2: [-1.0, 0.5] }, tags: ['red'] },
      { id: 'n4', title: 'Nowhere', latlng: [0, 0], tags: [] },
    ],
    maps: {
      web1: { type: 'web', details: template('tiles') },
      web2: { type: 'web', details: template('other') },
      fp1: { type: 'file', details: { width: 2000, height: 1000, zoomlevels: 2, tileformat: 'png', bgcolor: '#dde', floorplannorth: 0, title: 'Ground floor' } },
      fp2: { type: 'file', details: { width: 1000, height: 2000, zoomlevels: 2, tileformat: 'png', bgcolor: '#dde', floorplannorth: 0, title: 'Cellar' } },
    },
  };
}

// The same tour as a tour description, as the HTML5 output writes nodes, their places on
// the maps and the maps themselves.
export function mapTourDescription(tour) {
  const esc = (v) => String(v).replace(/&/g, '&amp;').replace(/"/g, '&quot;').replace(/</g, '&lt;');
  const attrs = (o) => Object.entries(o).map(([k, v]) => `${k}="${esc(v)}"`).join(' ');
  const nodes = tour.nodes.map((n) => {
    // The tour's places are what getNodeMapCoords answers: [lat, lng] = [y, x].
    const places = Object.entries(n.maps ?? {}).map(([mapid, [y, x]]) => {
      const [xp, yp] = n.percent?.[mapid] ?? [];
      return `<mapcoords ${attrs({ mapid, x, y, ...(xp === undefined ? {} : { x_floorplan_percent: xp, y_floorplan_percent: yp }) })}/>`;
    }).join('');
    return `<panorama id="${esc(n.id)}"><userdata ${attrs({ nodeid: n.id, title: n.title, tags: n.tags.join('|'),
      latitude: n.latlng[0], longitude: n.latlng[1] })}>${places}</userdata></panorama>`;
  }).join('\n');
  const maps = Object.entries(tour.maps).map(([id, m], index) => {
    const details = Object.fromEntries(Object.entries(m.details).map(([k, v]) => [k, Array.isArray(v) ? v.join('|') : v]));
    return `<map ${attrs({ id, index, type: m.type, ...details })}/>`;
  }).join('\n');
  return `<?xml version="1.0" encoding="UTF-8"?>\n<tour start="${esc(tour.start)}">\n${nodes}\n${maps}\n<masternode><userdata title="Maps"/></masternode>\n</tour>`;
}

const close = (a, b, eps = 1e-6) => Math.abs(a - b) < eps;

// The tiles of a floor plan of w x h pixels at zoom z, on the grid the map code uses.
export function floorplanTiles(w, h, levels) {
  const tiles = new Set();
  for (let z = 7; z < 7 + levels; z++) {
    const n = 2 ** (z - 7);
    const tx = w >= h ? n : Math.ceil(n * (w / h));
    const ty = w >= h ? Math.ceil(n / (w / h)) : n;
    const start = 2 ** (z - 1);
    for (let x = start; x < start + tx; x++) for (let y = start; y < start + ty; y++) tiles.add(`${z}/${x}_${y}`);
  }
  return tiles;
}

// The radar beam's direction (degrees clockwise from north) and opening, from its polygon.
const beamInPage = () => {
  const pts = mapElement.zqRadar.poly.getLatLngs()[0];
  const c = mapElement.zqRadar.activeNodeLatLng;
  const bearing = (p) => (Math.atan2(p.lng - c.lng, (p.lat - c.lat) / Math.cos(c.lat * Math.PI / 180)) * 180) / Math.PI;
  // The first point is the node; then 17 points from pan - fov/2 to pan + fov/2.
  return { points: pts.length, middle: bearing(pts[9]), first: bearing(pts[1]), last: bearing(pts[pts.length - 1]), at: [c.lat, c.lng] };
};

export const mapRows = [
  {
    name: 'a Leaflet web map shows one marker per placed node, fitted, with tiles from the tile server',
    skin: 'leafletweb',
    async run({ page, tour, requests, tiles }) {
      const got = await page.evaluate(() => {
        const markers = mapElement.zqGoogleMarkerArray;
        const b = mapElement.zqMap.getBounds();
        return {
          ids: Object.keys(markers),
          at: Object.values(markers).map((m) => [m.getLatLng().lat, m.getLatLng().lng]),
          icon: Object.values(markers).map((m) => [m.options.icon.options.iconSize, m.options.icon.options.iconAnchor, m.options.icon.options.iconUrl]),
          inView: Object.values(markers).every((m) => b.contains(m.getLatLng())),
          loaded: !mapElement.zqMapNotLoaded,
        };
      });
      assert.deepEqual(got.ids, ['n1', 'n2', 'n3'], 'the node at 0, 0 gets no marker');
      assert.deepEqual(got.at, tour.nodes.slice(0, 3).map((n) => n.latlng));
      for (const icon of got.icon) assert.deepEqual(icon, [[40, 40], [20, 40], 'images/_zqMapPin.png']);
      assert.ok(got.inView && got.loaded);
      const asked = requests().filter((u) => u.startsWith(tiles));
      assert.ok(asked.length > 0, 'tiles asked for');
      for (const u of asked) assert.match(u, /\/tiles\/\d+\/\d+\/\d+\.png$/);
    },
  },
  {
    name: 'the radar beam turns with the pan and widens with the field of view',
    skin: 'leafletweb',
    async run({ page, control, tour }) {
      const north = await page.evaluate(beamInPage);
      assert.equal(north.points, 18);
      assert.deepEqual(north.at, tour.nodes[0].latlng);
      assert.ok(Math.abs(north.middle) < 0.5, `pan 0 points north, got ${north.middle}`);
      assert.ok(close(north.first - north.last, 70, 0.5), 'opening is the field of view');
      await control('setView', 90, 0);
      const west = await page.evaluate(beamInPage);
      assert.ok(Math.abs(west.middle + 90) < 0.5, `pan 90 points west, got ${west.middle}`);
      await control('setView', 90, 0, 120);
      const wide = await page.evaluate(beamInPage);
      assert.ok(close(wide.first - wide.last, 120, 0.5));
      const same = await page.evaluate(() => { const p = mapElement.zqRadar.poly; mapElement.zqRadar.update(); return p === mapElement.zqRadar.poly; });
      assert.ok(same, 'an unchanged view keeps the beam');
    },
  },
  {
    name: 'the beam and the last node follow node changes; a marker click opens its node',
    skin: 'leafletweb',
    async run({ page, tour }) {
      const got = await page.evaluate(() => {
        player.openNext('{n2}');
        const at = mapElement.zqRadar.activeNodeLatLng;
        const last = mapElement.zqLastNodeId;
        mapElement.zqGoogleMarkerArray.n3.fire('click');
        return { at: [at.lat, at.lng], last, current: player.getCurrentNode() };
      });
      assert.deepEqual(got.at, tour.nodes[1].latlng);
      assert.equal(got.last, 'n2');
      assert.equal(got.current, 'n3', 'the click opened the marker\'s node');
    },
  },
  {
    name: 'a set-value action filters the markers by tag without moving the view',
    skin: 'leafletweb',
    async run({ page }) {
      const got = await page.evaluate(() => {
        const before = mapElement.zqMap.getCenter();
        skin.findElements('filterbutton', false)[0].onclick();
        const after = mapElement.zqMap.getCenter();
        return { filter: mapElement.zqFilter, ids: Object.keys(mapElement.zqGoogleMarkerArray), passed: mapElement.zqFilteredIds, same: before.equals(after) };
      });
      assert.equal(got.filter, 'red');
      assert.deepEqual(got.ids, ['n1', 'n3']);
      assert.deepEqual(got.passed, ['n1', 'n3']);
      assert.ok(got.same);
    },
  },
  {
    name: 'switching web maps keeps the zoom and asks the new tiles; a floor plan is refused',
    skin: 'leafletweb',
    async run({ page, requests, tiles }) {
      const got = await page.evaluate(() => {
        const zoom = mapElement.zqMap.getZoom();
        mapElement.zqChangeMap('fp1');
        const refused = mapElement.zqMapId;
        mapElement.zqChangeMap('web2');
        return { zoom, refused, id: mapElement.zqMapId, after: mapElement.zqMap.getZoom(), markers: Object.keys(mapElement.zqGoogleMarkerArray).length };
      });
      assert.equal(got.refused, 'web1');
      assert.equal(got.id, 'web2');
      assert.equal(got.after, got.zoom);
      assert.equal(got.markers, 3);
      await page.waitForTimeout(300);
      assert.ok(requests().some((u) => u.startsWith(`${tiles}/other/`)));
    },
  },
  {
    name: 'an initial zoom wins over fitting unless forced; centring keeps the zoom',
    skin: 'leafletfit',
    async run({ page, tour }) {
      const got = await page.evaluate(() => {
        const first = mapElement.zqMap.getZoom();
        mapElement.zqFitBounds(true);
        const forced = mapElement.zqMap.getZoom();
        const b = mapElement.zqMap.getBounds();
        const all = Object.values(mapElement.zqGoogleMarkerArray).every((m) => b.contains(m.getLatLng()));
        mapElement.zqCenterNode('n1');
        const c = mapElement.zqMap.getCenter();
        mapElement.zqCenterNode('n4');
        const c2 = mapElement.zqMap.getCenter();
        return { first, forced, all, center: [c.lat, c.lng], zoom: mapElement.zqMap.getZoom(), moved: !c.equals(c2) };
      });
      assert.equal(got.first, 5);
      assert.ok(got.forced > 5 && got.all);
      assert.ok(close(got.center[0], tour.nodes[0].latlng[0], 1e-4) && close(got.center[1], tour.nodes[0].latlng[1], 1e-4));
      assert.equal(got.zoom, got.forced);
      assert.ok(!got.moved, 'a node without a position does not move the view');
    },
  },
  {
    name: 'clustering groups close markers and keeps the current node\'s marker out',
    skin: 'clustered',
    async run({ page }) {
      const state = () => {
        const m = mapElement.zqGoogleMarkerArray;
        const cluster = mapElement.zqLeafjsMarkerCluster;
        return {
          zoom: mapElement.zqMap.getZoom(),
          together: cluster.getVisibleParent(m.n2) === cluster.getVisibleParent(m.n3) && cluster.getVisibleParent(m.n3) !== m.n3,
          direct: Object.keys(m).filter((id) => !cluster.hasLayer(m[id]) && mapElement.zqMap.hasLayer(m[id])),
          clusters: document.querySelectorAll('.marker-cluster').length,
        };
      };
      await page.evaluate(() => mapElement.zqMap.setZoom(12, { animate: false }));
      const first = await page.evaluate(state);
      assert.ok(first.together, 'n2 and n3 share one cluster');
      assert.deepEqual(first.direct, ['n1']);
      assert.ok(first.clusters >= 1);
      await page.evaluate(() => player.openNext('{n2}'));
      assert.deepEqual((await page.evaluate(state)).direct, ['n2']);
      await page.evaluate(() => mapElement.zqMap.setZoom(18, { animate: false }));
      await page.waitForTimeout(600);
      const single = await page.evaluate(state);
      assert.equal(single.zoom, 18);
      assert.ok(!single.together, 'markers one by one from zoom 18 on');
    },
  },
  {
    name: 'template markers put the template\'s anchor on each node and follow node changes',
    skin: 'template',
    async run({ page }) {
      const got = await page.evaluate(() => {
        const placed = () => Object.entries(mapElement.zqMarkerArray).map(([id, m]) => {
          const p = mapElement.zqMap.latLngToLayerPoint(m._pos);
          const at = L.DomUtil.getPosition(m._div);
          return [id, m._div.parentNode === mapElement.zqMap.getPane('markerPane'), at.x === p.x && at.y === p.y];
        });
        const first = placed();
        const pin = mapElement.zqMarkerInstances[0]._pin;
        player.openNext('{n2}');
        const active = mapElement.zqLastActivMarker === mapElement.zqMarkerArray.n2;
        mapElement.zqInitMapMarkers(false);
        return { first, offset: [pin.style.left, pin.style.top], active, instances: mapElement.zqMarkerInstances.length, panes: mapElement.zqMap.getPane('markerPane').children.length };
      });
      assert.deepEqual(got.first, [['n1', true, true], ['n2', true, true], ['n3', true, true]]);
      assert.deepEqual(got.offset, ['-11px', '-32px'], 'left border + half the width; height + both borders');
      assert.ok(got.active, 'the new node\'s marker is the active one');
      assert.equal(got.instances, 3);
      assert.equal(got.panes, 3, 'placing again leaves one marker per node');
    },
  },
  {
    name: 'pins are placed from top to bottom',
    skin: 'sorted',
    async run({ page }) {
      assert.deepEqual(await page.evaluate(() => Object.keys(mapElement.zqGoogleMarkerArray)), ['n3', 'n2', 'n1']);
    },
  },
  {
    name: 'a tiled floor plan asks only for its tiles, keeps the view on the plan and switches plans',
    skin: 'floorplan',
    async run({ page, requests, tour }) {
      await page.waitForTimeout(300);
      const got = await page.evaluate(() => {
        const m = mapElement.zqGoogleMarkerArray;
        const w = mapElement.mapWidthInDeg;
        mapElement.zqMap.setView(L.latLng(20, 60), 7, { animate: false });
        const c = mapElement.zqMap.getCenter();
        return { ids: Object.keys(m), at: Object.values(m).map((x) => [x.getLatLng().lat, x.getLatLng().lng]), w, h: mapElement.mapHeightInDeg, center: [c.lat, c.lng], bg: mapElement.style.backgroundColor };
      });
      assert.deepEqual(got.ids, ['n1', 'n2']);
      assert.deepEqual(got.at, [tour.nodes[0].maps.fp1, tour.nodes[1].maps.fp1]);
      assert.ok(close(got.w, 2.74658203125) && close(got.h, 1.373291015625));
      // The view (400 x 300 pixels, 4.39 x 3.30 degrees at zoom 7) is larger than the
      // plan, so its centre may slide until the plan's edge meets the view's edge.
      assert.ok(close(got.center[0], 0.274658203125, 1e-9) && close(got.center[1], 2.197265625, 1e-9), `view pulled back: ${got.center}`);
      const plan = requests().filter((u) => u.includes('/maptiles/fp1/')).map((u) => u.replace(/.*\/maptiles\/fp1\/(\d+)\/(\d+_\d+)\.png$/, '$1/$2'));
      const exists = floorplanTiles(2000, 1000, 2);
      assert.ok(plan.length > 0);
      for (const t of plan) assert.ok(exists.has(t), `tile ${t} is not on the plan`);
      const switched = await page.evaluate(() => {
        mapElement.zqChangeMap('web1');
        const refused = mapElement.zqMapId;
        mapElement.zqChangeMap('fp2');
        return { refused, id: mapElement.zqMapId, w: mapElement.mapWidthInDeg, markers: Object.keys(mapElement.zqGoogleMarkerArray) };
      });
      assert.equal(switched.refused, 'fp1');
      assert.equal(switched.id, 'fp2');
      assert.ok(close(switched.w, 1.373291015625));
      assert.deepEqual(switched.markers, ['n3']);
    },
  },
  {
    name: 'a simple floor plan fits its image and places pins and the beam on it',
    skin: 'simple',
    async run({ page }) {
      const got = await page.evaluate(() => {
        const frame = skin._map__mapdiv;
        const pins = mapElement.zqSimpleFloorplanMarkerArray;
        const radar = mapElement.zqRadar.radarElement;
        return {
          src: skin._map__img.getAttribute('src'),
          frame: frame.getAttribute('style'),
          pins: Object.keys(pins).map((id) => [id, pins[id].style.left, pins[id].style.top]),
          radar: radar && [radar.style.left, radar.style.top, radar.getAttribute('viewBox')],
        };
      });
      assert.equal(got.src, 'images/maptiles/fp1_1.png');
      assert.match(got.frame, /left: 50%; margin-left: -200px; top: 50%; margin-top: -100px;width:400px;height:200px;/);
      assert.deepEqual(got.pins, [['n1', '180px', '60px'], ['n2', '80px', '110px']]);
      assert.deepEqual(got.radar, ['-50px', '-150px', '0 0 500 500']);
      const moved = await page.evaluate(() => { player.openNext('{n2}'); const r = mapElement.zqRadar.radarElement; return [r.style.left, r.style.top]; });
      assert.deepEqual(moved, ['-150px', '-100px']);
    },
  },
];

export function runMapTable(test, openMap, label = '') {
  for (const row of mapRows) {
    test(row.name + label, async () => {
      const opened = await openMap(row.skin);
      try {
        await row.run(opened);
      } finally {
        await opened.close();
      }
    });
  }
}
