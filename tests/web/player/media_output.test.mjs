// Pinned media of a tour written by the HTML5 output, in Chromium: images turned about their
// own axes, the pop-out click modes with what a video does when it pops back, and lens flares.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { png } from './tourmaker.mjs';
import { startFixtureTourSite } from './outputfixture.mjs';

const W = 400, H = 300;
const RAD = Math.PI / 180;
let site;

before(async () => {
  site = await startFixtureTourSite('vistrel-mediaout-', 'mediaFixture', (sources) => {
    fs.writeFileSync(path.join(sources, 'pic.png'), png(200, 100, () => [250, 200, 0]));
    execFileSync('ffmpeg', ['-v', 'error', '-y', '-f', 'lavfi', '-i', 'testsrc=size=160x120:rate=25:duration=4', '-f', 'lavfi',
      '-i', 'sine=frequency=330:duration=4', '-pix_fmt', 'yuv420p', '-c:v', 'libx264', '-c:a', 'aac', '-shortest',
      path.join(sources, 'clip.mp4')], { stdio: 'pipe' });
  });
});
after(() => site?.close());

async function open() {
  const pg = await site.browser.newPage({ viewport: { width: W, height: H } });
  pg.problems = [];
  pg.on('pageerror', (e) => pg.problems.push(e.message));
  pg.on('console', (m) => { if (m.type() === 'error' && !m.location().url.endsWith('/favicon.ico')) pg.problems.push(m.text()); });
  await pg.goto(`${site.url}index.html`);
  await pg.waitForFunction(() => window.pano && window.pano.getCurrentNode() === 'm');
  return pg;
}

const frame = (pg) => pg.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
async function look(pg, pan, tilt) {
  await pg.evaluate(([p, t]) => window.pano.setPanTiltFov(p, t, 60), [pan, tilt]);
  await frame(pg);
}
const rect = (pg, id) => pg.evaluate((i) => {
  const r = document.querySelector(`.vistrel-media[data-id="${i}"]`).getBoundingClientRect();
  return { left: r.left, top: r.top, right: r.right, bottom: r.bottom };
}, id);

// Rotation matrices on column vectors: x right, y up, z towards the viewer.
const mul = (a, b) => a.map((row) => [0, 1, 2].map((j) => row[0] * b[0][j] + row[1] * b[1][j] + row[2] * b[2][j]));
const rx = (a) => [[1, 0, 0], [0, Math.cos(a), -Math.sin(a)], [0, Math.sin(a), Math.cos(a)]];
const ry = (a) => [[Math.cos(a), 0, Math.sin(a)], [0, 1, 0], [-Math.sin(a), 0, Math.cos(a)]];
const rz = (a) => [[Math.cos(a), -Math.sin(a), 0], [Math.sin(a), Math.cos(a), 0], [0, 0, 1]];

// The screen box of a 200 x 100 image covering 20 degrees, looked at straight, turned by
// Rz(-z) Ry(y) Rx(x) about its centre, in a view 60 degrees high.
function expectedBox(x, y, z) {
  const turn = mul(rz(-z * RAD), mul(ry(y * RAD), rx(x * RAD)));
  const d = 100 / Math.tan(10 * RAD);
  const f = (H / 2) / Math.tan(30 * RAD);
  const pts = [[-100, -50], [100, -50], [100, 50], [-100, 50]].map(([u, v]) => {
    const p = turn.map((row) => row[0] * u + row[1] * v);
    const c = [p[0], p[1], p[2] - d];
    return [W / 2 + f * c[0] / -c[2], H / 2 - f * c[1] / -c[2]];
  });
  return { left: Math.min(...pts.map((p) => p[0])), right: Math.max(...pts.map((p) => p[0])), top: Math.min(...pts.map((p) => p[1])), bottom: Math.max(...pts.map((p) => p[1])) };
}

test('pinned images turned about their own axes show their corners where the turn puts them', async () => {
  const pg = await open();
  for (const row of [
    { id: 'rx', pan: 0, turn: [50, 0, 0] },
    { id: 'ry', pan: 45, turn: [0, 50, 0] },
    { id: 'rz', pan: 90, turn: [0, 0, 20] },
    { id: 'rxyz', pan: 135, turn: [30, -40, 15] },
  ]) {
    await look(pg, row.pan, 0);
    const got = await rect(pg, row.id);
    const want = expectedBox(...row.turn);
    for (const k of ['left', 'right', 'top', 'bottom']) assert.ok(Math.abs(got[k] - want[k]) < 1.5, `${row.id} ${k}: ${got[k]}, expected ${want[k]}`);
  }
  assert.deepEqual(pg.problems, []);
  await pg.close();
});

test('images pop out in the middle of the view at the size of their click mode, and back onto the panorama', async () => {
  const pg = await open();
  for (const row of [
    { id: 'fit', pan: 180, tilt: 0, size: [100, 50] },
    { id: 'original', pan: 225, tilt: 0, size: [200, 100] },
    { id: 'max', pan: 270, tilt: 0, size: [400, 200] },
    { id: 'across', pan: 315, tilt: 0, size: [400, 800] },
    { id: 'upward', pan: 0, tilt: 60, size: [600, 300] },
  ]) {
    await look(pg, row.pan, row.tilt);
    const pinned = await rect(pg, row.id);
    await pg.mouse.click(W / 2, H / 2);
    await frame(pg);
    const r = await rect(pg, row.id);
    const [w, h] = row.size;
    const want = { left: (W - w) / 2, top: (H - h) / 2, right: (W + w) / 2, bottom: (H + h) / 2 };
    for (const k of Object.keys(want)) assert.ok(Math.abs(r[k] - want[k]) < 1, `${row.id} popped ${k}: ${r[k]}, expected ${want[k]}`);
    assert.ok(await pg.locator('.vistrel-popout-shade').isVisible());
    // A click on the element (or, where it leaves some, on the shade) puts it back.
    await pg.mouse.click(row.id === 'fit' ? 5 : W / 2, row.id === 'fit' ? 5 : H / 2);
    await frame(pg);
    const back = await rect(pg, row.id);
    for (const k of Object.keys(pinned)) assert.ok(Math.abs(back[k] - pinned[k]) < 1, `${row.id} back ${k}: ${back[k]}, expected ${pinned[k]}`);
    assert.equal(await pg.locator('.vistrel-popout-shade').isVisible(), false);
  }
  assert.deepEqual(pg.problems, []);
  await pg.close();
});

test('a popped-out video plays with its sound; popping back stops it, or lets it play on muted', async () => {
  const pg = await open();
  const media = (id) => pg.evaluate((i) => {
    const m = window.pano.getMediaObject(i);
    return { paused: m.paused, time: m.currentTime, muted: m.muted };
  }, id);
  for (const row of [{ id: 'stopper', pan: 0 }, { id: 'muter', pan: 180 }]) {
    await look(pg, row.pan, -60);
    assert.equal((await media(row.id)).paused, true, `${row.id} waits for its click`);
    await pg.mouse.click(W / 2, H / 2);
    await pg.waitForFunction((i) => window.pano.getMediaObject(i).currentTime > 0.3, row.id);
    assert.deepEqual([(await media(row.id)).paused, (await media(row.id)).muted], [false, false], `${row.id} plays with sound`);
    await pg.mouse.click(5, 5);
    const after = await media(row.id);
    if (row.id === 'stopper') assert.deepEqual([after.paused, after.time], [true, 0]);
    else assert.deepEqual([after.paused, after.muted], [false, true]);
  }
  assert.deepEqual(pg.problems, []);
  await pg.close();
});

test('lens flares glow at their direction, fade towards the edge of the view, blind a view looking at them and hide on request', async () => {
  const pg = await open();
  // RGBA of flare layer points given in CSS pixels.
  const flare = (points) => pg.evaluate((pts) => {
    const c = document.querySelector('.vistrel-lensflares');
    const k = c.width / c.clientWidth;
    return pts.map(([x, y]) => Array.from(c.getContext('2d').getImageData(Math.floor(x * k), Math.floor(y * k), 1, 1).data));
  }, points);
  await look(pg, 0, 30);
  const [straight, corner] = await flare([[W / 2, H / 2], [2, 2]]);
  assert.ok(straight[3] > 200 && straight[0] > 200, `the sun straight ahead: ${straight}`);
  assert.ok(corner[3] > 60, `the view is veiled: ${corner}`);
  // The sun 20 degrees above the centre: its glow there, weaker, and less veil.
  await look(pg, 0, 10);
  const f = (H / 2) / Math.tan(30 * RAD);
  const [above, corner2, aside] = await flare([[W / 2, H / 2 - f * Math.tan(20 * RAD)], [2, H - 2], [W / 2 + 120, H / 2 + 60]]);
  assert.ok(above[3] > aside[3] + 40, `the glow sits at the sun: ${above} against ${aside}`);
  assert.ok(corner2[3] < corner[3] - 20, `less veil off centre: ${corner2} against ${corner}`);
  // The red flare of the author's colour.
  await look(pg, 180, 30);
  const [red] = await flare([[W / 2, H / 2]]);
  assert.ok(red[0] > 200 && red[0] > red[1] + 60 && red[0] > red[2] + 60, `red flare: ${red}`);
  // Looking away from both: nothing drawn.
  await look(pg, 90, -40);
  assert.ok((await flare([[W / 2, H / 2], [2, 2]])).every((p) => p[3] === 0));
  await look(pg, 0, 30);
  await pg.evaluate(() => window.pano.changeLensflares(1));
  await pg.waitForFunction(() => {
    const c = document.querySelector('.vistrel-lensflares');
    return c.getContext('2d').getImageData(c.width / 2, c.height / 2, 1, 1).data[3] === 0;
  });
  await pg.evaluate(() => window.pano.changeLensflares(2));
  await pg.waitForFunction(() => {
    const c = document.querySelector('.vistrel-lensflares');
    return c.getContext('2d').getImageData(c.width / 2, c.height / 2, 1, 1).data[3] > 200;
  });
  assert.deepEqual(pg.problems, []);
  await pg.close();
});
