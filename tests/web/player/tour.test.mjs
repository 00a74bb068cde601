// A small tour of three nodes: hotspots (skin templates, the built-in marker, a polygon)
// open their targets with the start view or the view they name, through the tour's
// transition; the skin attaches and hears the player; state survives a reload; the about
// entry hides only with the unlocked marker; bad input says so in the page.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { launchBrowser, serveFolder } from '../browser.mjs';
import { writeTiles, writeTourFolder, playerBundles, settledPixels, meanDifference } from './tourmaker.mjs';
import { skinScript } from './skin_fixture.mjs';

const W = 400, H = 300;
const PATTERN = 'tiles/cf_%c/l_%l/c_%x/tile_%y.png';
let browser, server, root;

const input = '<input width="256" height="256" leveltilesize="254" overlap="1" leveltileurl="tiles/cf_%c/l_%l/c_%x/tile_%y.png" levelbias="0.400" levelbiashidpi="1.000"><level width="256" height="256"/><preview color="0x808080"/></input>';
const limits = '<min pan="0" tilt="-90" fov="5"/><max pan="360" tilt="90" fov="120"/>';

function tourXml({ hideabout = 0, transition = 'crossdissolve', start = 'a', projections = 0, zoomin = 0, zoomout = 0 } = {}) {
  const node = (id, title, view, hotspots) => `<panorama id="${id}">${input}<userdata nodeid="${id}" title="${title}" tags="t1|t2"/>
<view pannorth="0" fovmode="0">${view}${limits}</view><hotspots>${hotspots}</hotspots></panorama>`;
  return `<?xml version="1.0" encoding="UTF-8"?>
<tour start="${start}">
${node('a', 'Hall', '<start pan="0" tilt="0" fov="60" projection="4"/>',
    '<hotspot id="h1" skinid="ht_node" pan="0" tilt="0" title="To the garden" description="" url="{b}" target=""/>'
    + '<hotspot id="h2" skinid="ht_node" pan="20" tilt="-10" title="To the roof" description="" url="{c}" target="100/-5/50"/>'
    + '<polyhotspot id="p1" title="Door" description="" url="{c}" target="$stay"><polystring>-25/-5|-15/-5|-15/5|-25/5</polystring></polyhotspot>')}
${node('b', 'Garden', '<start pan="45" tilt="10" fov="70" projection="4"/><flyin pan="45" tilt="-90" fov="170" projection="9"/>',
    '<hotspot id="h3" skinid="ht_node" pan="-10" tilt="0" title="Back" description="" url="{a}" target=""/>')}
${node('c', 'Roof', '<start pan="-60" tilt="20" fov="80" projection="4"/>', '')}
<masternode><userdata uuid="{0b8c3e2a-1111-4222-8333-944455556666}" title="Tour" tags=""/>
<transition enabled="1" type="${transition}" delay="none" softedge="0" blendtime="${transition === 'cut' ? 0 : 1}" zoomspeed="2" zoomfov="20" zoomafterinfov="-1" zoomafteroutfov="-1" zoomin="${zoomin}" zoomout="${zoomout}" zoomoutpause="1" blendcolor="0x000000"/>
<control sensitivity="8" simulatemass="1" invertcontrol="1" contextfullscreen="1" contextprojections="${projections}" hideabout="${hideabout}"/>
<hotspots smoothmovement="0"><label enabled="1" width="180" height="20"/><polystyle mode="1" backgroundcolor="0x0000ff" bordercolor="0x0000ff" backgroundalpha="0.25" borderalpha="1" handcursor="1"/></hotspots>
</masternode>
</tour>`;
}

before(async () => {
  root = fs.mkdtempSync(path.join(os.tmpdir(), 'vistrel-tour-'));
  writeTiles(root, { pattern: PATTERN, levels: [256], tileSize: 254 });
  server = await serveFolder(root);
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  await server?.close();
  fs.rmSync(root, { recursive: true, force: true });
});

let count = 0;
async function open(options = {}, { clock = false, before: pre = '' } = {}) {
  const name = `t${++count}`;
  const dir = path.join(root, name);
  await writeTourFolder(dir, {
    description: options.description ?? tourXml(options),
    skin: options.skin === false ? '' : options.skin ?? skinScript,
    script: `${pre}pano.readConfigUrlAsync("pano.xml");`,
    playerText: options.playerText ?? null,
  });
  fs.cpSync(path.join(root, 'tiles'), path.join(dir, 'tiles'), { recursive: true });
  const pg = await browser.newPage({ viewport: { width: W, height: H } });
  pg.consoleErrors = [];
  pg.on('console', (m) => { if (m.type() === 'error' && !m.location().url.endsWith('favicon.ico')) pg.consoleErrors.push(m.text()); });
  pg.on('pageerror', (e) => pg.consoleErrors.push(e.message));
  if (clock) {
    // Paused: time moves only when the test runs the clock.
    await pg.clock.install({ time: new Date('2030-01-01T00:00:00Z') });
    await pg.clock.pauseAt(new Date('2030-01-01T00:00:01Z'));
  }
  await pg.goto(`${server.url}${name}/index.html`);
  return pg;
}

// Advances the fake clock until the player has its node's first imagery.
async function ready(pg) {
  for (let i = 0; i < 200; i++) {
    if (await pg.evaluate(() => window.pano.getCurrentNode() !== '' && !window.pano.getIsLoading())) break;
    await pg.waitForTimeout(10);
  }
  await pg.clock.runFor(50);
}

const state = (pg) => pg.evaluate(() => ({
  node: window.pano.getCurrentNode(), pan: Math.round(window.pano.getPan() * 1000) / 1000,
  tilt: Math.round(window.pano.getTilt() * 1000) / 1000, fov: Math.round(window.pano.getFov() * 1000) / 1000,
}));

async function hotspotCentre(pg, selector) {
  const box = await pg.locator(selector).boundingBox();
  return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
}

test('the skin attaches, builds its elements and hears configloaded and changenode', async () => {
  const pg = await open({}, { clock: true });
  await ready(pg);
  assert.equal(await pg.locator('.skin_loaded').textContent(), 'configloaded: a,b,c');
  assert.equal(await pg.locator('.skin_title').textContent(), 'Hall (a)');
  assert.equal(await pg.locator('.ht_node').count(), 2);
  assert.equal(await pg.evaluate(() => window.skin.liveInstances()), 2);
  // The skin's own element sits in divSkin, above the panorama.
  assert.equal(await pg.evaluate(() => window.pano.divSkin.contains(document.querySelector('.skin_title'))), true);
  assert.deepEqual(pg.consoleErrors, []);
  await pg.close();
});

const links = [
  { name: 'a hotspot without a view opens its node at the node\'s start view', hotspot: 'h1', expect: { node: 'b', pan: 45, tilt: 10, fov: 70 }, title: 'Garden (b)', templates: 1 },
  { name: 'a hotspot with a view opens its node at that view', hotspot: 'h2', expect: { node: 'c', pan: 100, tilt: -5, fov: 50 }, title: 'Roof (c)', templates: 0 },
];

for (const l of links) {
  test(l.name, async () => {
    const pg = await open({}, { clock: true });
    await ready(pg);
    const at = await hotspotCentre(pg, `.ht_node[data-id="${l.hotspot}"]`);
    await pg.mouse.click(at.x, at.y);
    assert.deepEqual(await state(pg), l.expect);
    assert.equal(await pg.locator('.skin_title').textContent(), l.title);
    // The old node's instances are gone; the new node's are made by the skin.
    assert.equal(await pg.locator('.ht_node').count(), l.templates);
    assert.equal(await pg.evaluate(() => window.skin.liveInstances()), l.templates);
    assert.equal(await pg.evaluate(() => window.pano.getLastVisitedNode()), 'a');
    await pg.close();
  });
}

test('the node change blends over the transition time once the new node has its images', async () => {
  const pg = await open({}, { clock: true });
  await ready(pg);
  const at = await hotspotCentre(pg, '.ht_node[data-id="h1"]');
  await pg.mouse.click(at.x, at.y);
  const overlay = () => pg.evaluate(() => {
    const c = document.querySelector('.vistrel-transition');
    return { shown: c.style.display !== 'none', opacity: Number(c.style.opacity || 1) };
  });
  assert.equal((await overlay()).shown, true);
  await ready(pg);
  await pg.clock.runFor(500);
  const half = await overlay();
  assert.ok(half.shown && half.opacity > 0.3 && half.opacity < 0.7, JSON.stringify(half));
  await pg.clock.runFor(600);
  assert.equal((await overlay()).shown, false);
  await pg.close();
});

test('zoom effects run before and after the node change', async () => {
  const fovOf = (pg) => pg.evaluate(() => [window.pano.getCurrentNode(), window.pano.getFov(), window.pano.getProjection()]);
  const rows = [
    // Zooms in to the transition's 20 degrees before leaving.
    { zoomin: 2, zoomout: 0, early: ([node, fov]) => node === 'a' && fov < 50, settled: ['b', 70, 4] },
    // Arrives 30 degrees narrower and zooms out to the node's view.
    { zoomin: 0, zoomout: 3, early: ([node, fov]) => node === 'b' && fov < 65, settled: ['b', 70, 4] },
    // Flies in from the new node's fly-in view.
    { zoomin: 0, zoomout: 4, early: ([node, fov, projection]) => node === 'b' && fov > 100 && projection === 4, settled: ['b', 70, 4] },
  ];
  for (const r of rows) {
    const pg = await open({ zoomin: r.zoomin, zoomout: r.zoomout, transition: 'cut' }, { clock: true });
    await ready(pg);
    const at = await hotspotCentre(pg, '.ht_node[data-id="h1"]');
    await pg.mouse.click(at.x, at.y);
    let seen = false;
    for (let i = 0; i < 40 && !seen; i++) {
      await pg.clock.runFor(50);
      seen = r.early(await fovOf(pg));
    }
    assert.ok(seen, `zoom ${r.zoomin}/${r.zoomout}: ${JSON.stringify(await fovOf(pg))}`);
    await pg.clock.runFor(6000);
    const end = await fovOf(pg);
    assert.deepEqual([end[0], Math.round(end[1]), end[2]], r.settled, `zoom ${r.zoomin}/${r.zoomout}`);
    assert.deepEqual(pg.consoleErrors, []);
    await pg.close();
  }
});

test('without skin templates the built-in hotspot and the polygon open their targets', async () => {
  const pg = await open({ skin: false }, { clock: true });
  await ready(pg);
  assert.equal(await pg.locator('.vistrel-hotspot').count(), 2);
  // The polygon lies right of the centre (pan -25..-15, a growing pan turns left); $stay keeps the view.
  const x = W / 2 + (W / 2) * Math.tan(20 * Math.PI / 180) / Math.tan(await pg.evaluate(() => window.pano.getHFov()) * Math.PI / 360);
  await pg.mouse.move(x, H / 2);
  await pg.clock.runFor(50);
  assert.equal(await pg.evaluate(() => window.pano.hotspot.id), 'p1');
  await pg.mouse.down();
  await pg.mouse.up();
  assert.deepEqual(await state(pg), { node: 'c', pan: 0, tilt: 0, fov: 60 });
  await pg.evaluate(() => window.pano.goBack());
  await pg.clock.runFor(50);
  assert.equal((await state(pg)).node, 'a');
  const at = await hotspotCentre(pg, '.vistrel-hotspot >> nth=0');
  await pg.mouse.click(at.x, at.y);
  assert.equal((await state(pg)).node, 'b');
  await pg.close();
});

test('getPlayerState and setPlayerState bring back node, view and variables', async () => {
  const pg = await open({}, { clock: true });
  await ready(pg);
  const saved = await pg.evaluate(() => {
    window.pano.openNext('{c}', '33/-12/45');
    window.pano.setVariableValue('vis_info', true);
    window.pano.setVariableValue('opt_hover', true);
    return window.pano.getPlayerState();
  });
  await pg.close();
  // As the live reload does: the saved node becomes the start node, the rest comes on configloaded.
  const again = await open({}, {
    clock: true,
    before: `var saved = ${JSON.stringify(saved)}; pano.startNode = saved.node;
pano.addListener('configloaded', function() { pano.setPlayerState(saved); });`,
  });
  await ready(again);
  assert.deepEqual(await state(again), { node: 'c', pan: 33, tilt: -12, fov: 45 });
  assert.deepEqual(await again.evaluate(() => [window.pano.getVariableValue('vis_info'), window.pano.getVariableValue('opt_hover')]), [true, false]);
  await again.close();
});

test('the start node and view the page passes from the address win over the tour\'s own', async () => {
  const pg = await open({}, { clock: true, before: 'pano.setStartNode("b"); pano.setStartView(12, -3, 40);' });
  await ready(pg);
  assert.deepEqual(await state(pg), { node: 'b', pan: 12, tilt: -3, fov: 40 });
  await pg.close();
});

test('the about entry is hidden only when the tour asks and the marker is unlocked', async () => {
  const locked = fs.readFileSync((await playerBundles()).nohls, 'latin1');
  const unlocked = locked.split('<<L>>').join('<<U>>');
  const rows = [
    { hideabout: 1, playerText: locked, shown: true },
    { hideabout: 1, playerText: unlocked, shown: false },
    { hideabout: 0, playerText: unlocked, shown: true },
  ];
  for (const r of rows) {
    const pg = await open({ hideabout: r.hideabout, playerText: r.playerText });
    await pg.waitForFunction(() => window.pano.getCurrentNode() === 'a');
    await pg.mouse.click(W / 2, H / 2, { button: 'right' });
    const menu = await pg.locator('.vistrel-contextmenu').textContent();
    assert.equal(menu.includes('Created with Vistrel'), r.shown, JSON.stringify({ ...r, playerText: undefined }));
    await pg.close();
  }
});

test('the context menu offers the projections when the tour asks, and its entries change the projection', async () => {
  const plain = await open({});
  await plain.waitForFunction(() => window.pano.getCurrentNode() === 'a');
  await plain.mouse.click(W / 2, H / 2, { button: 'right' });
  assert.ok(!(await plain.locator('.vistrel-contextmenu').textContent()).includes('Projection'));
  await plain.close();
  const pg = await open({ projections: 1 });
  await pg.waitForFunction(() => window.pano.getCurrentNode() === 'a');
  await pg.mouse.click(W / 2, H / 2, { button: 'right' });
  const entries = await pg.locator('.vistrel-contextmenu > div').allTextContents();
  assert.deepEqual(entries.filter((e) => e.includes('Projection')), ['Rectilinear Projection', 'Stereographic Projection', 'Fisheye Projection']);
  await pg.locator('.vistrel-contextmenu > div', { hasText: 'Fisheye Projection' }).click();
  await pg.waitForFunction(() => window.pano.getProjection() === 12);
  assert.equal(await pg.locator('.vistrel-contextmenu').count(), 0, 'the menu closes');
  assert.deepEqual(pg.consoleErrors, []);
  await pg.close();
});

test('a distorted hotspot template lies on the panorama as a plane; a flat one keeps its size', async () => {
  const distorted = skinScript.replace('me.__div = me._ht_node;', 'me.__div = me._ht_node; me.zqUse3d = hotspot.id == "h1"; me.zq3dDistance = 500;');
  const pg = await open({ skin: distorted }, { clock: true });
  await ready(pg);
  const box = async (pan) => {
    await pg.evaluate((p) => window.pano.setPanTiltFov(p, 0, 60), pan);
    await pg.clock.runFor(50);
    return pg.evaluate(() => Object.fromEntries(['h1', 'h2'].map((id) => {
      const r = document.querySelector(`.ht_node[data-id="${id}"]`).getBoundingClientRect();
      return [id, { w: r.width, h: r.height, x: r.x + r.width / 2 }];
    })));
  };
  // Facing it: 28 pixels at 500 units, seen with a focal length of (H/2) / tan(30 degrees).
  const facing = await box(0);
  const scale = (H / 2) / Math.tan(Math.PI / 6) / 500;
  assert.ok(Math.abs(facing.h1.w - 28 * scale) < 0.5 && Math.abs(facing.h1.h - 28 * scale) < 0.5, JSON.stringify(facing.h1));
  // The template's box spans -12 to 16 around its origin.
  assert.ok(Math.abs(facing.h1.x - (W / 2 + 2 * scale)) < 0.3, `placed at its direction: ${JSON.stringify(facing.h1)}`);
  assert.deepEqual([facing.h2.w, facing.h2.h].map(Math.round), [28, 28]);
  // 25 degrees off the centre the view's perspective widens it by 1/cos^2 and heightens it by
  // 1/cos, as any object there; the flat one keeps its pixels.
  const side = await box(-25);
  const c = Math.cos(25 * Math.PI / 180);
  assert.ok(Math.abs(side.h1.w - facing.h1.w / (c * c)) < 0.3 && Math.abs(side.h1.h - facing.h1.h / c) < 0.3, JSON.stringify(side.h1));
  assert.deepEqual([side.h2.w, side.h2.h].map(Math.round), [28, 28]);
  assert.deepEqual(pg.consoleErrors, []);
  await pg.close();
});

test('bad input gives a message in the page and the console', async () => {
  const rows = [
    { name: 'not XML', options: { description: 'this is <not xml' }, message: 'not valid XML' },
    { name: 'missing description', options: { description: undefined }, remove: 'pano.xml', message: 'could not be loaded' },
    { name: 'missing start node', options: { start: 'nowhere' }, message: 'The start node "nowhere" is not in the tour' },
    { name: 'missing link target', options: {}, act: (pg) => pg.evaluate(() => window.pano.openNext('{nowhere}')), message: 'The node "nowhere" is not in the tour', node: 'a' },
    // A link from the description must not run script in the page.
    { name: 'script address', options: {}, act: (pg) => pg.evaluate(() => window.pano.openNext(' javascript:window.ran=1', '_self')), message: 'A link with a script address was not opened', node: 'a', inert: true },
  ];
  for (const r of rows) {
    const pg = await open(r.options);
    if (r.remove) fs.rmSync(path.join(root, `t${count}`, r.remove), { force: true });
    if (r.remove) await pg.reload();
    if (r.act) {
      await pg.waitForFunction(() => window.pano.getCurrentNode() === 'a');
      await r.act(pg);
    }
    await pg.waitForFunction((m) => document.body.innerText.includes(m), r.message);
    assert.ok(pg.consoleErrors.some((e) => e.includes(r.message)), `${r.name}: ${pg.consoleErrors}`);
    if (r.node) assert.equal((await state(pg)).node, r.node);
    if (r.inert) assert.equal(await pg.evaluate(() => window.ran), undefined);
    await pg.close();
  }
});

test('a missing tile leaves the lower level in view and says which file', async () => {
  const dir = path.join(root, 'missing');
  const pattern = 'tiles/m/cf_%c/l_%l/c_%x/tile_%y.png';
  // The larger level has no files at all.
  writeTiles(dir, { pattern, levels: [1024, 256], tileSize: 254, skipLevels: [0] });
  await writeTourFolder(dir, {
    description: `<?xml version="1.0"?><tour start="m"><panorama id="m"><input width="1024" height="1024" leveltilesize="254" overlap="1" leveltileurl="${pattern}" levelbias="0.400" levelbiashidpi="1.000"><level width="1024" height="1024"/><level width="256" height="256"/><preview color="0x808080"/></input><userdata nodeid="m"/><view fovmode="0"><start pan="10" tilt="0" fov="50"/>${limits}</view></panorama><masternode><userdata uuid="{u}"/></masternode></tour>`,
    script: 'pano.readConfigUrlAsync("pano.xml");',
  });
  const pg = await browser.newPage({ viewport: { width: 320, height: 240 } });
  await pg.goto(`${server.url}missing/index.html`);
  const pixels = await settledPixels(pg);
  assert.ok(meanDifference(pixels, 10, 0, 50) < 3);
  assert.match(await pg.locator('.vistrel-messages').textContent(), /could not be loaded: tiles\/m\/cf_0\/l_1\//);
  await pg.close();
});
