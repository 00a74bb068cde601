// A tour of three nodes written by the HTML5 output with a skin from the skin generator and
// the page of its template: the skin attaches, builds its elements and hears the player;
// hotspots open their targets with the start view or the view they name, through the tour's
// transition; the state survives a live reload; the address picks the start; the about entry
// hides only with the unlocked marker; bad input says so in the page and the console.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { writeTourFolder, settledPixels, meanDifference } from './tourmaker.mjs';
import { startOutputSite, openTour, arrive, viewOf } from './outputtours.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const W = 400, H = 300;
let site, browser, dir;

before(async () => {
  site = await startOutputSite(['tiles', 'tour'], {
    // The same tour with the about marker locked again, as a player file of another output.
    prepare(folder) {
      fs.cpSync(path.join(folder, 'tour'), path.join(folder, 'locked'), { recursive: true });
      const player = path.join(folder, 'locked', 'vistrel_player.js');
      fs.writeFileSync(player, fs.readFileSync(player, 'latin1').split('<<U>>').join('<<L>>'), 'latin1');
    },
  });
  ({ dir, browser } = site);
});
after(() => site?.close());

async function open(output = 'tour', hash = '', node = null) {
  const pg = await openTour(browser, `${site.url}${output}/index.html${hash}`, { width: W, height: H, clock: true });
  await arrive(pg, node);
  await pg.clock.runFor(50);
  return pg;
}

const rounded = (v) => ({ ...v, pan: Math.round(v.pan * 1000) / 1000, tilt: Math.round(v.tilt * 1000) / 1000, fov: Math.round(v.fov * 1000) / 1000 });

// The marker of the skin's hotspot template that shows the given title.
const marker = (pg, title) => pg.locator('.skin_hotspot', { hasText: title }).locator('.skin_marker');

async function centre(locator) {
  const box = await locator.boundingBox();
  return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
}

test('the generated skin attaches, builds its elements in the page and hears configloaded', async () => {
  const pg = await open();
  assert.equal(await pg.evaluate(() => window.pano.skinObj === window.skin && window.skin.divSkin === window.pano.divSkin), true);
  // Its elements sit in divSkin, above the panorama; the title follows the node.
  assert.equal(await pg.evaluate(() => window.pano.divSkin.contains(document.querySelector('.skin_title'))), true);
  assert.equal((await pg.locator('.skin_title').textContent()).trim(), 'Sphere (equi)');
  // The node list is filled when the tour is loaded.
  assert.deepEqual((await pg.locator('.skin_entry').allTextContents()).map((t) => t.trim()), ['equi', 'cyl', 'flat']);
  // The templates make the hotspots, each with its title; no built-in marker.
  assert.deepEqual((await pg.locator('.skin_hotspot').allTextContents()).map((t) => t.trim()).sort(), ['To the drum', 'To the picture']);
  assert.equal(await pg.locator('.vistrel-hotspot').count(), 0);
  assert.deepEqual(pg.problems, []);
  await pg.closeAll();
});

const links = [
  { name: 'a hotspot without a view opens its node at the node\'s start view', title: 'To the drum', expect: { node: 'cyl', pan: 30, tilt: 0, fov: 50 }, heading: 'Drum (cyl)', hotspots: ['To the sphere'] },
  { name: 'a hotspot with a view opens its node at that view', title: 'To the picture', expect: { node: 'flat', pan: 12, tilt: 6, fov: 40 }, heading: '(flat)', hotspots: [] },
];

for (const l of links) {
  test(`${l.name}, through the tour's transition`, async () => {
    const pg = await open();
    const overlay = () => pg.evaluate(() => {
      const c = document.querySelector('.vistrel-transition');
      return { shown: c.style.display !== 'none', opacity: Number(c.style.opacity || 1) };
    });
    assert.equal((await overlay()).shown, false);
    const at = await centre(marker(pg, l.title));
    await pg.mouse.click(at.x, at.y);
    assert.deepEqual(rounded(await viewOf(pg)), l.expect);
    // The skin's changenode listeners and placeholders see the new node; the old node's
    // hotspot instances are gone, the new node's are made.
    assert.equal((await pg.locator('.skin_title').textContent()).trim(), l.heading);
    assert.deepEqual((await pg.locator('.skin_hotspot').allTextContents()).map((t) => t.trim()), l.hotspots);
    assert.equal(await pg.evaluate(() => window.pano.getLastVisitedNode()), 'equi');
    // The old view dissolves over a second once the new node has its first imagery.
    assert.equal((await overlay()).shown, true);
    await arrive(pg, l.expect.node);
    await pg.clock.runFor(50);
    await pg.clock.runFor(500);
    const half = await overlay();
    assert.ok(half.shown && half.opacity > 0.3 && half.opacity < 0.7, JSON.stringify(half));
    await pg.clock.runFor(600);
    assert.equal((await overlay()).shown, false);
    assert.deepEqual(pg.problems, []);
    await pg.closeAll();
  });
}

test('zoom effects set by the skin run before and after the node change', async () => {
  const fovOf = (pg) => pg.evaluate(() => [window.pano.getCurrentNode(), window.pano.getFov(), window.pano.getProjection()]);
  const rows = [
    // Zooms in to the transition's 20 degrees before leaving.
    { before: 2, after: 0, early: ([node, fov]) => node === 'equi' && fov < 50 },
    // Arrives 30 degrees narrower and zooms out to the node's view.
    { before: 0, after: 3, early: ([node, fov]) => node === 'cyl' && fov < 45 },
    // Flies in from the new node's fly-in view.
    { before: 0, after: 4, early: ([node, fov, projection]) => node === 'cyl' && fov > 100 && projection === 4 },
  ];
  for (const r of rows) {
    const pg = await open();
    await pg.evaluate(([before, after]) => window.pano.setTransition({ type: 'cut', before, after, transitiontime: 0 }), [r.before, r.after]);
    const at = await centre(marker(pg, 'To the drum'));
    await pg.mouse.click(at.x, at.y);
    let seen = false;
    for (let i = 0; i < 40 && !seen; i++) {
      await pg.clock.runFor(50);
      seen = r.early(await fovOf(pg));
    }
    assert.ok(seen, `zoom ${r.before}/${r.after}: ${JSON.stringify(await fovOf(pg))}`);
    await pg.clock.runFor(6000);
    const end = await fovOf(pg);
    assert.deepEqual([end[0], Math.round(end[1]), end[2]], ['cyl', 50, 4], `zoom ${r.before}/${r.after}`);
    assert.deepEqual(pg.problems, []);
    await pg.closeAll();
  }
});

test('node, view and variables come back after a live reload', async () => {
  const pg = await open();
  await pg.evaluate(() => {
    window.pano.openNext('{flat}', '5/3/45');
    window.pano.setVariableValue('visits', 3);
    window.pano.setVariableValue('night', true);
    // What the live reload script keeps before it reloads the page.
    window.localStorage.setItem('vsrtState', JSON.stringify(window.pano.getPlayerState()));
  });
  // The reloaded page runs the live reload script, which the local web server puts in.
  await pg.addInitScript({ path: path.join(here, '..', '..', '..', 'resources', 'resources', 'websocket_inject.js') });
  await pg.reload();
  await arrive(pg, 'flat');
  await pg.clock.runFor(50);
  assert.deepEqual(rounded(await viewOf(pg)), { node: 'flat', pan: 5, tilt: 3, fov: 45 });
  assert.deepEqual(await pg.evaluate(() => [window.pano.getVariableValue('visits'), window.pano.getVariableValue('night')]), [3, false],
    'the skin\'s own variable comes back, the exposed one keeps its value from the skin');
  // The page started at the saved node: it never showed the tour's start node.
  assert.equal(await pg.evaluate(() => window.pano.getLastVisitedNode()), '');
  // The script's own connection has no server here; nothing else went wrong.
  assert.deepEqual(pg.problems.filter((p) => !/WebSocket/.test(p)), []);
  await pg.closeAll();
});

test('the node and view in the page\'s address win over the tour\'s start; a missing node says so', async () => {
  const pg = await open('tour', '#flat,10,5,40', 'flat');
  assert.deepEqual(rounded(await viewOf(pg)), { node: 'flat', pan: 10, tilt: 5, fov: 40 });
  // A later change of the address opens its node.
  await pg.evaluate(() => { window.location.hash = 'cyl'; });
  await arrive(pg, 'cyl');
  await pg.closeAll();
  const lost = await open('tour', '#nowhere', 'equi');
  const message = 'The node "nowhere" is not in the tour';
  assert.ok((await lost.locator('.vistrel-messages').textContent()).includes(message));
  assert.ok(lost.problems.some((p) => p.includes(message)), `${lost.problems}`);
  await lost.closeAll();
});

test('the about entry is hidden only when the tour asks and the marker is unlocked', async () => {
  const rows = [
    { output: 'tiles', shown: true, projections: false },
    { output: 'tour', shown: false, projections: true },
    { output: 'locked', shown: true, projections: true },
  ];
  for (const r of rows) {
    const pg = await open(r.output);
    await pg.mouse.click(W / 2, H / 2, { button: 'right' });
    const entries = await pg.locator('.vistrel-contextmenu > div').allTextContents();
    assert.equal(entries.includes('Created with Vistrel'), r.shown, `${r.output}: ${entries}`);
    assert.equal(entries.includes('Fisheye Projection'), r.projections, `${r.output}: ${entries}`);
    await pg.closeAll();
  }
});

test('the context menu\'s projection entries change the projection', async () => {
  const pg = await open();
  await pg.mouse.click(W / 2, H / 2, { button: 'right' });
  const entries = await pg.locator('.vistrel-contextmenu > div').allTextContents();
  assert.deepEqual(entries.filter((e) => e.includes('Projection')), ['Rectilinear Projection', 'Stereographic Projection', 'Fisheye Projection']);
  await pg.locator('.vistrel-contextmenu > div', { hasText: 'Fisheye Projection' }).click();
  await pg.clock.runFor(1500);
  assert.equal(await pg.evaluate(() => window.pano.getProjection()), 12);
  assert.equal(await pg.locator('.vistrel-contextmenu').count(), 0, 'the menu closes');
  assert.deepEqual(pg.problems, []);
  await pg.closeAll();
});

// Screen position of a point in the panorama's frame, seen by a pinhole camera at pan/tilt.
function screenPoint([x, y, z], pan, tilt, vfov) {
  const p = pan * Math.PI / 180, t = tilt * Math.PI / 180;
  // Undo the pan about Y, then the tilt about X.
  const x1 = x * Math.cos(p) - z * Math.sin(p), z1 = x * Math.sin(p) + z * Math.cos(p);
  const y2 = y * Math.cos(t) + z1 * Math.sin(t), z2 = -y * Math.sin(t) + z1 * Math.cos(t);
  const f = (H / 2) / Math.tan(vfov * Math.PI / 360);
  return [W / 2 + f * x1 / -z2, H / 2 - f * y2 / -z2];
}

test('the distorted hotspot template lies on the panorama as a plane; the other keeps its size', async () => {
  const pg = await open();
  // The plane template's marker lies 500 units away in the hotspot's direction (pan -40,
  // tilt -10), facing the viewer, its pixels as units; its box on the screen is that of its
  // corners seen through the view.
  const [hp, ht] = [-40 * Math.PI / 180, -10 * Math.PI / 180];
  const origin = [-Math.sin(hp) * Math.cos(ht) * 500, Math.sin(ht) * 500, -Math.cos(hp) * Math.cos(ht) * 500];
  const right = [Math.cos(hp), 0, -Math.sin(hp)];
  const up = [Math.sin(hp) * Math.sin(ht), Math.cos(ht), Math.cos(hp) * Math.sin(ht)];
  const layout = (title) => marker(pg, title).evaluate((el) => ({ left: el.offsetLeft, top: el.offsetTop, width: el.offsetWidth, height: el.offsetHeight }));
  const plane = await layout('To the picture');
  const flatSize = await layout('To the drum');
  for (const [pan, tilt] of [[-40, -10], [-15, 0], [-60, -20]]) {
    await pg.evaluate(([p, t]) => window.pano.setPanTiltFov(p, t, 60), [pan, tilt]);
    await pg.clock.runFor(50);
    const corners = [[0, 0], [1, 0], [1, 1], [0, 1]].map(([a, b]) => {
      const u = plane.left + a * plane.width, v = plane.top + b * plane.height;
      return screenPoint(origin.map((c, i) => c + u * right[i] - v * up[i]), pan, tilt, 60);
    });
    const xs = corners.map((c) => c[0]), ys = corners.map((c) => c[1]);
    const expected = { x: Math.min(...xs), y: Math.min(...ys), width: Math.max(...xs) - Math.min(...xs), height: Math.max(...ys) - Math.min(...ys) };
    const box = await marker(pg, 'To the picture').boundingBox();
    for (const k of ['x', 'y', 'width', 'height']) assert.ok(Math.abs(box[k] - expected[k]) < 0.3, `${pan}/${tilt} ${k}: ${JSON.stringify(box)} against ${JSON.stringify(expected)}`);
    // The other template keeps its pixels wherever it is.
    const flat = await marker(pg, 'To the drum').boundingBox();
    assert.deepEqual([flat.width, flat.height].map(Math.round), [flatSize.width, flatSize.height]);
  }
  assert.deepEqual(pg.problems, []);
  await pg.closeAll();
});

test('bad input gives a message in the page and the console', async () => {
  // A description that is not XML: the output never writes one, so the test does.
  const broken = path.join(dir, 'broken');
  await writeTourFolder(broken, { description: 'this is <not xml', script: 'pano.readConfigUrlAsync("pano.xml");' });
  // The plain output without its description.
  fs.cpSync(path.join(dir, 'tiles'), path.join(dir, 'nodescription'), { recursive: true });
  fs.rmSync(path.join(dir, 'nodescription', 'pano.xml'));
  const rows = [
    { name: 'not XML', output: 'broken', message: 'not valid XML' },
    { name: 'missing description', output: 'nodescription', message: 'could not be loaded' },
    { name: 'missing link target', act: (pg) => pg.evaluate(() => window.pano.openNext('{nowhere}')), message: 'The node "nowhere" is not in the tour', node: 'equi' },
    // A link must not run script in the page.
    { name: 'script address', act: (pg) => pg.evaluate(() => window.pano.openNext(' javascript:window.ran=1', '_self')), message: 'A link with a script address was not opened', node: 'equi', inert: true },
  ];
  for (const r of rows) {
    const pg = await openTour(browser, `${site.url}${r.output ?? 'tour'}/index.html`, { width: W, height: H });
    if (r.act) {
      await pg.waitForFunction(() => window.pano.getCurrentNode() === 'equi');
      await r.act(pg);
    }
    await pg.waitForFunction((m) => document.body.innerText.includes(m), r.message);
    assert.ok(pg.problems.some((e) => e.includes(r.message)), `${r.name}: ${pg.problems}`);
    if (r.node) assert.equal((await viewOf(pg)).node, r.node);
    if (r.inert) assert.equal(await pg.evaluate(() => window.ran), undefined);
    await pg.closeAll();
  }
});

test('missing tiles leave the lower level in view and say which file', async () => {
  // The output's finest level of the sphere without its files.
  const holes = path.join(dir, 'holes');
  fs.cpSync(path.join(dir, 'tiles'), holes, { recursive: true });
  const levels = fs.readdirSync(path.join(holes, 'tiles', 'equi', 'cf_0')).sort();
  const [lower, finest] = levels.slice(-2);
  for (const face of fs.readdirSync(path.join(holes, 'tiles', 'equi'))) fs.rmSync(path.join(holes, 'tiles', 'equi', face, finest), { recursive: true, force: true });
  // A view the finest level fits.
  const fetched = [];
  const pg = await openTour(browser, `${site.url}holes/index.html#equi,10,0,30`, { width: 320, height: 240, requests: fetched });
  const pixels = await settledPixels(pg);
  assert.ok(fetched.some((p) => p.includes(`/cf_0/${finest}/`)), 'the finest level is asked for');
  assert.ok(fetched.some((p) => p.includes(`/cf_0/${lower}/`)), 'the level below takes its place');
  // The picture is the right one, only less sharp.
  const difference = meanDifference(pixels, 10, 0, 30);
  const off = meanDifference(pixels, 12, 0, 30);
  assert.ok(difference < 3 && off > 2 * difference, `mean difference ${difference}, two degrees off ${off}`);
  // The message may come a moment after the picture on a loaded machine.
  await pg.waitForFunction((level) => document.querySelector('.vistrel-messages')?.textContent.includes(`could not be loaded: tiles/equi/cf_0/${level}/`), finest);
  assert.match(await pg.locator('.vistrel-messages').textContent(), new RegExp(`could not be loaded: tiles/equi/cf_0/${finest}/`));
  assert.ok(pg.problems.some((p) => p.includes(`could not be loaded: tiles/equi/cf_0/${finest}/`)), `${pg.problems}`);
  await pg.closeAll();
});
