// The browser helper: a served page loads, runs script and draws WebGL 2 in software.
import { test, after, before } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { launchBrowser, serveFolder } from './browser.mjs';

let browser, server, dir;
before(async () => {
  dir = fs.mkdtempSync(path.join(os.tmpdir(), 'vistrel-web-'));
  fs.writeFileSync(path.join(dir, 'index.html'),
    '<!doctype html><canvas id="c"></canvas><script>document.title = ' +
    '(document.getElementById("c").getContext("webgl2") ? "gl2" : "nogl");</script>');
  server = await serveFolder(dir);
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  await server?.close();
  fs.rmSync(dir, { recursive: true, force: true });
});

test('serves a folder and draws with WebGL 2', async () => {
  const page = await browser.newPage();
  await page.goto(server.url);
  assert.equal(await page.title(), 'gl2');
  const outside = await fetch(server.url + '..%2f..%2fetc%2fpasswd');
  assert.equal(outside.status, 403);
  await page.close();
});
