// A recording stand-in of the tour player for skin script tests. It offers exactly the
// members that generated skin code and the tour pages may use, records every call with
// its arguments, keeps listeners and variables, and answers with fixed values that a
// test can change through the control object (never through the player itself, so the
// player's own member list stays exact).

// Methods the player offers, grouped as the player's interface groups them.
export const PLAYER_METHODS = [
  // navigation and nodes
  'getCurrentNode', 'getNextNode', 'getPrevNode', 'getLastVisitedNode', 'getStartNode', 'openNext', 'goBack',
  'openUrl', 'getNodeIds', 'getNodesCount', 'getNodeUserdata', 'getNodeTitle', 'getNodeDistance', 'getNodeLatLng',
  'nodeVisited', 'getIsTour', 'getIsLoading', 'getIsTileLoading', 'getPercentLoaded',
  // view
  'getPan', 'getPanN', 'getPanNorth', 'getTilt', 'getFov', 'getRoll', 'getVFov', 'getHFov', 'getDFov',
  'getProjection', 'setProjection', 'changeProjectionEx', 'setPanTiltFov', 'moveTo', 'moveToEx',
  'moveToDefaultView', 'moveToDefaultViewEx', 'setDefaultView', 'changePanLog', 'changeTiltLog', 'changeFovLog',
  'canPanLeft', 'canPanRight', 'canTiltUp', 'canTiltDown', 'canZoomIn', 'canZoomOut', 'getZoom', 'getHasZoom',
  'getX', 'getY', 'getColumnsCount', 'getRowsCount', 'getViewState', 'getStatesCount', 'getStateTitle',
  'changeViewState', 'getViewMode', 'changeViewMode', 'startAutorotate', 'stopAutorotate', 'toggleAutorotate',
  'pauseAutorotate', 'resumeAutorotate', 'getIsAutorotating', 'setAutorotateNodeFilter', 'startAnimation',
  'resumeAnimation', 'setTransition', 'getViewerSize', 'setMargins', 'toggleFullscreen', 'enterFullscreen',
  'exitFullscreen', 'getIsFullscreen', 'getUseGyro', 'setUseGyro', 'getGyroAvailable',
  // variables and custom properties
  'addVariable', 'getVariableValue', 'setVariableValue', 'getHotspotPropValue', 'setHotspotPropValue',
  'getNodeUserdataPropValue', 'getCustomPropertyDefaultValue',
  // hotspots, polygons, lens flares
  'setActiveHotspot', 'getPointHotspotIds', 'getHotspot', 'getPolygonMode', 'changePolygonMode',
  'showOnePolyHotspot', 'hideOnePolyHotspot', 'toggleOnePolyHotspot', 'changePolyHotspotColor', 'changeLensflares',
  // media
  'playSound', 'stopSound', 'pauseSound', 'playPauseSound', 'playStopSound', 'activateSound', 'soundGetTime',
  'soundSetTime', 'soundSetPlaybackRate', 'setMediaVisibility', 'setVolume', 'changeVolume', 'mute', 'unmute',
  'toggleMuted', 'getPlayerMuted', 'registerVideoElement', 'getMediaObject', 'getMediaBufferSourceObject',
  'isPlaying', 'startAutoplayMedia', 'getSoundsPermitted', 'getHasSounds', 'videoPanoPlay', 'videoPanoStop',
  'videoPanoPause', 'getVideoPanoTime', 'setVideoPanoTime',
  // maps and floor plans
  'getMapType', 'getMapDetails', 'getNodeMapCoords', 'getNodeMapCoordsInPercent', 'getMapContainingNode',
  'getMapsContainingNode', 'getFloorplanIDs', 'hasMap', 'hasFloorplan',
  // language
  '_', 'addTranslations', 'setLanguage', 'getLanguage', 'getProjectTranslations',
  // events
  'addListener', 'removeEventListener', 'triggerEvent',
  // VR and three.js
  'enterVR', 'exitVR', 'toggleVR', 'hasVR', 'isInVR', 'setVRSkinVisibility', 'getSkinGroup',
  'setVRShowSkinButton', 'setVRHideSkinButton', 'getTHREESkinColor', 'getVRTextureColorSpace',
  'getTextureColorSpace', 'loadSvg3D', 'repaint', 'setOverrideCursor',
  // 3D models
  'is3dModel', 'get3dModelType', 'get3dHotspotGroup', 'getCameraMode', 'setCameraMode', 'setCameraView',
  // platform and skin plumbing
  'getOS', 'getBrowser', 'getBrowserTheme', 'getIsMobile', 'getHasTouch', 'getLockedKeyboard', 'getLastActivity',
  'getBasePath', 'getRasterizeHTML', 'setApiVersion',
  // page and tool level
  'readConfigUrl', 'readConfigUrlAsync', 'readConfigString', 'setViewerSize', 'setIsMobile', 'setRenderFlags',
  'getPlayerState', 'setPlayerState',
];

// Data members: read by skin code, some written by it (skinObj, vrSkinObj, languageSet).
export const PLAYER_PROPERTIES = [
  'userdata', 'checkLoaded', 'hotspot', 'languageSet', 'vrSkinObj', 'skinObj', 'divSkin', 'transitionsDisabled',
  'mouse', 'startNode',
];

export const PLAYER_MEMBERS = [...PLAYER_METHODS, ...PLAYER_PROPERTIES];

function userdataOf(id, title) {
  return {
    nodeid: id, customnodeid: '', title, description: '', author: '', datetime: '', capturedatetime: '',
    copyright: '', source: '', information: '', comment: '', tags: [], latitude: 0, longitude: 0, altitude: 0,
    heading: 0, streetviewlink: '',
  };
}

// Fills %1, %2 ... of a template from params, each number once, so a value holding
// "%2" is not filled again.
function fillTemplate(text, params) {
  return String(text).replace(/%(\d+)/g, (whole, n) => {
    const i = Number(n) - 1;
    return i >= 0 && i < params.length ? String(params[i]) : whole;
  });
}

// Returns { player, control }. `window` is the DOM window the skin runs in (jsdom).
export function createPlayerStandIn(window) {
  const calls = [];
  const listeners = new Map();
  const variables = new Map();
  const state = {
    node: 'node1', nodes: ['node1', 'node2'], pan: 0, tilt: 0, fov: 70, projection: 4, language: 'en',
    translations: { languages: [], translations: {} }, hotspots: new Map(), viewerSize: { width: 800, height: 600 },
    nodeData: new Map(), media: new Map(), fullscreen: false, autorotating: false, muted: false, os: 3, browser: 1, lockedKeyboard: false, hasTouch: false,
  };
  const answers = {
    getCurrentNode: () => state.node,
    getNextNode: () => state.nodes[(state.nodes.indexOf(state.node) + 1) % state.nodes.length],
    getPrevNode: () => state.nodes[(state.nodes.indexOf(state.node) + state.nodes.length - 1) % state.nodes.length],
    getLastVisitedNode: () => '',
    getStartNode: () => state.nodes[0],
    getNodeIds: () => [...state.nodes],
    getNodesCount: () => state.nodes.length,
    getNodeUserdata: (id) => ({ ...userdataOf(id, 'Title of ' + id), ...state.nodeData.get(id) }),
    getNodeTitle: (id) => state.nodeData.get(id)?.title ?? 'Title of ' + id,
    getNodeDistance: () => 0,
    getNodeLatLng: () => [],
    nodeVisited: () => false,
    getIsTour: () => state.nodes.length > 1,
    getIsLoading: () => false,
    getIsTileLoading: () => false,
    getPercentLoaded: () => 1,
    getPan: () => state.pan, getPanN: () => state.pan, getPanNorth: () => state.pan,
    getTilt: () => state.tilt, getFov: () => state.fov, getRoll: () => 0,
    getVFov: () => state.fov, getHFov: () => state.fov, getDFov: () => state.fov,
    getProjection: () => state.projection,
    canPanLeft: () => true, canPanRight: () => true, canTiltUp: () => true, canTiltDown: () => true,
    canZoomIn: () => true, canZoomOut: () => true, getZoom: () => 1, getHasZoom: () => true,
    getX: () => 0, getY: () => 0, getColumnsCount: () => 1, getRowsCount: () => 1,
    getViewState: () => 0, getStatesCount: () => 1, getStateTitle: () => '', getViewMode: () => 0,
    getIsAutorotating: () => state.autorotating,
    getViewerSize: () => ({ ...state.viewerSize }),
    getIsFullscreen: () => state.fullscreen,
    getUseGyro: () => false, getGyroAvailable: () => false,
    getVariableValue: (name) => variables.get(name)?.value,
    getHotspotPropValue: () => '', getNodeUserdataPropValue: () => '', getCustomPropertyDefaultValue: () => '',
    getPointHotspotIds: () => [...state.hotspots.keys()],
    getHotspot: (id) => state.hotspots.get(id) ?? { id, title: '', description: '', url: '', target: '', skinid: '' },
    getPolygonMode: () => 0,
    soundGetTime: () => 0, getPlayerMuted: () => state.muted,
    // A registered video is its own media object, as the player's HTML5 media are.
    registerVideoElement: (id, element) => { state.media.set(id, element); return element; },
    getMediaObject: (id) => state.media.get(id) ?? null,
    getMediaBufferSourceObject: () => null, isPlaying: (id) => Boolean(state.media.get(id) && !state.media.get(id).paused),
    getSoundsPermitted: () => true, getHasSounds: () => false, getVideoPanoTime: () => 0,
    getMapType: () => 'file', getMapDetails: () => ({}), getNodeMapCoords: () => [],
    getNodeMapCoordsInPercent: () => [], getMapContainingNode: () => '', getMapsContainingNode: () => [],
    getFloorplanIDs: () => [], hasMap: () => false, hasFloorplan: () => false,
    getLanguage: () => state.language, getProjectTranslations: () => [],
    hasVR: () => false, isInVR: () => false, getSkinGroup: () => null,
    getTHREESkinColor: () => null, getVRTextureColorSpace: () => '', getTextureColorSpace: () => '',
    loadSvg3D: () => Promise.resolve(null),
    is3dModel: () => false, get3dModelType: () => 0, get3dHotspotGroup: () => null, getCameraMode: () => 0,
    getOS: () => state.os, getBrowser: () => state.browser, getBrowserTheme: () => 0, getIsMobile: () => false,
    getHasTouch: () => state.hasTouch, getLockedKeyboard: () => state.lockedKeyboard, getLastActivity: () => 0,
    getBasePath: () => '',
    getRasterizeHTML: () => ({ drawHTML: () => Promise.resolve() }),
    getPlayerState: () => ({ node: state.node }),
    _: (text, params) => {
      const idx = state.translations.languages.indexOf(state.language);
      const row = state.translations.translations[text];
      const translated = idx >= 0 && row && row[idx] ? row[idx] : text;
      return params ? fillTemplate(translated, params) : translated;
    },
  };
  const actions = {
    setPanTiltFov: (p, t, f) => { state.pan = Number(p); state.tilt = Number(t); state.fov = Number(f); },
    setProjection: (p) => { state.projection = Number(p); },
    openNext: (url) => {
      const m = /^\{(.*)\}$/.exec(String(url));
      if (m && state.nodes.includes(m[1])) {
        state.node = m[1];
        fire('changenode', {});
      }
    },
    addVariable: (name, type, value, options) => { variables.set(name, { type, value, options }); },
    setVariableValue: (name, value) => {
      const old = variables.get(name);
      if (old && old.value === value) return;
      variables.set(name, { ...(old ?? {}), value });
      fire('varchanged_' + name, {});
    },
    addTranslations: (json) => {
      const t = typeof json === 'string' ? JSON.parse(json) : json;
      state.translations = { languages: t.languages ?? [], translations: t.translations ?? {} };
    },
    setLanguage: (code) => {
      state.language = code;
      player.languageSet = true;
      fire('languagechanged', {});
    },
    toggleFullscreen: () => { state.fullscreen = !state.fullscreen; fire(state.fullscreen ? 'fullscreenenter' : 'fullscreenexit', {}); },
    startAutorotate: () => { state.autorotating = true; fire('autorotatechanged', {}); },
    stopAutorotate: () => { state.autorotating = false; fire('autorotatechanged', {}); },
    toggleAutorotate: () => { state.autorotating = !state.autorotating; fire('autorotatechanged', {}); },
    addListener: (name, fn) => {
      if (!listeners.has(name)) listeners.set(name, []);
      listeners.get(name).push(fn);
    },
    removeEventListener: (name, fn) => {
      const list = listeners.get(name);
      if (list) listeners.set(name, list.filter((f) => f !== fn));
    },
    triggerEvent: (name, args) => fire(name, args ?? {}),
    setActiveHotspot: (hs) => { player.hotspot = hs ?? { title: '', description: '', url: '', target: '', id: '' }; },
  };

  function fire(name, event) {
    for (const fn of [...(listeners.get(name) ?? [])]) fn(event);
  }

  const player = {};
  for (const name of PLAYER_METHODS) {
    const answer = actions[name] ?? answers[name];
    player[name] = (...args) => {
      calls.push({ name, args });
      return answer ? answer(...args) : undefined;
    };
  }
  Object.assign(player, {
    userdata: userdataOf(state.node, 'Title of ' + state.node),
    checkLoaded: [],
    hotspot: { title: '', description: '', url: '', target: '', id: '' },
    languageSet: false,
    vrSkinObj: null,
    skinObj: null,
    divSkin: window.document.createElement('div'),
    transitionsDisabled: false,
    mouse: { x: 0, y: 0 },
    startNode: '',
  });
  window.document.body.appendChild(player.divSkin);

  // The test's side: what the skin did, and the player's state to change.
  const control = {
    calls, listeners, variables, state,
    callsOf: (name) => calls.filter((c) => c.name === name).map((c) => c.args),
    fire,
    // Moves the view and tells the skin, as the player does on every frame.
    setView(pan, tilt, fov = state.fov) {
      state.pan = pan; state.tilt = tilt; state.fov = fov;
      fire('positionchanged', {});
      fire('timer', {});
    },
    tick: () => fire('timer', {}),
    setLockedKeyboard(locked) { state.lockedKeyboard = locked; },
    setHasTouch(touch) { state.hasTouch = touch; },
    // Tags of the current node, as the skin reads them from the node's user data.
    setTags(tags) { player.userdata.tags = [...tags]; },
    addHotspot(hotspot) { state.hotspots.set(hotspot.id, hotspot); },
    // The tour's nodes in order, each { id, title, tags } (title and tags optional).
    setNodes(nodes) {
      state.nodes = nodes.map((n) => n.id);
      state.nodeData = new Map(nodes.map((n) => [n.id, { ...(n.title ? { title: n.title } : {}), tags: [...(n.tags ?? [])] }]));
    },
  };
  return { player, control };
}
