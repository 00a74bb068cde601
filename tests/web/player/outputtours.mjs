// Tours written by the project's own HTML5 output (the Qt fixture tst_playeroutput), with
// the page its template writes, opened in the browser on playwright's fake clock.
import fs from 'node:fs';
import path from 'node:path';
import { runQtFixture, startSite } from '../fixturesite.mjs';

// Writes the named outputs ("tiles", "hashed", "faces", "tour", "rotating") into dir, each
// in a sub-folder of its name; with views, the remap engine's renderings of the compared
// views and their list (views.json) beside them.
export function writeOutputTours(dir, names, { views = false } = {}) {
  const functions = [...names.map((n) => `outputFixture:${n}`), ...(views ? ['viewsFixture'] : [])];
  runQtFixture('vistrelcore_tst_playeroutput', functions, { VISTREL_PLAYER_OUTPUT_DIR: dir });
}

// The outputs written into a fresh folder, served to one browser: { dir, browser, url, close }.
// prepare(dir) adds what a test makes from them.
export const startOutputSite = (names, { views = false, prepare = () => {} } = {}) =>
  startSite('vistrel-player-output-', (dir) => {
    writeOutputTours(dir, names, { views });
    prepare(dir);
  });

// A page of the output: console errors and page errors are collected in page.problems (the
// browser's own request for a site icon is no fault of the tour). With clock, time stands
// still from the start and moves only when the test runs it. requests: an array that gets
// the path of every request the page makes, from the first on.
export async function openTour(browser, url, { width = 400, height = 300, clock = false, touch = false, requests = null } = {}) {
  const context = await browser.newContext({ viewport: { width, height }, hasTouch: touch });
  const pg = await context.newPage();
  pg.problems = [];
  pg.on('pageerror', (e) => pg.problems.push(e.message));
  pg.on('console', (m) => { if (m.type() === 'error' && !m.location().url.endsWith('/favicon.ico')) pg.problems.push(m.text()); });
  if (requests) pg.on('request', (q) => requests.push(decodeURIComponent(new URL(q.url()).pathname)));
  if (clock) {
    await pg.clock.install({ time: new Date('2030-01-01T00:00:00Z') });
    await pg.clock.pauseAt(new Date('2030-01-01T00:00:01Z'));
  }
  await pg.goto(url);
  pg.closeAll = () => context.close();
  return pg;
}

// Waits until the node has its first imagery. Loading needs no clock: the fake time stands
// where it stood, so what the node does on arrival (a fly-in) starts from its beginning.
export async function arrive(pg, node = null) {
  for (let i = 0; i < 1000; i++) {
    const done = await pg.evaluate((id) => Boolean(window.pano) && window.pano.getCurrentNode() !== ''
      && (id === null || window.pano.getCurrentNode() === id) && !window.pano.getIsLoading(), node);
    if (done) return;
    await pg.waitForTimeout(10);
  }
  throw new Error(`the node ${node ?? ''} did not arrive`);
}

export const viewOf = (pg) => pg.evaluate(() => ({
  node: window.pano.getCurrentNode(), pan: window.pano.getPan(), tilt: window.pano.getTilt(), fov: window.pano.getFov(),
}));

// The description as the output wrote it, for the numbers a test computes with.
export function outputDescription(dir, name) {
  return fs.readFileSync(path.join(dir, name, 'pano.xml'), 'utf8');
}
