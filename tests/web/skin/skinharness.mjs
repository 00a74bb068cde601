// Loads a generated skin script into a fresh jsdom page beside a player made by the
// given factory, and builds the skin as a tour page does.
import { JSDOM } from 'jsdom';
import { runQtFixture } from '../fixturesite.mjs';

// Has a generator's test program (tests/<program> in the build folder) write the scripts
// of its web tables into dir.
export function writeSkinScripts(dir, program) {
  runQtFixture(program, ['scriptsForWebTests'], { VISTREL_SKIN_SCRIPTS: dir });
}

export function loadSkin(script, makePlayer) {
  const dom = new JSDOM('<!doctype html><html><head></head><body></body></html>', {
    runScripts: 'outside-only',
    pretendToBeVisual: true,
  });
  const { window } = dom;
  // jsdom has no font loading; a browser's document.fonts takes the skin's hook.
  if (!window.document.fonts) Object.defineProperty(window.document, 'fonts', { value: {} });
  const { player, control } = makePlayer(window);
  window.eval(script);
  const skin = new window.vistrelSkin(player, '');
  control.fire('configloaded', {});
  // The player's viewer starts after the configuration; cloners build then.
  control.fire('viewerinit', {});
  return { window, player, control, skin, close: () => window.close() };
}
