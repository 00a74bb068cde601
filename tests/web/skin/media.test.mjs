// Scripts of the picture, button, SVG, Lottie, timer, marker, node image and code
// generators: they parse, and their elements look and behave as their settings say.
import { test, before, after } from 'node:test';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { startSite } from '../fixturesite.mjs';
import { createPlayerStandIn } from '../support/playerstandin.mjs';
import { runMediaTable } from './mediatable.mjs';
import { writeSkinScripts } from './skinharness.mjs';
import { realPlayerFactory } from '../support/realplayer.mjs';
import { playerBundles } from '../player/tourmaker.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '..', '..', '..');
let dir;
let site;
let browser;
let realPlayer;
const readScript = (name) => fs.readFileSync(path.join(dir, name + '.js'), 'utf8');

before(async () => {
  site = await startSite('vistrel-media-', async (dir) => {
    writeSkinScripts(dir, 'vistrelcore_tst_jsskinmedia');
    for (const file of ['playerstandin.mjs', 'realplayer.mjs']) fs.copyFileSync(path.join(here, '..', 'support', file), path.join(dir, file));
    const bundle = (await playerBundles()).nohls;
    fs.copyFileSync(bundle, path.join(dir, 'vistrel_player.js'));
    realPlayer = realPlayerFactory(fs.readFileSync(bundle, 'latin1'));
    // The page loads the library from where the output puts it.
    fs.mkdirSync(path.join(dir, '3rdparty', 'lottie'), { recursive: true });
    fs.copyFileSync(path.join(root, 'node_modules', 'lottie-web', 'build', 'player', 'lottie.min.js'),
      path.join(dir, '3rdparty', 'lottie', 'lottie.min.js'));
    fs.writeFileSync(path.join(dir, 'index.html'),
      '<!doctype html><html><head><script src="3rdparty/lottie/lottie.min.js"></script></head><body style="margin:0"></body></html>');
  }, { webgl: false });
  ({ dir, browser } = site);
});
after(() => site?.close());

test('every generated script parses', () => {
  const scripts = fs.readdirSync(dir).filter((f) => f.endsWith('.js'));
  for (const name of ['pictures', 'timers', 'markers', 'nodeimages', 'lottie', 'code']) {
    if (!scripts.includes(name + '.js')) throw new Error(`${name}.js was not written`);
  }
  for (const file of scripts) execFileSync(process.execPath, ['--check', path.join(dir, file)]);
});

// A browser page with the skin built beside the stand-in, which ticks as a tour's player
// does, or beside the tour player itself. clock: true installs the fake clock, which
// still runs with real time; 'paused' also stops it before the skin is built, so that
// only the row's own steps move it (timed rows then hold on a loaded machine).
async function openPage(name, { clock = false, tourPlayer = false } = {}) {
  const page = await browser.newPage({ viewport: { width: 400, height: 300 } });
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  if (clock === 'paused') {
    // A fixed start and a stop a second later, both set before the page loads: nothing
    // races the real time that passes meanwhile.
    await page.clock.install({ time: new Date('2030-01-01T00:00:00Z') });
    await page.clock.pauseAt(new Date('2030-01-01T00:00:01Z'));
  } else if (clock) {
    await page.clock.install();
  }
  await page.goto(site.url);
  if (tourPlayer) await page.addScriptTag({ url: 'vistrel_player.js' });
  await page.evaluate(async ({ skinName, real }) => {
    const script = await (await fetch(skinName + '.js')).text();
    if (real) {
      const { controlRealPlayer } = await import('./realplayer.mjs');
      const container = document.createElement('div');
      container.style.cssText = 'position:absolute;left:0;top:0;width:100%;height:100%';
      document.body.appendChild(container);
      const { player } = controlRealPlayer(new window.vistrelPlayer(container));
      (0, eval)(script);
      window.skinUnderTest = new window.vistrelSkin(player, '');
      player.triggerEvent('configloaded', {});
      return;
    }
    const { createPlayerStandIn: make } = await import('./playerstandin.mjs');
    const { player, control } = make(window);
    (0, eval)(script);
    window.skinUnderTest = new window.vistrelSkin(player, '');
    control.fire('configloaded', {});
    setInterval(() => control.tick(), 50);
  }, { skinName: name, real: tourPlayer });
  return {
    page,
    close: async () => {
      await page.close();
      if (errors.length) throw new Error(`page errors: ${errors.join('; ')}`);
    },
  };
}

runMediaTable(test, { readScript, makePlayer: createPlayerStandIn, openPage });
runMediaTable(test, {
  readScript,
  makePlayer: (window) => realPlayer(window),
  openPage: (name, options) => openPage(name, { ...options, tourPlayer: true }),
}, ' (tour player)');
