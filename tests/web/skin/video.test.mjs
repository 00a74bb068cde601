// Media elements: an MP4 made here plays in Chromium once its video element is shown,
// a seek bar follows and sets its time, and hiding unloads it; external pictures are
// scaled, aligned and loaded while shown. The embedded players of the video services
// cannot run here (no network): their code is checked for structure only.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { createPlayerStandIn } from '../support/playerstandin.mjs';
import { loadSkin } from './skinharness.mjs';
import { startSkinFolder, openSkinPage } from './standinpage.mjs';

let folder;

before(async () => {
  // The skins' folder has its media folder already (the PDF document is there).
  folder = await startSkinFolder('vistrel-video-', (dir) => {
    execFileSync('ffmpeg', ['-v', 'error', '-y', '-f', 'lavfi', '-i', 'testsrc=duration=4:size=160x120:rate=25',
      '-pix_fmt', 'yuv420p', '-c:v', 'libx264', '-movflags', '+faststart', path.join(dir, 'media', 'clip.mp4')]);
  });
});
after(async () => folder?.close());

test('the video scripts parse', () => {
  for (const name of ['video', 'videoservices']) execFileSync(process.execPath, ['--check', path.join(folder.dir, name + '.js')]);
});

test('a hidden video loads when shown, plays muted, is followed and sought by its seek bar and unloads when hidden', async () => {
  const { page, close } = await openSkinPage(folder.browser, folder.url, 'video', {}, { fakeClock: false });
  try {
    const state = () => page.evaluate(() => {
      const skin = window.skinUnderTest;
      const clip = skin.findElements('clip', false)[0];
      const bar = skin.findElements('bar', false)[0];
      const video = clip.querySelector('video');
      return {
        loaded: !clip.zqVideoNotLoaded, children: clip.childNodes.length, connected: Boolean(bar.zqConnected),
        source: video?.querySelector('source')?.getAttribute('src'), muted: video?.muted, time: video?.currentTime,
        duration: video?.duration, background: bar.style.background, head: bar.firstChild?.style.left,
      };
    });
    let s = await state();
    assert.deepEqual([s.loaded, s.children, s.connected], [false, 0, false], 'nothing loads while hidden');

    await page.evaluate(() => window.skinUnderTest.findElements('show', false)[0].click());
    await page.waitForFunction(() => {
      const v = window.skinUnderTest.findElements('clip', false)[0].querySelector('video');
      return v && v.currentTime > 0.5;
    }, null, { timeout: 10000 });
    s = await state();
    assert.deepEqual([s.loaded, s.source, s.muted, s.connected], [true, 'media/clip.mp4', true, true]);
    assert.match(s.background, /linear-gradient/, 'the bar draws the played part');
    assert.notEqual(s.head, '-5px', 'the playhead left its start');

    // A press at three quarters of the bar seeks there.
    const box = await page.evaluate(() => {
      const r = window.skinUnderTest.findElements('bar', false)[0].getBoundingClientRect();
      return { x: r.x, y: r.y, width: r.width, height: r.height };
    });
    await page.mouse.click(box.x + box.width * 0.75, box.y + box.height / 2);
    s = await state();
    assert.ok(Math.abs(s.time - 0.75 * s.duration) < 0.3, `seeks to ${s.time} of ${s.duration}`);

    await page.evaluate(() => window.skinUnderTest.findElements('hide', false)[0].click());
    s = await state();
    assert.deepEqual([s.loaded, s.children, s.connected], [false, 0, false], 'hiding unloads and disconnects');
  } finally {
    await close();
  }
});

test('embedded players get their service address, parameters and API player', () => {
  // The API scripts cannot load here: a stand-in records what the skin asks of them.
  const withVimeo = (window) => {
    window.Vimeo = { Player: function Player(frame) { this.frame = frame; this.setVolume = () => {}; this.on = () => {}; } };
    return createPlayerStandIn(window);
  };
  const { skin, control, close } = loadSkin(fs.readFileSync(path.join(folder.dir, 'videoservices.js'), 'utf8'), withVimeo);
  try {
    const tube = skin.findElements('tube', false)[0];
    const vimeo = skin.findElements('vimeo', false)[0];
    control.fire('_lateinit', {});
    assert.equal(tube.firstChild.getAttribute('src'),
      'https://www.youtube.com/embed/abc?start=30&autoplay=1&controls=0&loop=0&enablejsapi=1&rel=0');
    assert.equal(tube.firstChild.id, 'youtube-video', 'a media-ended action needs the API player');
    vimeo.zqInitMedia('');
    vimeo.zqInitMedia('123#t=1m2s');
    assert.equal(vimeo.firstChild.getAttribute('src'), 'https://player.vimeo.com/video/123?autoplay=1&loop=1&rel=0#t=1m2s');
    assert.match(vimeo.firstChild.getAttribute('style'), /pointer-events:none;/);
    assert.equal(vimeo.zqApiPlayer.frame, vimeo.firstChild, 'a mute action needs the API player');
    skin.findElements('other', false)[0].click();
    assert.equal(vimeo.zqVideoSource, 'a\'b"c\\d\ne</script>f', 'a set value reaches the element as data');
    assert.ok(vimeo.firstChild.getAttribute('src').startsWith('https://player.vimeo.com/video/a\'b%22c%5Cd%0Ae%3C%2Fscript%3Ef?'));
  } finally {
    close();
  }
});

test('external pictures are scaled and aligned, load only while shown and change by action', async () => {
  const { page, close } = await openSkinPage(folder.browser, folder.url, 'external', {}, { fakeClock: false });
  try {
    const boxes = () => page.evaluate(() => Object.fromEntries(['fit', 'plain', 'later'].map((id) => {
      const e = window.skinUnderTest.findElements(id, false)[0];
      const img = e.zqSubElement;
      const r = img.getBoundingClientRect();
      const o = e.getBoundingClientRect();
      return [id, { src: img.getAttribute('src'), alt: img.getAttribute('alt'), complete: img.complete,
        box: [r.left - o.left, r.top - o.top, r.width, r.height] }];
    })));
    await page.waitForFunction(() => ['fit', 'plain'].every((id) => {
      const img = window.skinUnderTest.findElements(id, false)[0].zqSubElement;
      return img.complete && img.naturalWidth > 0;
    }));
    let b = await boxes();
    assert.deepEqual(b.fit.box, [0, 50, 200, 100], 'fitted inside and centred');
    assert.equal(b.fit.alt, "a'b\"c\\d\ne</script>f");
    assert.deepEqual(b.plain.box, [120, 160, 80, 40], 'natural size at the bottom right');
    assert.equal(b.later.src, null, 'nothing loads while hidden');

    const click = (id) => page.evaluate((e) => window.skinUnderTest.findElements(e, false)[0].click(), id);
    await click('showlater');
    assert.equal((await boxes()).later.src, 'media/pic.png');
    await click('hidelater');
    assert.equal((await boxes()).later.src, '');
    await click('swap');
    await page.waitForFunction(() => window.skinUnderTest.findElements('plain', false)[0].zqSubElement.naturalWidth === 120);
    b = await boxes();
    assert.deepEqual([b.plain.src, b.plain.box], ['media/wide.png', [80, 170, 120, 30]]);
  } finally {
    await close();
  }
});
