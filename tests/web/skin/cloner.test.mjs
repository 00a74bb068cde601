// Scripts of cloners: they parse, and cloners build, filter, page and place their
// instances in Chromium beside the stand-in player.
import { test, before, after } from 'node:test';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { runClonerTable } from './clonertable.mjs';
import { startSkinFolder, openSkinPage } from './standinpage.mjs';

let folder;

before(async () => {
  folder = await startSkinFolder('vistrel-cloner-');
});
after(async () => folder?.close());

test('every generated cloner script parses', () => {
  for (const file of fs.readdirSync(folder.dir).filter((f) => f.startsWith('cloner') && f.endsWith('.js'))) {
    execFileSync(process.execPath, ['--check', path.join(folder.dir, file)]);
  }
});

runClonerTable(test, { openPage: (name, tour) => openSkinPage(folder.browser, folder.url, name, tour) });
runClonerTable(test, { openPage: (name, tour) => openSkinPage(folder.browser, folder.url, name, tour, { tourPlayer: true }) }, ' (tour player)');
