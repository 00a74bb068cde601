// What the picture, button, SVG, Lottie, timer, marker, hotspot template, node image
// and code generators' code does in a page, row by row. Like the element table, the
// rows take the player from outside. Page rows get a fresh jsdom page with the player
// made by the factory and use of its control what the skin table documents, plus
// setHasTouch(touch). Browser rows get an opener, openPage(skin, { clock }), that
// returns { page, close }: a browser page in which the skin is built
// (window.skinUnderTest) beside a player that ticks its timer event as a tour's does,
// with the page's lottie library loaded and, with clock set, playwright's fake clock
// installed before the skin starts.
import assert from 'node:assert/strict';
import { loadSkin } from './skinharness.mjs';
import { hostile } from './skintable.mjs';

const byId = (skin, id) => {
  const found = skin.findElements(id, false);
  assert.equal(found.length, 1, `one element with id ${JSON.stringify(id)}`);
  return found[0];
};

export const mediaRows = [
  {
    name: 'after a tap on a touch device a button shows its normal picture again',
    skin: 'pictures',
    run({ window, skin, control }) {
      const img = byId(skin, 'button').zqSubElement;
      const src = () => img.getAttribute('src');
      const send = (type) => byId(skin, 'button').dispatchEvent(new window.MouseEvent(type));
      control.setHasTouch(true);
      send('mouseenter');
      send('mousedown');
      assert.equal(src(), img.zqDownSrc);
      send('mouseup');
      assert.equal(src(), img.zqNormalSrc);
      control.setHasTouch(false);
      send('mousedown');
      send('mouseup');
      assert.equal(src(), img.zqOverSrc, 'a mouse is still over the button');
      send('mouseleave');
      assert.equal(src(), img.zqNormalSrc);
    },
  },
  {
    name: 'node markers show their active look for the current node or its tags and open their node',
    skin: 'markers',
    run({ skin, player, control }) {
      const byNode = byId(skin, 'm2');
      const byTag = byId(skin, 'mtag');
      const look = (marker) => [marker.zqMarkerNormal.style.visibility, marker.zqMarkerActive.style.visibility];
      assert.deepEqual(look(byNode), ['inherit', 'hidden']);
      assert.equal(byNode.zqElementNodeId(), 'node2');
      assert.equal(byTag.zqElementNodeId(), '', 'a tag names no node');
      assert.equal(byId(skin, 'mhostile').zqMarkerNodeId, hostile, 'a tag with quotes stays intact');
      assert.equal(byNode.zqMarkerInstances[0].zqNodeId, 'node2', 'the instances stand for the marker node');
      assert.deepEqual([byNode.zqMarkerNormal.style.left, byNode.zqMarkerNormal.style.top], ['-52px', '-22px']);
      byNode.click();
      assert.deepEqual(control.callsOf('openNext'), [['{node2}']]);
      assert.equal(player.getCurrentNode(), 'node2');
      assert.deepEqual(look(byNode), ['hidden', 'inherit']);
      assert.equal(byNode.zqIsActive(), true);
      assert.deepEqual(look(byTag), ['inherit', 'hidden']);
      control.setTags(['outdoor']);
      control.fire('changenode', {});
      assert.deepEqual(look(byTag), ['hidden', 'inherit']);
      control.setTags([]);
      player.openNext('{node1}');
      assert.deepEqual([look(byNode), look(byTag)], [['inherit', 'hidden'], ['inherit', 'hidden']]);
      // A marker with a click action of its own runs it instead of opening its node.
      byId(skin, 'mown').click();
      assert.equal(control.callsOf('openNext').length, 2);
      assert.equal(byId(skin, 'clicked').style.visibility, 'hidden');
    },
  },
  {
    name: 'a hotspot template tells its elements the node its hotspot leads to',
    skin: 'markers',
    run({ skin }) {
      const linked = skin.addSkinHotspot({ id: 'h1', skinid: 'info', title: '', url: '{node2}' });
      assert.equal(linked._info.zqElementNodeId(), 'node2');
      assert.equal(linked._infobox.zqElementNodeId(), 'node2', 'and so do the elements inside');
      const plain = skin.addSkinHotspot({ id: 'h2', skinid: 'info', title: '', url: 'https://example.invalid/' });
      assert.equal(plain._info.zqElementNodeId(), 'node1', 'without a node link the current node');
    },
  },
  {
    name: 'node images name the picture of the node they stand for',
    skin: 'nodeimages',
    run({ skin, player }) {
      const fixed = byId(skin, 'fixed');
      assert.equal(fixed.zqSubElement.getAttribute('src'), 'images/fixed.png');
      assert.equal(fixed.zqSubElement.getAttribute('alt'), 'Node 2');
      assert.equal(fixed.zqElementNodeId(), 'node2');
      assert.equal(fixed.zqIsActive(), false);
      player.openNext('{node2}');
      assert.equal(fixed.zqIsActive(), true);
      const linked = skin.addSkinHotspot({ id: 'h1', skinid: 'info', title: '', url: '{node2}' });
      assert.equal(linked._thumb.zqSubElement.getAttribute('src'), 'images/thumb_node2.jpg');
      assert.equal(linked._info.zqElementNodeId(), 'node2');
      const other = skin.addSkinHotspot({ id: 'h2', skinid: 'info', title: '', url: 'https://example.invalid/' });
      assert.equal(other._thumb.zqSubElement.getAttribute('src'), null, 'no picture without a node');
    },
  },
  {
    name: 'code runs with the values of its properties, quotes and line breaks intact',
    skin: 'code',
    run({ window, skin }) {
      assert.deepEqual({ ...window.codeProps }, {
        title: hostile, on: true, off: false, count: 7, ratio: 0.5, 'my-prop': 'dash', [hostile]: 'id',
      });
      assert.deepEqual([...window.codeScope], ['object', 'object', 'string']);
      assert.equal(byId(skin, 'code').textContent, hostile);
    },
  },
];

// The picture of an img as the page decoded it: its natural width, once loaded.
async function naturalWidths(page, ids) {
  await page.waitForFunction((list) => list.every((id) => {
    const img = window.skinUnderTest.findElements(id, false)[0].zqSubElement;
    img.loading = 'eager';
    return img.complete;
  }), ids);
  return page.evaluate((list) => list.map((id) => window.skinUnderTest.findElements(id, false)[0].zqSubElement.naturalWidth), ids);
}

async function centreOf(page, id) {
  return page.evaluate((name) => {
    const r = window.skinUnderTest.findElements(name, false)[0].getBoundingClientRect();
    return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
  }, id);
}

export const mediaBrowserRows = [
  {
    name: 'images, buttons and SVG images show their pictures, inline or from the files beside the script',
    skin: 'pictures',
    async run(page) {
      assert.deepEqual(await naturalWidths(page, ['small', 'large', 'vector']), [8, 80, 40]);
      const large = await page.evaluate(() => {
        const img = window.skinUnderTest.findElements('large', false)[0].zqSubElement;
        return { src: img.getAttribute('src'), alt: img.alt, watched: window.skinUnderTest.player.checkLoaded.includes(img) };
      });
      assert.deepEqual(large, { src: 'images/large.png', alt: hostile, watched: true });
      const small = await page.evaluate(() => window.skinUnderTest.findElements('small', false)[0].zqSubElement.src);
      assert.match(small, /^data:image\/png;base64,/);
    },
  },
  {
    name: 'a button and an SVG image change their look on hover and press',
    skin: 'pictures',
    async run(page) {
      const shown = (id) => page.evaluate((name) => {
        const e = window.skinUnderTest.findElements(name, false)[0];
        const img = e.zqSubElement;
        if (name === 'button') {
          const src = img.getAttribute('src');
          return src === img.zqOverSrc ? 'over' : src === img.zqDownSrc ? 'down' : src === img.zqNormalSrc ? 'normal' : '?';
        }
        const pictures = { normal: img, over: e.zqSubElementOver, down: e.zqSubElementActive };
        return Object.keys(pictures).filter((k) => getComputedStyle(pictures[k]).visibility === 'visible').join();
      }, id);
      for (const id of ['button', 'vector']) {
        const at = await centreOf(page, id);
        await page.mouse.move(at.x, at.y);
        assert.equal(await shown(id), 'over', `${id} hovered`);
        await page.mouse.down();
        assert.equal(await shown(id), 'down', `${id} pressed`);
        await page.mouse.up();
        assert.equal(await shown(id), 'over', `${id} released`);
        await page.mouse.move(at.x + 300, at.y + 300);
        assert.equal(await shown(id), 'normal', `${id} left`);
      }
      // The pressed picture of the button came from its file.
      const down = await page.evaluate(async () => {
        const img = window.skinUnderTest.findElements('button', false)[0].zqSubElement;
        const probe = new Image();
        probe.src = img.zqDownSrc;
        await probe.decode();
        return [img.zqDownSrc.endsWith('images/button__a.png'), probe.naturalWidth];
      });
      assert.deepEqual(down, [true, 80]);
    },
  },
  {
    name: 'node images show the pictures written for their node',
    skin: 'nodeimages',
    async run(page) {
      assert.deepEqual(await naturalWidths(page, ['fixed']), [120]);
    },
  },
  {
    name: 'a toggling timer fires at its interval; a one-shot timer set by an action fires once and stops',
    skin: 'timers',
    clock: 'paused',
    async run(page) {
      const state = () => page.evaluate(() => {
        const find = (id) => window.skinUnderTest.findElements(id, false)[0];
        return { lamp: find('lamp').style.visibility, count: find('counter').zqParameter.rx, flag: find('flag').style.visibility };
      });
      // Samples in the middle of each period.
      await page.clock.runFor(500);
      assert.deepEqual(await state(), { lamp: 'inherit', count: 10, flag: 'hidden' }, 'active from the load on');
      await page.clock.runFor(1000);
      assert.deepEqual(await state(), { lamp: 'hidden', count: 10, flag: 'hidden' }, 'inactive after one period');
      await page.clock.runFor(1000);
      assert.deepEqual(await state(), { lamp: 'inherit', count: 20, flag: 'hidden' }, 'active again after two');
      await page.evaluate(() => window.skinUnderTest.findElements('start', false)[0].click());
      await page.clock.runFor(250);
      assert.equal((await state()).flag, 'inherit', 'the set value starts the manual timer');
      await page.clock.runFor(500);
      assert.equal((await state()).flag, 'hidden', 'and it ends after half a second');
      await page.clock.runFor(5000);
      assert.equal((await state()).flag, 'hidden', 'and stays ended');
    },
  },
  {
    name: 'a Lottie animation plays, and one with a hover action plays while the pointer is on it',
    skin: 'lottie',
    clock: true,
    async run(page) {
      await page.waitForFunction(() => ['anim', 'hover'].every((id) => window.skinUnderTest.findElements(id, false)[0].zqLottie.isLoaded));
      const frames = () => page.evaluate(() => ['anim', 'hover'].map((id) => {
        const a = window.skinUnderTest.findElements(id, false)[0].zqLottie;
        return [Math.round(a.currentFrame), a.isPaused];
      }));
      // The clock stands still from here, so half a second is exactly half a second.
      await pauseSoon(page);
      const start = (await frames())[0][0];
      await page.clock.runFor(500);
      const [anim, hover] = await frames();
      assert.equal(anim[1], false, 'the first plays by itself');
      assert.ok(anim[0] - start >= 10 && anim[0] - start <= 20, `half a second on: frames ${start} to ${anim[0]}`);
      assert.deepEqual(hover, [0, true], 'the second waits for the pointer');
      const drawn = await page.evaluate(() => {
        const e = window.skinUnderTest.findElements('anim', false)[0];
        return [!!e.querySelector('svg'), getComputedStyle(e).backgroundColor];
      });
      assert.deepEqual(drawn, [true, 'rgba(0, 0, 255, 0.5)']);
      const at = await centreOf(page, 'hover');
      await page.mouse.move(at.x, at.y);
      await page.clock.runFor(300);
      assert.equal((await frames())[1][1], false, 'entering plays it');
      await page.mouse.move(at.x + 300, at.y + 300);
      await page.clock.runFor(100);
      assert.deepEqual((await frames())[1], [0, true], 'leaving stops it at its first frame');
    },
  },
];

// Runs every row as a test of the given runner.
// Stops the running fake clock a moment ahead of the page's time. Real time passes between
// reading that time and the call, and on a loaded machine it can pass the moment: then try
// again with a fresh reading.
async function pauseSoon(page, ahead = 100) {
  for (let attempt = 0; ; attempt++) {
    const now = await page.evaluate(() => Date.now());
    try {
      await page.clock.pauseAt(now + ahead);
      return;
    } catch (e) {
      if (attempt >= 10 || !String(e.message).includes('to the past')) throw e;
    }
  }
}

export function runMediaTable(test, { readScript, makePlayer, openPage }, label = '') {
  for (const row of mediaRows) {
    test(row.name + label, () => {
      const page = loadSkin(readScript(row.skin), makePlayer);
      try {
        row.run(page);
      } finally {
        page.close();
      }
    });
  }
  for (const row of mediaBrowserRows) {
    test(row.name + label, async () => {
      const { page, close } = await openPage(row.skin, { clock: row.clock ?? false });
      try {
        await row.run(page);
      } finally {
        await close();
      }
    });
  }
}
