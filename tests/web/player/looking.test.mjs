// Looking around in tours written by the HTML5 output: the direction and amount of each
// turn by mouse, touch and keys (a growing pan turns left), the wheel and the pinch, inertia
// after a throw, the nodes' limits, a projection change, the fly-in and autorotation from
// the description. Time is playwright's fake clock throughout.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { startOutputSite, openTour, arrive, viewOf } from './outputtours.mjs';

const W = 400, H = 300;
let site, browser;

before(async () => {
  site = await startOutputSite(['tiles', 'rotating']);
  ({ browser } = site);
});
after(() => site?.close());

// The sphere of the plain output at its start view, 0/0/70, or another node at a view.
async function open({ output = 'tiles', node = null, view = null, touch = false } = {}) {
  const hash = node ? `#${node}${view ? ',' + view.join(',') : ''}` : '';
  const pg = await openTour(browser, `${site.url}${output}/index.html${hash}`, { width: W, height: H, clock: true, touch });
  await arrive(pg, node);
  return pg;
}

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

// The same with one finger, through the browser's touch input.
async function swipe(pg, dx, dy) {
  const cdp = await pg.context().newCDPSession(pg);
  const at = (i) => [{ x: W / 2 + dx * i / 10, y: H / 2 + dy * i / 10 }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: at(0) });
  for (let i = 1; i <= 10; i++) {
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: at(i) });
    await pg.clock.runFor(16);
  }
  await pg.clock.runFor(300);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await pg.clock.runFor(100);
}

async function holdKey(pg, key, ms) {
  await pg.keyboard.down(key);
  await pg.clock.runFor(ms);
  await pg.keyboard.up(key);
  await pg.clock.runFor(50);
}

// At 70 degrees over 300 px a pixel of drag is 0.233 degrees; a held arrow key turns half
// the vertical field of view a second.
const turns = [
  { name: 'dragging to the right turns left', act: (pg) => drag(pg, 100, 0), pan: 23.33, tilt: 0 },
  { name: 'dragging down looks up', act: (pg) => drag(pg, 0, 40), pan: 0, tilt: 9.33 },
  { name: 'a finger swiping to the left turns right', touch: true, act: (pg) => swipe(pg, -60, 0), pan: -14, tilt: 0 },
  { name: 'a finger swiping up looks down', touch: true, act: (pg) => swipe(pg, 0, -30), pan: 0, tilt: -7 },
  { name: 'the left arrow turns left', act: (pg) => holdKey(pg, 'ArrowLeft', 1000), pan: 35, tilt: 0 },
  { name: 'the right arrow turns right', act: (pg) => holdKey(pg, 'ArrowRight', 1000), pan: -35, tilt: 0 },
  { name: 'the up arrow looks up', act: (pg) => holdKey(pg, 'ArrowUp', 1000), pan: 0, tilt: 35 },
  { name: 'the down arrow looks down', act: (pg) => holdKey(pg, 'ArrowDown', 1000), pan: 0, tilt: -35 },
];

for (const t of turns) {
  test(t.name, async () => {
    const pg = await open({ touch: t.touch });
    await t.act(pg);
    const v = await viewOf(pg);
    assert.ok(Math.abs(v.pan - t.pan) < 1, `pan ${v.pan}, expected ${t.pan}`);
    assert.ok(Math.abs(v.tilt - t.tilt) < 1, `tilt ${v.tilt}, expected ${t.tilt}`);
    assert.equal(v.fov, 70);
    assert.deepEqual(pg.problems, []);
    await pg.closeAll();
  });
}

test('a thrown view keeps turning a while, then stops; without inertia it stops at once', async () => {
  for (const output of ['tiles', 'rotating']) {
    const pg = await open({ output });
    // Past the fly-in of the rotating tour.
    await pg.clock.runFor(1200);
    await pg.mouse.move(100, 120);
    await pg.mouse.down();
    for (let i = 1; i <= 5; i++) {
      await pg.mouse.move(100 + 20 * i, 120);
      await pg.clock.runFor(16);
    }
    await pg.mouse.up();
    const released = (await viewOf(pg)).pan;
    await pg.clock.runFor(2000);
    const later = (await viewOf(pg)).pan;
    if (output === 'tiles') assert.ok(later - released > 5, `drifted ${later - released}`);
    else assert.equal(later, released, 'no inertia');
    // The drift dies away.
    await pg.clock.runFor(500);
    const end = (await viewOf(pg)).pan;
    await pg.clock.runFor(400);
    assert.equal((await viewOf(pg)).pan, end);
    await pg.closeAll();
  }
});

test('the views stay inside the nodes\' limits', async () => {
  // The picture spans 90 degrees: at a 60 degree view (75 across) its edges stop the turn.
  const pg = await open({ node: 'flat' });
  await holdKey(pg, 'ArrowLeft', 5000);
  let v = await viewOf(pg);
  const hfov = await pg.evaluate(() => window.pano.getHFov());
  assert.ok(Math.abs(v.pan + hfov / 2 - 45) < 1e-6, `pan ${v.pan}, half width ${hfov / 2}`);
  assert.deepEqual(await pg.evaluate(() => [window.pano.canPanLeft(), window.pano.canPanRight()]), [false, true]);
  await holdKey(pg, 'ArrowRight', 5000);
  v = await viewOf(pg);
  assert.ok(Math.abs(v.pan - hfov / 2 + 45) < 1e-6, `pan ${v.pan}`);
  // Its height (600 of 800 pixels) stops the tilt at its top and bottom edges.
  const top = Math.atan(0.75) * 180 / Math.PI;
  await holdKey(pg, 'ArrowUp', 5000);
  v = await viewOf(pg);
  assert.ok(Math.abs(v.tilt + v.fov / 2 - top) < 1e-6, `tilt ${v.tilt}, top edge ${top}`);
  await holdKey(pg, 'ArrowDown', 5000);
  v = await viewOf(pg);
  assert.ok(Math.abs(v.tilt - v.fov / 2 + top) < 1e-6, `tilt ${v.tilt}, bottom edge ${-top}`);
  assert.deepEqual(await pg.evaluate(() => [window.pano.canTiltUp(), window.pano.canTiltDown()]), [true, false]);
  await pg.closeAll();
  // The drum is 300 pixels of a 1024-pixel turn high: its top edge stops the tilt, and the
  // wheel cannot widen the view beyond its height.
  const drum = await open({ node: 'cyl' });
  const edge = Math.atan(300 * Math.PI / 1024) * 180 / Math.PI;
  await holdKey(drum, 'ArrowUp', 5000);
  v = await viewOf(drum);
  assert.ok(Math.abs(v.tilt + v.fov / 2 - edge) < 0.01, `tilt ${v.tilt} fov ${v.fov} edge ${edge}`);
  assert.equal(await drum.evaluate(() => window.pano.canTiltUp()), false);
  await drum.mouse.move(W / 2, H / 2);
  for (let i = 0; i < 20; i++) await drum.mouse.wheel(0, 300);
  await drum.clock.runFor(100);
  v = await viewOf(drum);
  assert.ok(Math.abs(v.fov - 2 * edge) < 0.01 && Math.abs(v.tilt) < 0.01, `fov ${v.fov} tilt ${v.tilt}`);
  assert.deepEqual(await drum.evaluate(() => [window.pano.canZoomOut(), window.pano.canZoomIn()]), [false, true]);
  // Zooming in stops at the smallest field of view the output wrote.
  for (let i = 0; i < 40; i++) await drum.mouse.wheel(0, -300);
  await drum.clock.runFor(100);
  assert.equal((await viewOf(drum)).fov, 1);
  await drum.closeAll();
});

test('the wheel and a pinch zoom out and in', async () => {
  const pg = await open();
  await pg.mouse.move(W / 2, H / 2);
  await pg.mouse.wheel(0, 200);
  await pg.clock.runFor(50);
  const out = (await viewOf(pg)).fov;
  await pg.mouse.wheel(0, -400);
  await pg.clock.runFor(50);
  const inward = (await viewOf(pg)).fov;
  assert.ok(out > 70 && inward < 70, `${out} ${inward}`);
  await pg.closeAll();
  // Two fingers drawn apart to twice their distance halve the field of view.
  const touch = await open({ touch: true });
  const cdp = await touch.context().newCDPSession(touch);
  const fingers = (d) => [{ x: W / 2 - d, y: H / 2, id: 1 }, { x: W / 2 + d, y: H / 2, id: 2 }];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: fingers(40) });
  for (let d = 45; d <= 80; d += 5) {
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: fingers(d) });
    await touch.clock.runFor(16);
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await touch.clock.runFor(50);
  assert.ok(Math.abs((await viewOf(touch)).fov - 35) < 0.5, `fov ${(await viewOf(touch)).fov}`);
  await touch.closeAll();
});

test('a projection change blends over its time and lifts the field of view limit to the new projection\'s', async () => {
  const pg = await open();
  await pg.evaluate(() => {
    window.changes = 0;
    window.pano.addListener('projectionchanged', () => window.changes++);
    window.pano.setFov(200);
  });
  assert.equal((await viewOf(pg)).fov, 120, 'rectilinear views stop at their limit');
  await pg.evaluate(() => window.pano.changeProjectionEx(9, 2));
  await pg.clock.runFor(600);
  await pg.evaluate(() => window.pano.setFov(200));
  assert.deepEqual(await pg.evaluate(() => [window.pano.getProjection(), window.pano.getFov(), window.changes]), [9, 200, 1]);
  await pg.closeAll();
});

test('the tour flies in from its fly-in view, then autorotates after its delay until input comes', async () => {
  const pg = await open({ output: 'rotating' });
  // The fly-in begins wide, stereographic and looking down, and arrives at the start view.
  const early = await pg.evaluate(() => [window.pano.getTilt(), window.pano.getFov()]);
  assert.ok(early[0] < -45 && early[1] > 120, `the fly-in begins at ${early}`);
  await pg.clock.runFor(1200);
  assert.deepEqual(await pg.evaluate(() => [window.pano.getProjection(), window.pano.getPan(), window.pano.getTilt(), window.pano.getFov()]), [4, 0, 0, 70]);
  assert.equal(await pg.evaluate(() => window.pano.getIsAutorotating()), true);
  // Three seconds after the page began: half a degree a frame, 30 degrees a second, and
  // straight back to the horizon.
  await pg.evaluate(() => window.pano.setPanTiltFov(0, 20, 70));
  await pg.clock.runFor(3000);
  const a = await viewOf(pg);
  assert.ok(a.pan > 1 && Math.abs(a.tilt) < 1e-6, `turning at the horizon: ${JSON.stringify(a)}`);
  await pg.clock.runFor(1000);
  const turned = (await viewOf(pg)).pan - a.pan;
  assert.ok(Math.abs(turned - 30) < 2, `turned ${turned} in a second`);
  // Input holds it off for the delay.
  await drag(pg, 10, 0);
  const afterDrag = (await viewOf(pg)).pan;
  await pg.clock.runFor(2500);
  assert.equal((await viewOf(pg)).pan, afterDrag, 'resting less than the delay');
  await pg.clock.runFor(1000);
  assert.ok((await viewOf(pg)).pan > afterDrag, 'turning again after the delay');
  await pg.evaluate(() => window.pano.stopAutorotate());
  const stopped = (await viewOf(pg)).pan;
  await pg.clock.runFor(5000);
  assert.equal((await viewOf(pg)).pan, stopped, 'stopped');
  assert.deepEqual(pg.problems, []);
  await pg.closeAll();
});
