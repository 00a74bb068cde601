// The HTML5 output's own page with a built-in VR skin: entering VR (through the stub
// session) builds the skin in the player's skin group with the pictures the output
// wrote, the node title follows node changes, and the show and hide buttons work.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { startFixtureSite } from '../fixturesite.mjs';
import { xrStub } from './xrstub.mjs';

let site;

before(async () => {
  site = await startFixtureSite('vistrel-vroutput-', 'vistrelcore_tst_vrskinoutput', 'pageFixture', 'VISTREL_VR_PAGE_DIR');
});
after(() => site?.close());

test('the output page builds its VR skin when VR is entered', async () => {
  const pg = await site.browser.newPage({ viewport: { width: 400, height: 300 } });
  const errors = [];
  // The browser's own favicon request fails on the test server; the page's requests are checked one by one.
  pg.on('console', (m) => { if (m.type() === 'error' && !m.text().startsWith('Failed to load resource')) errors.push(m.text()); });
  pg.on('pageerror', (e) => errors.push(e.message));
  pg.on('response', (r) => { if (r.status() >= 400) errors.push(`${r.status()} ${r.url()}`); });
  await pg.addInitScript(xrStub);
  await pg.clock.install({ time: new Date('2030-01-01T00:00:00Z') });
  await pg.clock.pauseAt(new Date('2030-01-01T00:00:01Z'));
  await pg.goto(`${site.url}index.html`);
  await pg.waitForFunction(() => window.pano && window.pano.getCurrentNode() === 'node1');
  assert.equal(await pg.evaluate(() => typeof window.vrSkin), 'object');
  await pg.evaluate(() => window.pano.enterVR());
  const state = () => pg.evaluate(() => {
    const out = {};
    window.pano.getSkinGroup().parent.traverse((o) => {
      if (o.userData.zqId === undefined) return;
      out[o.userData.zqId] = { parent: o.parent.name || o.parent.userData.zqId, visible: o.visible, text: o.userData.zqText,
        picture: Boolean(o.material && o.material.map && o.material.map.image && o.material.map.image.width > 0) };
    });
    return out;
  });
  // Pictures load and texts rasterise asynchronously: run the paused clock until they are there.
  let s;
  for (let i = 0; i < 200; i++) {
    await pg.clock.runFor(20);
    s = await state();
    if (s._open_skin?.picture && s._close_skin?.picture && s.node_title?.text) break;
    await pg.waitForTimeout(10);
  }
  assert.equal(s._open_skin.parent, 'vr_skin_root');
  assert.equal(s._close_skin.parent, 'vr_skin_root');
  assert.equal(s.node_title.parent, 'vr_skin');
  assert.ok(s._open_skin.picture && s._close_skin.picture, 'the button pictures of images_vr are loaded');
  // The title is the text's HTML, as the web skin's text takes it.
  assert.equal(s.node_title.text, 'Hall "one" & <b>');
  assert.deepEqual([s._open_skin.visible, s._close_skin.visible], [false, true]);
  await pg.evaluate(() => window.pano.openNext('{node2}', ''));
  for (let i = 0; i < 100 && (await pg.evaluate(() => window.pano.getCurrentNode())) !== 'node2'; i++) await pg.clock.runFor(50);
  assert.equal((await state()).node_title.text, 'Garden');
  await pg.evaluate(() => {
    let hide = null;
    window.pano.getSkinGroup().parent.traverse((o) => { if (o.userData.zqId === '_close_skin') hide = o; });
    hide.userData.onclick.call(hide);
  });
  assert.equal(await pg.evaluate(() => window.pano.getSkinGroup().visible), false);
  assert.deepEqual(errors, []);
  await pg.close();
});
