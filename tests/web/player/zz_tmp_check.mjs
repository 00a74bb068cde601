import fs from 'node:fs';
import { JSDOM } from 'jsdom';
import { PLAYER_METHODS, PLAYER_PROPERTIES } from '/tmp/standin.mjs';
const dom = new JSDOM('<div id="container"></div>', { runScripts: 'outside-only', pretendToBeVisual: true });
dom.window.console.error = () => {};
dom.window.eval(fs.readFileSync('/tmp/pbuild/vistrel_player_nohls_gc.js', 'latin1'));
const p = dom.window.eval('new vistrelPlayer("container")');
console.log('missing methods:', PLAYER_METHODS.filter((m) => typeof p[m] !== 'function'));
console.log('missing props:', PLAYER_PROPERTIES.filter((m) => !(m in p)));
