// Model nodes in the tour player: GLB meshes, plain and meshopt-compressed, are framed in the
// view; model types the player cannot draw and missing model files say so in the page.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { launchBrowser, serveFolder } from '../browser.mjs';
import { writeTourFolder } from './tourmaker.mjs';
import { writeFixtureTour } from './outputfixture.mjs';

const W = 400, H = 300;
let browser, server, root;

// A unit cube around the origin as 36 unindexed vertices.
function cubePositions() {
  const out = [];
  const face = (axis, sign) => {
    const [u, v] = [0, 1, 2].filter((a) => a !== axis);
    const corner = (a, b) => { const p = [0, 0, 0]; p[axis] = sign * 0.5; p[u] = a * 0.5; p[v] = b * 0.5; return p; };
    const quad = [corner(-1, -1), corner(1, -1), corner(1, 1), corner(-1, 1)];
    // Counter-clockwise seen from outside: u x v points along the axis except for y.
    const outward = sign * (axis === 1 ? -1 : 1) > 0;
    for (const i of outward ? [0, 1, 2, 0, 2, 3] : [0, 2, 1, 0, 3, 2]) out.push(...quad[i]);
  };
  for (let axis = 0; axis < 3; axis++) for (const sign of [-1, 1]) face(axis, sign);
  return new Float32Array(out);
}

// The attribute stream of the meshopt vertex codec with every byte group stored raw: per
// block and byte position, zigzag deltas to the previous vertex, then the first vertex as tail.
function meshoptAttributes(bytes, stride) {
  const count = bytes.length / stride;
  const blockSize = Math.min(256, Math.floor(8192 / stride) & ~15);
  const out = [0xa0];
  const last = Array.from(bytes.subarray(0, stride));
  for (let start = 0; start < count; start += blockSize) {
    const n = Math.min(blockSize, count - start);
    const aligned = (n + 15) & ~15;
    for (let k = 0; k < stride; k++) {
      const groups = aligned / 16;
      for (let h = 0; h < Math.ceil(groups / 4); h++) out.push(0xff);
      const deltas = new Array(aligned).fill(0);
      let p = last[k];
      for (let i = 0; i < n; i++) {
        const v = bytes[(start + i) * stride + k];
        const d = (v - p) << 24 >> 24;
        deltas[i] = ((d << 1) ^ (d >> 7)) & 0xff;
        p = v;
      }
      last[k] = p;
      out.push(...deltas);
    }
  }
  const tail = Math.max(32, stride);
  for (let i = 0; i < tail - stride; i++) out.push(0);
  out.push(...bytes.subarray(0, stride));
  return Uint8Array.from(out);
}

// A GLB of an unlit cube in one colour; with meshopt its vertex stream is compressed.
function cubeGlb(rgb, { meshopt = false } = {}) {
  const positions = new Uint8Array(cubePositions().buffer);
  const count = positions.length / 12;
  const stored = meshopt ? meshoptAttributes(positions, 12) : positions;
  const pad4 = (n) => (n + 3) & ~3;
  const gltf = {
    asset: { version: '2.0' },
    extensionsUsed: ['KHR_materials_unlit', ...(meshopt ? ['EXT_meshopt_compression'] : [])],
    extensionsRequired: meshopt ? ['EXT_meshopt_compression'] : undefined,
    scene: 0, scenes: [{ nodes: [0] }], nodes: [{ mesh: 0 }],
    meshes: [{ primitives: [{ attributes: { POSITION: 0 }, material: 0 }] }],
    materials: [{ pbrMetallicRoughness: { baseColorFactor: [...rgb, 1] }, extensions: { KHR_materials_unlit: {} } }],
    accessors: [{ bufferView: 0, componentType: 5126, count, type: 'VEC3', min: [-0.5, -0.5, -0.5], max: [0.5, 0.5, 0.5] }],
    bufferViews: [meshopt
      ? { buffer: 1, byteLength: positions.length, byteStride: 12, extensions: { EXT_meshopt_compression: { buffer: 0, byteLength: stored.length, byteStride: 12, count, mode: 'ATTRIBUTES' } } }
      : { buffer: 0, byteLength: positions.length }],
    buffers: [{ byteLength: pad4(stored.length) }, ...(meshopt ? [{ byteLength: positions.length, extensions: { EXT_meshopt_compression: { fallback: true } } }] : [])],
  };
  let json = Buffer.from(JSON.stringify(gltf));
  json = Buffer.concat([json, Buffer.alloc(pad4(json.length) - json.length, 0x20)]);
  const bin = Buffer.concat([Buffer.from(stored), Buffer.alloc(pad4(stored.length) - stored.length)]);
  const chunk = (type, data) => {
    const h = Buffer.alloc(8);
    h.writeUInt32LE(data.length, 0);
    h.writeUInt32LE(type, 4);
    return Buffer.concat([h, data]);
  };
  const body = Buffer.concat([chunk(0x4e4f534a, json), chunk(0x004e4942, bin)]);
  const header = Buffer.alloc(12);
  header.writeUInt32LE(0x46546c67, 0);
  header.writeUInt32LE(2, 4);
  header.writeUInt32LE(12 + body.length, 8);
  return Buffer.concat([header, body]);
}

const modelNode = (id, file, type) => `<panorama id="${id}"><model file="${file}" scale="1" unitsperm="1" flightcamspeed="1"
 orientation="(0,0,0)" position="(0.0000000000000000,0.0000000000000000,0.0000000000000000)" center="(0.0000000000000000,0.0000000000000000,0.0000000000000000)"
 useintransitions="1" loadonstart="0" materials="0" revealtype="0" revealspeed="1.00" bgcolor="0x808080" type="${type}"/>
<userdata nodeid="${id}" title="${id}"/><view pannorth="0" fovmode="0"><start pan="30" tilt="-20" fov="60" projection="4"/>
<min pan="0" tilt="-90" fov="5"/><max pan="360" tilt="90" fov="120"/></view></panorama>`;

function writeModels(folder) {
  fs.mkdirSync(path.join(folder, 'tiles'), { recursive: true });
  fs.writeFileSync(path.join(folder, 'red.glb'), cubeGlb([1, 0, 0]));
  fs.writeFileSync(path.join(folder, 'green.glb'), cubeGlb([0, 1, 0], { meshopt: true }));
  fs.writeFileSync(path.join(folder, 'cloud.splat'), Buffer.alloc(32 * 4));
  fs.writeFileSync(path.join(folder, 'tiles', 'tileset.json'), JSON.stringify({ asset: { version: '1.0' }, geometricError: 1, root: {} }));
}

before(async () => {
  root = fs.mkdtempSync(path.join(os.tmpdir(), 'vistrel-models-'));
  writeModels(path.join(root, 'models'));
  // The same models in a tour written by the HTML5 output (folder "output").
  writeModels(path.join(root, 'sources'));
  writeFixtureTour(root, 'modelFixture');
  const nodes = [
    modelNode('red', 'models/red.glb', 'glb'),
    modelNode('green', 'models/green.glb', 'auto'),
    modelNode('splat', 'models/cloud.splat', 'splat'),
    modelNode('tiles', 'models/tiles/tileset.json', '3dtiles'),
    modelNode('missing', 'models/gone.glb', 'glb'),
  ];
  await writeTourFolder(root, {
    description: `<?xml version="1.0" encoding="UTF-8"?><tour start="red">${nodes.join('')}<masternode><userdata title="Models"/></masternode></tour>`,
    script: 'pano.setStartNode(location.hash.slice(1)); pano.readConfigUrlAsync("pano.xml");',
  });
  server = await serveFolder(root);
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  await server?.close();
  fs.rmSync(root, { recursive: true, force: true });
});

async function open(node, folder = '') {
  const pg = await browser.newPage({ viewport: { width: W, height: H } });
  pg.problems = [];
  pg.on('pageerror', (e) => pg.problems.push(e.message));
  pg.on('console', (m) => { if (m.type() === 'error' && !m.location().url.endsWith('/favicon.ico')) pg.problems.push(m.text()); });
  await pg.goto(`${server.url}${folder}index.html#${node}`);
  await pg.waitForFunction((s) => window.pano && window.pano.getCurrentNode() === s, node);
  await pg.waitForFunction(() => window.pano.renderer.model && window.pano.renderer.model.state !== 'loading');
  await pg.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  return pg;
}

// RGB of canvas points given as fractions of the view.
const pixels = (pg, points) => pg.evaluate((pts) => {
  const src = document.querySelector('#container canvas');
  const c = document.createElement('canvas');
  c.width = src.width; c.height = src.height;
  const ctx = c.getContext('2d');
  ctx.drawImage(src, 0, 0);
  return pts.map(([x, y]) => Array.from(ctx.getImageData(Math.floor(x * c.width), Math.floor(y * c.height), 1, 1).data.slice(0, 3)));
}, points);

const near = (actual, expected, what) => assert.ok(actual.every((v, i) => Math.abs(v - expected[i]) <= 8), `${what}: ${actual} is not ${expected}`);

for (const row of [
  { node: 'red', colour: [255, 0, 0], what: 'hand-written tour' },
  { node: 'green', colour: [0, 255, 0], what: 'hand-written tour, meshopt-compressed' },
  { node: 'red', colour: [255, 0, 0], what: 'tour written by the output', folder: 'output/' },
  { node: 'green', colour: [0, 255, 0], what: 'tour written by the output, meshopt-compressed', folder: 'output/' },
]) {
  test(`a GLB model node (${row.what}) shows its model in the middle of the view, framed by the node's background`, async () => {
    const pg = await open(row.node, row.folder);
    assert.equal(await pg.evaluate(() => window.pano.renderer.model.state), 'loaded');
    const [centre, left, top] = await pixels(pg, [[0.5, 0.5], [0.02, 0.5], [0.5, 0.02]]);
    near(centre, row.colour, 'centre');
    near(left, [128, 128, 128], 'left edge');
    near(top, [128, 128, 128], 'top edge');
    // Turning the view orbits the camera: the model stays in the middle.
    await pg.evaluate(() => window.pano.setPanTiltFov(200, 35, 60));
    await pg.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
    near((await pixels(pg, [[0.5, 0.5]]))[0], row.colour, 'centre after turning');
    assert.deepEqual(await pg.evaluate(() => [window.pano.is3dModel(), window.pano.get3dModelType(), window.pano.getCameraMode()]), [true, 1, 16]);
    assert.equal(await pg.locator('.vistrel-notice').count(), 0);
    assert.deepEqual(pg.problems, []);
    await pg.close();
  });
}

test('model nodes the player cannot show say why in the page instead of staying blank', async () => {
  for (const row of [
    { node: 'splat', text: /model type is not supported here: Gaussian splat/, type: 2 },
    { node: 'tiles', text: /model type is not supported here: 3D tiles/, type: 1 },
    { node: 'missing', text: /3D model "models\/gone.glb" could not be loaded \(.*404/, type: 1, loadError: true },
    { node: 'splat', text: /model type is not supported here: Gaussian splat/, type: 2, folder: 'output/' },
    { node: 'tiles', text: /model type is not supported here: 3D tiles/, type: 1, folder: 'output/' },
    { node: 'gone', text: /3D model "models\/gone.glb" could not be loaded \(.*404/, type: 1, loadError: true, folder: 'output/' },
  ]) {
    const pg = await open(row.node, row.folder);
    const notice = pg.locator('.vistrel-notice');
    assert.match(await notice.textContent(), row.text, row.node);
    assert.ok(await notice.isVisible(), row.node);
    assert.equal(await pg.evaluate(() => window.pano.get3dModelType()), row.type, row.node);
    // The only console errors are the message itself and, for the missing file, the failed request.
    const unexpected = pg.problems.filter((p) => !row.text.test(p) && !(row.loadError && /404/.test(p)));
    assert.deepEqual(unexpected, [], row.node);
    // The notice belongs to the node: it goes with a node change.
    await pg.evaluate(() => window.pano.openNode('red'));
    await pg.waitForFunction(() => window.pano.renderer.model.state === 'loaded');
    assert.equal(await notice.count(), 0, row.node);
    await pg.close();
  }
});
