// The node images that a skin's node image elements show, written by the skin
// output's Qt test, load in the browser with the player: the fixed node's
// picture, one per node in the cloner and the hotspot template's picture of
// the hotspot's target, with no missing file; the output's colour shows in
// an SVG of the skin and an export script's style sheet rule applies.
import { test, after, before } from 'node:test';
import assert from 'node:assert/strict';
import { startFixtureSite } from '../fixturesite.mjs';

let site;

// Leak checks on: the Qt test's own ctest entry runs without them.
before(async () => {
  site = await startFixtureSite('vistrel-html5-skins-', 'vistrelcore_tst_html5outputskins', 'pageFixture', 'VISTREL_HTML5_SKINS_DIR', { leakCheck: true });
});
after(() => site?.close());

test('node image elements show the written pictures', async () => {
  const page = await site.browser.newPage();
  const problems = [];
  const missing = [];
  page.on('pageerror', (error) => problems.push(error.message));
  page.on('response', (response) => {
    if (response.status() >= 400) missing.push(response.url());
  });
  await page.goto(site.url + 'index.html');
  await page.waitForFunction(() => window.pano && window.pano.getNodeIds().length === 2);
  const loaded = () => page.evaluate(() => [...document.querySelectorAll('img')]
    .filter((img) => /images\/(fixed|thumb|preview)/.test(img.getAttribute('src') || ''))
    .map((img) => ({ src: img.getAttribute('src').replace(/^.*images\//, ''), done: img.complete && img.naturalWidth > 0 })));
  await page.waitForFunction(() => [...document.querySelectorAll('img')]
    .filter((img) => /images\/(fixed|thumb|preview)/.test(img.getAttribute('src') || ''))
    .every((img) => img.complete) && document.querySelectorAll('img[src*="preview_"]').length > 0, null, { timeout: 15000 });
  const images = await loaded();
  const names = [...new Set(images.map((i) => i.src))].sort();
  assert.deepEqual(names, ['fixed.png', 'preview_node1_spot1.webp', 'thumb_node1.jpg', 'thumb_node2.jpg']);
  for (const image of images) assert.ok(image.done, image.src);
  assert.deepEqual(problems, []);
  assert.deepEqual(missing, []);
  await page.close();
});

test('the output colours the skin and adds the export script\'s style', async () => {
  const page = await site.browser.newPage();
  await page.goto(site.url + 'index.html');
  await page.waitForFunction(() => {
    const img = document.querySelector('img.zqskin_svg');
    return img && img.complete && img.naturalWidth > 0;
  });
  const seen = await page.evaluate(() => {
    const canvas = document.createElement('canvas');
    canvas.width = canvas.height = 40;
    const context = canvas.getContext('2d');
    context.drawImage(document.querySelector('img.zqskin_svg'), 0, 0, 40, 40);
    const pixel = context.getImageData(20, 20, 1, 1).data;
    return {
      pixel: [pixel[0], pixel[1], pixel[2]],
      mark: getComputedStyle(document.body).getPropertyValue('--vistrel-made').trim(),
    };
  });
  assert.deepEqual(seen.pixel, [0, 0, 255]);
  assert.equal(seen.mark, 'yes');
  await page.close();
});
