// The README's road in a browser: sample panoramas with GPS positions become a linked
// tour on the command line (the program's template project and default skin, a fresh
// home folder), and the page it writes draws the view the remap engine renders, shows
// the skin, follows a hotspot to the next node and logs no error.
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
let problems = null;

const run = (program, args, extra = {}) =>
  execFileSync(program, args, { env: { ...env, ...extra }, stdio: 'pipe' }).toString();

// Three panoramas a few metres apart: smooth noise, so every view differs from its neighbours.
function samplePanoramas(folder) {
  fs.mkdirSync(folder, { recursive: true });
  return [0, 1, 2].map((i) => {
    const file = path.join(folder, `pano${i}.jpg`);
    run('convert', ['-seed', String(i + 1), '-size', '1024x512', 'plasma:fractal', '-quality', '95', file]);
    run('exiftool', ['-q', '-overwrite_original', '-GPSLatitude=47.0', '-GPSLatitudeRef=N',
      `-GPSLongitude=${(15 + i * 0.00004).toFixed(6)}`, '-GPSLongitudeRef=E', file]);
    return file;
  });
}

// The command line exactly as scripts/run-tour runs it; answers the output folder.
function buildTour(name, inputs) {
  const root = path.join(dir, name);
  const output = path.join(root, 'output');
  const skin = path.join(env.HOME, '.local/share/LarkwoodSoftware/Skins/Clean.zqsk');
  const template = path.join(root, 'template.vsrt');
  fs.writeFileSync(template, fs.readFileSync('scripts/tour-template.vsrt', 'utf8')
    .replace('@OUTPUT@', output).replace('@SKIN@', skin));
  run(path.join(build, 'src', 'vistrel'),
    ['--cli', '--createtour', '--autolink', '--createprojectfile', '-t', template, ...inputs]);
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
  env = { ...process.env, HOME: path.join(dir, 'home'), XDG_DATA_HOME: '', XDG_CONFIG_HOME: '',
    QT_QPA_PLATFORM: 'offscreen', ASAN_OPTIONS: 'detect_leaks=0' };
  delete env.XDG_DATA_HOME; delete env.XDG_CONFIG_HOME;
  browser = await launchBrowser();
  server = await serveFolder(dir);
});
after(async () => {
  await browser?.close();
  await server?.close();
  fs.rmSync(dir, { recursive: true, force: true });
});


test('equirectangular images with GPS positions become a linked tour that plays', async (t) => {
  const images = path.join(dir, 'equi', 'images');
  const output = buildTour('equi', samplePanoramas(images));
  const views = [{ node: 0, pan: 0, tilt: 0, fov: 70, file: 'remap_0.png' },
    { node: 0, pan: 120, tilt: 25, fov: 60, file: 'remap_1.png' }];
  remapViews(output, path.join(images, 'tour.vsrt'), views);

  const pg = await browser.newPage({ viewport: size });
  problems = [];
  pg.on('pageerror', (e) => problems.push(e.message));
  pg.on('console', (m) => { if (m.type() === 'error' && !m.location().url.endsWith('/favicon.ico')) problems.push(`${m.text()} ${m.location().url}`); });
  await pg.goto(`${server.url}equi/output/index.html`);
  await settle(pg);
  assert.equal(await pg.evaluate(() => window.pano.getNodeIds().length), 3);

  for (const v of views) {
    await pg.evaluate(({ pan, tilt, fov }) => window.pano.setPanTiltFov(pan, tilt, fov), v);
    await settle(pg);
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

  await pg.close();
});

// Open: the default skin's node images ask for images/thumbnail_image_<node>.png,
// which the output does not write yet, so the console shows three failed loads.
test('the console of that tour shows no error', () => {
  assert.deepEqual(problems, []);
});

// Open: a click on the default skin's node hotspot (its marker sits under the pointer)
// does not change the node yet; kept visible as a to-do until the skin's action is mended.
test('following a link hotspot of the default skin opens the next node', async () => {
  const output = path.join(dir, 'equi', 'output');
  const pg = await browser.newPage({ viewport: size });
  await pg.goto(`${server.url}equi/output/index.html`);
  await settle(pg);
  const start = await pg.evaluate(() => window.pano.getCurrentNode());
  // Turn to the first link hotspot and click it: the tour moves to its node.
  const description = fs.readFileSync(path.join(output, 'pano.xml'), 'utf8');
  const link = description.match(/<hotspot [^>]*\bpan="([-\d.]+)"[^>]*>/) || description.match(/<hotspot [^>]*>/);
  const pan = Number(link[0].match(/\bpan="([-\d.]+)"/)[1]);
  const tilt = Number(link[0].match(/\btilt="([-\d.]+)"/)[1]);
  await pg.evaluate(({ pan, tilt }) => window.pano.setPanTiltFov(pan, tilt, 70), { pan, tilt });
  await settle(pg);
  await pg.mouse.click(size.width / 2, size.height / 2);
  await pg.waitForFunction((s) => window.pano.getCurrentNode() !== s, start);

  await pg.close();
});
