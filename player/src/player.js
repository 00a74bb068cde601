// The tour player: owns the page structure, the current node and view, and offers the
// members that skins, templates and pages call. Drawing, input, hotspots, transitions,
// events and translations live in their own modules.
import { parseDescription, DescriptionError, TRANSITION_TYPES } from './description.js';
import { View, wrapPan, direction } from './view.js';
import { Renderer } from './renderer.js';
import { Input } from './input.js';
import { Hotspots } from './hotspots.js';
import { Transition } from './transitions.js';
import { Events } from './events.js';
import { Translations } from './i18n.js';
import { Variables } from './variables.js';
import { Messages } from './messages.js';
import { rasterizer } from './rasterize.js';
import { mapDetails } from './maps.js';
import { detectOS, detectBrowser, detectTheme, detectTouch, detectMobile } from './platform.js';
import { installLaterMembers } from './later.js';
import { stageNotice } from './models.js';
import { Media, installMediaMembers } from './media.js';
import { installClipMembers } from './animation.js';
import { installVrMembers } from './vr.js';

// Replaced by the output when it writes the player file.
const VERSION = 'Vistrel-version-###';
// The output turns this marker into its unlocked form when the about entry may be hidden.
const ABOUT = { marker: '<<L>>' };

const RAD = Math.PI / 180;
const BLANK_HOTSPOT = () => ({ id: '', skinid: '', title: '', description: '', url: '', target: '', pan: 0, tilt: 0 });
const BLANK_USERDATA = () => ({
  nodeid: '', title: '', description: '', author: '', copyright: '', comment: '', datetime: '', source: '', information: '',
  capturedatetime: '', customnodeid: '', tags: [], latitude: -1000, longitude: -1000, heading: 0,
});
const DEFAULT_CONTROL = {
  sensitivity: 8, simulatemass: true, rubberband: false, zoomcentercursor: true, lockedmouse: false, lockedkeyboard: false,
  lockedkeyboardzoom: false, lockedwheel: false, invertwheel: false, speedwheel: 1, dblclickfullscreen: false, invertcontrol: true,
  contextfullscreen: true, contextprojections: false, hideabout: false, menulinks: [],
};
const TIMINGS = [
  (t) => 1 - (1 - t) * (1 - t) * (1 - t),
  (t) => (t < 0.5 ? 4 * t * t * t : 1 - Math.pow(-2 * t + 2, 3) / 2),
  (t) => { const c = 1.70158; return 1 + (c + 1) * Math.pow(t - 1, 3) + c * Math.pow(t - 1, 2); },
  (t) => t,
];

export class Player {
  constructor(container) {
    const host = typeof container === 'string' ? document.getElementById(container) : container;
    this.container = host || document.body;
    this.events = new Events();
    this.i18n = new Translations();
    this.vars = new Variables((name) => this.fire('varchanged_' + name));
    this.view = new View();
    this.tour = null;
    this.node = null;
    this.skinObj = null;
    this.vrSkinObj = null;
    this.hotspot = BLANK_HOTSPOT();
    this.mouse = { x: 0, y: 0 };
    this.checkLoaded = [];
    this.transitionsDisabled = false;
    this.startNode = '';
    this.startView = null;
    this.history = [];
    this.visited = new Set();
    this.basePath = '';
    this.cacheBuster = '';
    this.lastActivity = Date.now();
    this.autorotate = { on: false, paused: false, speed: 0.1, delay: 5, returnToHorizon: 0, nodeFilter: '', nodeTime: 0 };
    this.move = null;
    this.transitionOverride = null;
    this.isMobile = detectMobile();
    this.renderFlags = 0;
    this.apiVersion = 0;
    this.hotspotProps = new Map();
    this.muted = false;
    this.dirty = true;
    this.lastReported = '';
    this.buildPage();
    if (!host) this.messages.show(`The player container "${container}" is not in the page.`, true);
    this.frame = this.frame.bind(this);
    this.lastFrame = performance.now();
    this.schedule();
    this.timer = setInterval(() => this.fire('timer'), 50);
  }

  buildPage() {
    const c = this.container;
    // The page puts a loading text in the container; the player draws there instead.
    c.textContent = '';
    if (getComputedStyle(c).position === 'static') c.style.position = 'relative';
    c.style.overflow = 'hidden';
    this.stage = document.createElement('div');
    this.stage.style.cssText = 'position:absolute;left:0;top:0;right:0;bottom:0;overflow:hidden;touch-action:none;user-select:none;-webkit-user-select:none;';
    c.appendChild(this.stage);
    try {
      this.renderer = new Renderer(this.stage, {
        resolve: (url) => this.resolveUrl(url),
        onTileError: (url) => this.messages.show(`An image of the tour could not be loaded: ${url}`),
        onProgress: () => { this.dirty = true; this.fire('downloadprogress'); },
        video: {
          resolve: (url) => this.resolveUrl(url),
          onEvent: (name) => { this.dirty = true; this.fire(name); },
          onEnded: (id, view) => this.openNext(`{${id}}`, view),
          onError: (message) => this.messages.show(message),
          muted: () => Boolean(this.muted) || this.media.permitted !== true,
        },
        model: {
          resolve: (url) => this.resolveUrl(url),
          notice: (text) => stageNotice(this.stage, text),
          onLoaded: () => { this.dirty = true; },
          isMobile: () => this.isMobile,
        },
      });
    } catch (e) {
      this.renderer = null;
      this.webglError = e;
    }
    this.transition = new Transition(this.stage);
    // Pinned media lie on the panorama, under the hotspots.
    this.media = new Media(this.stage, this);
    this.hotspotLayer = document.createElement('div');
    this.hotspotLayer.style.cssText = 'position:absolute;left:0;top:0;width:100%;height:100%;pointer-events:none;';
    this.stage.appendChild(this.hotspotLayer);
    this.hotspots = new Hotspots(this.hotspotLayer, this);
    this.divSkin = document.createElement('div');
    this.divSkin.style.cssText = 'position:absolute;left:0;top:0;width:100%;height:100%;pointer-events:none;overflow:hidden;';
    c.appendChild(this.divSkin);
    this.messages = new Messages(c);
    if (!this.renderer) this.messages.show('This browser cannot show the panorama: WebGL is not available.', true);
    this.input = new Input(this.stage, this);
    this.resize();
    if (typeof ResizeObserver !== 'undefined') new ResizeObserver(() => this.resize()).observe(c);
    window.addEventListener('resize', () => this.resize());
    document.addEventListener('fullscreenchange', () => this.fire(document.fullscreenElement ? 'fullscreenenter' : 'fullscreenexit'));
  }

  // --- loading the description -----------------------------------------------------

  readConfigUrl(url) {
    return this.readConfigUrlAsync(url);
  }

  async readConfigUrlAsync(url) {
    const text = String(url);
    const q = text.indexOf('?');
    const path = q >= 0 ? text.slice(0, q) : text;
    this.basePath = path.includes('/') ? path.slice(0, path.lastIndexOf('/') + 1) : '';
    let body;
    try {
      const response = await fetch(text);
      if (!response.ok) throw new Error(`${response.status} ${response.statusText}`);
      body = await response.text();
    } catch (e) {
      this.messages.show(`The tour description "${path}" could not be loaded (${e.message}).`, true);
      return false;
    }
    return this.readConfigString(body);
  }

  readConfigString(text) {
    let tour;
    try {
      tour = parseDescription(String(text ?? ''));
    } catch (e) {
      this.messages.show(e instanceof DescriptionError ? e.message : `The tour description could not be read: ${e.message}`, true);
      return false;
    }
    this.tour = tour;
    this.userdataCache = null;
    if (tour.translationsJson) this.i18n.add(tour.translationsJson);
    if (tour.hasSounds) this.media.probe();
    const a = tour.autorotate;
    this.autorotate = { ...this.autorotate, on: a.enabled, paused: false, speed: a.speed, delay: a.delay, returnToHorizon: a.returntohorizon, nodeFilter: a.nodefilter };
    if (tour.startMissing) this.messages.show(`The start node "${tour.startMissing}" is not in the tour; showing "${tour.start}".`);
    let start = tour.start;
    if (this.startNode && tour.nodeById.has(String(this.startNode))) start = String(this.startNode);
    else if (this.startNode) this.messages.show(`The node "${this.startNode}" is not in the tour.`);
    if (tour.nodes.length) this.openNode(start, this.startView ? { view: this.startView } : { flyin: tour.flyin.enabled }, false);
    this.fire('configloaded');
    this.fire('viewerinit');
    return true;
  }

  // --- nodes ---------------------------------------------------------------------------

  // Opens a node. how: { view: {pan,tilt,fov,projection} } or { keep: true } or { flyin }.
  openNode(id, how = {}, animate = true, origin = null) {
    const node = this.tour?.nodeById.get(String(id));
    if (!node) {
      this.messages.show(`The node "${id}" is not in the tour.`);
      return false;
    }
    const previous = this.node;
    this.fire('beforechangenode');
    const settings = this.transitionSettings();
    const blend = animate && previous && this.renderer && settings.enabled && !this.transitionsDisabled
      && this.transition.capture(this.renderer.canvas, this.view.width, this.view.height);
    if (previous && !how.back) {
      this.history.push({ id: previous.id, pan: this.view.pan, tilt: this.view.tilt, fov: this.view.fov });
      if (this.history.length > 100) this.history.shift();
    }
    this.fire('hotspotsremoved');
    const oldPan = this.view.pan;
    const oldNorth = previous ? previous.view.pannorth : 0;
    this.node = node;
    this.userdataCache = null;
    this.nodeStart = performance.now();
    this.view.setLimits(pictureLimits(node));
    this.view.projection = node.view.start.projection;
    const s = node.view.start;
    let v = { pan: s.pan, tilt: s.tilt, fov: s.fov };
    if (how.view) v = { pan: num(how.view.pan, s.pan), tilt: num(how.view.tilt, s.tilt), fov: num(how.view.fov, s.fov) };
    else if (how.keep) v = { pan: this.view.pan, tilt: this.view.tilt, fov: this.view.fov };
    else if (how.forward !== undefined) v = { pan: oldPan - oldNorth + node.view.pannorth + how.forward, tilt: this.view.tilt, fov: this.view.fov };
    this.view.pan = v.pan;
    this.view.tilt = v.tilt;
    this.view.fov = v.fov;
    this.view.clamp();
    if (how.flyin && node.view.flyin) this.flyIn(node);
    if (this.renderer) this.imageSet = this.renderer.setNode(node, this.tour.project.uuid);
    this.hotspots.setNode(node, this.tour);
    this.media.setNode(node);
    if (blend) this.transition.start(settings, origin);
    this.afterZoom = blend ? settings : null;
    const fresh = !this.visited.has(node.id);
    this.visited.add(node.id);
    this.imagesReadyFired = false;
    this.dirty = true;
    this.fire('nodechanged');
    this.fire('changenode');
    if (fresh) this.fire('changevisitednodes');
    this.fire('hotspotsupdated');
    return true;
  }

  flyIn(node) {
    if (this.clipPlayer().flyIn(node)) return;
    const f = node.view.flyin;
    const s = node.view.start;
    this.setProjection(f.projection);
    this.view.pan = f.pan;
    this.view.tilt = f.tilt;
    this.view.fov = f.fov;
    this.view.clamp();
    const speed = this.tour.flyin.speed > 0 ? this.tour.flyin.speed : 2;
    this.startMove({ pan: s.pan, tilt: s.tilt, fov: s.fov, projection: s.projection }, speed, 1);
  }

  transitionSettings() {
    const t = { ...(this.tour?.transition || { enabled: false }) };
    const o = this.transitionOverride;
    if (o) {
      if (o.type !== undefined) t.type = TRANSITION_TYPES.includes(o.type) ? o.type : TRANSITION_TYPES[Number(o.type)] || t.type;
      if (o.transitiontime !== undefined) t.blendtime = Number(o.transitiontime);
      if (o.before !== undefined) t.zoomin = Number(o.before);
      if (o.after !== undefined) t.zoomout = Number(o.after);
      if (o.zoomedfov !== undefined) t.zoomfov = Number(o.zoomedfov);
      if (o.zoomspeed !== undefined) t.zoomspeed = Number(o.zoomspeed);
      if (o.softedge !== undefined) t.softedge = Number(o.softedge);
      if (o.dipcolor !== undefined) t.blendcolor = typeof o.dipcolor === 'number' ? o.dipcolor : parseInt(String(o.dipcolor).replace(/^#|^0x/, ''), 16) || 0;
      t.enabled = true;
    }
    return t;
  }

  // Link targets: "{node}" opens a node; the view text says where to look there.
  openNext(url, view) {
    const text = String(url ?? '');
    if (text.startsWith('{') && text.endsWith('}')) {
      const id = text.slice(1, -1);
      if (id === '$(goback)' || id === '$goback') return this.goBack(view);
      return this.openLink(id, String(view ?? ''));
    }
    if (text) this.openUrl(text, view);
    return true;
  }

  openLink(id, viewText, origin = null) {
    if (!this.tour) return false;
    const how = {};
    const v = viewText.trim();
    const m = v.match(/^(-?[\d.]+)\/(-?[\d.]+)\/(-?[\d.]+)(?:\/(\d+))?$/);
    if (m) how.view = { pan: Number(m[1]), tilt: Number(m[2]), fov: Number(m[3]), projection: m[4] ? Number(m[4]) : undefined };
    else if (v === '$fwd' || v === '$(fwd)') how.forward = 0;
    else if (v === '$bwd' || v === '$(bwd)') how.forward = 180;
    else if (v === '$stay' || v === '$(cur)' || v === '$cur') how.keep = true;
    if (!this.tour.nodeById.has(id)) {
      this.messages.show(`The node "${id}" is not in the tour.`);
      return false;
    }
    const t = this.transitionSettings();
    const hs = this.hotspot && this.hotspot.url === `{${id}}` ? this.hotspot : null;
    // Zoom before leaving, when the tour asks for it.
    if (t.enabled && [2, 6, 7].includes(t.zoomin) && this.node && !this.transitionsDisabled) {
      const target = { fov: Math.min(this.view.fov, t.zoomfov) };
      if (t.zoomin === 7 && hs) { target.pan = hs.pan; target.tilt = hs.tilt; }
      if (t.zoomin === 6) { target.pan = this.view.pan; target.tilt = this.view.tilt; }
      this.startMove(target, null, 0, 1 / Math.max(0.1, t.zoomspeed), () => this.openNode(id, how, true, origin));
      return true;
    }
    return this.openNode(id, how, true, origin);
  }

  goBack(view) {
    const last = this.history.pop();
    if (!last) return false;
    const how = { back: true, view: { pan: last.pan, tilt: last.tilt, fov: last.fov } };
    if (view && String(view).trim()) {
      const m = String(view).match(/^(-?[\d.]+)\/(-?[\d.]+)\/(-?[\d.]+)/);
      if (m) how.view = { pan: Number(m[1]), tilt: Number(m[2]), fov: Number(m[3]) };
    }
    return this.openNode(last.id, how);
  }

  openUrl(url, target) {
    const text = String(url ?? '');
    // Only web addresses and relative files; script addresses from a description stay inert.
    if (/^\s*(javascript|data|vbscript):/i.test(text)) {
      this.messages.show('A link with a script address was not opened.');
      return;
    }
    window.open(text, target ? String(target) : '_blank', 'noopener');
  }

  getCurrentNode() { return this.node ? this.node.id : ''; }
  getNodeIds() { return this.tour ? this.tour.nodes.map((n) => n.id) : []; }
  getNodesCount() { return this.tour ? this.tour.nodes.length : 0; }
  getIsTour() { return this.getNodesCount() > 1; }
  getStartNode() { return this.tour ? this.tour.start : ''; }
  getNextNode() { return this.neighbour(1); }
  getPrevNode() { return this.neighbour(-1); }
  neighbour(step) {
    const ids = this.getNodeIds();
    if (!ids.length) return '';
    const i = ids.indexOf(this.getCurrentNode());
    return ids[((i < 0 ? 0 : i + step) % ids.length + ids.length) % ids.length];
  }
  getLastVisitedNode() { return this.history.length ? this.history[this.history.length - 1].id : ''; }
  nodeVisited(id) { return this.visited.has(String(id)); }

  findNode(id) {
    if (!this.tour) return null;
    if (id === undefined || id === null || id === '') return this.node;
    if (id === '_first') return this.tour.nodes[0] || null;
    return this.tour.nodeById.get(String(id)) || null;
  }

  // Always a fresh object with a tags array: skins write into what they get.
  getNodeUserdata(id) {
    if (id === '_master') {
      const p = this.tour ? this.tour.project : {};
      return { ...BLANK_USERDATA(), ...p, tags: [] };
    }
    const node = this.findNode(id);
    if (!node) return BLANK_USERDATA();
    const u = node.userdata.fields;
    return { ...BLANK_USERDATA(), ...u, tags: u.tags.slice() };
  }

  get userdata() { return this.getNodeUserdata(); }
  getNodeTitle(id) { return this.getNodeUserdata(id).title; }

  getNodeLatLng(id) {
    const u = this.getNodeUserdata(id);
    const lat = Number(u.latitude), lng = Number(u.longitude);
    if (!Number.isFinite(lat) || !Number.isFinite(lng) || lat <= -1000 || lng <= -1000) return [];
    return [lat, lng];
  }

  getNodeDistance(from, to) {
    const a = this.getNodeLatLng(from), b = this.getNodeLatLng(to);
    if (a.length < 2 || b.length < 2) return -1;
    const dLat = (b[0] - a[0]) * RAD, dLng = (b[1] - a[1]) * RAD;
    const h = Math.sin(dLat / 2) ** 2 + Math.cos(a[0] * RAD) * Math.cos(b[0] * RAD) * Math.sin(dLng / 2) ** 2;
    return 2 * 6371000 * Math.asin(Math.min(1, Math.sqrt(h)));
  }

  getIsLoading() { return Boolean(this.imageSet && !this.imageSet.baseReady); }
  getIsTileLoading() { return Boolean(this.imageSet && this.imageSet.loading); }
  getPercentLoaded() {
    const s = this.imageSet;
    if (!s) return this.tour ? 1 : 0;
    const total = s.loaded + s.failed + s.pending;
    return total ? (s.loaded + s.failed) / total : 1;
  }

  // --- view -----------------------------------------------------------------------------

  getPan() { return this.view.pan; }
  getPanN() { return wrapPan(this.view.pan); }
  getPanNorth() { return wrapPan(this.view.pan - (this.node ? this.node.view.pannorth : 0)); }
  getTilt() { return this.view.tilt; }
  getFov() { return this.view.fov; }
  getRoll() { return this.view.roll; }
  getVFov() { return this.view.vfov(); }
  getHFov() { return this.view.hfov(); }
  getDFov() { return this.view.dfov(); }
  getProjection() { return this.view.projection; }

  setProjection(p) {
    const v = Number(p);
    if (!Number.isFinite(v) || v === this.view.projection) return;
    this.view.projectionFrom = v;
    this.view.projectionBlend = 1;
    this.view.projection = v;
    this.view.clamp();
    this.dirty = true;
    this.fire('projectionchanged');
  }

  // Blends from the current projection to the new one; speed 1 takes a second.
  changeProjectionEx(p, speed = 1) {
    const v = Number(p);
    const s = num(speed, 1);
    if (!Number.isFinite(v) || v === this.view.projection) return;
    if (s <= 0) {
      this.setProjection(v);
      return;
    }
    this.startMove({ projection: v }, null, 1, 1 / s);
  }

  setPanTiltFov(pan, tilt, fov) {
    this.stopMoves();
    this.view.pan = num(pan, this.view.pan);
    this.view.tilt = num(tilt, this.view.tilt);
    this.view.fov = num(fov, this.view.fov);
    this.view.clamp();
    this.dirty = true;
  }

  setPan(p) { this.setPanTiltFov(p, this.view.tilt, this.view.fov); }
  setTilt(t) { this.setPanTiltFov(this.view.pan, t, this.view.fov); }
  setFov(f) { this.setPanTiltFov(this.view.pan, this.view.tilt, f); }

  moveTo(pan, tilt, fov, speed) {
    this.startMove({ pan: num(pan, this.view.pan), tilt: num(tilt, this.view.tilt), fov: num(fov, this.view.fov) }, num(speed, 1), 0);
  }

  moveToEx(o = {}) {
    this.startMove({ pan: num(o.pan, this.view.pan), tilt: num(o.tilt, this.view.tilt), fov: num(o.fov, this.view.fov), projection: o.projection },
      num(o.speed, 1), num(o.timingFunction, 0));
  }

  moveToDefaultView(speed) { this.moveToDefaultViewEx(speed, 0); }
  moveToDefaultViewEx(speed, timing) {
    if (!this.node) return;
    const s = this.node.view.start;
    this.startMove({ pan: s.pan, tilt: s.tilt, fov: s.fov, projection: s.projection }, num(speed, 1), num(timing, 0));
  }

  setDefaultView() {
    if (!this.node) return;
    const s = this.node.view.start;
    this.setProjection(s.projection);
    this.setPanTiltFov(s.pan, s.tilt, s.fov);
  }

  // Animated view change. speed: degrees per frame at 60 frames a second (0 or less: at once),
  // or a duration in seconds when given.
  // A projection in the target blends into it over the move.
  startMove(target, speed, timing = 0, duration = null, done = null) {
    const from = { pan: this.view.pan, tilt: this.view.tilt, fov: this.view.fov };
    const to = { pan: target.pan ?? from.pan, tilt: target.tilt ?? from.tilt, fov: target.fov ?? from.fov };
    // The short way round.
    to.pan = from.pan + (((to.pan - from.pan) % 360 + 540) % 360 - 180);
    const projection = num(target.projection, this.view.projection);
    const reprojects = projection !== this.view.projection;
    const dist = Math.max(Math.abs(to.pan - from.pan), Math.abs(to.tilt - from.tilt), Math.abs(to.fov - from.fov));
    let time = duration;
    if (time === null) time = speed > 0 ? Math.max(dist, reprojects ? 60 : 0) / (speed * 60) : 0;
    if (time <= 0 || (dist < 1e-6 && !reprojects)) {
      if (reprojects) this.setProjection(projection);
      this.view.pan = to.pan; this.view.tilt = to.tilt; this.view.fov = to.fov;
      this.view.clamp();
      this.dirty = true;
      if (done) done();
      return;
    }
    if (reprojects) {
      this.view.projectionFrom = this.view.projection;
      this.view.projection = projection;
      this.view.projectionBlend = 0;
      this.fire('projectionchanged');
    }
    this.move = { from, to, time, t: 0, ease: TIMINGS[timing] || TIMINGS[0], done, reprojects };
  }

  stopMoves() {
    const m = this.move;
    this.move = null;
    if (m && m.reprojects) this.view.projectionBlend = 1;
    if (m && m.done) m.done();
  }

  // Step sizes scale with the field of view: the same feel at any zoom.
  changePanLog(d) { this.turn(num(d, 0) * this.view.fov / 90, 0); }
  changeTiltLog(d) { this.turn(0, num(d, 0) * this.view.fov / 90); }
  changeFovLog(d) { this.setFovClamped(this.view.fov * Math.pow(1.01, num(d, 0))); }
  canPanLeft() { return this.view.canPan(1); }
  canPanRight() { return this.view.canPan(-1); }
  canTiltUp() { return this.view.canTilt(1); }
  canTiltDown() { return this.view.canTilt(-1); }
  canZoomIn() { return this.view.canZoom(1); }
  canZoomOut() { return this.view.canZoom(-1); }

  turn(dPan, dTilt) {
    this.view.pan += dPan;
    this.view.tilt += dTilt;
    this.view.clamp();
    this.dirty = true;
  }

  setFovClamped(fov) {
    this.view.fov = fov;
    this.view.clamp();
    this.dirty = true;
  }

  // Zooms keeping the point under the cursor in place, when one is given.
  zoomAt(fov, point) {
    if (!point || !this.renderer) {
      this.setFovClamped(fov);
      return;
    }
    const before = this.renderer.ray(point.x, point.y);
    this.setFovClamped(fov);
    this.renderer.applyView(this.view);
    const after = this.renderer.ray(point.x, point.y);
    const a = angles(before), b = angles(after);
    this.turn(a.pan - b.pan, a.tilt - b.tilt);
  }

  getViewMode() { return this.viewMode || 0; }
  changeViewMode(mode) {
    const m = Number(mode);
    this.viewMode = m === 2 ? (this.getViewMode() === 0 ? 1 : 0) : m;
    this.tourControl().invertcontrol = this.viewMode === 1;
    this.fire('viewmodechanged');
  }

  // --- autorotation -------------------------------------------------------------------

  startAutorotate(speed, delay, returnToHorizon) {
    const a = this.autorotate;
    if (speed !== undefined && speed !== '') a.speed = num(speed, a.speed);
    if (delay !== undefined && delay !== '') a.delay = num(delay, a.delay);
    if (returnToHorizon !== undefined && returnToHorizon !== '') a.returnToHorizon = num(returnToHorizon, a.returnToHorizon);
    a.on = true;
    a.paused = false;
    this.fire('autorotatechanged');
  }
  stopAutorotate() { this.autorotate.on = false; this.fire('autorotatechanged'); }
  toggleAutorotate() { if (this.autorotate.on) this.stopAutorotate(); else this.startAutorotate(); }
  pauseAutorotate() { this.autorotate.paused = true; this.fire('autorotatechanged'); }
  resumeAutorotate() { this.autorotate.paused = false; this.fire('autorotatechanged'); }
  getIsAutorotating() { return this.autorotate.on && !this.autorotate.paused; }
  setAutorotateNodeFilter(tag) { this.autorotate.nodeFilter = String(tag ?? ''); }

  stepAutorotate(dt) {
    const a = this.autorotate;
    if (!this.getIsAutorotating() || !this.node || this.input.busy || this.move) return;
    if ((Date.now() - this.lastActivity) / 1000 < a.delay) {
      this.autorotateNodeTime = 0;
      return;
    }
    if (this.tour.autorotate.startloaded && this.getIsTileLoading()) return;
    if (this.clipPlayer().autorotate()) return;
    this.view.pan += a.speed * 60 * dt;
    if (a.returnToHorizon > 0) {
      const goal = this.tour.autorotate.horizonfromdefview ? this.node.view.start.tilt : 0;
      const k = Math.min(1, a.returnToHorizon / 10 * dt * 3);
      this.view.tilt += (goal - this.view.tilt) * (a.returnToHorizon >= 10 ? 1 : k);
    }
    this.view.clamp();
    this.dirty = true;
    const nodeDelay = this.tour.autorotate.nodedelay;
    if (nodeDelay > 0) {
      this.autorotateNodeTime = (this.autorotateNodeTime || 0) + dt;
      if (this.autorotateNodeTime >= nodeDelay) {
        this.autorotateNodeTime = 0;
        const pool = this.tour.nodes.filter((n) => n.id !== this.node.id && (!a.nodeFilter || n.userdata.fields.tags.includes(a.nodeFilter)));
        if (pool.length) {
          const next = this.tour.autorotate.noderandom ? pool[Math.floor(Math.random() * pool.length)] : pool.find((n) => this.tour.nodes.indexOf(n) > this.tour.nodes.indexOf(this.node)) || pool[0];
          this.openNode(next.id);
        }
      }
    }
  }

  // --- transitions, size, margins -----------------------------------------------------

  setTransition(o) { this.transitionOverride = o && typeof o === 'object' ? { ...o } : null; }

  getViewerSize() { return { width: this.view.width, height: this.view.height }; }

  setViewerSize(w, h) {
    const width = Number(w), height = Number(h);
    if (Number.isFinite(width) && Number.isFinite(height) && width > 0 && height > 0) {
      this.container.style.width = `${width}px`;
      this.container.style.height = `${height}px`;
    }
    this.resize();
  }

  setMargins(m = {}) {
    const side = (k) => {
      const s = m[k];
      if (!s) return '0px';
      const unit = s.unit === '%' ? '%' : 'px';
      return `${Number(s.value) || 0}${unit}`;
    };
    const st = this.stage.style;
    if (m.transition) {
      const t = m.transition;
      st.transition = `all ${Number(t.duration) || 0}ms ${t.timingfunction || 'ease'} ${Number(t.delay) || 0}ms`;
    } else {
      st.transition = '';
    }
    st.left = side('left'); st.top = side('top'); st.right = side('right'); st.bottom = side('bottom');
    this.resize();
  }

  resize() {
    const w = this.stage.clientWidth || this.container.clientWidth || 1;
    const h = this.stage.clientHeight || this.container.clientHeight || 1;
    if (w === this.view.width && h === this.view.height) return;
    this.view.width = w;
    this.view.height = h;
    if (this.renderer) this.renderer.setSize(w, h);
    this.view.clamp();
    this.dirty = true;
    this.fire('sizechanged');
  }

  toggleFullscreen() { if (this.getIsFullscreen()) this.exitFullscreen(); else this.enterFullscreen(); }
  enterFullscreen() { this.container.requestFullscreen?.().catch(() => {}); }
  exitFullscreen() { if (document.fullscreenElement) document.exitFullscreen?.().catch(() => {}); }
  getIsFullscreen() { return Boolean(document.fullscreenElement); }

  // --- hotspots -------------------------------------------------------------------------

  setActiveHotspot(h) {
    this.hotspot = h && typeof h === 'object' ? h : BLANK_HOTSPOT();
    this.fire('activehotspotchanged');
  }

  getPointHotspotIds() { return this.hotspots.pointIds(); }

  getHotspot(id) {
    const p = this.hotspots.points.find((x) => x.data.id === String(id));
    return p ? p.data : BLANK_HOTSPOT();
  }

  getPolygonMode() { return this.hotspots.polyMode; }
  changePolygonMode(mode) {
    const m = Number(mode);
    if (!Number.isFinite(m)) return;
    this.hotspots.polyMode = m === this.hotspots.polyMode && m === 1 ? 0 : m;
    this.dirty = true;
    this.fire('polymodechanged');
  }
  showOnePolyHotspot(id) { this.hotspots.polyShown.add(String(id)); this.hotspots.polyMode = 4; this.dirty = true; this.fire('polymodechanged'); }
  hideOnePolyHotspot(id) { this.hotspots.polyShown.delete(String(id)); this.hotspots.polyMode = 5; this.dirty = true; this.fire('polymodechanged'); }
  toggleOnePolyHotspot(id) {
    const s = this.hotspots.polyShown;
    if (s.has(String(id))) s.delete(String(id)); else s.add(String(id));
    this.hotspots.polyMode = 6;
    this.dirty = true;
    this.fire('polymodechanged');
  }
  changePolyHotspotColor(id, fill, fillAlpha, border, borderAlpha) {
    const p = this.hotspots.polys.find((x) => x.data.id === String(id));
    if (!p) return;
    Object.assign(p.data, { ownColors: true, backgroundcolor: Number(fill) || 0, backgroundalpha: Number(fillAlpha) || 0, bordercolor: Number(border) || 0, borderalpha: Number(borderAlpha) || 0 });
    this.dirty = true;
  }

  polyHover(pos) {
    const p = this.hotspots.polyAt(pos.x, pos.y);
    const prev = this.hotspots.polyHover;
    if (p === prev) return;
    this.hotspots.polyHover = p;
    this.stage.style.cursor = p && this.tour?.polystyle.handcursor ? 'pointer' : '';
    this.setActiveHotspot(p ? p.data : null);
    this.dirty = true;
  }

  click(pos) {
    this.fire('playerclick', pos);
    const p = this.hotspots.polyAt(pos.x, pos.y);
    if (p && p.data.url) {
      const url = p.data.url;
      if (url.startsWith('{')) this.openLink(url.slice(1, -1), p.data.target, pos);
      else this.openUrl(url, p.data.target);
    }
  }

  setOverrideCursor(c) { this.stage.style.cursor = c === 'pointer' ? 'pointer' : ''; }

  // --- variables, properties, translations ----------------------------------------------

  addVariable(name, type, value, options) { this.vars.add(name, type, value, options); }
  getVariableValue(name, hotspotId) {
    if (hotspotId !== undefined && hotspotId !== null && hotspotId !== '') {
      const v = this.getHotspotPropValue(this.getCurrentNode(), hotspotId, name);
      if (v !== undefined && v !== '') return v;
    }
    return this.vars.get(name, hotspotId);
  }
  setVariableValue(name, value) { this.vars.set(name, value); }

  getHotspotPropValue(nodeId, hotspotId, name) {
    const key = `${nodeId || this.getCurrentNode()}\u0000${hotspotId}\u0000${name}`;
    if (this.hotspotProps.has(key)) return this.hotspotProps.get(key);
    const node = this.findNode(nodeId);
    const h = node && [...node.hotspots, ...node.polys].find((x) => x.id === String(hotspotId));
    if (h && Object.prototype.hasOwnProperty.call(h.props, name)) return h.props[name];
    return this.getCustomPropertyDefaultValue(name);
  }

  setHotspotPropValue(nodeId, hotspotId, name, value) {
    this.hotspotProps.set(`${nodeId || this.getCurrentNode()}\u0000${hotspotId}\u0000${name}`, value);
    this.fire('varchanged_' + name);
  }

  getNodeUserdataPropValue(nodeId, name) {
    const node = this.findNode(nodeId);
    if (node && Object.prototype.hasOwnProperty.call(node.userdata.props, name)) return node.userdata.props[name];
    return this.getCustomPropertyDefaultValue(name);
  }

  getCustomPropertyDefaultValue(name) {
    const p = this.tour?.customProperties.find((c) => c.name === name);
    return p ? p.defaultValue : '';
  }

  _(text, params) { return this.i18n.translate(text, params); }
  addTranslations(json) { this.i18n.add(json); }
  setLanguage(code) {
    this.i18n.set(code);
    this.fire('languagechanged');
  }
  getLanguage() { return this.i18n.language; }
  get languageSet() { return this.i18n.languageSet; }
  getProjectTranslations() { return this.tour ? this.tour.projectTranslations.map((t) => ({ ...t })) : []; }

  // --- maps -----------------------------------------------------------------------------

  findMap(id) { return this.tour?.maps.find((m) => m.id === String(id)) || null; }
  getMapType(id) { return this.findMap(id)?.type || ''; }
  getMapDetails(id) { return mapDetails(this.findMap(id)); }
  getFloorplanIDs() { return this.tour ? this.tour.maps.filter((m) => m.type === 'file').map((m) => m.id) : []; }
  hasMap() { return Boolean(this.tour?.maps.some((m) => m.type === 'web')); }
  hasFloorplan() { return this.getFloorplanIDs().length > 0; }
  getNodeMapCoords(nodeId, mapId) {
    const c = this.findNode(nodeId)?.userdata.mapcoords[mapId];
    return c ? [c.y, c.x] : [];
  }
  getNodeMapCoordsInPercent(nodeId, mapId) {
    const c = this.findNode(nodeId)?.userdata.mapcoords[mapId];
    return c && Number.isFinite(c.xp) && Number.isFinite(c.yp) ? [c.xp, c.yp] : [];
  }
  getMapsContainingNode(nodeId) {
    const n = this.findNode(nodeId);
    return n ? Object.keys(n.userdata.mapcoords).filter((id) => this.findMap(id)) : [];
  }
  getMapContainingNode(nodeId) { return this.getMapsContainingNode(nodeId)[0] || ''; }

  // --- events and skin plumbing ---------------------------------------------------------

  addListener(name, fn) { this.events.add(String(name), fn); }
  removeEventListener(name, fn) { this.events.remove(String(name), fn); }
  triggerEvent(name, args) { this.events.fire(String(name), args); }
  fire(name, args) { this.events.fire(name, args); }

  setApiVersion(v) { this.apiVersion = Number(v) || 0; }
  getRasterizeHTML() { return rasterizer(); }
  getBasePath() { return this.basePath; }
  getVersion() { return VERSION; }
  getOS() { return detectOS(); }
  getBrowser() { return detectBrowser(); }
  getBrowserTheme() { return detectTheme(); }
  getIsMobile() { return this.isMobile; }
  setIsMobile(v) { this.isMobile = Boolean(v); }
  getHasTouch() { return detectTouch(); }
  setRenderFlags(f) { this.renderFlags = Number(f) || 0; }
  getLockedKeyboard() { return this.tourControl().lockedkeyboard; }
  getLastActivity() { return this.lastActivity; }
  repaint() { this.dirty = true; }
  touch() { this.lastActivity = Date.now(); }
  tourControl() {
    if (!this.control) this.control = { ...DEFAULT_CONTROL };
    if (this.tour && this.control.source !== this.tour) this.control = { ...this.tour.control, source: this.tour };
    return this.control;
  }

  // The page sets these before it reads the description: the cache-buster query
  // ("ts=...") that every file request carries, and a start node and view from the
  // page's address ("pan/tilt/fov[/projection]" as one string, or the numbers).
  setQueryParameter(query) { this.cacheBuster = String(query ?? '').replace(/^\?/, ''); }
  get queryParameter() { return this.cacheBuster; }
  setCacheBuster(query) { this.setQueryParameter(query); }
  setStartNode(id) { this.startNode = String(id ?? ''); }
  setStartView(pan, tilt, fov, projection) {
    if (typeof pan === 'string' && tilt === undefined) [pan, tilt, fov, projection] = pan.split('/');
    const v = { pan: Number(pan), tilt: Number(tilt), fov: Number(fov) };
    this.startView = [v.pan, v.tilt, v.fov].every(Number.isFinite) ? { ...v, projection: Number(projection) || undefined } : null;
  }

  resolveUrl(url) {
    let u = String(url);
    if (!/^[a-z][a-z0-9+.-]*:/i.test(u) && !u.startsWith('/')) u = this.basePath + u.replace(/[#?]/g, encodeURIComponent);
    if (this.cacheBuster) u += (u.includes('?') ? '&' : '?') + this.cacheBuster;
    return u;
  }

  localPoint(e) {
    const r = this.stage.getBoundingClientRect();
    return { x: e.clientX - r.left, y: e.clientY - r.top };
  }

  // --- state for live reload ------------------------------------------------------------

  // The live reload script starts the reloaded page at the state's currentNode.
  getPlayerState() {
    const node = this.getCurrentNode();
    return {
      currentNode: node, node, pan: this.view.pan, tilt: this.view.tilt, fov: this.view.fov, projection: this.view.projection,
      variables: this.vars.state(), visited: [...this.visited], language: this.i18n.language,
    };
  }

  setPlayerState(state) {
    if (!state || typeof state !== 'object') return false;
    if (state.node === undefined && state.currentNode !== undefined) state = { ...state, node: state.currentNode };
    if (state.variables && typeof state.variables === 'object') {
      for (const [k, v] of Object.entries(state.variables)) this.vars.set(k, v);
    }
    if (Array.isArray(state.visited)) for (const id of state.visited) this.visited.add(String(id));
    if (state.language && this.i18n.language !== state.language) this.setLanguage(state.language);
    const view = { pan: state.pan, tilt: state.tilt, fov: state.fov };
    if (state.node && state.node !== this.getCurrentNode()) {
      if (!this.openNode(state.node, { view }, false)) return false;
    } else {
      this.setPanTiltFov(view.pan, view.tilt, view.fov);
    }
    if (state.projection !== undefined) this.setProjection(state.projection);
    return true;
  }

  // --- context menu ---------------------------------------------------------------------

  aboutHidden() {
    // Hiding the about entry needs the unlocked marker as well as the tour's wish.
    const unlocked = ABOUT.marker.indexOf('U') >= 0;
    const wish = this.tourControl().hideabout || Boolean(this.node && this.node.hideabout);
    return unlocked && wish;
  }

  showContextMenu(e) {
    e.preventDefault();
    this.closeContextMenu();
    const c = this.tourControl();
    const items = [];
    if (c.contextfullscreen) items.push({ text: this.getIsFullscreen() ? this._('Exit Fullscreen') : this._('Enter Fullscreen'), run: () => this.toggleFullscreen() });
    if (c.contextprojections) {
      for (const [projection, text] of [[4, 'Rectilinear Projection'], [9, 'Stereographic Projection'], [12, 'Fisheye Projection']]) {
        items.push({ text: this._(text), current: this.view.projection === projection, run: () => this.changeProjectionEx(projection, 1) });
      }
    }
    for (const l of c.menulinks) if (l.text) items.push({ text: l.text, run: () => this.openUrl(l.url, '_blank') });
    if (!this.aboutHidden()) items.push({ text: 'Created with Vistrel', run: () => {} });
    if (!items.length) return;
    const menu = document.createElement('div');
    menu.className = 'vistrel-contextmenu';
    const pos = this.localPoint(e);
    menu.style.cssText = `position:absolute;left:${pos.x}px;top:${pos.y}px;z-index:100001;background:#fff;color:#000;`
      + 'font:13px sans-serif;border:1px solid #888;box-shadow:2px 2px 6px rgba(0,0,0,0.4);min-width:160px;';
    for (const item of items) {
      const row = document.createElement('div');
      row.textContent = item.text;
      row.style.cssText = `padding:5px 12px;cursor:pointer;white-space:nowrap;${item.current ? 'font-weight:bold;' : ''}`;
      row.onmouseenter = () => { row.style.background = '#ddd'; };
      row.onmouseleave = () => { row.style.background = ''; };
      row.onclick = (ev) => { ev.stopPropagation(); this.closeContextMenu(); item.run(); };
      menu.appendChild(row);
    }
    this.container.appendChild(menu);
    this.contextMenu = menu;
    setTimeout(() => document.addEventListener('pointerdown', this.closeMenuHandler = (ev) => {
      if (!menu.contains(ev.target)) this.closeContextMenu();
    }), 0);
  }

  closeContextMenu() {
    if (this.contextMenu) this.contextMenu.remove();
    this.contextMenu = null;
    if (this.closeMenuHandler) document.removeEventListener('pointerdown', this.closeMenuHandler);
  }

  // --- frame loop -----------------------------------------------------------------------

  schedule() {
    if (typeof requestAnimationFrame === 'function') requestAnimationFrame(this.frame);
    else setTimeout(() => this.frame(performance.now()), 16);
  }

  frame() {
    const now = performance.now();
    const dt = Math.min(0.1, Math.max(0, (now - this.lastFrame) / 1000));
    this.lastFrame = now;
    try {
      this.step(dt);
    } catch (e) {
      console.error('Drawing failed:', e);
    }
    this.schedule();
  }

  step(dt) {
    this.input.step(dt);
    // A playing video panorama shows a new picture on every frame.
    if (this.renderer?.video?.playing) this.dirty = true;
    this.stepAutorotate(dt);
    this.clipPlayer().step();
    if (this.move) {
      const m = this.move;
      m.t = Math.min(1, m.t + dt / m.time);
      const k = m.ease(m.t);
      this.view.pan = m.from.pan + (m.to.pan - m.from.pan) * k;
      this.view.tilt = m.from.tilt + (m.to.tilt - m.from.tilt) * k;
      this.view.fov = m.from.fov + (m.to.fov - m.from.fov) * k;
      if (m.reprojects) this.view.projectionBlend = m.t >= 1 ? 1 : Math.min(1, Math.max(0, k));
      this.view.clamp();
      this.dirty = true;
      if (m.t >= 1) {
        this.move = null;
        if (m.done) m.done();
      }
    }
    const set = this.imageSet;
    if (set && set.baseReady && this.transition.active?.waiting) {
      this.transition.release();
      this.zoomAfter();
    }
    if (set && set.baseReady && !this.imagesReadyFired) {
      this.imagesReadyFired = true;
      this.fire('imagesready');
    }
    const wasLoading = this.tilesWereLoading;
    this.tilesWereLoading = this.getIsTileLoading();
    if (wasLoading && !this.tilesWereLoading) this.fire('tilesready');
    if (!wasLoading && this.tilesWereLoading) this.fire('tilesrequested');
    this.transition.step(dt);
    if (this.transition.running) this.dirty = true;
    const key = `${this.view.pan.toFixed(4)}/${this.view.tilt.toFixed(4)}/${this.view.fov.toFixed(4)}`;
    if (!this.dirty && key === this.lastReported) return;
    this.dirty = false;
    if (this.renderer) {
      this.renderer.render(this.view);
      this.media.place(this.renderer, this.view);
      this.hotspots.place(this.renderer, this.view.width, this.view.height);
      this.fire('hotspotsupdated');
    }
    if (key !== this.lastReported) {
      this.lastReported = key;
      this.fire('positionchanged');
    }
    this.fire('repaint');
  }

  // After the blend: zoom from the configured field of view to the node's own.
  zoomAfter() {
    const t = this.afterZoom;
    this.afterZoom = null;
    if (!t || !this.node || ![2, 3, 4].includes(t.zoomout)) return;
    if (t.zoomout === 4) {
      if (this.node.view.flyin) this.flyIn(this.node);
      return;
    }
    const goal = this.view.fov;
    const fromFov = t.zoomout === 2 ? (t.zoomafterinfov > 0 ? t.zoomafterinfov : goal + 30) : (t.zoomafteroutfov > 0 ? t.zoomafteroutfov : Math.max(1, goal - 30));
    this.view.fov = fromFov;
    this.view.clamp();
    this.startMove({ fov: goal }, null, 0, 1 / Math.max(0.1, t.zoomspeed));
  }
}

function num(v, fallback) {
  if (v === undefined || v === null || v === '') return fallback;
  const n = Number(v);
  return Number.isFinite(n) ? n : fallback;
}

// A flat picture ends at its edges: as its width bounds the pan, its height bounds the tilt
// (the description leaves the tilt open).
function pictureLimits(node) {
  const v = node.view;
  const input = node.input;
  if (input.projection !== 'flat' || !(input.width > 0 && input.height > 0)) return v;
  const half = Math.min(89, (v.max.pan - v.min.pan) / 2);
  const edge = Math.atan(Math.tan(half * RAD) * input.height / input.width) / RAD;
  return { ...v, min: { ...v.min, tilt: Math.max(v.min.tilt, -edge) }, max: { ...v.max, tilt: Math.min(v.max.tilt, edge) } };
}

function angles(d) {
  return { pan: Math.atan2(-d[0], -d[2]) / RAD, tilt: Math.atan2(d[1], Math.hypot(d[0], d[2])) / RAD };
}

installMediaMembers(Player);
installClipMembers(Player);
installVrMembers(Player);
installLaterMembers(Player);

export { direction };
