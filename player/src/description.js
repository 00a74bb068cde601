// Reads the tour description into plain objects. Everything is optional: the bare
// descriptions of the skin preview (ids and user data only) and an empty panorama load too.

export class DescriptionError extends Error {}

const num = (el, name, fallback) => {
  if (!el || !el.hasAttribute(name)) return fallback;
  const v = Number(el.getAttribute(name));
  return Number.isFinite(v) ? v : fallback;
};
const str = (el, name, fallback = '') => (el && el.hasAttribute(name) ? el.getAttribute(name) : fallback);
const flag = (el, name, fallback = false) => (el && el.hasAttribute(name) ? Number(el.getAttribute(name)) !== 0 : fallback);
const child = (el, name) => (el ? Array.from(el.children).find((c) => c.tagName === name) || null : null);
const children = (el, name) => (el ? Array.from(el.children).filter((c) => c.tagName === name) : []);
const color = (text, fallback) => {
  const v = parseInt(String(text).replace(/^0x|^#/i, ''), 16);
  return Number.isFinite(v) ? v : fallback;
};

export function parseDescription(text) {
  if (typeof text !== 'string' || !text.trim()) throw new DescriptionError('The tour description is empty.');
  const doc = new DOMParser().parseFromString(text, 'application/xml');
  const error = doc.getElementsByTagName('parsererror')[0];
  if (error) {
    // Browsers wrap the parser's words in headings of their own; the inner block is the error.
    const inner = error.querySelector('div') || error;
    const detail = (inner.textContent || '').split('\n').map((l) => l.trim()).filter(Boolean).slice(0, 2).join(' ');
    throw new DescriptionError(`The tour description is not valid XML: ${detail}`);
  }
  const root = doc.documentElement;
  if (root.tagName !== 'tour' && root.tagName !== 'panorama') {
    throw new DescriptionError(`The tour description has an unknown root element <${root.tagName}>.`);
  }
  const single = root.tagName === 'panorama';
  const panoramas = single ? [root] : children(root, 'panorama');
  // Single-node descriptions keep the tour-wide settings on the panorama itself.
  const master = single ? root : child(root, 'masternode');
  const projectUserdata = single ? child(root, 'projectuserdata') : child(master, 'userdata');
  const templates = single ? children(root, 'hotspots').find((h) => child(h, 'label') || child(h, 'polystyle')) : child(master, 'hotspots');

  const nodes = panoramas.map((p, i) => parseNode(p, i, single ? templates : null));
  const ids = nodes.map((n) => n.id);
  let start = str(root, 'start', '');
  const startMissing = start !== '' && !ids.includes(start);
  if (!start || startMissing) start = ids[0] ?? '';

  const translations = child(master, 'translations') || (single ? child(root, 'translations') : null);
  return {
    single,
    start,
    startMissing: startMissing ? str(root, 'start') : '',
    hasSounds: flag(root, 'hassounds'),
    colorProfile: str(root, 'colorprofile'),
    nodes,
    nodeById: new Map(nodes.map((n) => [n.id, n])),
    project: parseProjectUserdata(projectUserdata),
    autorotate: parseAutorotate(child(master, 'autorotate')),
    transition: parseTransition(child(master, 'transition')),
    flyin: { enabled: flag(child(master, 'flyintransition'), 'enabled'), speed: num(child(master, 'flyintransition'), 'speed', 2) },
    control: parseControl(child(master, 'control')),
    label: parseLabel(child(templates, 'label')),
    polystyle: parsePolystyle(child(templates, 'polystyle')),
    smoothHotspots: flag(templates, 'smoothmovement'),
    translationsJson: child(translations, 'json') ? child(translations, 'json').textContent : '',
    projectTranslations: children(translations, 'projecttranslation').map((t) => ({ langCode: str(t, 'langcode'), langName: str(t, 'langname') })),
    customProperties: children(root, 'customproperty').map((c) => ({
      name: str(c, 'variablename'), variableType: num(c, 'variabletype', 0), propertyType: num(c, 'propertytype', 0), defaultValue: str(c, 'defaultvalue'),
    })),
    maps: children(root, 'map').map((m) => Object.fromEntries(Array.from(m.attributes, (a) => [a.name, a.value]))),
  };
}

function parseProjectUserdata(el) {
  const u = { uuid: str(el, 'uuid') };
  for (const k of ['title', 'description', 'author', 'copyright', 'comment']) u[k] = str(el, k);
  u.tags = [];
  return u;
}

function parseUserdata(el, id) {
  const u = {};
  if (el) for (const a of el.attributes) u[a.name] = a.value;
  u.nodeid = u.nodeid ?? id;
  // Skins read "information" and a tag array.
  u.information = u.info ?? '';
  u.tags = u.tags ? u.tags.split('|').filter(Boolean) : [];
  for (const k of ['title', 'description', 'author', 'copyright', 'comment', 'datetime', 'source', 'capturedatetime', 'customnodeid']) u[k] = u[k] ?? '';
  u.latitude = u.latitude !== undefined ? Number(u.latitude) : -1000;
  u.longitude = u.longitude !== undefined ? Number(u.longitude) : -1000;
  u.heading = Number(u.heading ?? 0) || 0;
  const props = {};
  for (const c of children(el, 'custompropertyvalue')) props[str(c, 'variablename')] = str(c, 'value');
  const mapcoords = {};
  for (const c of children(el, 'mapcoords')) {
    mapcoords[str(c, 'mapid')] = { x: num(c, 'x', 0), y: num(c, 'y', 0), xp: num(c, 'x_floorplan_percent', NaN), yp: num(c, 'y_floorplan_percent', NaN) };
  }
  return { fields: u, props, mapcoords };
}

function parseNode(p, index, templates) {
  const id = str(p, 'id', index === 0 ? '' : `node${index + 1}`);
  const view = child(p, 'view');
  const start = child(view, 'start');
  const min = child(view, 'min');
  const max = child(view, 'max');
  const flyin = child(view, 'flyin');
  const userdata = parseUserdata(child(p, 'userdata'), id);
  const hotspotLists = children(p, 'hotspots').filter((h) => h !== templates);
  const hotspots = [];
  const polys = [];
  for (const list of hotspotLists) {
    for (const h of children(list, 'hotspot')) hotspots.push(parseHotspot(h));
    for (const h of children(list, 'polyhotspot')) polys.push(parsePoly(h));
  }
  return {
    id,
    hideabout: flag(p, 'hideabout'),
    input: parseInput(child(p, 'input'), children(p, 'altinput')),
    userdata,
    view: {
      pannorth: num(view, 'pannorth', 0),
      fovmode: num(view, 'fovmode', 0),
      start: { pan: num(start, 'pan', 0), tilt: num(start, 'tilt', 0), fov: num(start, 'fov', 70), projection: num(start, 'projection', 4) },
      flyin: flyin ? { pan: num(flyin, 'pan', 0), tilt: num(flyin, 'tilt', 0), fov: num(flyin, 'fov', 70), projection: num(flyin, 'projection', 4) } : null,
      min: { pan: num(min, 'pan', 0), tilt: num(min, 'tilt', -90), fov: num(min, 'fov', 5), fovpixel: num(min, 'fovpixel', 0) },
      max: {
        pan: num(max, 'pan', 360), tilt: num(max, 'tilt', 90), fov: num(max, 'fov', 120), scaletofit: flag(max, 'scaletofit'),
        fovstereographic: num(max, 'fovstereographic', 270), fovfisheye: num(max, 'fovfisheye', 360),
      },
    },
    hotspots,
    polys,
    media: parseMedia(child(p, 'media')),
    model: parseModel(child(p, 'model')),
    animation: parseAnimation(child(p, 'animation')),
  };
}

// "(x,y,z)" as the output writes positions and orientations.
const vector = (el, name) => {
  const parts = str(el, name).replace(/[()]/g, '').split(',').map(Number);
  return parts.length === 3 && parts.every(Number.isFinite) ? parts : [0, 0, 0];
};

// A 3D model shown by the node instead of (or in front of) its panorama.
function parseModel(el) {
  if (!el) return null;
  return {
    type: str(el, 'type', 'auto'), file: str(el, 'file'), mobileFile: str(el, 'mobilefile'),
    scale: num(el, 'scale', -1), unitsPerMeter: num(el, 'unitsperm', 1),
    position: vector(el, 'position'), orientation: vector(el, 'orientation'), center: vector(el, 'center'),
    bgcolor: el.hasAttribute('bgcolor') ? color(str(el, 'bgcolor'), 0x808080) : null,
  };
}

// Keyframe clips of the node; times in tenths of a second as written, handles as absolute points.
function parseAnimation(el) {
  if (!el) return null;
  return {
    useInAutorotation: flag(el, 'useinautorotation'), syncWithVideo: flag(el, 'syncanimationwithvideo'),
    sequence: str(el, 'animsequence', 'Animation01'), random: flag(el, 'clipsrandom'),
    clips: children(el, 'clip').map((c) => ({
      sequence: str(c, 'animtitle'), title: str(c, 'cliptitle'), nodeId: str(c, 'nodeid'), length: num(c, 'length', 0),
      nextTitle: str(c, 'nextcliptitle'), nextNodeId: str(c, 'nextclipnodeid'), nextStartView: str(c, 'nextclipstartview'),
      keyframes: children(c, 'keyframe').map((k) => ({
        time: num(k, 'time', 0), value: num(k, 'value', 0), valueString: str(k, 'valuestring'),
        transitionTime: num(k, 'transitiontime', 0), property: num(k, 'property', -1), type: num(k, 'type', 0),
        inHandle: [num(k, 'bezierintime', NaN), num(k, 'bezierinvalue', NaN)],
        outHandle: [num(k, 'bezierouttime', NaN), num(k, 'bezieroutvalue', NaN)],
        trackId: str(k, 'additionaltrackid'), hotspotId: str(k, 'hotspotid'),
      })),
    })),
  };
}

// Pinned media, lens flares, background and skin sounds of a node, with their sources.
function parseMedia(el) {
  const kinds = ['sound', 'video', 'image', 'webelement', 'lensflare'];
  return (el ? Array.from(el.children) : []).filter((c) => kinds.includes(c.tagName)).map((c) => {
    const attrs = Object.fromEntries(Array.from(c.attributes, (a) => [a.name, a.value]));
    return {
      kind: c.tagName,
      id: attrs.id ?? '',
      pan: num(c, 'pan', 0),
      tilt: num(c, 'tilt', 0),
      attrs,
      sources: children(c, 'source').map((s) => ({ url: str(s, 'url'), width: num(s, 'width', 0), height: num(s, 'height', 0), mono: flag(s, 'mono') })),
    };
  });
}

function parseHotspot(h) {
  const o = {};
  for (const a of h.attributes) o[a.name] = a.value;
  for (const k of ['id', 'skinid', 'title', 'description', 'url', 'target']) o[k] = o[k] ?? '';
  for (const k of ['pan', 'tilt', 'distance', 'customimagewidth', 'customimageheight', 'fov', 'distance3D']) {
    if (o[k] !== undefined) o[k] = Number(o[k]) || 0;
  }
  o.pan = o.pan ?? 0;
  o.tilt = o.tilt ?? 0;
  o.use3D = o.use3D !== undefined ? Number(o.use3D) !== 0 : false;
  o.props = {};
  for (const c of children(h, 'custompropertyvalue')) o.props[str(c, 'variablename')] = str(c, 'value');
  return o;
}

function parsePoly(h) {
  const o = {};
  for (const a of h.attributes) o[a.name] = a.value;
  for (const k of ['id', 'title', 'description', 'url', 'target']) o[k] = o[k] ?? '';
  const text = child(h, 'polystring') ? child(h, 'polystring').textContent : '';
  o.vertices = text.split('|').map((v) => v.split('/').map(Number)).filter((v) => v.length === 2 && v.every(Number.isFinite));
  o.ownColors = o.backgroundcolor !== undefined;
  o.backgroundcolor = color(o.backgroundcolor, 0);
  o.bordercolor = color(o.bordercolor, 0);
  o.backgroundalpha = Number(o.backgroundalpha ?? 0);
  o.borderalpha = Number(o.borderalpha ?? 0);
  o.props = {};
  for (const c of children(h, 'custompropertyvalue')) o.props[str(c, 'variablename')] = str(c, 'value');
  return o;
}

// The video of a video panorama: its frames' projection, playback settings and sources.
function parseVideo(el) {
  if (!el) return null;
  return {
    format: str(el, 'format', 'equi'), bleed: num(el, 'bleed', 0), endaction: str(el, 'endaction', 'loop'),
    targetview: str(el, 'targetview'), startonload: flag(el, 'startonload', true), startmutedmobile: flag(el, 'startmutedmobile'),
    level: num(el, 'level', 1), sources: children(el, 'source').map((s) => str(s, 'url')).filter(Boolean),
  };
}

function parseInput(el, alt) {
  if (!el) return { kind: 'none' };
  const flat = flag(el, 'flat');
  const cylinder = flag(el, 'cylinder');
  const preview = child(el, 'preview');
  const common = {
    projection: flat ? 'flat' : cylinder ? 'cylinder' : 'cube',
    previewColor: color(str(preview, 'color', '0x808080'), 0x808080),
    previewStrip: flag(preview, 'strip'),
    video: parseVideo(child(el, 'video')),
  };
  if (el.hasAttribute('leveltileurl')) {
    return {
      ...common,
      kind: 'tiles',
      width: num(el, 'width', 0),
      height: num(el, 'height', 0),
      tileSize: Math.max(1, num(el, 'leveltilesize', 510)),
      overlap: flag(el, 'overlap') ? 1 : 0,
      pattern: str(el, 'leveltileurl'),
      bias: num(el, 'levelbias', 0.4),
      biasHiDpi: num(el, 'levelbiashidpi', 1),
      levels: children(el, 'level').map((l) => ({ width: num(l, 'width', 0), height: num(l, 'height', 0), preload: flag(l, 'preload') }))
        .filter((l) => l.width > 0 && l.height > 0),
    };
  }
  const faces = [];
  for (let i = 0; i < 6; i++) faces.push(str(el, `tile${i}url`));
  const previews = [];
  for (let i = 0; i < 6; i++) previews.push(str(el, `prev${i}url`));
  return {
    ...common,
    kind: faces.some(Boolean) ? 'faces' : 'none',
    faceSize: num(el, 'tilesize', 0),
    tileScale: num(el, 'tilescale', 1),
    faces,
    previews: previews.every(Boolean) ? previews : null,
    alternatives: alt.map((a) => ({
      screenSize: num(a, 'screensize', 0), faceSize: num(a, 'tilesize', 0), tileScale: num(a, 'tilescale', 1),
      faces: [0, 1, 2, 3, 4, 5].map((i) => str(a, `tile${i}url`)),
    })).filter((a) => a.faceSize > 0 && a.faces.every(Boolean)),
  };
}

function parseAutorotate(el) {
  return {
    enabled: flag(el, 'enabled'), speed: num(el, 'speed', 0.1), delay: num(el, 'delay', 5), nodedelay: num(el, 'nodedelay', 0),
    noderandom: flag(el, 'noderandom', true), nodefilter: str(el, 'nodefilter'), returntohorizon: num(el, 'returntohorizon', 0),
    horizonfromdefview: flag(el, 'horizonfromdefview'), startloaded: flag(el, 'startloaded'),
  };
}

export const TRANSITION_TYPES = ['cut', 'crossdissolve', 'diptocolor', 'irisround', 'irisrectangular', 'wipeleftright', 'wiperightleft',
  'wipetopbottom', 'wipebottomtop', 'wiperandom', 'irisroundcenter', 'irisrectangularcenter', 'mesh', 'model'];

function parseTransition(el) {
  const type = str(el, 'type', 'crossdissolve');
  return {
    enabled: flag(el, 'enabled', true),
    type: TRANSITION_TYPES.includes(type) ? type : 'crossdissolve',
    softedge: num(el, 'softedge', 0),
    blendtime: num(el, 'blendtime', 1),
    zoomspeed: num(el, 'zoomspeed', 2),
    zoomfov: num(el, 'zoomfov', 20),
    zoomafterinfov: num(el, 'zoomafterinfov', -1),
    zoomafteroutfov: num(el, 'zoomafteroutfov', -1),
    zoomin: num(el, 'zoomin', 0),
    zoomout: num(el, 'zoomout', 0),
    zoomoutpause: flag(el, 'zoomoutpause', true),
    blendcolor: color(str(el, 'blendcolor', '0x000000'), 0),
  };
}

function parseControl(el) {
  return {
    sensitivity: Math.min(20, Math.max(1, num(el, 'sensitivity', 8))),
    simulatemass: flag(el, 'simulatemass', true), rubberband: flag(el, 'rubberband'), zoomcentercursor: flag(el, 'zoomcentercursor', true),
    lockedmouse: flag(el, 'lockedmouse'), lockedkeyboard: flag(el, 'lockedkeyboard'), lockedkeyboardzoom: flag(el, 'lockedkeyboardzoom'),
    lockedwheel: flag(el, 'lockedwheel'), invertwheel: flag(el, 'invertwheel'), speedwheel: num(el, 'speedwheel', 1),
    dblclickfullscreen: flag(el, 'dblclickfullscreen'), invertcontrol: flag(el, 'invertcontrol', true),
    contextfullscreen: flag(el, 'contextfullscreen', true), contextprojections: flag(el, 'contextprojections'),
    hideabout: flag(el, 'hideabout'),
    menulinks: children(el, 'menulink').map((m) => ({ text: str(m, 'text'), url: str(m, 'url') })),
  };
}

function parseLabel(el) {
  return {
    enabled: flag(el, 'enabled', true), width: num(el, 'width', 180), height: num(el, 'height', 20),
    textcolor: color(str(el, 'textcolor', '0x000000'), 0), textalpha: num(el, 'textalpha', 1),
    background: flag(el, 'background', true), backgroundcolor: color(str(el, 'backgroundcolor', '0xffffff'), 0xffffff), backgroundalpha: num(el, 'backgroundalpha', 1),
    border: flag(el, 'border', true), bordercolor: color(str(el, 'bordercolor', '0x000000'), 0), borderalpha: num(el, 'borderalpha', 1),
    borderradius: num(el, 'borderradius', 1), wordwrap: flag(el, 'wordwrap', true),
  };
}

function parsePolystyle(el) {
  return {
    mode: num(el, 'mode', 0),
    backgroundcolor: color(str(el, 'backgroundcolor', '0x0000ff'), 0xff), backgroundalpha: num(el, 'backgroundalpha', 64 / 255),
    bordercolor: color(str(el, 'bordercolor', '0x0000ff'), 0xff), borderalpha: num(el, 'borderalpha', 1),
    handcursor: flag(el, 'handcursor', true),
  };
}
