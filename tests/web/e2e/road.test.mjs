// The README's road in a browser: sample panoramas with GPS positions become a linked
// tour on the command line (the program's template project and default skin, a fresh
// home folder), and the page it writes draws the view the remap engine renders, shows
// the skin, follows a hotspot to the next node and logs no error. The same for
// equirectangular images, cube faces, flat images and partial panoramas.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { launchBrowser, serveFolder } from '../browser.mjs';
import { settle, canvasDifference } from '../player/tourmaker.mjs';

const build = process.env.VISTREL_BUILD_DIR || path.resolve('build-dev');
const size = { width: 400, height: 300 };
let dir, browser, server, env;

const run = (program, args, extra = {}) =>
  execFileSync(program, args, { env: { ...env, ...extra }, stdio: 'pipe' }).toString();

// Smooth noise, so every view differs from its neighbours; GPS positions a few metres
// apart along a line, so the command line links the nodes.
function noiseImage(file, seed, width, height) {
  run('convert', ['-seed', String(seed), '-size', `${width}x${height}`, 'plasma:fractal', '-quality', '95', file]);
}
const placeAt = (file, i) => [['-GPSLatitude=47.0', '-GPSLatitudeRef=N',
  `-GPSLongitude=${(15 + i * 0.00004).toFixed(6)}`, '-GPSLongitudeRef=E'], [file]];

// Writes the tags: each [tags, files] is a command of its own, in order, all in one run of
// exiftool (its start costs more than a write).
function writeTags(writes) {
  const commands = writes.flatMap(([tags, files], i) => [...(i ? ['-execute'] : []), ...tags, ...files]);
  run('exiftool', [...commands, '-common_args', '-q', '-overwrite_original']);
}

// Three images of one size, one a node.
function noiseImages(folder, name, seed, width, height) {
  return [0, 1, 2].map((i) => {
    const file = path.join(folder, `${name}${i}.jpg`);
    noiseImage(file, seed + i, width, height);
    return file;
  });
}
const placeAll = (files) => ({ files, writes: files.map(placeAt) });

// The inputs of three nodes of each kind, as they go on the command line, and the tags
// they are to get.
const inputs = {
  equi: (folder) => placeAll(noiseImages(folder, 'pano', 1, 1024, 512)),
  // Six faces a node, named room<i>_<face>: the first face stands for the node, the
  // program finds its siblings.
  cube(folder) {
    return placeAll([0, 1, 2].map((i) => {
      for (let face = 0; face < 6; face++) noiseImage(path.join(folder, `room${i}_${face}.jpg`), 10 * i + face + 1, 384, 384);
      return path.join(folder, `room${i}_0.jpg`);
    }));
  },
  flat: (folder) => placeAll(noiseImages(folder, 'photo', 21, 800, 600)),
  // A band of a sphere: its XMP says where it sits in the whole panorama.
  partial(folder) {
    const { files, writes } = placeAll(noiseImages(folder, 'band', 31, 1024, 256));
    const band = ['-XMP-GPano:ProjectionType=equirectangular',
      '-XMP-GPano:FullPanoWidthPixels=1024', '-XMP-GPano:FullPanoHeightPixels=512',
      '-XMP-GPano:CroppedAreaImageWidthPixels=1024', '-XMP-GPano:CroppedAreaImageHeightPixels=256',
      '-XMP-GPano:CroppedAreaLeftPixels=0', '-XMP-GPano:CroppedAreaTopPixels=160'];
    return { files, writes: [...writes, ...files.map((file) => [band, [file]])] };
  },
};

// The command line exactly as scripts/run-tour runs it; answers the output folder. A
// master input (the input settings every new node takes) goes into the template.
function buildTour(name, files, masterInput = null) {
  const root = path.join(dir, name);
  const output = path.join(root, 'output');
  const skin = path.join(env.HOME, '.local/share/LarkwoodSoftware/Skins/Clean.zqsk');
  const template = path.join(root, 'template.vsrt');
  const project = JSON.parse(fs.readFileSync('scripts/tour-template.vsrt', 'utf8')
    .replace('@OUTPUT@', output).replace('@SKIN@', skin));
  if (masterInput) project.masternode = { input: masterInput };
  fs.writeFileSync(template, JSON.stringify(project));
  run(path.join(build, 'src', 'vistrel'),
    ['--cli', '--createtour', '--autolink', '--createprojectfile', '-t', template, ...files]);
  return output;
}

// Writes the remap engine's renders of the views beside the tour.
function remapViews(output, project, views) {
  const file = path.join(output, 'views.json');
  fs.writeFileSync(file, JSON.stringify({ ...size, views }));
  run(path.join(build, 'tests', 'vistrelcore_tst_e2efixtures'), ['remapViews'],
    { VISTREL_E2E_VIEWS: file, VISTREL_E2E_PROJECT: project });
}

before(async () => {
  dir = fs.mkdtempSync(path.join(os.tmpdir(), 'vistrel-road-'));
  // A home folder the program has never seen: it installs its templates and skins itself.
  env = { ...process.env, HOME: path.join(dir, 'home'), QT_QPA_PLATFORM: 'offscreen', ASAN_OPTIONS: 'detect_leaks=0' };
  delete env.XDG_DATA_HOME; delete env.XDG_CONFIG_HOME;
  browser = await launchBrowser();
  server = await serveFolder(dir);
});
after(async () => {
  await browser?.close();
  await server?.close();
  fs.rmSync(dir, { recursive: true, force: true });
});

const roads = [
  { name: 'equi', title: 'equirectangular images',
    views: [{ pan: 0, tilt: 0, fov: 70 }, { pan: 120, tilt: 25, fov: 60 }] },
  // Views across face edges and into the top face. (Not at exactly 45 degrees: there a
  // face corner lies in the camera's plane, and the software renderer of the tests then
  // draws that tile distorted.)
  { name: 'cube', title: 'cube faces',
    views: [{ pan: 40, tilt: 0, fov: 70 }, { pan: -100, tilt: 60, fov: 80 }] },
  // A flat image covers only part of the sphere: views inside it.
  { name: 'flat', title: 'flat images', master: { type: 'flat' },
    views: [{ pan: 0, tilt: 0, fov: 40 }, { pan: 10, tilt: -8, fov: 25 }] },
  // A partial panorama: the program finds its place in the sphere by itself; the first
  // view shows its upper edge.
  { name: 'partial', title: 'partial panoramas',
    views: [{ pan: 30, tilt: 25, fov: 60 }, { pan: -150, tilt: -20, fov: 50 }] },
];

for (const road of roads) {
  test(`${road.title} with GPS positions become a linked tour that plays`, async (t) => {
    const images = path.join(dir, road.name, 'images');
    fs.mkdirSync(images, { recursive: true });
    const { files, writes } = inputs[road.name](images);
    writeTags(writes);
    const output = buildTour(road.name, files, road.master);
    const views = road.views.map((v, i) => ({ node: 0, ...v, file: `remap_${i}.png` }));
    remapViews(output, path.join(images, 'tour.vsrt'), views);

    const pg = await browser.newPage({ viewport: size });
    const problems = [];
    pg.on('pageerror', (e) => problems.push(e.message));
    pg.on('console', (m) => { if (m.type() === 'error' && !m.location().url.endsWith('/favicon.ico')) problems.push(`${m.text()} ${m.location().url}`); });
    await pg.goto(`${server.url}${road.name}/output/index.html`);
    await settle(pg);
    assert.equal(await pg.evaluate(() => window.pano.getNodeIds().length), 3);

    for (const v of views) {
      await pg.evaluate(({ pan, tilt, fov }) => window.pano.setPanTiltFov(pan, tilt, fov), v);
      await settle(pg);
      // To look at the tours: VISTREL_ROAD_SHOTS names a folder for a picture of each view.
      if (process.env.VISTREL_ROAD_SHOTS) await pg.screenshot({ path: path.join(process.env.VISTREL_ROAD_SHOTS, `${road.name}_${v.file}`) });
      const difference = await canvasDifference(pg, v.file);
      t.diagnostic(`${v.pan}/${v.tilt}/${v.fov}: mean difference ${difference.toFixed(2)}`);
      assert.ok(difference < 4, `${v.pan}/${v.tilt}/${v.fov}: mean difference ${difference.toFixed(2)}`);
    }
    // The comparison tells views apart: the last view against the first one's render.
    const other = await canvasDifference(pg, views[0].file);
    t.diagnostic(`another view: mean difference ${other.toFixed(2)}`);
    assert.ok(other > 10, `another view differs by only ${other.toFixed(2)}`);

    // The default skin's elements stand in the page beside the player's canvas.
    const skinElements = await pg.evaluate(() => document.querySelectorAll('#container div[id], #container div[class]').length);
    t.diagnostic(`skin elements: ${skinElements}`);
    assert.ok(await pg.evaluate(() => typeof window.skin === 'object' && window.skin !== null));
    assert.ok(skinElements > 3, `${skinElements} skin elements`);

    // Turn to the first link hotspot and click it: the tour moves to its node.
    const start = await pg.evaluate(() => window.pano.getCurrentNode());
    const description = fs.readFileSync(path.join(output, 'pano.xml'), 'utf8');
    const link = description.match(/<hotspot [^>]*\bpan="([-\d.]+)"[^>]*>/);
    assert.ok(link, 'the tour has a link hotspot');
    const pan = Number(link[0].match(/\bpan="([-\d.]+)"/)[1]);
    const tilt = Number(link[0].match(/\btilt="([-\d.]+)"/)[1]);
    await pg.evaluate(({ pan, tilt }) => window.pano.setPanTiltFov(pan, tilt, 70), { pan, tilt });
    await settle(pg);
    await pg.mouse.click(size.width / 2, size.height / 2);
    await pg.waitForFunction((s) => window.pano.getCurrentNode() !== s, start);
    await settle(pg);

    assert.deepEqual(problems, []);
    await pg.close();
  });
}
