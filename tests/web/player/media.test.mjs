// Pinned media and sounds in the tour player, in Chromium with the autoplay policy that
// waits for a user gesture: a pinned image lies at its direction with its size, a pinned
// video plays muted at once, sounds wait for the first click, a field sound follows the view.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { launchBrowser, serveFolder } from '../browser.mjs';
import { writeTiles, writeTourFolder, png, playerBundles } from './tourmaker.mjs';

const W = 400, H = 300;
let browser, server, root;

const description = `<?xml version="1.0" encoding="UTF-8"?><tour start="a" hassounds="1"><panorama id="a">
<input width="256" height="256" leveltilesize="254" overlap="1" leveltileurl="tiles/cf_%c/l_%l/c_%x/tile_%y.png" levelbias="0.400" levelbiashidpi="1.000">
<level width="256" height="256"/><preview color="0x808080"/></input><userdata nodeid="a" title="A"/>
<view pannorth="0" fovmode="0"><start pan="0" tilt="0" fov="60" projection="4"/><min pan="0" tilt="-90" fov="5"/><max pan="360" tilt="90" fov="120"/></view>
<media>
<image id="pic" pan="0" tilt="0" rotx="0" roty="0" rotz="0" stretch="1.000" fov="30.000" width="200" height="100" clickmode="0" popoutscaling="100" popbackmode="0" hidepinned="0" handcursor="0"><source url="media/pic.png" width="200" height="100"/></image>
<video id="clip" level="0.500" mode="1" nodechangekeep="0" loop="0" pansize="0" tiltsize="0" field="0" ambientlevel="0" startmutedmobile="0" pan="40" tilt="0" rotx="0" roty="0" rotz="0" stretch="1.000" fov="20.000" width="160" height="120" clickmode="0" popoutscaling="100" popbackmode="0" hidepinned="0" handcursor="0"><source url="media/clip.mp4"/></video>
<sound id="bird" level="0.800" mode="3" nodechangekeep="0" loop="0" pansize="40.000" tiltsize="40.000" field="0" ambientlevel="0.100" startmutedmobile="0" pan="90" tilt="0"><source url="media/bird.mp3"/></sound>
<webelement id="note" pan="-40" tilt="0" rotx="0" roty="0" rotz="0" stretch="1.000" fov="20.000" width="200" height="100" clickmode="0" popoutscaling="100" popbackmode="0" hidepinned="0" handcursor="0" code="&lt;b&gt;Hello&lt;/b&gt;" permeable="0"/>
</media></panorama><masternode><userdata title="Media"/></masternode></tour>`;

before(async () => {
  root = fs.mkdtempSync(path.join(os.tmpdir(), 'vistrel-media-'));
  writeTiles(root, { pattern: 'tiles/cf_%c/l_%l/c_%x/tile_%y.png', levels: [256], tileSize: 254 });
  fs.mkdirSync(path.join(root, 'media'));
  fs.writeFileSync(path.join(root, 'media', 'pic.png'), png(200, 100, () => [250, 200, 0]));
  const ffmpeg = (args) => execFileSync('ffmpeg', ['-v', 'error', '-y', ...args], { stdio: 'pipe' });
  // With a sound track: the browser's autoplay rule applies only to media with sound.
  ffmpeg(['-f', 'lavfi', '-i', 'testsrc=size=160x120:rate=25:duration=4', '-f', 'lavfi', '-i', 'sine=frequency=330:duration=4',
    '-pix_fmt', 'yuv420p', '-c:v', 'libx264', '-c:a', 'aac', '-shortest', path.join(root, 'media', 'clip.mp4')]);
  ffmpeg(['-f', 'lavfi', '-i', 'sine=frequency=440:duration=4', '-c:a', 'libmp3lame', '-q:a', '9', path.join(root, 'media', 'bird.mp3')]);
  await writeTourFolder(root, { description, script: 'pano.readConfigUrlAsync("pano.xml");' });
  // Video panoramas: a red equirectangular movie as a file and as an HLS stream, with the
  // player that carries hls.js.
  const videos = path.join(root, 'vp', 'videos');
  fs.mkdirSync(videos, { recursive: true });
  ffmpeg(['-f', 'lavfi', '-i', 'color=c=red:size=512x256:rate=25:duration=4', '-pix_fmt', 'yuv420p', '-c:v', 'libx264', path.join(videos, 'red.mp4')]);
  ffmpeg(['-i', path.join(videos, 'red.mp4'), '-c', 'copy', '-f', 'hls', '-hls_time', '1', '-hls_playlist_type', 'vod', path.join(videos, 'red.m3u8')]);
  fs.cpSync(path.join(root, 'tiles'), path.join(root, 'vp', 'tiles'), { recursive: true });
  const videoNode = (id, url, end) => `<panorama id="${id}"><input width="256" height="256" leveltilesize="254" overlap="1" leveltileurl="tiles/cf_%c/l_%l/c_%x/tile_%y.png" levelbias="0.400" levelbiashidpi="1.000">
<level width="256" height="256"/><preview color="0x808080"/><video format="equi" endaction="${end}" targetview="" startonload="1" startmutedmobile="0" level="1"><source url="${url}"/></video></input>
<userdata nodeid="${id}" title="${id}"/><view pannorth="0" fovmode="0"><start pan="0" tilt="0" fov="60" projection="4"/><min pan="0" tilt="-90" fov="5"/><max pan="360" tilt="90" fov="120"/></view></panorama>`;
  await writeTourFolder(path.join(root, 'vp'), {
    description: `<?xml version="1.0" encoding="UTF-8"?><tour start="file">${videoNode('file', 'videos/red.mp4', 'stream')}${videoNode('stream', 'videos/red.m3u8', 'loop')}<masternode><userdata title="Video"/></masternode></tour>`,
    script: 'window.heard = []; pano.addListener("videostarted", function() { window.heard.push(pano.getCurrentNode()); }); pano.readConfigUrlAsync("pano.xml");',
    playerText: fs.readFileSync((await playerBundles()).gc, 'latin1'),
  });
  server = await serveFolder(root);
  browser = await launchBrowser({ extra: ['--autoplay-policy=user-gesture-required'] });
});
after(async () => {
  await browser?.close();
  await server?.close();
  fs.rmSync(root, { recursive: true, force: true });
});

async function open(page = 'index.html', start = 'a') {
  const pg = await browser.newPage({ viewport: { width: W, height: H } });
  pg.problems = [];
  pg.on('pageerror', (e) => pg.problems.push(e.message));
  pg.on('console', (m) => { if (m.type() === 'error' && !m.location().url.endsWith('/favicon.ico')) pg.problems.push(m.text()); });
  await pg.goto(`${server.url}${page}`);
  await pg.waitForFunction((s) => window.pano && window.pano.getCurrentNode() === s, start);
  return pg;
}

// The player places its media on its next frame.
const frame = (pg) => pg.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));

const rect = (pg, id) => pg.evaluate((i) => {
  const r = document.querySelector(`.vistrel-media[data-id="${i}"]`).getBoundingClientRect();
  return { x: r.x + r.width / 2, y: r.y + r.height / 2, w: r.width, h: r.height };
}, id);

test('a pinned image lies at its direction and covers its field of view', async () => {
  const pg = await open();
  await pg.evaluate(() => window.pano.setPanTiltFov(0, 0, 60));
  await frame(pg);
  const r = await rect(pg, 'pic');
  // 30 degrees across in a view 60 degrees high: 2 f tan(15 degrees) with f = (H/2) / tan(30 degrees).
  const f = (H / 2) / Math.tan(Math.PI / 6);
  const width = 2 * f * Math.tan(Math.PI / 12);
  assert.ok(Math.abs(r.x - W / 2) < 1 && Math.abs(r.y - H / 2) < 1, JSON.stringify(r));
  assert.ok(Math.abs(r.w - width) < 1 && Math.abs(r.h - width / 2) < 1, `${JSON.stringify(r)} against ${width}`);
  // Turned away, it leaves the view.
  await pg.evaluate(() => window.pano.setPanTiltFov(180, 0, 60));
  await frame(pg);
  assert.equal(await pg.evaluate(() => document.querySelector('.vistrel-media[data-id="pic"]').style.visibility), 'hidden');
  assert.deepEqual(pg.problems, []);
  await pg.close();
});

test('a pinned video plays muted at once; sounds wait for the first click, then play', async () => {
  const pg = await open();
  await pg.waitForFunction(() => window.pano.getMediaObject('clip') && window.pano.getMediaObject('clip').currentTime > 0.3);
  await pg.waitForFunction(() => window.pano.getSoundsPermitted() === false);
  assert.equal(await pg.evaluate(() => window.pano.getMediaObject('clip').muted), true, 'muted until a gesture');
  assert.equal(await pg.evaluate(() => window.pano.isPlaying('bird')), false);
  await pg.mouse.click(10, 10);
  await pg.waitForFunction(() => window.pano.isPlaying('bird') && window.pano.getMediaObject('bird').currentTime > 0.2);
  assert.equal(await pg.evaluate(() => window.pano.getSoundsPermitted()), true);
  assert.equal(await pg.evaluate(() => window.pano.getMediaObject('clip').muted), false, 'the video gets its sound');
  // The bird's field is 40 degrees wide around pan 90: inside it the level, outside the ambient level.
  await pg.evaluate(() => window.pano.setPanTiltFov(90, 0, 60));
  await pg.waitForFunction(() => Math.abs(window.pano.getMediaObject('bird').volume - 0.8) < 1e-6);
  await pg.evaluate(() => window.pano.setPanTiltFov(0, 0, 60));
  await pg.waitForFunction(() => Math.abs(window.pano.getMediaObject('bird').volume - 0.1) < 1e-6);
  // The sound interface by id.
  await pg.evaluate(() => window.pano.pauseSound('bird'));
  assert.equal(await pg.evaluate(() => window.pano.isPlaying('bird')), false);
  await pg.evaluate(() => window.pano.playPauseSound('bird'));
  assert.equal(await pg.evaluate(() => window.pano.getMediaObject('bird').paused), false);
  await pg.evaluate(() => window.pano.mute('_all'));
  assert.deepEqual(await pg.evaluate(() => [window.pano.getMediaObject('bird').muted, window.pano.getMediaObject('clip').muted]), [true, true]);
  assert.deepEqual(pg.problems, []);
  await pg.close();
});

test('a web element shows the author\'s HTML apart from the page', async () => {
  const pg = await open();
  const frame = await pg.evaluate(() => {
    const f = document.querySelector('.vistrel-media[data-id="note"] iframe');
    return { sandbox: f.getAttribute('sandbox'), html: f.srcdoc };
  });
  assert.deepEqual(frame, { sandbox: 'allow-scripts allow-popups', html: '<b>Hello</b>' });
  await pg.close();
});

test('a video panorama plays over its still image from a file, then as an HLS stream after the file ends', async () => {
  const pg = await open('vp/index.html', 'file');
  const centre = () => pg.evaluate(() => {
    const src = document.querySelector('#container canvas');
    const c = document.createElement('canvas');
    c.width = 1; c.height = 1;
    c.getContext('2d').drawImage(src, src.width / 2, src.height / 2, 1, 1, 0, 0, 1, 1);
    return Array.from(c.getContext('2d').getImageData(0, 0, 1, 1).data.slice(0, 3));
  });
  await pg.waitForFunction(() => window.pano.getVideoPanoTime() > 0.5);
  assert.equal(await pg.evaluate(() => window.pano.getMediaObject('_videopanorama').muted), true, 'muted: no gesture yet');
  const [r, g, b] = await centre();
  assert.ok(r > 200 && g < 60 && b < 60, `the video's red is drawn: ${[r, g, b]}`);
  // Its end action opens the stream node, whose video arrives through hls.js.
  await pg.waitForFunction(() => window.pano.getCurrentNode() === 'stream', null, { timeout: 15000 });
  await pg.waitForFunction(() => window.pano.getVideoPanoTime() > 0.5, null, { timeout: 15000 });
  assert.deepEqual(await pg.evaluate(() => window.heard), ['file', 'stream']);
  await pg.evaluate(() => window.pano.videoPanoPause());
  assert.equal(await pg.evaluate(() => window.pano.getMediaObject('_videopanorama').paused), true);
  assert.deepEqual(pg.problems, []);
  await pg.close();
});
