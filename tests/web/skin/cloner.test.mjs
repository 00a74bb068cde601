// Scripts of cloners: they parse, and cloners build, filter, page and place their
// instances in Chromium beside the stand-in player.
import { test, before, after } from 'node:test';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { launchBrowser, serveFolder } from '../browser.mjs';
import { runClonerTable } from './clonertable.mjs';
import { writeSkinScripts, openSkinPage } from './standinpage.mjs';

let dir;
let browser;
let server;

before(async () => {
  dir = fs.mkdtempSync(path.join(os.tmpdir(), 'vistrel-cloner-'));
  writeSkinScripts(dir);
  browser = await launchBrowser({ webgl: false });
  server = await serveFolder(dir);
});
after(async () => {
  await browser?.close();
  await server?.close();
  fs.rmSync(dir, { recursive: true, force: true });
});

test('every generated cloner script parses', () => {
  for (const file of fs.readdirSync(dir).filter((f) => f.startsWith('cloner') && f.endsWith('.js'))) {
    execFileSync(process.execPath, ['--check', path.join(dir, file)]);
  }
});

runClonerTable(test, { openPage: (name, tour) => openSkinPage(browser, server.url, name, tour) });
