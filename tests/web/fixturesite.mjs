// Files that the Qt test programs of the build write for the browser tests, and a fresh
// folder of them served to one browser.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { launchBrowser, serveFolder } from './browser.mjs';

// Runs the given test functions of tests/<program> in the build folder, offscreen; env
// names the folders it writes into. Leak checks are off unless the caller's environment
// sets ASAN_OPTIONS or leakCheck asks for them; a failing run throws with its output.
export function runQtFixture(program, functions, env = {}, { leakCheck = false } = {}) {
  const build = process.env.VISTREL_BUILD_DIR || path.resolve('build-dev');
  const { ASAN_OPTIONS: own, ...rest } = process.env;
  const asan = own ?? (leakCheck ? undefined : 'detect_leaks=0');
  return execFileSync(path.join(build, 'tests', program), functions, {
    env: { ...rest, ...(asan === undefined ? {} : { ASAN_OPTIONS: asan }), ...env, QT_QPA_PLATFORM: 'offscreen' },
    stdio: 'pipe',
  });
}

// A fresh folder filled by write(dir) (which may be async), served on the loopback address
// to one browser started with browserOptions: resolves to { dir, browser, url, close }.
export async function startSite(prefix, write, browserOptions = {}) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), prefix));
  let browser = null, server = null;
  const close = async () => {
    await browser?.close();
    await server?.close();
    fs.rmSync(dir, { recursive: true, force: true });
  };
  try {
    await write(dir);
    server = await serveFolder(dir);
    browser = await launchBrowser(browserOptions);
  } catch (e) {
    await close();
    throw e;
  }
  return { dir, browser, url: server.url, close };
}

// The site of one fixture function that writes into the folder named by the variable.
export const startFixtureSite = (prefix, program, fixture, variable, options = {}) =>
  startSite(prefix, (dir) => runQtFixture(program, [fixture], { [variable]: dir }, options));
