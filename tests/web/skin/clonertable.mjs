// What cloners do in a page, row by row. Cloners need layout (they count cells by the
// sizes the page gives them), so every row runs in a browser page. The rows take the
// page opener from outside, so the same table runs against the recording stand-in and
// against the tour player: openPage(skinName, tour) resolves to { page, close } with the
// skin built (window.skinUnderTest) beside a player that holds the tour's nodes
// ([{ id, title, tags }]) and point hotspots ([{ id, skinid, ... }]), and with the
// player's "configloaded" and "viewerinit" events fired.
import assert from 'node:assert/strict';

const tags = { n1: ['red', 'big'], n2: ['blue', 'big'], n3: ['red'], n4: [], n5: ['red', 'big'], n6: ['blue'] };
const sixNodes = Object.entries(tags).map(([id, t]) => ({ id, title: 'Node ' + id, tags: t }));
const tenNodes = Array.from({ length: 10 }, (_, i) => ({ id: 'n' + (i + 1), title: 'Node ' + (i + 1), tags: [] }));

// The instances a cloner shows, by its id: what each stands for and where it sits.
async function cloners(page, id) {
  return page.evaluate((clonerId) => window.skinUnderTest.findElements(clonerId, false).map((c) => ({
    owner: c.parentNode?.zqObj?.zqTag, rows: c.zqNumRows, cols: c.zqNumCols, passed: c.zqNumFilterPassed, offset: c.zqCloneOffset, filter: [...c.zqFilter],
    items: c.zqInstances.map((inst) => ({
      node: inst.zqNodeId, tag: inst.zqTag, title: inst.zqTitle, description: inst.zqDescription, count: inst.zqNodeCount,
      left: inst.__div.style.left, top: inst.__div.style.top, width: inst.__div.style.width, height: inst.__div.style.height,
    })),
  })), id);
}
const one = async (page, id) => {
  const all = await cloners(page, id);
  assert.equal(all.length, 1, `one cloner ${id}`);
  return all[0];
};
const nodesOf = (c) => c.items.map((i) => i.node);
const placesOf = (c) => c.items.map((i) => [i.left, i.top]);
const click = (page, id) => page.evaluate((e) => window.skinUnderTest.findElements(e, false)[0].click(), id);
const variable = (page, name) => page.evaluate((n) => window.playerUnderTest.getVariableValue(n), name);

export const clonerRows = [
  {
    name: 'node cloners build one instance per node in grid order, filtered by tags and reversed on request',
    skin: 'clonernodes',
    tour: { nodes: sixNodes },
    async run(page) {
      const all = await one(page, 'all');
      assert.deepEqual(nodesOf(all), ['n1', 'n2', 'n3', 'n4', 'n5', 'n6']);
      assert.deepEqual(placesOf(all), [0, 50, 100, 150, 200, 250].map((x) => [x + 'px', '0px']));
      assert.deepEqual([all.items[0].width, all.items[0].height, all.items[0].title], ['50px', '20px', 'Node n1']);
      assert.deepEqual(nodesOf(await one(page, 'reversed')), ['n6', 'n5', 'n4', 'n3', 'n2', 'n1']);
      assert.deepEqual(nodesOf(await one(page, 'tagged')), ['n1', 'n5'], 'both tags, the space trimmed');

      const grid = await one(page, 'grid');
      assert.deepEqual(placesOf(grid), [['0px', '0px'], ['0px', '20px'], ['0px', '40px'], ['50px', '0px'], ['50px', '20px'], ['50px', '40px']]);
      assert.equal(grid.cols, 3, 'a full last column counts one more');
      const columns = await one(page, 'columns');
      assert.deepEqual(placesOf(columns).slice(0, 4), [['0px', '0px'], ['50px', '0px'], ['0px', '-20px'], ['50px', '-20px']],
        'an inverted vertical grid grows upwards');
      const pixels = await one(page, 'pixels');
      assert.deepEqual(placesOf(pixels).slice(2, 4), [['0px', '200px'], ['50px', '0px']], '250 pixels of 100 pixel cells hold three');

      // An update with nothing changed keeps the instances; a filter action rebuilds.
      const same = await page.evaluate(() => {
        const c = window.skinUnderTest.findElements('all', false)[0];
        const first = c.zqInstances[0];
        const events = window.controlUnderTest.callsOf('triggerEvent').length;
        c.zqUpdate();
        return c.zqInstances[0] === first && window.controlUnderTest.callsOf('triggerEvent').length === events;
      });
      assert.ok(same, 'an unchanged update leaves the instances and fires nothing');
      await click(page, 'filterblue');
      assert.deepEqual(nodesOf(await one(page, 'tagged')), ['n2']);
      await click(page, 'filternone');
      assert.deepEqual(nodesOf(await one(page, 'tagged')), ['n1', 'n2', 'n3', 'n4', 'n5', 'n6']);
      const changed = await page.evaluate(() => window.controlUnderTest.callsOf('triggerEvent').filter((a) => a[0] === 'clonerchanged').length);
      assert.ok(changed >= 8, `every build tells the player: ${changed}`);
    },
  },
  {
    name: 'table cloners count the nodes of each row, skip empty rows and pass the row tag to a nested cloner',
    skin: 'clonertable',
    tour: { nodes: sixNodes },
    async run(page) {
      const table = await one(page, 'table');
      assert.deepEqual(table.items.map((i) => [i.tag, i.title, i.description, i.count, i.node]),
        [['red', 'Red ones', 'warm', 3, 'n1'], ['', 'Everything', '', 6, 'n1']]);
      assert.deepEqual(placesOf(table), [['0px', '0px'], ['200px', '0px']]);
      const inner = (await cloners(page, 'inner')).sort((a, b) => b.owner.localeCompare(a.owner));
      assert.deepEqual(inner.map((c) => c.owner), ['red', '']);
      assert.deepEqual(inner.map(nodesOf), [['n1', 'n5'], ['n1', 'n2', 'n5']], 'the row tag joins the inner filter');
      const kept = await one(page, 'keep');
      assert.deepEqual(kept.items.map((i) => [i.tag, i.count, i.node]), [['none', 0, '']]);
      // Quotes, backslashes and closing tags of a table row stay data.
      const raw = await page.evaluate(() => window.skinUnderTest.findElements('table', false)[0].zqTagTable[3]);
      assert.deepEqual([raw.tag, raw.title], ["a'b\"c\\d\ne</script>f", "a'b\"c\\d\ne</script>f"]);
    },
  },
  {
    name: 'a cloner two tables deep shows the nodes with both row tags and keeps its filter over updates',
    skin: 'clonernested',
    tour: { nodes: sixNodes },
    async run(page) {
      assert.deepEqual(nodesOf(await one(page, 'inner')), ['n1', 'n5']);
      const kept = await page.evaluate(() => {
        const c = window.skinUnderTest.findElements('inner', false)[0];
        const first = c.zqInstances[0];
        c.zqUpdate();
        c.zqUpdate();
        return { filter: c.zqFilter.length, same: c.zqInstances[0] === first };
      });
      assert.deepEqual(kept, { filter: 0, same: true }, 'inherited tags do not pile up in the stored filter');
    },
  },
  {
    name: 'hotspot cloners show the point hotspots whose skin id the filter lists, once per match',
    skin: 'clonerhotspots',
    tour: {
      nodes: sixNodes,
      hotspots: [{ id: 'h1', skinid: 'info' }, { id: 'h2', skinid: 'door' }, { id: 'h3', skinid: 'other' }, { id: 'h4', skinid: 'door' }]
        .map((h) => ({ title: 'T ' + h.id, description: '', url: '{n2}', target: '', ...h })),
    },
    async run(page) {
      const spots = await one(page, 'spots');
      assert.deepEqual(spots.items.map((i) => [i.tag, i.title, i.node]), [['h1', 'T h1', 'n2'], ['h2', 'T h2', 'n2'], ['h3', 'T h3', 'n2'], ['h4', 'T h4', 'n2']]);
      assert.deepEqual((await one(page, 'picked')).items.map((i) => i.tag), ['h1', 'h2', 'h4']);
      await click(page, 'pickdoor');
      assert.deepEqual((await one(page, 'picked')).items.map((i) => i.tag), ['h2', 'h2', 'h4', 'h4']);
    },
  },
  {
    name: 'paged cloners show one page, turn pages within the list, centre the page and publish their page state',
    skin: 'clonerpaged',
    tour: { nodes: tenNodes },
    async run(page) {
      const rowId = await page.evaluate(() => Object.keys(window.skinUnderTest).find((k) => window.skinUnderTest[k]?.zqId === 'row'));
      const name = rowId.slice(1);
      let row = await one(page, 'row');
      assert.deepEqual(nodesOf(row), ['n1', 'n2', 'n3', 'n4']);
      assert.deepEqual(placesOf(row), [0, 100, 200, 300].map((x) => [x + 'px', '0px']));
      assert.deepEqual([await variable(page, name + '_hasUp'), await variable(page, name + '_hasDown')], [true, false]);
      const turn = (how) => page.evaluate((h) => window.skinUnderTest.findElements('row', false)[0][h](), how);
      await turn('zqGoUp');
      await turn('zqGoUp');
      row = await one(page, 'row');
      assert.deepEqual([nodesOf(row), row.offset], [['n9', 'n10'], 8]);
      assert.deepEqual(placesOf(row), [['0px', '0px'], ['100px', '0px']], 'a page starts at the left');
      assert.deepEqual([await variable(page, name + '_hasUp'), await variable(page, name + '_hasDown')], [false, true]);
      await turn('zqGoUp');
      assert.equal((await one(page, 'row')).offset, 8, 'no page after the last');
      await turn('zqGoDown');
      await turn('zqGoDown');
      await turn('zqGoDown');
      assert.equal((await one(page, 'row')).offset, 0, 'and none before the first');

      const centred = await one(page, 'centred');
      assert.deepEqual(placesOf(centred), [['50px', '0px'], ['200px', '0px']], 'half of the 100 pixels left over');
      const column = await one(page, 'column');
      assert.deepEqual(placesOf(column), [['0px', '0px'], ['0px', '100px'], ['0px', '200px']]);

      // In a scroll area the cloner counts the room beside the bar, and the area scrolls
      // the current node's instance into view.
      const scrolled = await one(page, 'scrolled');
      assert.deepEqual([scrolled.cols, scrolled.rows], [3, 4]);
      const area = () => page.evaluate(() => {
        const a = window.skinUnderTest.findElements('area', false)[0];
        return { height: a.firstChild.offsetHeight, top: a.firstChild.offsetTop };
      });
      assert.deepEqual(await area(), { height: 200, top: 0 }, 'the content layer holds four rows');
      await page.evaluate(() => window.playerUnderTest.openNext('{n10}', ''));
      await page.clock.runFor(3000);
      assert.ok((await area()).top <= -100, `the last row scrolls into view: ${(await area()).top}`);
    },
  },
  {
    name: 'auto-sized columns take the width of their content, and a percent-wide cloner follows its parent',
    skin: 'clonerauto',
    tour: { nodes: sixNodes },
    async run(page) {
      const sized = await one(page, 'sized');
      assert.deepEqual(placesOf(sized), [['0px', '0px'], ['0px', '20px'], ['0px', '40px'], ['100px', '0px'], ['100px', '20px'], ['100px', '40px']]);
      assert.deepEqual(sized.items.map((i) => i.width), Array(6).fill('100px'));
      const transitions = await page.evaluate(() => {
        const c = window.skinUnderTest.findElements('sized', false)[0];
        c.zqAutoPosition(false);
        return c.zqInstances.map((i) => i.__div.style.transition);
      });
      assert.deepEqual(transitions, Array(6).fill('left 0.5s'));
      // Contents of different widths: each item is as wide as the widest before it in its
      // column, and the next column starts after the widest.
      const sizes = await page.evaluate(() => {
        const c = window.skinUnderTest.findElements('sized', false)[0];
        [50, 80, 60, 40, 90, 30].forEach((w, i) => { c.zqInstances[i].__div.firstChild.style.width = w + 'px'; });
        c.zqAutoPosition(true);
        return c.zqInstances.map((i) => [i.__div.style.left, i.__div.style.width]);
      });
      assert.deepEqual(sizes, [['0px', '50px'], ['0px', '80px'], ['0px', '80px'], ['80px', '40px'], ['80px', '90px'], ['80px', '90px']]);

      assert.deepEqual(placesOf(await one(page, 'half')).slice(0, 2), [['0px', '0px'], ['250px', '0px']]);
      await page.evaluate(() => {
        const skin = window.skinUnderTest;
        skin.findElements('frame', false)[0].style.width = '600px';
        skin.updateSize(skin.divSkin);
      });
      assert.deepEqual(placesOf(await one(page, 'half')).slice(0, 2), [['0px', '0px'], ['300px', '0px']]);
    },
  },
];

export function runClonerTable(test, { openPage }, label = '') {
  for (const row of clonerRows) {
    test(`cloner: ${row.name}${label}`, async () => {
      const { page, close } = await openPage(row.skin, row.tour);
      try {
        await row.run(page);
      } finally {
        await close();
      }
    });
  }
}
