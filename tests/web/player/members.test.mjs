// The player files as the output copies them: ASCII, no line starting with "//" (the output
// drops such lines), both markers; every member that skins, templates and tools call exists
// and answers safely before any description is loaded; bare descriptions load.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import vm from 'node:vm';
import { JSDOM } from 'jsdom';
import { playerBundles } from './tourmaker.mjs';

test('both player files keep to what the output needs, line by line', async () => {
  const b = await playerBundles();
  for (const file of [b.gc, b.nohls]) {
    const text = fs.readFileSync(file, 'latin1');
    text.split('\n').forEach((line, i) => {
      assert.ok(!line.startsWith('//'), `${file}:${i + 1} starts with //`);
      assert.ok(/^[\x20-\x7e\t\r]*$/.test(line), `${file}:${i + 1} is not printable ASCII`);
    });
    assert.ok(text.includes('Vistrel-version-###') && text.includes('<<L>>'), file);
    // The output removes "//" lines; the text must still be one valid script afterwards.
    new vm.Script(text.split('\n').filter((l) => !l.startsWith('//')).join('\n'), { filename: file });
  }
  assert.ok(fs.readFileSync(b.gc, 'latin1').length > fs.readFileSync(b.nohls, 'latin1').length, 'the HLS variant carries HLS');
});

async function playerInJsdom() {
  const b = await playerBundles();
  const dom = new JSDOM('<!DOCTYPE html><body><div id="container">Loading...</div></body>', { runScripts: 'outside-only', pretendToBeVisual: true });
  const errors = [];
  dom.virtualConsole.on('jsdomError', (e) => errors.push(e.message));
  dom.window.console.error = (...a) => errors.push(a.join(' '));
  dom.window.eval(fs.readFileSync(b.nohls, 'latin1'));
  const player = dom.window.eval('window.pano = new vistrelPlayer("container")');
  return { dom, player, errors };
}

const isObject = (v) => v !== null && typeof v === 'object';

// Member, arguments, and the check of its answer before any description is loaded.
const answers = [
  ...['getCurrentNode', 'getNextNode', 'getPrevNode', 'getLastVisitedNode', 'getStartNode', 'getBasePath', 'getLanguage']
    .map((m) => [m, [], (v) => v === '']),
  ['getNodeTitle', ['x'], (v) => v === ''], ['getMapType', ['m'], (v) => v === ''], ['getMapContainingNode', ['x'], (v) => v === ''],
  ['getCustomPropertyDefaultValue', ['p'], (v) => v === ''], ['getHotspotPropValue', ['n', 'h', 'p'], (v) => v === ''],
  ['getNodeUserdataPropValue', ['n', 'p'], (v) => v === ''], ['getStateTitle', [0], (v) => v === ''], ['_', ['Text %1', ['x']], (v) => v === 'Text x'],
  ...['getNodeIds', 'getPointHotspotIds', 'getProjectTranslations', 'getFloorplanIDs', 'getNodeLatLng'].map((m) => [m, [], (v) => Array.isArray(v) && v.length === 0]),
  ['getMapsContainingNode', ['x'], (v) => Array.isArray(v) && !v.length], ['getNodeMapCoords', [null, 'm'], (v) => Array.isArray(v) && !v.length],
  ['getNodeMapCoordsInPercent', ['x', 'm'], (v) => Array.isArray(v) && !v.length],
  ...['getNodesCount', 'getPercentLoaded', 'getPolygonMode', 'getViewMode', 'getViewState', 'getStatesCount', 'getX', 'getY', 'getColumnsCount',
    'getRowsCount', 'get3dModelType', 'getCameraMode', 'getVideoPanoTime'].map((m) => [m, [], (v) => v === 0]),
  ['soundGetTime', ['s'], (v) => v === 0], ['getNodeDistance', ['a', 'b'], (v) => typeof v === 'number'],
  ...['getPan', 'getPanN', 'getPanNorth', 'getTilt', 'getRoll', 'getFov', 'getVFov', 'getHFov', 'getDFov', 'getProjection', 'getOS', 'getBrowser',
    'getBrowserTheme', 'getLastActivity', 'getZoom'].map((m) => [m, [], (v) => typeof v === 'number' && Number.isFinite(v)]),
  ...['getIsTour', 'getIsLoading', 'getIsTileLoading', 'getIsAutorotating', 'getIsFullscreen', 'getUseGyro', 'getGyroAvailable', 'getPlayerMuted',
    'getHasSounds', 'hasVR', 'isInVR', 'is3dModel', 'hasMap', 'hasFloorplan', 'getLockedKeyboard', 'getHasZoom', 'getIsMobile']
    .map((m) => [m, [], (v) => v === false]),
  ['nodeVisited', ['x'], (v) => v === false], ['isPlaying', ['x'], (v) => v === false],
  ...['canPanLeft', 'canPanRight', 'canTiltUp', 'canTiltDown', 'canZoomIn', 'canZoomOut', 'getSoundsPermitted', 'getHasTouch']
    .map((m) => [m, [], (v) => typeof v === 'boolean']),
  ['getNodeUserdata', ['x'], (v) => isObject(v) && Array.isArray(v.tags)], ['getNodeUserdata', ['_master'], (v) => isObject(v) && Array.isArray(v.tags)],
  ['getNodeUserdata', ['_first'], (v) => isObject(v) && Array.isArray(v.tags)], ['getHotspot', ['x'], (v) => isObject(v) && v.id === ''],
  ['getViewerSize', [true], (v) => isObject(v) && typeof v.width === 'number' && typeof v.height === 'number'],
  ['getMapDetails', ['m'], (v) => isObject(v) && Object.keys(v).length === 0],
  ['getRasterizeHTML', [], (v) => isObject(v) && typeof v.drawHTML === 'function'],
  ['getSkinGroup', [], (v) => isObject(v) && v.isGroup], ['get3dHotspotGroup', [], (v) => isObject(v) && typeof v.traverse === 'function'],
  ['getTHREESkinColor', ['#ff0000'], (v) => v.isColor && v.r === 1], ['getTHREESkinColor', [0, 255, 0], (v) => v.isColor && v.g === 1],
  ['getVRTextureColorSpace', [], (v) => typeof v === 'string'], ['getTextureColorSpace', [], (v) => typeof v === 'string'],
  ['getPlayerState', [], (v) => isObject(v)], ['getMediaObject', ['x'], (v) => !v], ['getMediaBufferSourceObject', ['x'], (v) => v === null],
  ['loadSvg3D', ['x.svg', 1, 1], (v) => typeof v.then === 'function'],
];

// Properties skins read or set.
const properties = [
  ['userdata', (v) => isObject(v) && Array.isArray(v.tags)], ['hotspot', (v) => isObject(v) && v.title === ''],
  ['divSkin', (v) => v && v.nodeType === 1], ['checkLoaded', (v) => Array.isArray(v)], ['mouse', (v) => isObject(v) && 'x' in v && 'y' in v],
  ['languageSet', (v) => v === false], ['transitionsDisabled', (v) => v === false], ['startNode', (v) => v === ''],
  ['skinObj', (v) => v === null], ['vrSkinObj', (v) => v === null],
];

// Actions: they exist and do nothing harmful without a tour.
const actions = [
  ['openNext', ['{x}', '']], ['goBack', ['']], ['setProjection', [9]], ['changeProjectionEx', [4, 1]], ['setPanTiltFov', [1, 2, 60]],
  ['moveTo', ['10', '0', '70', '1']], ['moveToEx', [{ pan: 1, tilt: 2, fov: 70, speed: 1 }]], ['moveToDefaultView', [1]], ['moveToDefaultViewEx', [1, 0]],
  ['setDefaultView', []], ['changePanLog', [1, true]], ['changeTiltLog', [1, true]], ['changeFovLog', [1, true]], ['changeViewState', [0, 1]],
  ['changeViewMode', [1]], ['startAutorotate', ['0.1', '5', '0']], ['stopAutorotate', []], ['toggleAutorotate', []], ['pauseAutorotate', []],
  ['resumeAutorotate', []], ['setAutorotateNodeFilter', ['tag']], ['startAnimation', ['Animation01']], ['resumeAnimation', ['Animation01']],
  ['setTransition', [{ type: 'cut', before: 0, after: 0, transitiontime: 1 }]], ['setMargins', [{ left: { value: 10, unit: 'px' } }]],
  ['toggleFullscreen', []], ['enterFullscreen', []], ['exitFullscreen', []], ['setUseGyro', [true, false]],
  ['addVariable', ['v', 1, 3, { ignoreInState: 0 }]], ['setVariableValue', ['v', 4]], ['setHotspotPropValue', ['n', 'h', 'p', 'x']],
  ['setActiveHotspot', [null]], ['changePolygonMode', [1]], ['showOnePolyHotspot', ['p']], ['hideOnePolyHotspot', ['p']],
  ['toggleOnePolyHotspot', ['p']], ['changePolyHotspotColor', ['p', 0xff0000, 0.5, 0x00ff00, 1]], ['changeLensflares', [2]],
  ['playSound', ['s', 1]], ['stopSound', ['s']], ['pauseSound', ['s']], ['playPauseSound', ['s', 1]], ['playStopSound', ['s', 1]],
  ['activateSound', ['s', 1]], ['soundSetTime', ['s', 1]], ['soundSetPlaybackRate', ['s', 1]], ['setMediaVisibility', ['s', 1, 0]],
  ['setVolume', ['_all', 0.5]], ['changeVolume', ['_all', 0.1]], ['mute', ['_all']], ['unmute', ['_all']], ['toggleMuted', ['_all']],
  ['registerVideoElement', ['v', null]], ['startAutoplayMedia', []], ['videoPanoPlay', []], ['videoPanoStop', []], ['videoPanoPause', []],
  ['setVideoPanoTime', [1]], ['enterVR', []], ['exitVR', []], ['toggleVR', []], ['setVRSkinVisibility', ['2']], ['setVRShowSkinButton', [{}]],
  ['setVRHideSkinButton', [{}]], ['repaint', [3]], ['setOverrideCursor', ['pointer']], ['setCameraMode', [1]], ['setCameraView', [{ delay: 0 }]],
  ['addTranslations', ['{"projectLanguage":"en","languages":["en","de"],"translations":{"Hi":["","Hallo"]}}']], ['setLanguage', ['de-AT']],
  ['addListener', ['x', () => {}]], ['removeEventListener', ['x', () => {}]], ['triggerEvent', ['hsproxyclick', { id: 'h', url: '' }]],
  ['setApiVersion', [7]], ['setViewerSize', [300, 200]], ['setIsMobile', [true]], ['setRenderFlags', [0x8000]], ['setPlayerState', [{}]],
];

test('every member exists and answers safely before a description is loaded', async () => {
  const { dom, player, errors } = await playerInJsdom();
  for (const [name, args, ok] of answers) {
    assert.equal(typeof player[name], 'function', name);
    const v = player[name](...args);
    assert.ok(ok(v), `${name}(${args.map((a) => JSON.stringify(a)).join(', ')}) gave ${JSON.stringify(v)}`);
  }
  for (const [name, ok] of properties) assert.ok(ok(player[name]), `${name} is ${player[name]}`);
  // User data objects are fresh copies: skins write into them.
  player.userdata.tags.push('x');
  assert.deepEqual([...player.userdata.tags], []);
  for (const [name, args] of actions) {
    assert.equal(typeof player[name], 'function', name);
    assert.doesNotThrow(() => player[name](...args), name);
  }
  assert.equal(player.getVariableValue('v'), 4, 'a variable declared and set before the tour');
  assert.equal(player._('Hi'), 'Hallo');
  assert.equal(player.languageSet, true);
  for (const name of ['readConfigUrl', 'readConfigUrlAsync', 'readConfigString', 'openUrl']) assert.equal(typeof player[name], 'function', name);
  assert.equal(typeof dom.window.THREE.Group, 'function', 'the global THREE for VR skins');
  // jsdom has no canvas and no WebGL: the player says so; nothing else went wrong.
  assert.deepEqual(errors.filter((e) => !e.includes('WebGL') && !e.includes('Not implemented: HTMLCanvasElement')), []);
  // Closing the window ends the player's timers, so the test program can end.
  dom.window.close();
});

test('the bare descriptions of the skin preview load', async () => {
  const rows = [
    { text: '<panorama>\n</panorama>', ids: [''] },
    { text: '<?xml version="1.0"?>\n<tour start="n1"><panorama id="n1"><userdata nodeid="n1" title="First" tags="a|b"/></panorama><panorama id="n2"><userdata nodeid="n2" title="Second"/></panorama></tour>', ids: ['n1', 'n2'] },
  ];
  for (const r of rows) {
    const { dom, player, errors } = await playerInJsdom();
    const heard = [];
    for (const e of ['configloaded', 'changenode']) player.addListener(e, () => heard.push(e));
    assert.equal(player.readConfigString(r.text), true);
    assert.deepEqual([...player.getNodeIds()], r.ids);
    assert.deepEqual(heard, ['changenode', 'configloaded']);
    assert.ok(Array.isArray(player.userdata.tags));
    assert.deepEqual(errors.filter((e) => !e.includes('WebGL') && !e.includes('Not implemented: HTMLCanvasElement')), []);
    dom.window.close();
  }
  const { dom, player } = await playerInJsdom();
  player.readConfigString(rows[1].text);
  assert.deepEqual({ title: player.userdata.title, tags: [...player.userdata.tags] }, { title: 'First', tags: ['a', 'b'] });
  dom.window.close();
});
