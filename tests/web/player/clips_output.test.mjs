// Clips of a tour written by the HTML5 output, on a fake clock: the fly-in clip opens the
// tour, autorotation plays the sequence in place of turning, hotspot tracks move their
// hotspot, and the video clip keeps to the video panorama's own time.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { startFixtureTourSite } from './outputfixture.mjs';

const W = 320, H = 240;
let site;

before(async () => {
  site = await startFixtureTourSite('vistrel-clipsout-', 'clipFixture', (sources) => execFileSync('ffmpeg',
    ['-v', 'error', '-y', '-f', 'lavfi', '-i', 'testsrc=size=512x256:rate=25:duration=6', '-pix_fmt', 'yuv420p',
      '-c:v', 'libx264', path.join(sources, 'pano.mp4')], { stdio: 'pipe' }));
});
after(() => site?.close());

// The clock runs until the node is open, then stands still until the test moves it.
async function open(node) {
  const pg = await site.browser.newPage({ viewport: { width: W, height: H } });
  pg.problems = [];
  pg.on('pageerror', (e) => pg.problems.push(e.message));
  pg.on('console', (m) => { if (m.type() === 'error' && !m.location().url.endsWith('/favicon.ico')) pg.problems.push(m.text()); });
  await pg.clock.install({ time: new Date('2026-01-01T00:00:00Z') });
  await pg.goto(`${site.url}index.html#${node}`);
  await pg.waitForFunction((s) => window.pano && window.pano.getCurrentNode() === s, node);
  return pg;
}

// Pauses a moment ahead of the page's clock; on a busy machine that moment may have passed.
async function standStill(pg) {
  for (let tries = 0; ; tries++) {
    try {
      await pg.clock.pauseAt(new Date((await pg.evaluate(() => Date.now())) + 50));
      break;
    } catch (e) {
      if (tries >= 5) throw e;
    }
  }
  await pg.clock.runFor(50);
}

// The view as drawn in the last frame, with the clip and its time (tenths) that frame showed.
const state = (pg) => pg.evaluate(() => {
  const c = window.pano.clips;
  const spot = window.pano.findNode('a').hotspots[0];
  return {
    node: window.pano.getCurrentNode(), title: c?.clip?.title ?? null, t: c?.elapsed, paused: Boolean(c?.paused),
    pan: window.pano.getPan(), fov: window.pano.getFov(), spot: [spot.pan, spot.tilt], spotX: spot.pxp,
  };
});
const close = (a, b, what) => assert.ok(Math.abs(a - b) < 1e-3, `${what}: ${a}, expected ${b}`);

test('the tour opens with the fly-in clip; once idle, autorotation plays the sequence, paused by a drag and resumed after the delay', async () => {
  const pg = await open('a');
  await standStill(pg);
  let s = await state(pg);
  assert.equal(s.title, '__FlyIn');
  for (let i = 0; i < 3; i++) {
    await pg.clock.runFor(700);
    s = await state(pg);
    assert.equal(s.title, '__FlyIn');
    close(s.pan, -30 + 30 * s.t / 40, `fly-in pan at ${s.t}`);
    close(s.fov, 100 - 40 * s.t / 40, `fly-in fov at ${s.t}`);
  }
  // The fly-in ends after 4 s; by then the tour has stood idle past the 2 s delay.
  await pg.clock.runFor((40 - s.t) * 100 + 500);
  s = await state(pg);
  assert.equal(s.title, 'one');
  assert.ok(s.t > 2 && s.t <= 5.5, `the sequence started as the fly-in ended: ${s.t}`);
  close(s.pan, 2 * s.t, 'autorotation follows the clip instead of turning');
  await pg.mouse.move(160, 120);
  await pg.mouse.down();
  await pg.mouse.move(120, 120, { steps: 2 });
  // Held still before the release: nothing is thrown.
  await pg.clock.runFor(200);
  await pg.mouse.up();
  await pg.clock.runFor(100);
  const held = await state(pg);
  assert.ok(held.paused, 'the drag pauses the clip');
  await pg.clock.runFor(1500);
  assert.equal((await state(pg)).t, held.t, 'still paused within the delay');
  await pg.clock.runFor(700);
  s = await state(pg);
  // Resumed 2 s after the drag, about half a second before this sample.
  assert.ok(!s.paused && s.t > held.t + 3 && s.t <= held.t + 6, `resumed from ${held.t} at ${s.t}`);
  close(s.pan, Math.min(40, 2 * s.t), 'resumed pan');
  // Stopping autorotation stops the clip it played.
  await pg.evaluate(() => window.pano.stopAutorotate());
  await pg.clock.runFor(500);
  assert.ok((await state(pg)).paused);
  assert.deepEqual(pg.problems, []);
  await pg.close();
});

test('with its clips in random order, autorotation goes on with any other clip of the sequence', async () => {
  const pg = await open('a');
  // The draw falls on the first candidate: "three", where the sequence itself would go on with "two".
  await pg.evaluate(() => { Math.random = () => 0; });
  await standStill(pg);
  await pg.clock.runFor(4000);
  let s = await state(pg);
  assert.equal(s.title, 'one');
  await pg.clock.runFor((30 - s.t) * 100 + 500);
  s = await state(pg);
  assert.deepEqual([s.node, s.title], ['a', 'three']);
  // The view keeps its pan within one turn.
  close(((s.pan - 200 - s.t) % 360 + 540) % 360 - 180, 0, 'the drawn clip from its start');
  assert.deepEqual(pg.problems, []);
  await pg.close();
});

test('a clip moves a hotspot along its tracks; the hotspot goes back to its place when the sequence leaves the node', async () => {
  const pg = await open('a');
  await standStill(pg);
  await pg.evaluate(() => { window.pano.stopAutorotate(); window.pano.startAnimation('Tour'); });
  let s;
  for (let i = 0; i < 3; i++) {
    await pg.clock.runFor(800);
    s = await state(pg);
    assert.equal(s.title, 'one');
    close(s.pan, Math.min(40, 2 * s.t), `view pan at ${s.t}`);
    // The hotspot's data, as the skin reads it, lags the view by at most the frame that moved it.
    assert.ok(Math.abs(s.spot[0] - 2 * s.t) < 0.6 && Math.abs(s.spot[1] - s.t / 2) < 0.2, `hotspot at ${s.t}: ${s.spot}`);
  }
  // 20 degrees left of the view's centre at the end of the clip.
  assert.ok(s.spotX < 45, `hotspot on screen at ${s.spotX}%`);
  await pg.clock.runFor((30 - s.t) * 100 + 200);
  s = await state(pg);
  assert.deepEqual([s.node, s.title], ['b', 'two']);
  close(s.pan, 100 + 2 * s.t, 'the next clip in the next node');
  assert.deepEqual(s.spot, [0, 0]);
  assert.deepEqual(pg.problems, []);
  await pg.close();
});

test('the video clip follows the video panorama\'s time, also when the video is paused and moved', async () => {
  const pg = await open('b');
  await pg.waitForFunction(() => window.pano.getVideoPanoTime() > 0.3 && window.pano.clips?.clip?.title === '__VideoPano');
  await pg.evaluate(() => { window.pano.stopAutorotate(); window.pano.videoPanoPause(); });
  for (const at of [2.5, 4, 1]) {
    await pg.evaluate((t) => new Promise((r) => {
      const v = window.pano.getMediaObject('_videopanorama');
      v.addEventListener('seeked', r, { once: true });
      window.pano.setVideoPanoTime(t);
    }), at);
    await pg.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
    const s = await state(pg);
    assert.equal(s.title, '__VideoPano');
    close(s.pan, 20 * at, `pan at video time ${at}`);
  }
  assert.deepEqual(pg.problems, []);
  await pg.close();
});
