// Tours written by the HTML5 output itself for the player's browser tests: a fixture of the
// Qt test program tst_playermediafixtures writes the tour into root/output from the source
// files the test made in root/sources, and a page beside it opens the tour at the node the
// address names after "#".
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { page } from './tourmaker.mjs';

export function writeFixtureTour(root, fixture) {
  const build = process.env.VISTREL_BUILD_DIR || path.resolve('build-dev');
  const output = path.join(root, 'output');
  execFileSync(path.join(build, 'tests', 'vistrelcore_tst_playermediafixtures'), [fixture], {
    env: { ASAN_OPTIONS: 'detect_leaks=0', ...process.env, VISTREL_PLAYER_OUTPUT_DIR: output,
      VISTREL_PLAYER_SOURCE_DIR: path.join(root, 'sources'), QT_QPA_PLATFORM: 'offscreen' },
    stdio: 'pipe',
  });
  fs.writeFileSync(path.join(output, 'index.html'), page('vistrel_player.js',
    '<script>var pano = new vistrelPlayer("container"); pano.setStartNode(location.hash.slice(1)); pano.readConfigUrlAsync("pano.xml");</script>'));
  return output;
}
