// Looking around with the mouse, the keys and the wheel: the direction and amount of each
// turn (a growing pan turns left), inertia after a throw, and the node's limits. Time is
// playwright's fake clock throughout.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { launchBrowser, serveFolder } from '../browser.mjs';
import { writeTiles, writeTourFolder } from './tourmaker.mjs';

const W = 320, H = 240;
let browser, server, root;

function description({ limits = '<min pan="0" tilt="-90" fov="5"/><max pan="360" tilt="90" fov="120"/>', mass = 1, pan = 0, tilt = 0, extra = '' } = {}) {
  return `<?xml version="1.0"?><tour start="a"><panorama id="a">
<input width="256" height="256" leveltilesize="254" overlap="1" leveltileurl="tiles/cf_%c/l_%l/c_%x/tile_%y.png" levelbias="0.400" levelbiashidpi="1.000">
<level width="256" height="256"/><preview color="0x808080"/></input><userdata nodeid="a" title="A"/>
<view pannorth="0" fovmode="0"><start pan="${pan}" tilt="${tilt}" fov="60" projection="4"/>${limits}</view></panorama>
<masternode><userdata uuid="{u}"/><control sensitivity="8" simulatemass="${mass}" invertcontrol="1" zoomcentercursor="0" hideabout="0"/>${extra}</masternode></tour>`;
}

before(async () => {
  root = fs.mkdtempSync(path.join(os.tmpdir(), 'vistrel-look-'));
  writeTiles(root, { pattern: 'tiles/cf_%c/l_%l/c_%x/tile_%y.png', levels: [256], tileSize: 254 });
  server = await serveFolder(root);
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  await server?.close();
  fs.rmSync(root, { recursive: true, force: true });
});

async function open(desc) {
  const name = `t${Math.random().toString(36).slice(2)}`;
  await writeTourFolder(path.join(root, name), { description: desc, script: 'pano.readConfigUrlAsync("pano.xml");' });
  fs.cpSync(path.join(root, 'tiles'), path.join(root, name, 'tiles'), { recursive: true });
  const pg = await browser.newPage({ viewport: { width: W, height: H } });
  // Paused: time moves only when the test runs the clock.
  await pg.clock.install({ time: new Date('2030-01-01T00:00:00Z') });
  await pg.clock.pauseAt(new Date('2030-01-01T00:00:01Z'));
  await pg.goto(`${server.url}${name}/index.html`);
  for (let i = 0; i < 100; i++) {
    await pg.clock.runFor(50);
    if (await pg.evaluate(() => window.pano.getCurrentNode() === 'a' && !window.pano.getIsLoading())) break;
  }
  return pg;
}

const view = (pg) => pg.evaluate(() => ({ pan: window.pano.getPan(), tilt: window.pano.getTilt(), fov: window.pano.getFov() }));

// A slow drag: the pointer rests before it is let go, so nothing is thrown.
async function drag(pg, dx, dy) {
  await pg.mouse.move(W / 2, H / 2);
  await pg.mouse.down();
  for (let i = 1; i <= 10; i++) {
    await pg.mouse.move(W / 2 + dx * i / 10, H / 2 + dy * i / 10);
    await pg.clock.runFor(16);
  }
  await pg.clock.runFor(300);
  await pg.mouse.up();
  await pg.clock.runFor(100);
}

async function holdKey(pg, key, ms) {
  await pg.keyboard.down(key);
  await pg.clock.runFor(ms);
  await pg.keyboard.up(key);
  await pg.clock.runFor(50);
}

// At 60 degrees over 240 px a pixel of drag is a quarter degree; a held arrow key turns
// half the vertical field of view a second.
const turns = [
  { name: 'dragging to the right turns left', act: (pg) => drag(pg, 100, 0), pan: 25, tilt: 0 },
  { name: 'dragging down looks up', act: (pg) => drag(pg, 0, 40), pan: 0, tilt: 10 },
  { name: 'the left arrow turns left', act: (pg) => holdKey(pg, 'ArrowLeft', 1000), pan: 30, tilt: 0 },
  { name: 'the right arrow turns right', act: (pg) => holdKey(pg, 'ArrowRight', 1000), pan: -30, tilt: 0 },
  { name: 'the up arrow looks up', act: (pg) => holdKey(pg, 'ArrowUp', 1000), pan: 0, tilt: 30 },
  { name: 'the down arrow looks down', act: (pg) => holdKey(pg, 'ArrowDown', 1000), pan: 0, tilt: -30 },
];

for (const t of turns) {
  test(t.name, async () => {
    const pg = await open(description());
    await t.act(pg);
    const v = await view(pg);
    assert.ok(Math.abs(v.pan - t.pan) < 1, `pan ${v.pan}, expected ${t.pan}`);
    assert.ok(Math.abs(v.tilt - t.tilt) < 1, `tilt ${v.tilt}, expected ${t.tilt}`);
    await pg.close();
  });
}

test('a thrown view keeps turning only with inertia on', async () => {
  for (const mass of [1, 0]) {
    const pg = await open(description({ mass }));
    await pg.mouse.move(100, 120);
    await pg.mouse.down();
    for (let i = 1; i <= 5; i++) {
      await pg.mouse.move(100 + 20 * i, 120);
      await pg.clock.runFor(16);
    }
    await pg.mouse.up();
    const released = (await view(pg)).pan;
    await pg.clock.runFor(2000);
    const later = (await view(pg)).pan;
    if (mass) assert.ok(later - released > 5, `drifted ${later - released}`);
    else assert.ok(Math.abs(later - released) < 1e-6, `drifted ${later - released}`);
    // The drift dies away.
    await pg.clock.runFor(3000);
    const end = (await view(pg)).pan;
    await pg.clock.runFor(1000);
    assert.ok(Math.abs((await view(pg)).pan - end) < 1e-6);
    await pg.close();
  }
});

test('the view stays inside the node\'s limits', async () => {
  // Pan -40..40 and tilt -20..20 with a 60 degree view: the view is narrowed to the
  // 40 degrees of tilt, and its edges stop at the limits.
  const pg = await open(description({ limits: '<min pan="-40" tilt="-20" fov="10"/><max pan="40" tilt="20" fov="90"/>' }));
  let v = await view(pg);
  assert.ok(Math.abs(v.fov - 40) < 1e-6, `fov ${v.fov}`);
  await holdKey(pg, 'ArrowLeft', 5000);
  await holdKey(pg, 'ArrowUp', 5000);
  v = await view(pg);
  const hfov = await pg.evaluate(() => window.pano.getHFov());
  assert.ok(Math.abs(v.pan + hfov / 2 - 40) < 1e-6, `pan ${v.pan}`);
  assert.ok(Math.abs(v.tilt - 0) < 1e-6, `tilt ${v.tilt}`);
  assert.deepEqual(await pg.evaluate(() => [window.pano.canPanLeft(), window.pano.canPanRight(), window.pano.canZoomOut(), window.pano.canZoomIn()]), [false, true, false, true]);
  // Zooming in frees the tilt and then stops at the smallest field of view.
  await pg.mouse.move(W / 2, H / 2);
  for (let i = 0; i < 20; i++) await pg.mouse.wheel(0, -300);
  await pg.clock.runFor(100);
  await holdKey(pg, 'ArrowDown', 5000);
  v = await view(pg);
  assert.ok(Math.abs(v.fov - 10) < 1e-6, `fov ${v.fov}`);
  assert.ok(Math.abs(v.tilt - (-20 + 5)) < 1e-6, `tilt ${v.tilt}`);
  await pg.close();
});

test('the wheel zooms out and in', async () => {
  const pg = await open(description());
  await pg.mouse.move(W / 2, H / 2);
  await pg.mouse.wheel(0, 200);
  await pg.clock.runFor(50);
  const out = (await view(pg)).fov;
  await pg.mouse.wheel(0, -400);
  await pg.clock.runFor(50);
  const inward = (await view(pg)).fov;
  assert.ok(out > 60 && inward < 60, `${out} ${inward}`);
  await pg.close();
});

test('autorotation starts after its delay without input, and input holds it off', async () => {
  // 0.5 degrees a frame at 60 frames a second: 30 degrees a second after 2 seconds of rest.
  const pg = await open(description({ tilt: 20, extra: '<autorotate enabled="1" speed="0.500" delay="2.00" nodedelay="0.00" noderandom="0" nodefilter="" returntohorizon="10.000" horizonfromdefview="0" startloaded="0" useanimation="0"/>' }));
  assert.equal(await pg.evaluate(() => window.pano.getIsAutorotating()), true);
  const start = (await view(pg)).pan;
  await pg.clock.runFor(3000);
  const turned = (await view(pg)).pan - start;
  assert.ok(turned > 25 && turned < 45, `turned ${turned}`);
  assert.ok(Math.abs((await view(pg)).tilt) < 1e-6, 'back to the horizon');
  await drag(pg, 10, 0);
  const afterDrag = (await view(pg)).pan;
  await pg.clock.runFor(1000);
  assert.ok(Math.abs((await view(pg)).pan - afterDrag) < 1e-6, 'resting less than the delay');
  await pg.evaluate(() => window.pano.stopAutorotate());
  await pg.clock.runFor(5000);
  assert.ok(Math.abs((await view(pg)).pan - afterDrag) < 1e-6, 'stopped');
  await pg.close();
});

test('a projection change blends over its time and lifts the field of view limit to the new projection\'s', async () => {
  const pg = await open(description({ limits: '<min pan="0" tilt="-90" fov="5"/><max pan="360" tilt="90" fov="120" fovstereographic="270"/>' }));
  await pg.evaluate(() => {
    window.changes = 0;
    window.pano.addListener('projectionchanged', () => window.changes++);
    window.pano.setFov(200);
  });
  assert.equal((await view(pg)).fov, 120, 'rectilinear views stop at their limit');
  await pg.evaluate(() => window.pano.changeProjectionEx(9, 2));
  await pg.clock.runFor(600);
  await pg.evaluate(() => window.pano.setFov(200));
  assert.deepEqual(await pg.evaluate(() => [window.pano.getProjection(), window.pano.getFov(), window.changes]), [9, 200, 1]);
  await pg.close();
});

test('the fly-in starts in its own projection and arrives at the start view', async () => {
  const flyin = '<flyin pan="0" tilt="-90" fov="170" projection="9"/><min pan="0" tilt="-90" fov="5"/><max pan="360" tilt="90" fov="120"/>';
  const pg = await open(description({ limits: flyin, extra: '<flyintransition enabled="1" speed="2"/>' }));
  const early = await view(pg);
  assert.ok(early.fov > 120 && early.tilt < -45, `the fly-in begins wide and looking down: ${JSON.stringify(early)}`);
  await pg.clock.runFor(5000);
  assert.deepEqual(await pg.evaluate(() => [window.pano.getProjection(), window.pano.getPan(), window.pano.getTilt(), window.pano.getFov()]), [4, 0, 0, 60]);
  await pg.close();
});
