// What small skins do in a page, row by row. The rows take the player from a factory,
// so the same table runs against the recording stand-in and against the tour player.
// Each row names the skin script (written by the generator's test program) it loads.
// A factory takes the page's window and returns { player, control }; the rows use of
// control: callsOf(name) (argument lists of the player's calls), fire(event, args),
// setView(pan, tilt) (moves the view and ticks the timer), tick(), setTags(tags) and
// setLockedKeyboard(locked).
import assert from 'node:assert/strict';
import { loadSkin } from './skinharness.mjs';

// Every character that must not break out of a string in the script.
export const hostile = 'a\'b"c\\d\ne</script>f';

const byId = (skin, id) => {
  const found = skin.findElements(id, false);
  assert.equal(found.length, 1, `one element with id ${JSON.stringify(id)}`);
  return found[0];
};

export const skinRows = [
  {
    name: 'a click runs a player action and an action on its target',
    skin: 'clickaction',
    run({ skin, control }) {
      const box = byId(skin, 'box');
      assert.equal(box.zqVisible, true);
      byId(skin, 'button').click();
      assert.deepEqual(control.callsOf('changePanLog'), [[5, true]]);
      assert.equal(box.style.visibility, 'hidden');
      assert.equal(box.zqVisible, false);
      assert.deepEqual(control.callsOf('openNext'), [['{node2}', '']]);
    },
  },
  {
    name: 'a filter stops the action until its condition holds',
    skin: 'filter',
    run({ skin, player, control }) {
      const button = byId(skin, 'button');
      button.click();
      assert.deepEqual(control.callsOf('openNext'), []);
      player.setVariableValue('allowed', true);
      button.click();
      assert.deepEqual(control.callsOf('openNext'), [['{node2}', '']]);
    },
  },
  {
    name: 'a variable logic block switches when the variable it tests changes',
    skin: 'logicblock',
    run({ player }) {
      assert.equal(player.getVariableValue('level'), 'low');
      player.setVariableValue('score', 10);
      assert.equal(player.getVariableValue('level'), 'high');
      player.setVariableValue('score', 1);
      assert.equal(player.getVariableValue('level'), 'low');
    },
  },
  {
    name: 'a placeholder text follows the event it depends on',
    skin: 'placeholder',
    run({ skin, control }) {
      const text = byId(skin, 'pan');
      assert.equal(text.zqText, 'Pan 0.0 at node1');
      control.setView(42.5, 10);
      assert.equal(text.zqText, 'Pan 42.5 at node1');
      assert.equal(text.zqTextDiv.innerHTML, 'Pan 42.5 at node1');
    },
  },
  {
    name: 'each hotspot gets an instance of the template its skin id names, the last one by default',
    skin: 'hotspots',
    run({ skin }) {
      const info = skin.addSkinHotspot({ id: 'h1', skinid: 'info', title: 'Kitchen', url: '{node2}' });
      assert.equal(info.__div.zqId, 'info');
      assert.equal(info.zqNodeId, 'node2');
      assert.equal(info._infotitle.zqText, 'Kitchen');
      const other = { id: 'h2', skinid: 'unknown', title: 'Hall', url: '' };
      const fallback = skin.addSkinHotspot(other);
      assert.equal(fallback.__div.zqId, 'link');
      assert.equal(other.skinid, 'link');
      assert.equal(fallback._linktitle.zqText, 'Go to Hall');
    },
  },
  {
    name: 'a bound key runs the click actions of its element, not while the keyboard is locked',
    skin: 'keys',
    run({ window, player, control }) {
      const press = () => window.document.dispatchEvent(new window.KeyboardEvent('keydown', { key: 'A', keyCode: 65 }));
      press();
      assert.equal(player.getVariableValue('presses'), 1);
      control.setLockedKeyboard(true);
      press();
      assert.equal(player.getVariableValue('presses'), 1);
    },
  },
  {
    name: 'a held key runs the pressed actions of its element on every timer tick',
    skin: 'keys',
    run({ window, player, control }) {
      const key = (type) => window.document.dispatchEvent(new window.KeyboardEvent(type, { key: 'b', keyCode: 66 }));
      key('keydown');
      control.tick();
      control.tick();
      assert.equal(player.getVariableValue('held'), 2);
      key('keyup');
      control.tick();
      assert.equal(player.getVariableValue('held'), 2);
    },
  },
  {
    name: 'modifiers turn and move an element with pan and tilt',
    skin: 'modifier',
    run({ skin, control }) {
      const needle = byId(skin, 'needle');
      control.setView(30, 10);
      assert.match(needle.style.transform, /rotate\(-30deg\)/);
      assert.match(needle.style.transform, /translate\(0px, ?19px\)/);
      control.setView(-45, 0);
      assert.match(needle.style.transform, /rotate\(45deg\)/);
    },
  },
  {
    name: 'a language change translates texts again',
    skin: 'language',
    run({ skin, player }) {
      const text = byId(skin, 'greeting');
      assert.equal(text.zqText, 'Hello');
      player.setLanguage('de');
      assert.equal(text.zqText, 'Hallo');
      player.setLanguage('en');
      assert.equal(text.zqText, 'Hello');
    },
  },
  {
    name: 'the output configuration replaces an exposed table and an external address',
    skin: 'configuration',
    run({ skin }) {
      const menu = byId(skin, 'menu');
      assert.deepEqual(Array.from(menu.zqInstances, (i) => i.zqTag), ['one', 'two']);
      assert.deepEqual(Array.from(menu.zqInstances, (i) => i._entry.zqText), ['First', 'Second']);
      const page = byId(skin, 'page');
      assert.equal(page.zqText, 'https://new.example/page');
      assert.equal(page.zqSubElement.getAttribute('src'), 'https://new.example/page');
    },
  },
  {
    name: 'quotes, backslashes, line breaks and closing tags in ids, texts and tags stay intact',
    skin: 'quoting',
    run({ skin, player, control }) {
      const title = byId(skin, hostile);
      assert.equal(title.zqText, hostile);
      const value = byId(skin, 'value');
      assert.equal(value.zqText, hostile, 'a variable named by a placeholder');
      title.click();
      assert.equal(player.getVariableValue(hostile), hostile, 'the tag filter holds the action back');
      control.setTags(['other', hostile]);
      title.click();
      assert.equal(player.getVariableValue(hostile), 'done');
      assert.equal(value.zqText, 'done');
      assert.equal(player.getVariableValue(hostile + '2'), hostile + 'done', 'a logic block on the variable follows it');
      player.setVariableValue(hostile, '');
      control.fire('hsproxyclick', { id: hostile, url: '' });
      assert.equal(player.getVariableValue(hostile), 'done', 'the proxy filter matches the hotspot id');
      const table = byId(skin, 'table');
      assert.equal(table.zqInstances[0].zqTag, hostile);
      assert.equal(table.zqInstances[0]._tag.zqText, hostile);
      const instance = skin.addSkinHotspot({ id: 'h', skinid: hostile, title: hostile, url: '' });
      assert.equal(instance.__div.zqId, hostile);
      assert.equal(instance._templatetitle.zqText, hostile);
    },
  },
];

// Runs every row as a test of the given runner, each skin loaded fresh.
export function runSkinTable(test, readScript, makePlayer) {
  for (const row of skinRows) {
    test(row.name, () => {
      const page = loadSkin(readScript(row.skin), makePlayer);
      try {
        row.run(page);
      } finally {
        page.close();
      }
    });
  }
}
