// Scripts of the element generators: they parse, and elements are placed, moved,
// turned, scaled, faded and shown as their settings and actions say.
import { test, before, after } from 'node:test';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { startSite } from '../fixturesite.mjs';
import { createPlayerStandIn } from '../support/playerstandin.mjs';
import { runElementTable } from './elementtable.mjs';
import { writeSkinScripts } from './skinharness.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
let dir;
let site;
let browser;
const readScript = (name) => fs.readFileSync(path.join(dir, name + '.js'), 'utf8');

before(async () => {
  site = await startSite('vistrel-elements-', async (dir) => {
    writeSkinScripts(dir, 'vistrelcore_tst_jsskinelements');
    fs.copyFileSync(path.join(here, '..', 'support', 'playerstandin.mjs'), path.join(dir, 'playerstandin.mjs'));
    fs.writeFileSync(path.join(dir, 'index.html'), '<!doctype html><html><body style="margin:0"></body></html>');
  }, { webgl: false });
  ({ dir, browser } = site);
});
after(() => site?.close());

test('every generated script parses', () => {
  for (const file of fs.readdirSync(dir).filter((f) => f.endsWith('.js'))) {
    execFileSync(process.execPath, ['--check', path.join(dir, file)]);
  }
});

// A browser page with the skin built beside the stand-in, as a tour page builds it.
async function openPage(name) {
  const page = await browser.newPage();
  await page.goto(site.url);
  await page.evaluate(async (skinName) => {
    const { createPlayerStandIn: make } = await import('./playerstandin.mjs');
    const script = await (await fetch(skinName + '.js')).text();
    const { player, control } = make(window);
    (0, eval)(script);
    window.skinUnderTest = new window.vistrelSkin(player, '');
    control.fire('configloaded', {});
  }, name);
  return { page, close: () => page.close() };
}

runElementTable(test, { readScript, makePlayer: createPlayerStandIn, openPage });
