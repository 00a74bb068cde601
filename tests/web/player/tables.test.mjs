// The behaviour tables of the skin scripts and element generators, run against the tour
// player instead of the recording stand-in: what a skin does must not depend on which
// of the two it talks to.
import { test, before, after } from 'node:test';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { startSite } from '../fixturesite.mjs';
import { playerBundles } from './tourmaker.mjs';
import { realPlayerFactory } from '../support/realplayer.mjs';
import { runSkinTable } from '../skin/skintable.mjs';
import { runElementTable } from '../skin/elementtable.mjs';
import { writeSkinScripts } from '../skin/skinharness.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
let dir;
let site;
let browser;
let makePlayer;
const readScript = (name) => fs.readFileSync(path.join(dir, name + '.js'), 'utf8');

before(async () => {
  site = await startSite('vistrel-tables-', async (dir) => {
    for (const program of ['vistrelcore_tst_javascriptskin', 'vistrelcore_tst_jsskinelements']) writeSkinScripts(dir, program);
    const bundles = await playerBundles();
    fs.copyFileSync(bundles.nohls, path.join(dir, 'vistrel_player.js'));
    for (const file of ['realplayer.mjs', 'playerstandin.mjs']) fs.copyFileSync(path.join(here, '..', 'support', file), path.join(dir, file));
    fs.writeFileSync(path.join(dir, 'index.html'),
      '<!doctype html><html><body style="margin:0"><script src="vistrel_player.js"></script>'
      + '<div id="container" style="position:absolute;left:0;top:0;width:100%;height:100%"></div></body></html>');
    makePlayer = realPlayerFactory(fs.readFileSync(bundles.nohls, 'latin1'));
  }, { webgl: false });
  ({ dir, browser } = site);
});
after(() => site?.close());

// A browser page with the tour player and the skin built on it, as a tour page builds it.
async function openPage(name) {
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  await page.goto(site.url);
  await page.evaluate(async (skinName) => {
    const { controlRealPlayer } = await import('./realplayer.mjs');
    const script = await (await fetch(skinName + '.js')).text();
    const { player, control } = controlRealPlayer(new window.vistrelPlayer('container'));
    (0, eval)(script);
    window.skinUnderTest = new window.vistrelSkin(player, '');
    control.fire('configloaded', {});
  }, name);
  return {
    page,
    close: async () => {
      await page.close();
      if (errors.length) throw new Error(`page errors: ${errors.join('; ')}`);
    },
  };
}

// The factory is made in before(); the tables call it only when their rows run.
runSkinTable(test, readScript, (window) => makePlayer(window));
runElementTable(test, { readScript, makePlayer: (window) => makePlayer(window), openPage });
