// Pages for the cloner and media script tests: the generator's test program writes
// their skins into a folder, and each page builds one skin beside the stand-in player
// under playwright's fake clock.
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { runQtFixture, startSite } from '../fixturesite.mjs';
import { playerBundles } from '../player/tourmaker.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));

function writeSkinScripts(dir) {
  runQtFixture('vistrelcore_tst_jsskincloner', ['scriptsForWebTests'], { VISTREL_SKIN_SCRIPTS: dir });
  for (const file of ['playerstandin.mjs', 'realplayer.mjs']) fs.copyFileSync(path.join(here, '..', 'support', file), path.join(dir, file));
  fs.writeFileSync(path.join(dir, 'index.html'), '<!doctype html><html><body style="margin:0"></body></html>');
}

// tour: { nodes: [{ id, title, tags }], hotspots: [{ id, skinid, ... }] }, both optional.
// The skin, the player and its control are window.skinUnderTest, playerUnderTest and
// controlUnderTest.
// Media play in real time, so media pages may go without the fake clock. With tourPlayer
// the tour player reads the tour as a description instead (vistrel_player.js in the folder).
export async function openSkinPage(browser, url, name, tour = {}, { fakeClock = true, tourPlayer = false } = {}) {
  const page = await browser.newPage();
  if (fakeClock) await page.clock.install();
  await page.goto(url);
  if (tourPlayer) {
    await page.addScriptTag({ url: 'vistrel_player.js' });
    await page.evaluate(async ({ skinName, tourData }) => {
      const { controlRealPlayer, tourDescription } = await import('./realplayer.mjs');
      const script = await (await fetch(skinName + '.js')).text();
      const container = document.createElement('div');
      container.style.cssText = 'position:absolute;left:0;top:0;width:100%;height:100%';
      document.body.appendChild(container);
      const description = tourDescription(tourData);
      const { player, control } = controlRealPlayer(new window.vistrelPlayer(container), description, { load: false });
      window.playerUnderTest = player;
      window.controlUnderTest = control;
      (0, eval)(script);
      window.skinUnderTest = new window.vistrelSkin(player, '');
      // The player tells "configloaded" and "viewerinit" itself as it reads the tour.
      player.readConfigString(description);
    }, { skinName: name, tourData: tour });
    return { page, close: () => page.close() };
  }
  await page.evaluate(async ({ skinName, tourData }) => {
    const { createPlayerStandIn: make } = await import('./playerstandin.mjs');
    const script = await (await fetch(skinName + '.js')).text();
    const { player, control } = make(window);
    if (tourData.nodes) control.setNodes(tourData.nodes);
    for (const hotspot of tourData.hotspots ?? []) control.addHotspot(hotspot);
    window.playerUnderTest = player;
    window.controlUnderTest = control;
    (0, eval)(script);
    window.skinUnderTest = new window.vistrelSkin(player, '');
    control.fire('configloaded', {});
    control.fire('viewerinit', {});
  }, { skinName: name, tourData: tour });
  return { page, close: () => page.close() };
}

// A folder with the skins (and whatever prepare(dir) adds), served to one browser:
// resolves to { dir, browser, url, close }.
export function startSkinFolder(prefix, prepare = () => {}) {
  return startSite(prefix, async (dir) => {
    writeSkinScripts(dir);
    fs.copyFileSync((await playerBundles()).nohls, path.join(dir, 'vistrel_player.js'));
    prepare(dir);
  }, { webgl: false });
}
