// What the element generators' code does in a page, row by row. Like the skin table,
// the rows take the player from outside: page rows get a fresh jsdom page with the
// player made by the factory; layout rows need a real layout engine and get an
// opener that returns a browser page in which the skin is built (window.skinUnderTest)
// beside the player ({ page, close }).
import assert from 'node:assert/strict';
import { loadSkin } from './skinharness.mjs';
import { hostile } from './skintable.mjs';

const byId = (skin, id) => {
  const found = skin.findElements(id, false);
  assert.equal(found.length, 1, `one element with id ${JSON.stringify(id)}`);
  return found[0];
};

// The element's transform as { rx, ry, a, sx, sy }, read from the style the page shows.
function transformOf(element) {
  const t = element.style.transform;
  const m = /translate\((-?[\d.]+)px, ?(-?[\d.]+)px\) rotate\((-?[\d.]+)deg\) scale\((-?[\d.]+), ?(-?[\d.]+)\)/.exec(t);
  assert.ok(m, `a transform: ${t}`);
  const [rx, ry, a, sx, sy] = m.slice(1).map(Number);
  return { rx, ry, a, sx, sy };
}

export const elementRows = [
  {
    name: 'position actions set, animate, step within a limit and toggle the offset',
    skin: 'actions',
    run({ skin }) {
      const box = byId(skin, 'box');
      const click = (id) => byId(skin, id).click();
      click('move');
      assert.deepEqual(transformOf(box), { rx: 100, ry: 50, a: 0, sx: 1, sy: 1 });
      assert.equal(box.style.transition, 'none');
      click('glide');
      assert.equal(box.style.transition, 'all 300ms ease 0ms');
      assert.equal(transformOf(box).rx, 30);
      assert.equal(transformOf(box).ry, 40);
      click('move');
      click('nudge');
      assert.equal(transformOf(box).rx, 25, 'the limit holds the step');
      assert.equal(transformOf(box).ry, 50);
      click('toggle');
      assert.deepEqual([transformOf(box).rx, transformOf(box).ry], [20, 20]);
      click('toggle');
      assert.deepEqual([transformOf(box).rx, transformOf(box).ry], [0, 0]);
    },
  },
  {
    name: 'rotation, scale and size actions change their target',
    skin: 'actions',
    run({ skin, control }) {
      const box = byId(skin, 'box');
      const click = (id) => byId(skin, id).click();
      click('turn');
      assert.equal(transformOf(box).a, 45);
      click('turnback');
      assert.equal(transformOf(box).a, 90, 'the first toggle turns to the action angle');
      click('turnback');
      assert.equal(transformOf(box).a, 0, 'the second back to the designed angle');
      click('grow');
      assert.deepEqual([transformOf(box).sx, transformOf(box).sy], [2, 0.5]);
      click('resize');
      assert.equal(box.style.width, '80px');
      assert.equal(box.style.height, '0px');
      control.setView(12, 0);
      click('resize');
      assert.equal(box.style.height, '12px', 'a placeholder size is read when the action runs');
      click('layer');
      assert.equal(box.style.zIndex, '7');
    },
  },
  {
    name: 'fade, show and hide keep opacity and visibility in step',
    skin: 'actions',
    run({ skin }) {
      const box = byId(skin, 'box');
      const click = (id) => byId(skin, id).click();
      click('fade');
      assert.equal(box.style.opacity, '0.25');
      assert.equal(box.style.transition, 'all 200ms ease 0ms');
      assert.equal(box.style.visibility, 'inherit');
      click('hide');
      assert.equal(box.style.visibility, 'hidden');
      assert.equal(box.zqVisible, false);
      click('show');
      assert.equal(box.style.visibility, 'inherit');
      assert.equal(box.zqVisible, true);
      click('clear');
      assert.equal(box.style.visibility, 'hidden', 'opacity 0 hides');
      click('show');
      assert.equal(box.style.visibility, 'hidden', 'a transparent element stays hidden when shown');
      click('fade');
      assert.equal(box.style.visibility, 'inherit');
      click('flip');
      assert.equal(box.style.visibility, 'hidden');
      click('flip');
      assert.equal(box.style.visibility, 'inherit');
    },
  },
  {
    name: 'actions reach every element whose id matches the pattern, and only those',
    skin: 'actions',
    run({ skin }) {
      byId(skin, 'hideitems').click();
      byId(skin, 'moveitems').click();
      for (const id of ['item1', 'item2']) {
        assert.equal(byId(skin, id).style.visibility, 'hidden');
        assert.deepEqual([transformOf(byId(skin, id)).rx, transformOf(byId(skin, id)).ry], [5, 6]);
      }
      const other = byId(skin, 'other');
      assert.notEqual(other.style.visibility, 'hidden');
      assert.equal(other.zqVisible, true);
      assert.equal(other.style.transform, '');
    },
  },
  {
    name: 'logic blocks switch with their variable and the hover state and apply the value with its transition',
    skin: 'logic',
    run({ window, skin, player }) {
      const lamp = byId(skin, 'lamp');
      assert.equal(lamp.style.opacity, '0.2', 'the designed value at start');
      assert.match(lamp.className, /zqskin_rectangle\s*$/);
      player.setVariableValue('on', true);
      assert.equal(lamp.style.opacity, '1');
      assert.equal(lamp.style.transition, 'left 1000ms ease 0ms, top 1000ms ease 0ms, opacity 250ms linear 0ms');
      assert.equal(lamp.className, 'zqskin zqskin_rectangle lit bright');
      lamp.dispatchEvent(new window.MouseEvent('mouseenter'));
      assert.deepEqual([lamp.style.left, lamp.style.top], ['20px', '30px']);
      lamp.dispatchEvent(new window.MouseEvent('mouseleave'));
      assert.deepEqual([lamp.style.left, lamp.style.top], ['0px', '0px']);
      player.setVariableValue('on', false);
      assert.equal(lamp.style.opacity, '0.2');
    },
  },
  {
    name: 'a logic block on the active state follows the node an element stands for',
    skin: 'activelogic',
    run({ skin, player }) {
      const picture = byId(skin, 'picture');
      assert.equal(picture.style.opacity, '0.5');
      player.openNext('{node2}');
      assert.equal(picture.style.opacity, '1');
      player.openNext('{node1}');
      assert.equal(picture.style.opacity, '0.5');
    },
  },
  {
    name: 'lazy content loads when first shown and unloads when hidden',
    skin: 'lazy',
    run({ skin }) {
      const page = byId(skin, 'page');
      assert.ok(!page.zqSubElement.getAttribute('src'), 'nothing loads while hidden');
      byId(skin, 'show').click();
      assert.equal(page.zqSubElement.getAttribute('src'), 'https://example.invalid/page');
      byId(skin, 'hide').click();
      assert.equal(page.zqSubElement.getAttribute('src'), '');
    },
  },
  {
    name: 'quotes, backslashes, line breaks and closing tags in element settings stay intact',
    skin: 'elementquoting',
    run({ window, skin }) {
      const e = byId(skin, hostile);
      assert.equal(e.getAttribute('aria-label'), hostile);
      assert.equal(e.getAttribute('role'), hostile);
      assert.ok(e.className.endsWith(hostile.replace(/\s+/g, ' ')), e.className);
      assert.match(e.getAttribute('style'), /font-family:\s*"Open Sans"/);
      assert.equal(window.injected, undefined, 'positions in raw CSS, also beside a placeholder, stay values');
    },
  },
];

// Positions inside the frame of the layout skin, for the frame's width w and height h.
function expectedBoxes(w, h) {
  const boxes = {};
  for (let anchor = 0; anchor < 9; anchor++) {
    const col = anchor % 3;
    const row = Math.floor(anchor / 3);
    const place = (size, offset, parent, where) =>
      where === 0 ? offset : where === 1 ? (parent - size) / 2 + offset : parent - size - offset;
    boxes['px' + anchor] = { left: place(40, 10, w, col), top: place(20, 5, h, row), width: 40, height: 20 };
    const pw = w * 0.1;
    const ph = h * 0.1;
    boxes['pc' + anchor] = {
      left: place(pw, w * 0.05, w, col), top: place(ph, -h * 0.025, h, row), width: pw, height: ph,
    };
  }
  boxes.css = { left: w / 2 + 7, top: 0, width: w / 4 - 4, height: 20 };
  // Scaled about its bottom right corner, which stays where the anchor puts it.
  boxes.scaled = { left: w - 10 - 80, top: h - 5 - 30, width: 80, height: 30 };
  return boxes;
}

async function measure(page) {
  return page.evaluate(() => {
    const skin = window.skinUnderTest;
    const frame = skin.findElements('frame', false)[0];
    const origin = frame.getBoundingClientRect();
    const out = {};
    for (const child of frame.children) {
      const r = child.getBoundingClientRect();
      out[child.zqId] = { left: r.left - origin.left, top: r.top - origin.top, width: r.width, height: r.height };
    }
    return out;
  });
}

function assertBoxes(got, expected, label) {
  for (const [id, want] of Object.entries(expected)) {
    for (const key of Object.keys(want)) {
      assert.ok(Math.abs(got[id][key] - want[key]) < 0.51, `${label}: ${id}.${key} is ${got[id][key]}, expected ${want[key]}`);
    }
  }
}

export const layoutRows = [
  {
    name: 'elements land where their anchor, offset and unit say, and follow a parent resize',
    skin: 'layout',
    async run(page) {
      assertBoxes(await measure(page), expectedBoxes(400, 300), '400x300');
      await page.evaluate(() => {
        const frame = window.skinUnderTest.findElements('frame', false)[0];
        frame.style.width = '600px';
        frame.style.height = '200px';
      });
      assertBoxes(await measure(page), expectedBoxes(600, 200), '600x200');
    },
  },
  {
    name: 'a scroll area scrolls by drag, wheel and its bars, clamps at its ends and stops its inertia',
    skin: 'scroll',
    async run(page) {
      await page.clock.install();
      // The content layer's offset and the handles' places, in page pixels.
      const state = () => page.evaluate(() => {
        const area = window.skinUnderTest.findElements('area', false)[0];
        const [content, hor, vert] = area.children;
        const r = area.getBoundingClientRect();
        const box = (e) => ({ at: e.firstChild.offsetLeft + e.firstChild.offsetTop, size: e.firstChild.offsetWidth + e.firstChild.offsetHeight - 10 });
        return {
          left: content.offsetLeft, top: content.offsetTop, hor: box(hor), vert: box(vert), x: r.left, y: r.top,
          shown: [hor, vert, area.children[3]].map((e) => getComputedStyle(e).visibility),
        };
      });
      const settle = async () => page.clock.runFor(3000);
      const start = await state();
      // 600x300 content in 200x100 less 10 pixel bars: handles of 190*190/600 and 90*90/300 pixels.
      assert.deepEqual(start.shown, ['visible', 'visible', 'visible']);
      assert.deepEqual([start.left, start.top, start.hor, start.vert], [0, 0, { at: 0, size: 60 }, { at: 0, size: 27 }]);

      await page.mouse.move(start.x + 50, start.y + 50);
      await page.mouse.wheel(0, 100);
      await settle();
      assert.deepEqual([(await state()).top, (await state()).left], [-30, 0], 'a wheel step scrolls about 30 content pixels');
      for (let i = 0; i < 12; i++) await page.mouse.wheel(0, 100);
      await settle();
      let s = await state();
      assert.deepEqual([s.top, s.vert.at], [-210, 63], 'the wheel stops at the bottom end');
      for (let i = 0; i < 12; i++) await page.mouse.wheel(0, -100);
      await settle();
      assert.equal((await state()).top, 0, 'and at the top end');

      // Paging: a press on the track beyond the handle moves it by one handle length.
      await page.mouse.click(start.x + 150, start.y + 95);
      await settle();
      s = await state();
      // The smooth steps add up in floating point, so the last one may overshoot a little.
      assert.ok(s.hor.at >= 60 && s.hor.at <= 63, `the handle pages by its length: ${s.hor.at}`);
      assert.ok(s.left <= -189 && s.left >= -199, `and the content with it: ${s.left}`);

      // Dragging the handle past the end of its track stops it there.
      await page.mouse.move(start.x + 90, start.y + 95);
      await page.mouse.down();
      for (let i = 1; i <= 10; i++) await page.mouse.move(start.x + 90 + i * 20, start.y + 95);
      await page.mouse.up();
      await settle();
      s = await state();
      assert.deepEqual([s.hor.at, s.left], [130, -410], 'the handle clamps at the right end');

      // Dragging the content right scrolls back; the release lets it glide on, then stop.
      await page.mouse.move(start.x + 20, start.y + 40);
      await page.mouse.down();
      for (let i = 1; i <= 5; i++) await page.mouse.move(start.x + 20 + i * 20, start.y + 40);
      const dragged = await state();
      assert.ok(dragged.left > -410 && dragged.left < -250, `the content follows the drag: ${dragged.left}`);
      await page.mouse.up();
      await page.clock.runFor(50);
      const gliding = (await state()).left;
      assert.ok(gliding > dragged.left, `inertia carries on after release: ${gliding}`);
      await settle();
      const stopped = (await state()).left;
      await settle();
      assert.equal((await state()).left, stopped, 'the inertia has stopped');
      assert.ok(await page.evaluate(() => {
        const area = window.skinUnderTest.findElements('area', false)[0];
        return Math.abs(area.zqDragInertiaX) < 1;
      }));
    },
  },
];

// Runs every row as a test of the given runner.
export function runElementTable(test, { readScript, makePlayer, openPage }) {
  for (const row of elementRows) {
    test(row.name, () => {
      const page = loadSkin(readScript(row.skin), makePlayer);
      try {
        row.run(page);
      } finally {
        page.close();
      }
    });
  }
  for (const row of layoutRows) {
    test(row.name, async () => {
      const { page, close } = await openPage(row.skin);
      try {
        await row.run(page);
      } finally {
        await close();
      }
    });
  }
}
