// Scripts of the picture, button, SVG, Lottie, timer, marker, node image and code
// generators: they parse, and their elements look and behave as their settings say.
import { test, before, after } from 'node:test';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { createPlayerStandIn } from '../support/playerstandin.mjs';
import { launchBrowser, serveFolder } from '../browser.mjs';
import { runMediaTable } from './mediatable.mjs';
import { writeSkinScripts } from './skinharness.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '..', '..', '..');
let dir;
let browser;
let server;
const readScript = (name) => fs.readFileSync(path.join(dir, name + '.js'), 'utf8');

before(async () => {
  dir = fs.mkdtempSync(path.join(os.tmpdir(), 'vistrel-media-'));
  writeSkinScripts(dir, 'vistrelcore_tst_jsskinmedia');
  fs.copyFileSync(path.join(here, '..', 'support', 'playerstandin.mjs'), path.join(dir, 'playerstandin.mjs'));
  // The page loads the library from where the output puts it.
  fs.mkdirSync(path.join(dir, '3rdparty', 'lottie'), { recursive: true });
  fs.copyFileSync(path.join(root, 'node_modules', 'lottie-web', 'build', 'player', 'lottie.min.js'),
    path.join(dir, '3rdparty', 'lottie', 'lottie.min.js'));
  fs.writeFileSync(path.join(dir, 'index.html'),
    '<!doctype html><html><head><script src="3rdparty/lottie/lottie.min.js"></script></head><body style="margin:0"></body></html>');
  browser = await launchBrowser({ webgl: false });
  server = await serveFolder(dir);
});
after(async () => {
  await browser?.close();
  await server?.close();
  fs.rmSync(dir, { recursive: true, force: true });
});

test('every generated script parses', () => {
  const scripts = fs.readdirSync(dir).filter((f) => f.endsWith('.js'));
  for (const name of ['pictures', 'timers', 'markers', 'nodeimages', 'lottie', 'code']) {
    if (!scripts.includes(name + '.js')) throw new Error(`${name}.js was not written`);
  }
  for (const file of scripts) execFileSync(process.execPath, ['--check', path.join(dir, file)]);
});

// A browser page with the skin built beside the stand-in, which ticks as a tour's player does.
async function openPage(name, { clock = false } = {}) {
  const page = await browser.newPage({ viewport: { width: 400, height: 300 } });
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  if (clock) await page.clock.install();
  await page.goto(server.url);
  await page.evaluate(async (skinName) => {
    const { createPlayerStandIn: make } = await import('./playerstandin.mjs');
    const script = await (await fetch(skinName + '.js')).text();
    const { player, control } = make(window);
    (0, eval)(script);
    window.skinUnderTest = new window.vistrelSkin(player, '');
    control.fire('configloaded', {});
    setInterval(() => control.tick(), 50);
  }, name);
  return {
    page,
    close: async () => {
      await page.close();
      if (errors.length) throw new Error(`page errors: ${errors.join('; ')}`);
    },
  };
}

runMediaTable(test, { readScript, makePlayer: createPlayerStandIn, openPage });
