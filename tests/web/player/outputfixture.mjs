// Tours written by the HTML5 output itself for the player's browser tests: a fixture of the
// Qt test program tst_playermediafixtures writes the tour into root/output from the source
// files the test made in root/sources, and a page beside it opens the tour at the node the
// address names after "#".
import fs from 'node:fs';
import path from 'node:path';
import { runQtFixture, startSite } from '../fixturesite.mjs';
import { page } from './tourmaker.mjs';

export function writeFixtureTour(root, fixture) {
  const output = path.join(root, 'output');
  runQtFixture('vistrelcore_tst_playermediafixtures', [fixture],
    { VISTREL_PLAYER_OUTPUT_DIR: output, VISTREL_PLAYER_SOURCE_DIR: path.join(root, 'sources') });
  fs.writeFileSync(path.join(output, 'index.html'), page('vistrel_player.js',
    '<script>var pano = new vistrelPlayer("container"); pano.setStartNode(location.hash.slice(1)); pano.readConfigUrlAsync("pano.xml");</script>'));
  return output;
}

// A fresh folder with the source files makeSources(sources) writes and the fixture's tour
// written from them, served to one browser that lets media play only after a gesture:
// the site of startSite, its url at the tour.
export async function startFixtureTourSite(prefix, fixture, makeSources) {
  const site = await startSite(prefix, (root) => {
    const sources = path.join(root, 'sources');
    fs.mkdirSync(sources);
    makeSources(sources);
    writeFixtureTour(root, fixture);
  }, { extra: ['--autoplay-policy=user-gesture-required'] });
  return { ...site, url: `${site.url}output/` };
}
