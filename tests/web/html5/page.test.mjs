// The written HTML5 output in a browser: the page of a three-node tour,
// written by the output run's Qt test, loads the tour player and the tour
// description, with the generated skin attached, with node titles that hold quotes, ampersands, markup and a
// line break coming through intact and inert, from the file and embedded.
import { test, after, before } from 'node:test';
import assert from 'node:assert/strict';
import { startFixtureSite } from '../fixturesite.mjs';

const tricky = 'A "quoted" & <b>bold</b> \'one\'\nsecond line';
let site;

// Leak checks on: the Qt test's own ctest entry runs without them.
before(async () => {
  site = await startFixtureSite('vistrel-html5-', 'vistrelcore_tst_zqhtmlpanorama', 'pageFixture', 'VISTREL_HTML5_PAGE_DIR', { leakCheck: true });
});
after(() => site?.close());

for (const [name, file] of [['reads the description file', 'index.html'], ['reads the embedded description', 'embedded.html']]) {
  test(name, async () => {
    const page = await site.browser.newPage();
    const problems = [];
    page.on('pageerror', (error) => problems.push(error.message));
    page.on('dialog', (dialog) => { problems.push('dialog: ' + dialog.message()); dialog.dismiss(); });
    await page.goto(site.url + file);
    await page.waitForFunction(() => window.pano && window.pano.getNodeIds().length === 3);
    const state = await page.evaluate(() => ({
      titles: window.pano.getNodeIds().map((id) => window.pano.getNodeTitle(id)),
      nodes: window.pano.getNodeIds(),
      bold: document.querySelectorAll('#container b').length,
      query: window.pano.queryParameter,
      skin: typeof window.skin,
    }));
    assert.deepEqual(state.nodes, ['node1', 'node2', 'node3']);
    assert.deepEqual(state.titles, [tricky, 'Room', 'Yard']);
    assert.equal(state.bold, 0);
    assert.match(state.query, /^ts=\d{1,8}$/);
    assert.equal(state.skin, 'object');
    assert.deepEqual(problems, []);
    await page.close();
  });
}

test('a hash opens its node', async () => {
  const page = await site.browser.newPage();
  await page.goto(site.url + 'index.html#node3');
  await page.waitForFunction(() => window.pano && window.pano.getNodeIds().length === 3);
  assert.equal(await page.evaluate(() => window.pano.getCurrentNode()), 'node3');
  await page.evaluate(() => { window.location.hash = 'node2'; });
  await page.waitForFunction(() => window.pano.getCurrentNode() === 'node2');
  await page.close();
});
