// Keyframe clips in the tour player, timed by a fake clock: the view follows each track's
// keyframes and their interpolation, a sequence goes on into the next clip's node, and a
// sequence the user interrupted resumes where it stopped.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { launchBrowser, serveFolder } from '../browser.mjs';
import { writeTiles, writeTourFolder } from './tourmaker.mjs';

let browser, server, root;

// Keyframes as [time in tenths, value, type, handles (in time, in value, out time, out value)].
const key = (property, [time, value, type, h]) => `<keyframe time="${time}" value="${value}" valuestring="" transitiontime="0" property="${property}" type="${type}"${
  h ? ` bezierintime="${h[0]}" bezierinvalue="${h[1]}" bezierouttime="${h[2]}" bezieroutvalue="${h[3]}"` : ''}/>`;
const PAN = [[0, 0, 0], [20, 40, 3], [30, -20, 0]];
const TILT = [[0, 0, 1, [0, 0, 6, 0]], [20, 30, 1, [15, 30, 20, 30]]];
const FOV = [[0, 60, 0], [30, 90, 0]];
const clip = (title, nodeId, next, tracks) => `<clip animtitle="Tour" cliptitle="${title}" nodeid="${nodeId}" length="30" nextcliptitle="${next.title}"
 nextclipnodeid="${next.node}" nextclipstartview="${next.view}">${tracks}</clip>`;
const node = (id, animation) => `<panorama id="${id}"><input width="256" height="256" leveltilesize="254" overlap="1" leveltileurl="tiles/cf_%c/l_%l/c_%x/tile_%y.png" levelbias="0.400" levelbiashidpi="1.000">
<level width="256" height="256"/><preview color="0x808080"/></input><userdata nodeid="${id}" title="${id}"/>
<view pannorth="0" fovmode="0"><start pan="10" tilt="5" fov="70" projection="4"/><min pan="0" tilt="-90" fov="5"/><max pan="360" tilt="90" fov="120"/></view>
<animation useinautorotation="0" syncanimationwithvideo="0" animsequence="Tour" clipsrandom="0">${animation}</animation></panorama>`;

const description = `<?xml version="1.0" encoding="UTF-8"?><tour start="a">
${node('a', clip('one', 'a', { title: 'two', node: 'b', view: '100/0/50/4' },
    PAN.map((k) => key(0, k)).join('') + TILT.map((k) => key(1, k)).join('') + FOV.map((k) => key(2, k)).join('')))}
${node('b', clip('two', 'b', { title: 'one', node: 'a', view: '0/0/60/4' }, key(0, [0, 100, 0]) + key(0, [30, 160, 0])))}
<masternode><userdata title="Clips"/></masternode></tour>`;

// Reference curves, worked out apart from the player: linear and hold pieces directly, the
// bezier piece by dense sampling of its parameter.
function expectedTilt(t) {
  if (t >= 20) return 30;
  const p = [[0, 0], [6, 0], [15, 30], [20, 30]];
  let best = null;
  for (let i = 0; i <= 20000; i++) {
    const s = i / 20000, u = 1 - s;
    const w = [u * u * u, 3 * u * u * s, 3 * u * s * s, s * s * s];
    const x = w.reduce((a, c, j) => a + c * p[j][0], 0);
    if (!best || Math.abs(x - t) < best.d) best = { d: Math.abs(x - t), y: w.reduce((a, c, j) => a + c * p[j][1], 0) };
  }
  return best.y;
}
const expected = (t) => ({
  pan: t <= 20 ? 2 * t : t < 30 ? 40 : -20,
  tilt: expectedTilt(t),
  fov: 60 + t,
});

before(async () => {
  root = fs.mkdtempSync(path.join(os.tmpdir(), 'vistrel-clips-'));
  writeTiles(root, { pattern: 'tiles/cf_%c/l_%l/c_%x/tile_%y.png', levels: [256], tileSize: 254 });
  await writeTourFolder(root, { description, script: 'pano.readConfigUrlAsync("pano.xml");' });
  server = await serveFolder(root);
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  await server?.close();
  fs.rmSync(root, { recursive: true, force: true });
});

async function open() {
  const pg = await browser.newPage({ viewport: { width: 320, height: 240 } });
  pg.problems = [];
  pg.on('pageerror', (e) => pg.problems.push(e.message));
  pg.on('console', (m) => { if (m.type() === 'error' && !m.location().url.endsWith('/favicon.ico')) pg.problems.push(m.text()); });
  await pg.clock.install({ time: new Date('2026-01-01T00:00:00Z') });
  await pg.goto(`${server.url}index.html`);
  await pg.waitForFunction(() => window.pano && window.pano.getCurrentNode() === 'a');
  // From here on time moves only when the test says so.
  await pg.clock.pauseAt(new Date('2026-01-01T00:01:00Z'));
  await pg.clock.runFor(100);
  return pg;
}

// The view as drawn in the last frame, with the clip time (tenths) that frame showed.
const state = (pg) => pg.evaluate(() => ({
  node: window.pano.getCurrentNode(), t: window.pano.clips.elapsed, title: window.pano.clips.clip?.title ?? null,
  pan: window.pano.getPan(), tilt: window.pano.getTilt(), fov: window.pano.getFov(),
}));
const angle = (a, b) => Math.abs(((a - b) % 360 + 540) % 360 - 180);

function assertView(s, want, what) {
  assert.ok(angle(s.pan, want.pan) < 1e-3, `${what}: pan ${s.pan}, expected ${want.pan}`);
  assert.ok(Math.abs(s.tilt - want.tilt) < 0.05, `${what}: tilt ${s.tilt}, expected ${want.tilt}`);
  assert.ok(Math.abs(s.fov - want.fov) < 1e-3, `${what}: fov ${s.fov}, expected ${want.fov}`);
}

test('a clip moves the view through its keyframes at their times, then the sequence opens the next clip\'s node', async () => {
  const pg = await open();
  await pg.evaluate(() => window.pano.startAnimation('Tour'));
  let now = 0;
  // Sample times in tenths: linear, into the hold, on the bezier, at the end of the hold.
  for (const at of [5, 10, 15, 20, 25, 29]) {
    await pg.clock.runFor((at - now) * 100);
    now = at;
    const s = await state(pg);
    assert.equal(s.title, 'one');
    // A frame falls at most one frame interval before the sample time.
    assert.ok(s.t <= at && s.t > at - 0.5, `clip time ${s.t} at ${at}`);
    assertView(s, expected(s.t), `t=${s.t}`);
  }
  // After its length the clip hands over to the next one, in the other node.
  await pg.clock.runFor(1 * 100 + 50);
  let s = await state(pg);
  assert.equal(s.node, 'b');
  assert.equal(s.title, 'two');
  await pg.clock.runFor(1500);
  s = await state(pg);
  assert.ok(angle(s.pan, 100 + 2 * s.t) < 1e-3, `second clip: pan ${s.pan} at ${s.t}`);
  assert.deepEqual(pg.problems, []);
  await pg.close();
});

test('a drag pauses the clip; resuming goes on from where it stopped, starting again from the beginning', async () => {
  const pg = await open();
  await pg.evaluate(() => window.pano.startAnimation('Tour'));
  await pg.clock.runFor(1000);
  const before = await state(pg);
  await pg.mouse.move(160, 120);
  await pg.mouse.down();
  await pg.mouse.move(100, 120, { steps: 3 });
  await pg.mouse.up();
  await pg.clock.runFor(1000);
  const dragged = await state(pg);
  assert.equal(dragged.t, before.t, 'the clip stood still while paused');
  await pg.evaluate(() => window.pano.resumeAnimation('Tour'));
  await pg.clock.runFor(500);
  let s = await state(pg);
  assert.ok(s.t > before.t + 4 && s.t <= before.t + 5, `resumed at ${s.t}`);
  assertView(s, expected(s.t), 'resumed');
  await pg.evaluate(() => window.pano.startAnimation('Tour'));
  await pg.clock.runFor(200);
  s = await state(pg);
  assert.ok(s.t <= 2, `started again at ${s.t}`);
  assertView(s, expected(s.t), 'restarted');
  // A sequence the node does not have leaves the view alone.
  await pg.evaluate(() => window.pano.startAnimation('Nothing'));
  assert.equal((await state(pg)).title, null);
  assert.deepEqual(pg.problems, []);
  await pg.close();
});
