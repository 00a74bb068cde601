// The VR skin script in the tour player's VR mode: scripts parse, the skin builds its
// three.js tree in the player's skin group when WebXR is entered (through a stub of the
// immersive session), and actions, logic blocks, cloners, texts, markers and node images
// behave as their settings say. Every timed step runs on playwright's fake clock.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { runQtFixture, startSite } from '../fixturesite.mjs';
import { writeTiles, writeTourFolder } from '../player/tourmaker.mjs';
import { xrStub } from './xrstub.mjs';

const PATTERN = 'tiles/cf_%c/l_%l/c_%x/tile_%y.png';
let site, root, browser;

const input = `<input width="256" height="256" leveltilesize="254" overlap="1" leveltileurl="${PATTERN}" levelbias="0.400" levelbiashidpi="1.000"><level width="256" height="256"/><preview color="0x808080"/></input>`;
const node = (id, title, tags) => `<panorama id="${id}">${input}<userdata nodeid="${id}" title="${title}" tags="${tags}"/>
<view pannorth="0" fovmode="0"><start pan="0" tilt="0" fov="60" projection="4"/><min pan="0" tilt="-90" fov="5"/><max pan="360" tilt="90" fov="120"/></view><hotspots></hotspots></panorama>`;
// Node a has two hotspots: one names the first template, one a skin id no template has.
const hotspots = '<hotspots><hotspot id="h1" skinid="ht" title="Left" url="{b}" pan="90" tilt="0"/>'
  + '<hotspot id="h2" skinid="none" title="Up" url="{b}" pan="0" tilt="30"/></hotspots>';
const tour = `<?xml version="1.0" encoding="UTF-8"?>
<tour start="a">
${node('a', 'Hall', 'one').replace('<hotspots></hotspots>', hotspots)}
${node('b', 'Garden', 'two')}
<masternode><userdata title="Tour" tags=""/>
<transition enabled="0" type="cut" blendtime="0"/></masternode>
</tour>`;

before(async () => {
  site = await startSite('vistrel-vr-', async (root) => {
    const scripts = path.join(root, 'scripts');
    runQtFixture('vistrelcore_tst_vrskin', ['scriptsForWebTests'], { VISTREL_VR_SCRIPTS: scripts });
    writeTiles(root, { pattern: PATTERN, levels: [256], tileSize: 254 });
  });
  ({ dir: root, browser } = site);
});
after(() => site?.close());

const scriptNames = () => fs.readdirSync(path.join(root, 'scripts')).filter((f) => f.endsWith('.js'));
const near3 = (a, b, message) => a.forEach((v, i) => near(v, b[i], `${message}[${i}]`, 1e-6));

test('every generated VR script parses', () => {
  assert.ok(scriptNames().includes('everything.js'));
  assert.ok(scriptNames().some((f) => f.startsWith('builtin_')), 'the built-in VR skins are compiled');
  for (const file of scriptNames()) execFileSync(process.execPath, ['--check', path.join(root, 'scripts', file)]);
});

// A tour page with the named VR skin (or only the named web skin), the clock paused, VR
// entered and the skin built. Files the generator writes beside a skin come along.
async function openVr(name, { web = false } = {}) {
  const dir = path.join(root, name);
  await writeTourFolder(dir, {
    description: tour,
    head: web ? '<script src="skin.js"></script>' : '<script src="vrskin.js"></script>',
    script: `${web ? 'var skin = new vistrelSkin(pano, "");' : 'var vrSkin = new vistrelVrSkin(pano, "");'} pano.readConfigUrlAsync("pano.xml");`,
  });
  fs.copyFileSync(path.join(root, 'scripts', name + '.js'), path.join(dir, web ? 'skin.js' : 'vrskin.js'));
  const files = path.join(root, 'scripts', name + '_files');
  if (fs.existsSync(files)) fs.cpSync(files, dir, { recursive: true });
  fs.cpSync(path.join(root, 'tiles'), path.join(dir, 'tiles'), { recursive: true });
  const pg = await browser.newPage({ viewport: { width: 400, height: 300 } });
  pg.errors = [];
  // Missing images (node thumbnails, empty pictures) are not script faults.
  pg.on('console', (m) => { if (m.type() === 'error' && !m.text().startsWith('Failed to load resource')) pg.errors.push(m.text()); });
  pg.on('pageerror', (e) => pg.errors.push(e.message));
  await pg.addInitScript(xrStub);
  await pg.clock.install({ time: new Date('2030-01-01T00:00:00Z') });
  await pg.clock.pauseAt(new Date('2030-01-01T00:00:01Z'));
  await pg.goto(`${site.url}${name}/index.html`);
  for (let i = 0; i < 200 && !(await pg.evaluate(() => window.pano.getCurrentNode() !== '')); i++) await pg.waitForTimeout(10);
  await pg.evaluate(() => window.pano.enterVR());
  await pg.clock.runFor(100);
  return pg;
}

// The skin tree as plain data: one entry per object with a skin id.
const walk = (pg) => pg.evaluate(() => {
  const out = {};
  window.pano.getSkinGroup().parent.traverse((o) => {
    if (!o.userData || o.userData.zqId === undefined) return;
    const m = o.material;
    out[o.userData.zqId] = {
      type: o.type, x: o.position.x, y: o.position.y, z: o.position.z, rz: o.rotation.z, sx: o.scale.x, sy: o.scale.y,
      w: o.userData.width, h: o.userData.height, order: o.renderOrder, visible: o.visible, opacity: o.userData.opacity,
      parent: o.parent.userData.zqId ?? o.parent.name,
      material: m ? { color: m.color.getHexString(), opacity: m.opacity, depthTest: m.depthTest, map: Boolean(m.map) } : null,
    };
  });
  return out;
});

const near = (a, b, message, eps = 1e-6) => assert.ok(Math.abs(a - b) < eps, `${message}: ${a} is not ${b}`);
// Skin objects by id, also the show and hide buttons the player keeps beside the skin group.
const click = (pg, id) => pg.evaluate((i) => {
  let found = null;
  window.pano.getSkinGroup().parent.traverse((o) => { if (o.userData.zqId === i) found = o; });
  found.userData.onclick.call(found);
}, id);

// Runs the paused clock in small steps until the page condition holds.
async function until(pg, fn, arg) {
  for (let i = 0; i < 200; i++) {
    if (await pg.evaluate(fn, arg)) return;
    await pg.clock.runFor(20);
    await pg.waitForTimeout(5);
  }
  assert.fail(`timed out: ${fn}`);
}

test('entering VR builds the skin tree with positions, sizes, render order and materials', async () => {
  const pg = await openVr('layout');
  assert.equal(await pg.evaluate(() => window.pano.isInVR()), true);
  const t = await walk(pg);
  const rows = [
    // id, parent, x, y, width, height, render order
    ['panel', 'vr_skin', -4 + 0.1 + 2, 3 - 0.2 - 1.5, 400, 300, 1],
    ['box', 'panel', 2 - 0.2 - 1, -1.5 + 0.3 + 0.5, 200, 100, 2],
    ['label', 'panel', -2 + 0.6, 1.5 - 0.15, 120, 30, 3],
    ['raised', 'vr_skin', 0, 0, 50, 50, 10000 + 2000],
    ['turned', 'vr_skin', 0, 0, 40, 40, 3],
  ];
  for (const [id, parent, x, y, w, h, order] of rows) {
    assert.ok(t[id], `${id} exists`);
    assert.equal(t[id].parent, parent, `${id} parent`);
    near(t[id].x, x, `${id} x`);
    near(t[id].y, y, `${id} y`);
    assert.deepEqual([t[id].w, t[id].h, t[id].order], [w, h, order], id);
  }
  // Stacking depth: one hundredth of a unit per render step; raised elements by zIndex / 50.
  near(t.box.z, 0.02, 'box depth', 1e-3);
  near(t.raised.z, 0.04 + 0.02, 'raised depth', 1e-3);
  assert.equal(t.raised.material.depthTest, false);
  near(t.turned.rz, -Math.PI / 2, 'turned', 0.01);
  // Half-transparent red at alpha 0.5: the material shows a quarter.
  assert.equal(t.box.material.color, 'ff0000');
  near(t.box.material.opacity, 0.25, 'box opacity', 0.01);
  assert.equal(t.box.opacity, 0.5);
  // A border is a ring child of the rectangle; rebuilding the geometry keeps one ring.
  const ring = () => pg.evaluate(() => {
    const o = window.vrSkin.findElements('framed')[0];
    const rings = o.children.filter((c) => c.name === 'framed_subElement_borderMesh');
    const box = new (o.geometry.boundingBox.constructor)().setFromObject(rings[0]);
    return { count: rings.length, color: rings[0].material.color.getHexString(), rounded: o.geometry.type, width: Math.round((box.max.x - box.min.x) * 1000) / 1000 };
  });
  assert.deepEqual(await ring(), { count: 1, color: '00ff00', rounded: 'ShapeGeometry', width: 1.04 });
  await pg.evaluate(() => { const o = window.vrSkin.findElements('framed')[0]; o.userData.createGeometry(); o.userData.createGeometry(); });
  assert.equal((await ring()).count, 1);
  // The show and hide buttons belong to the player, not to the skin group.
  assert.equal(t._open_skin.parent, 'vr_skin_root');
  assert.equal(t._close_skin.parent, 'vr_skin_root');
  assert.equal(t._Open_skin.parent, 'panel');
  assert.equal(t._open_skin.visible, false);
  await click(pg, '_close_skin');
  assert.equal(await pg.evaluate(() => window.pano.getSkinGroup().visible), false);
  assert.equal((await walk(pg))._open_skin.visible, true);
  await click(pg, '_open_skin');
  assert.equal(await pg.evaluate(() => window.pano.getSkinGroup().visible), true);
  // Texts rasterise into a canvas texture of twice their size.
  await until(pg, () => window.vrSkin.findElements('label')[0].userData.textCanvas.width > 0);
  await until(pg, () => Boolean(window.vrSkin.findElements('label')[0].material.map));
  assert.deepEqual(await pg.evaluate(() => {
    const o = window.vrSkin.findElements('label')[0];
    return [o.userData.textCanvas.width, o.userData.textCanvas.height, o.userData.zqText, o.material.map.image === o.userData.textCanvas];
  }), [240, 60, 'Hello', true]);
  // Leaving VR fires "exitvr"; the skin stays for the next time.
  await pg.evaluate(() => window.pano.exitVR());
  assert.equal(await pg.evaluate(() => window.pano.isInVR()), false);
  assert.deepEqual(pg.errors, []);
  await pg.close();
});

test('actions move, turn, scale, fade, show and hide, animated on the clock', async () => {
  const pg = await openVr('actions');
  const box = async () => (await walk(pg)).box;
  const start = await box();
  await click(pg, 'go_setpos');
  let b = await box();
  near(b.x, start.x + 0.5, 'set x');
  near(b.y, start.y - 0.2, 'set y');
  await pg.evaluate(() => { const o = window.vrSkin.findElements('box')[0]; o.position.set(o.userData.x, o.userData.y, o.position.z); });
  await click(pg, 'go_changepos');
  await pg.clock.runFor(500);
  b = await box();
  near(b.x, start.x + 0.25, 'half way x', 0.02);
  await pg.clock.runFor(600);
  b = await box();
  near(b.x, start.x + 0.5, 'change x');
  near(b.y, start.y - 0.2, 'change y');
  await click(pg, 'go_angle');
  near((await box()).rz, -Math.PI / 4, 'angle');
  await click(pg, 'go_scale');
  await pg.clock.runFor(500);
  b = await box();
  near(b.sx, 1 + Math.sin(Math.PI / 4), 'ease-out scale x half way', 0.03);
  await pg.clock.runFor(600);
  b = await box();
  assert.deepEqual([b.sx, b.sy], [2, 0.5]);
  await click(pg, 'go_alpha');
  assert.equal((await box()).opacity, 0.25);
  await click(pg, 'go_fade');
  await pg.clock.runFor(900);
  assert.equal((await box()).opacity, 0.25, 'step timing holds until the end');
  await pg.clock.runFor(200);
  b = await box();
  assert.deepEqual([b.opacity, b.visible], [0, false]);
  await pg.evaluate(() => window.vrSkin.findElements('box')[0].userData.setOpacity(1));
  await click(pg, 'go_hide');
  assert.equal((await box()).visible, false);
  await click(pg, 'go_show');
  assert.equal((await box()).visible, true);
  await click(pg, 'go_toggle');
  assert.equal((await box()).visible, false);
  // No VR size action: the marked comment stands in the script and the click does nothing.
  assert.match(fs.readFileSync(path.join(root, 'scripts', 'actions.js'), 'utf8'), /\/\/ action 83 not implemented/);
  await click(pg, 'go_size');
  assert.deepEqual(pg.errors, []);
  await pg.close();
});

// The six timing functions, sampled at fixed times of a 1000 ms fade from 1 to 0.
const timings = [
  (p) => -(Math.cos(Math.PI * p) - 1) / 2,
  (p) => p,
  (p) => 1 - Math.cos((p * Math.PI) / 2),
  (p) => Math.sin((p * Math.PI) / 2),
  (p) => (p < 0.5 ? 4 * p * p * p : 1 - Math.pow(-2 * p + 2, 3) / 2),
  (p) => (p === 1 ? 1 : 0),
];

test('logic blocks switch state and animate with the six timing functions', async () => {
  const pg = await openVr('logic');
  const mover = (await walk(pg)).mover;
  await pg.evaluate(() => window.pano.setVariableValue('go', true));
  // The position block switches at once.
  near((await walk(pg)).mover.x, mover.x + 1, 'mover moved');
  const tint = () => pg.evaluate(() => {
    const o = window.vrSkin.findElements('tinted')[0];
    return { red: Math.round(o.material.color.r * 100) / 100, blue: o.material.color.b, border: o.userData.borderWidth.top };
  });
  assert.equal((await tint()).border, 3, 'border width switches at once');
  let elapsed = 0;
  for (const at of [200, 400, 700, 1000]) {
    await pg.clock.runFor(at - elapsed);
    elapsed = at;
    const t = await walk(pg);
    // The background colour runs linearly from white to blue.
    assert.deepEqual(await tint(), { red: Math.round((1 - at / 1000) * 100) / 100, blue: 1, border: 3 }, `colour at ${at} ms`);
    // The timers tick every 20 ms: the sample is at most one tick behind.
    const p = Math.floor(at / 20) * 20 / 1000;
    timings.forEach((f, i) => near(t[`t${i}`].opacity, 1 - f(p), `timing ${i} at ${at} ms`, 0.03));
  }
  // Text, CSS classes and z-index follow the variable at once.
  await until(pg, () => window.vrSkin.findElements('said')[0].userData.zqText === 'Go Hall');
  const said = await pg.evaluate(() => window.vrSkin.findElements('said')[0].userData.cssClasses);
  assert.deepEqual(said, ['big', 'red']);
  near((await walk(pg)).mover.z, mover.z + 3 / 50, 'z-index 3');
  // A relative address goes below the skin's base path, quote and all; the picture rounds its corners.
  const swapped = () => pg.evaluate(() => [window.vrSkin.findElements('ext')[0].userData.zqUrl,
    window.vrSkin.findElements('pic')[0].userData.borderRadiusInnerShape.topLeft]);
  assert.deepEqual(await swapped(), ["pics/a'b.png", 10]);
  await pg.evaluate(() => window.pano.setVariableValue('go', false));
  near((await walk(pg)).mover.x, mover.x, 'mover back');
  near((await walk(pg)).mover.z, mover.z, 'z-index back');
  await until(pg, () => window.vrSkin.findElements('said')[0].userData.zqText === 'Wait');
  assert.deepEqual(await swapped(), ['', 0]);
  assert.deepEqual(pg.errors, []);
  await pg.close();
});

test('cloners build instances; node changes update markers and node images', async () => {
  const pg = await openVr('nodes');
  const instances = () => pg.evaluate(() => {
    const c = window.vrSkin.findElements('thumbs')[0];
    return c.userData.zqInstances.map((i) => ({ node: i.zqNodeId, x: i.__obj.position.x, title: i.__obj.children[0].userData.zqText }));
  });
  await until(pg, () => window.vrSkin.findElements('thumbs')[0].userData.zqInstances.every((i) => i.__obj.children[0].userData.zqText));
  assert.deepEqual(await instances(), [{ node: 'a', x: 0, title: 'Hall' }, { node: 'b', x: 0.8, title: 'Garden' }]);
  const markers = () => pg.evaluate(() => ['a', 'b'].map((n) => {
    const m = window.vrSkin.findElements('marker_' + n)[0].userData;
    return [m.zqIsMarkerActive, m.zqMarkerNormal.visible, m.zqMarkerActive.visible];
  }));
  const image = () => pg.evaluate(() => window.vrSkin.findElements('nodeimage')[0].userData.zqImageUrl);
  assert.deepEqual(await markers(), [[true, false, true], [false, true, false]]);
  assert.match(await image(), /thumb_a\.jpg$/);
  await pg.evaluate(() => window.pano.openNext('{b}', ''));
  for (let i = 0; i < 100 && (await pg.evaluate(() => window.pano.getCurrentNode())) !== 'b'; i++) await pg.clock.runFor(50);
  assert.deepEqual(await markers(), [[false, true, false], [true, false, true]]);
  assert.match(await image(), /thumb_b\.jpg$/);
  assert.deepEqual(pg.errors, []);
  await pg.close();
});

test('the skin with every element kind and action and the built-in VR skins build without a script error', async () => {
  for (const name of ['everything', ...scriptNames().filter((f) => f.startsWith('builtin_')).map((f) => f.slice(0, -3))]) {
    const pg = await openVr(name);
    const t = await walk(pg);
    assert.ok(Object.keys(t).length >= 3, `${name} builds objects`);
    // An id with quotes, a backslash, a line break and a closing script tag arrives intact.
    if (name === 'everything') assert.ok(t['a\'b"c\\d\ne</script>f'], 'the hostile id is kept as written');
    await pg.evaluate(() => { for (const o of window.vrSkin.findElements('.*', true)) if (o.userData.onclick) o.userData.onclick.call(o); });
    await pg.clock.runFor(2000);
    await pg.evaluate(() => window.pano.openNext('{b}', ''));
    await pg.clock.runFor(500);
    assert.deepEqual(pg.errors, [], name);
    await pg.close();
  }
});

// The skin objects of the current node's hotspots and their hover, along rays from the viewer.
test('hotspots come from addSkinHotspot3d, placed around the viewer, and react to the pointer', async () => {
  const pg = await openVr('hotspots');
  const placed = () => pg.evaluate(() => {
    const group = window.pano.getSkinGroup().parent.parent.children.find((o) => o.name === 'vr_hotspots');
    return group.children.map((o) => ({ box: o.children[0].userData.zqId, at: o.position.toArray(), opacity: o.children[0].userData.opacity }));
  });
  let h = await placed();
  assert.deepEqual(h.map((o) => o.box), ['ht_box', 'ht_other_box']);
  near3(h[0].at, [-5, 0, 0], 'pan 90 lies to the left');
  near3(h[1].at, [0, 5 * Math.sin(Math.PI / 6), -5 * Math.cos(Math.PI / 6)], 'tilt 30 lies above ahead');
  // The fallback template rewrites the hotspot's skin id to its own.
  assert.equal(await pg.evaluate(() => window.pano.node.hotspots[1].skinid), 'ht_other');
  const point = (dir) => pg.evaluate((d) => {
    const T = window.THREE;
    window.pano.vrPoint(d ? new T.Raycaster(new T.Vector3(), new T.Vector3(...d).normalize()) : null);
  }, dir);
  await point([-1, 0, 0]);
  assert.equal((await placed())[0].opacity, 0.5, 'mouse-enter of the box');
  await point([0, 0, -1]);
  assert.equal((await placed())[0].opacity, 1, 'mouse-out when the pointer moves off');
  await point([-1, 0, 0]);
  await point(null);
  assert.equal((await placed())[0].opacity, 1, 'mouse-out when the pointer is gone');
  // A node without hotspots leaves none behind.
  await pg.evaluate(() => window.pano.openNext('{b}', ''));
  for (let i = 0; i < 100 && (await pg.evaluate(() => window.pano.getCurrentNode())) !== 'b'; i++) await pg.clock.runFor(50);
  assert.deepEqual(await placed(), []);
  assert.deepEqual(pg.errors, []);
  await pg.close();
});

test('a web skin with three.js twins of its hotspot templates gives VR its hotspot objects', async () => {
  const pg = await openVr('web_twins', { web: true });
  const state = await pg.evaluate(() => {
    const group = window.pano.getSkinGroup().parent.parent.children.find((o) => o.name === 'vr_hotspots');
    return { vr: group.children.map((o) => o.children[0].userData.zqId),
      web: window.pano.hotspots.points.map((p) => p.el.firstChild.classList.contains('vistrel-hotspot')) };
  });
  // Both hotspots take the one template (the last is the fallback): its twin in VR, the web form on the page.
  assert.deepEqual(state, { vr: ['twin_box', 'twin_box'], web: [false, false] });
  assert.deepEqual(pg.errors, []);
  await pg.close();
});

test('cloners page single rows, invert, take a tag filter, list hotspots and tell clonerchanged', async () => {
  const pg = await openVr('cloners');
  await pg.evaluate(() => { window.changes = 0; window.pano.addListener('clonerchanged', () => window.changes++); });
  const pager = () => pg.evaluate(() => {
    const c = window.vrSkin.findElements('pager')[0];
    return { titles: c.userData.zqInstances.map((i) => i.zqTitle), left: c.userData.zqInstances.map((i) => i.__obj.position.x),
      up: window.pano.getVariableValue('pager_hasUp'), down: window.pano.getVariableValue('pager_hasDown') };
  });
  // Two cells of 100 fit the 250-pixel strip: a page holds two rows of the table.
  assert.deepEqual(await pager(), { titles: ['One', 'Two'], left: [0, 1], up: true, down: false });
  await pg.evaluate(() => window.vrSkin.findElements('pager')[0].userData.zqGoUp());
  assert.deepEqual(await pager(), { titles: ['Three'], left: [0], up: false, down: true });
  await pg.evaluate(() => window.vrSkin.findElements('pager')[0].userData.zqGoDown());
  assert.deepEqual((await pager()).titles, ['One', 'Two']);
  assert.equal(await pg.evaluate(() => window.changes), 2);
  // An inverted vertical cloner stacks its rows upwards.
  const column = () => pg.evaluate(() => window.vrSkin.findElements('column')[0].userData.zqInstances.map((i) => [i.zqNodeId, i.__obj.position.y]));
  assert.deepEqual(await column(), [['a', 0], ['b', 0.4]]);
  await click(pg, 'filter');
  assert.deepEqual(await column(), [['b', 0]]);
  assert.equal(await pg.evaluate(() => window.changes), 3);
  // A hotspot cloner lists the current node's hotspots and follows node changes.
  const spots = () => pg.evaluate(() => window.vrSkin.findElements('spots')[0].userData.zqInstances.map((i) => [i.zqTag, i.zqTitle]));
  assert.deepEqual(await spots(), [['h1', 'Left'], ['h2', 'Up']]);
  await pg.evaluate(() => window.pano.openNext('{b}', ''));
  for (let i = 0; i < 100 && (await pg.evaluate(() => window.pano.getCurrentNode())) !== 'b'; i++) await pg.clock.runFor(50);
  assert.deepEqual(await spots(), []);
  assert.deepEqual(pg.errors, []);
  await pg.close();
});

test('texts size to their text, pad, elide and page with a scroll bar', async () => {
  const pg = await openVr('texts');
  const painted = (id) => Boolean(window.vrSkin.findElements(id)[0].material.map);
  for (const id of ['auto', 'plain', 'padded', 'elided', 'scroller']) await until(pg, painted, id);
  const t = await pg.evaluate(() => Object.fromEntries(['auto', 'plain', 'padded', 'elided', 'scroller'].map((id) => {
    const o = window.vrSkin.findElements(id)[0];
    const u = o.userData;
    return [id, { w: u.width, h: u.height, canvas: [u.textCanvas.width, u.textCanvas.height], total: u.totalHeightCanv, box: u.boxWidthCanv,
      x: o.position.x, geometry: o.geometry.parameters ? [o.geometry.parameters.width, o.geometry.parameters.height] : null, scroll: u.hasScrollbar }];
  })));
  // Automatic size: the element takes its text's size, keeps its centre anchor and rebuilds its plane.
  assert.ok(t.auto.w > 0 && t.auto.w < 300 && t.auto.h < 100, `auto size ${t.auto.w} x ${t.auto.h}`);
  assert.deepEqual(t.auto.canvas, [t.auto.w * 2, t.auto.h * 2]);
  assert.deepEqual(t.auto.geometry, [t.auto.w / 100, t.auto.h / 100]);
  near(t.auto.x, 0, 'auto stays centred');
  // Padding 10 adds 20 pixels to the laid-out height.
  assert.equal(t.padded.total - t.plain.total, 20);
  // Ellipsis keeps the line at the element's width.
  assert.equal(t.elided.box, 60);
  assert.deepEqual([t.plain.scroll, t.scroller.scroll], [false, true]);
  const scroll = () => pg.evaluate(() => {
    const u = window.vrSkin.findElements('scroller')[0].userData;
    return { pos: u.scrollPosPercent, max: u.maxScrollPercent, thumb: u.scrollbar.position.y, min: u.scrollbarYPosMax, top: u.scrollbarYPosMin,
      parts: window.vrSkin.findElements('scroller')[0].children.filter((c) => /_scrollbar/.test(c.name)).length };
  });
  let s = await scroll();
  assert.deepEqual([s.pos, s.thumb, s.parts], [0, s.top, 4]);
  for (let i = 0; i < 10; i++) await pg.evaluate(() => { const u = window.vrSkin.findElements('scroller')[0].userData; u.scrollbarPageUp.userData.onclick(); });
  s = await scroll();
  near(s.pos, s.max, 'paging stops at the end');
  near(s.thumb, s.min, 'the thumb stops at the bottom');
  for (let i = 0; i < 10; i++) await pg.evaluate(() => { const u = window.vrSkin.findElements('scroller')[0].userData; u.scrollbarPageDown.userData.onclick(); });
  s = await scroll();
  assert.equal(s.pos, 0);
  near(s.thumb, s.top, 'the thumb is back at the top');
  assert.deepEqual(pg.errors, []);
  await pg.close();
});

test('a model file of the VR skin loads into its element', async () => {
  const pg = await openVr('model');
  await until(pg, () => window.vrSkin.findElements('gltf')[0].children.length > 0);
  const m = await pg.evaluate(() => {
    const o = window.vrSkin.findElements('gltf')[0];
    let meshes = 0;
    o.traverse((c) => { if (c.isMesh) meshes++; });
    return { meshes, url: o.userData.zqModelUrl, z: o.position.z };
  });
  assert.deepEqual(m, { meshes: 1, url: 'media_vr/tri.gltf', z: -1 });
  assert.deepEqual(pg.errors, []);
  await pg.close();
});
