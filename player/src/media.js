// Pinned media of the current node (images, videos and web elements lying on the panorama,
// sounds with their fields), the tour's background and skin sounds, and the sound interface
// that skins call by media id. Browsers may refuse sound until the user touches the page:
// a probe finds out, media then start muted or wait, and the first gesture lets them play.
import { LensFlares } from './lensflares.js';

const RAD = Math.PI / 180;
const VISUAL = new Set(['image', 'video', 'webelement']);
// Click modes that pop an element out of the panorama: 1 fit, 4 original size, 5 as large as
// the view allows, 6 across the view, 7 up the view.
const POP_OUT = new Set([1, 4, 5, 6, 7]);
const PLAY_STOP = 2;
// A twentieth of a second of silence: playing it tells whether the page may play sound
// (a file without samples counts as no sound at all and proves nothing).
const SILENCE = 'data:audio/wav;base64,UklGRrQBAABXQVZFZm10IBAAAAABAAEAQB8AAEAfAAABAAgAZGF0YZABAACAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICAgICA';

function angleDelta(a, b) {
  return ((a - b) % 360 + 540) % 360 - 180;
}

export class Media {
  constructor(layer, player) {
    this.player = player;
    this.layer = document.createElement('div');
    this.layer.style.cssText = 'position:absolute;left:0;top:0;width:100%;height:100%;pointer-events:none;overflow:hidden;';
    layer.appendChild(this.layer);
    this.flares = new LensFlares(layer);
    // Popped-out media lie over the hotspots, on a shade that pops them back when clicked.
    this.popLayer = document.createElement('div');
    this.popLayer.style.cssText = 'position:absolute;left:0;top:0;width:100%;height:100%;display:none;';
    const shade = document.createElement('div');
    shade.className = 'vistrel-popout-shade';
    shade.style.cssText = 'position:absolute;left:0;top:0;width:100%;height:100%;background:rgba(0,0,0,0.6);';
    shade.addEventListener('click', () => this.popBack());
    this.popLayer.appendChild(shade);
    this.popped = null;
    this.entries = new Map(); // id -> { item, el, media, volume, keep, visible }
    this.permitted = null;
    this.pendingPlay = new Set();
    const unlock = () => this.unlock();
    for (const type of ['pointerdown', 'keydown', 'touchend']) document.addEventListener(type, unlock, { capture: true });
  }

  // Tries a silent sound once: refused means the browser waits for a gesture.
  probe() {
    if (this.permitted !== null || this.probing) return;
    this.probing = true;
    let audio;
    try {
      audio = new Audio(SILENCE);
    } catch {
      this.setPermitted(false);
      return;
    }
    // A browser that neither plays nor refuses within a second is taken as refusing; the
    // first gesture allows sound then.
    let decided = false;
    const decide = (value) => {
      if (decided) return;
      decided = true;
      clearTimeout(timer);
      this.setPermitted(value);
    };
    const timer = setTimeout(() => decide(false), 1000);
    const result = audio.play();
    if (result && typeof result.then === 'function') {
      result.then(() => decide(true), () => decide(false));
    } else {
      decide(true);
    }
  }

  setPermitted(value) {
    this.probing = false;
    if (this.permitted === value) return;
    this.permitted = value;
    this.player.fire('soundspermittedchanged');
    if (value) {
      // Videos that started muted only because sound was not allowed get their sound.
      for (const e of this.entries.values()) if (e.media && e.item.kind === 'video') e.media.muted = this.isMuted(e);
      const pano = this.player.renderer?.video?.video;
      if (pano) pano.muted = Boolean(this.player.muted);
      this.retryPending();
    }
  }

  unlock() {
    if (this.permitted !== true) this.setPermitted(true);
  }

  retryPending() {
    for (const id of [...this.pendingPlay]) {
      this.pendingPlay.delete(id);
      const e = this.entries.get(id);
      if (e?.media) {
        e.media.muted = this.isMuted(e);
        this.start(e);
      }
    }
  }

  isMuted(e) {
    return Boolean(this.player.muted) || Boolean(e.muted);
  }

  // Plays an entry; a refusal by the browser keeps it waiting for the first gesture, muted
  // videos start at once.
  start(e) {
    const m = e.media;
    if (!m) return;
    // Until sound is known to be allowed, videos start muted: they play at once either way.
    m.muted = this.isMuted(e) || (this.permitted !== true && e.item.kind === 'video');
    const r = m.play();
    if (r && typeof r.catch === 'function') {
      r.catch(() => {
        if (e.item.kind === 'video' && !m.muted) {
          m.muted = true;
          m.play().catch(() => this.pendingPlay.add(e.item.id));
        } else {
          this.pendingPlay.add(e.item.id);
        }
      });
    }
  }

  // The tour's sounds that belong to no node: kept over node changes.
  tourSounds(node) {
    return node.media.filter((m) => m.kind === 'sound' && (m.attrs.keep === '1' || m.id === '_background'));
  }

  setNode(node) {
    const wanted = new Map(node.media.filter((m) => m.kind !== 'lensflare').map((m) => [m.id, m]));
    for (const [id, e] of this.entries) {
      const stays = wanted.has(id) && (e.keep || e.item.kind === 'sound' && wanted.get(id).kind === 'sound');
      if (stays) {
        wanted.delete(id);
        continue;
      }
      this.remove(id);
    }
    for (const item of wanted.values()) this.add(item);
    this.flares.setNode(node);
    if (node.media.some((m) => m.kind === 'sound' || m.kind === 'video')) this.probe();
  }

  remove(id) {
    const e = this.entries.get(id);
    if (!e) return;
    if (this.popped === e) this.popBack();
    if (e.media) {
      e.media.pause();
      e.media.removeAttribute('src');
      e.media.load?.();
    }
    e.el?.remove();
    this.entries.delete(id);
    this.pendingPlay.delete(id);
  }

  add(item) {
    const a = item.attrs;
    const e = { item, el: null, media: null, volume: Number(a.level ?? 1), keep: a.keep === '1' || a.nodechangekeep === '1', visible: true, plays: 0 };
    const url = item.sources[0]?.url ? this.player.resolveUrl(item.sources[0].url) : '';
    if (item.kind === 'sound') {
      e.media = new Audio();
      e.media.preload = 'auto';
      if (url) e.media.src = url;
    } else if (VISUAL.has(item.kind)) {
      e.el = this.visual(item, e);
      this.layer.appendChild(e.el);
    }
    this.entries.set(item.id, e);
    if (e.media) {
      e.media.volume = Math.max(0, Math.min(1, e.volume));
      const loop = Number(a.loop ?? 0);
      e.media.loop = loop === 0;
      e.media.addEventListener('ended', () => {
        e.plays++;
        if (loop > 0 && e.plays < loop) this.start(e);
      });
      if (loop !== -1 && url) this.start(e);
    }
  }

  visual(item, e) {
    const a = item.attrs;
    const w = Number(a.width) || 320, h = Number(a.height) || 240;
    const wrap = document.createElement('div');
    wrap.className = `vistrel-media vistrel-media-${item.kind}`;
    wrap.dataset.id = item.id;
    wrap.style.cssText = `position:absolute;left:0;top:0;width:${w}px;height:${h}px;transform-origin:0 0;visibility:hidden;`
      + `pointer-events:${this.takesPointer(item) ? 'auto' : 'none'};${a.handcursor === '1' ? 'cursor:pointer;' : ''}`;
    if (a.hidepinned === '1') wrap.style.display = 'none';
    const click = Number(a.clickmode ?? 0);
    let inner;
    if (item.kind === 'image') {
      inner = document.createElement('img');
      inner.src = this.player.resolveUrl(this.imageSource(item, w));
      inner.draggable = false;
    } else if (item.kind === 'video') {
      inner = document.createElement('video');
      inner.playsInline = true;
      inner.preload = 'auto';
      if (a.poster) inner.poster = this.player.resolveUrl(a.poster);
      if (item.sources[0]?.url) inner.src = this.player.resolveUrl(item.sources[0].url);
      e.media = inner;
    } else {
      // The author's own HTML, kept apart from the tour page.
      inner = document.createElement('iframe');
      inner.setAttribute('sandbox', 'allow-scripts allow-popups');
      inner.srcdoc = a.code ?? '';
      inner.style.border = '0';
    }
    inner.style.cssText += 'position:absolute;left:0;top:0;width:100%;height:100%;display:block;';
    if (a.maskimage) {
      const mask = `url("${this.player.resolveUrl(a.maskimage).replace(/"/g, '%22')}")`;
      inner.style.maskImage = mask;
      inner.style.webkitMaskImage = mask;
      inner.style.maskSize = '100% 100%';
      inner.style.webkitMaskSize = '100% 100%';
    }
    wrap.appendChild(inner);
    if (item.kind === 'video' && click === PLAY_STOP) {
      wrap.addEventListener('click', () => this.playPause(item.id));
    } else if (POP_OUT.has(click)) {
      // Web content would take the click itself: a cover catches it while the element is pinned.
      if (item.kind === 'webelement') {
        e.cover = document.createElement('div');
        e.cover.style.cssText = 'position:absolute;left:0;top:0;width:100%;height:100%;';
        wrap.appendChild(e.cover);
      }
      wrap.addEventListener('click', (ev) => {
        ev.stopPropagation();
        if (this.popped === e) this.popBack(); else this.popOut(e);
      });
    }
    return wrap;
  }

  // Takes an element off the panorama and shows it flat in the middle of the view; a video
  // plays there (the click allowed its sound).
  popOut(e) {
    if (this.popped) this.popBack();
    this.popped = e;
    e.cover?.remove();
    e.el.style.display = '';
    e.el.style.visibility = '';
    e.el.style.pointerEvents = 'auto';
    this.popLayer.appendChild(e.el);
    // Over the hotspots: the stage's last child.
    this.player.stage.appendChild(this.popLayer);
    this.popLayer.style.display = '';
    this.layoutPopped(e);
    if (e.item.kind === 'video') this.start(e);
    this.player.repaint();
  }

  // Puts the popped-out element back; a video stops, plays on, or plays on muted as the tour says.
  popBack() {
    const e = this.popped;
    if (!e) return;
    this.popped = null;
    this.popLayer.style.display = 'none';
    const a = e.item.attrs;
    if (e.cover) e.el.appendChild(e.cover);
    if (a.hidepinned === '1') e.el.style.display = 'none';
    e.el.style.pointerEvents = this.takesPointer(e.item) ? 'auto' : 'none';
    this.layer.appendChild(e.el);
    if (e.media && e.item.kind === 'video') {
      const back = Number(a.popbackmode ?? 0);
      if (back === 0) {
        e.media.pause();
        e.media.currentTime = 0;
      } else if (back === 2) {
        e.muted = true;
        e.media.muted = true;
      }
    }
    this.player.repaint();
  }

  // The popped-out size: "fit" shrinks to the view and scales by the tour's share, "original"
  // keeps the pixels (shrunk only when the view is smaller), the others fill the view's
  // smaller side, its width or its height.
  layoutPopped(e) {
    const a = e.item.attrs;
    const w = Number(a.width) || 320, h = Number(a.height) || 240;
    const vw = this.layer.clientWidth || 1, vh = this.layer.clientHeight || 1;
    const fits = Math.min(vw / w, vh / h);
    const mode = Number(a.clickmode);
    const share = Number(a.popoutscaling ?? 100) > 0 ? Number(a.popoutscaling ?? 100) / 100 : 1;
    let s;
    if (mode === 1) s = Math.min(1, fits) * share;
    else if (mode === 4) s = Math.min(1, fits);
    else if (mode === 6) s = vw / w;
    else if (mode === 7) s = vh / h;
    else s = fits;
    e.el.style.transform = `translate(${((vw - w * s) / 2).toFixed(2)}px,${((vh - h * s) / 2).toFixed(2)}px) scale(${s.toFixed(6)})`;
  }

  // Web elements take the pointer unless permeable; images and videos only when a click
  // does something, so that the view can be dragged across them.
  takesPointer(item) {
    const a = item.attrs;
    if (item.kind === 'webelement') return a.permeable !== '1';
    return Number(a.clickmode ?? 0) !== 0;
  }

  // The smallest size variant that still covers the element on this screen.
  imageSource(item, width) {
    const dpr = window.devicePixelRatio || 1;
    const sized = item.sources.filter((s) => s.url);
    if (!sized.length) return '';
    const need = width * dpr;
    let best = sized[0];
    for (const s of sized) if (s.width >= need && s.width < (best.width || Infinity)) best = s;
    return best.url;
  }

  // Every frame: pinned elements lie on the panorama; field sounds follow the view.
  place(renderer, view) {
    for (const e of this.entries.values()) {
      const a = e.item.attrs;
      if (e === this.popped) {
        this.layoutPopped(e);
      } else if (e.el) {
        const w = Number(a.width) || 320, h = Number(a.height) || 240;
        const fov = Math.min(179, Math.max(0.1, Number(a.fov) || 30));
        const distance = (w / 2) / Math.tan(fov * RAD / 2);
        const plane = e.visible ? renderer.planeTransform(e.item.pan, e.item.tilt, distance, ownAxes(a)) : null;
        if (!plane) {
          if (e.el.style.visibility !== 'hidden') e.el.style.visibility = 'hidden';
        } else {
          const stretch = Number(a.stretch) || 1;
          e.el.style.visibility = '';
          e.el.style.transform = `${plane} scale(1,${stretch}) translate(${-w / 2}px,${-h / 2}px)`;
        }
      }
      if (e.item.kind === 'sound' && e.media) e.media.volume = this.fieldVolume(e, view);
    }
    if (this.flares.draw(renderer, view)) this.player.repaint();
  }

  fieldVolume(e, view) {
    const a = e.item.attrs;
    const mode = Number(a.mode ?? 1);
    const level = Math.max(0, Math.min(1, e.volume));
    if (mode < 3 || mode > 6) return level;
    const ambient = Math.max(0, Math.min(1, Number(a.ambientlevel ?? 0)));
    const dp = Math.abs(angleDelta(view.pan, e.item.pan));
    const dt = Math.abs(view.tilt - e.item.tilt);
    const inside = mode <= 4
      ? dp <= Number(a.pansize ?? 0) / 2 && dt <= Number(a.tiltsize ?? 0) / 2
      : Math.hypot(dp * Math.cos(e.item.tilt * RAD), dt) <= Number(a.field ?? 0) / 2;
    return inside ? level : ambient;
  }

  targets(id) {
    const key = String(id);
    if (key === '_all' || key === '_main') return [...this.entries.values()].filter((e) => e.media);
    const e = this.entries.get(key);
    return e && e.media ? [e] : [];
  }

  play(id, loops) {
    for (const e of this.targets(id)) {
      if (loops !== undefined && loops !== null && loops !== '') e.media.loop = Number(loops) === 0;
      this.start(e);
    }
  }

  stop(id) {
    for (const e of this.targets(id)) {
      e.media.pause();
      e.media.currentTime = 0;
      this.pendingPlay.delete(e.item.id);
    }
  }

  pause(id) {
    for (const e of this.targets(id)) {
      e.media.pause();
      this.pendingPlay.delete(e.item.id);
    }
  }

  playPause(id, loops) {
    for (const e of this.targets(id)) {
      if (e.media.paused) this.play(e.item.id, loops); else this.pause(e.item.id);
    }
  }

  playStop(id, loops) {
    for (const e of this.targets(id)) {
      if (e.media.paused) this.play(e.item.id, loops); else this.stop(e.item.id);
    }
  }

  setVisibility(id, mode, ms) {
    const e = this.entries.get(String(id));
    if (!e || !e.el) return;
    const show = Number(mode) === 2 ? !e.visible : Number(mode) === 1;
    e.visible = show;
    e.el.style.transition = `opacity ${Math.max(0, Number(ms) || 0)}ms`;
    e.el.style.opacity = show ? '1' : '0';
    this.player.repaint();
  }

  // Volume of the media of id: set to v, or the stored volume changed by v.
  volume(id, v, change) {
    for (const e of this.targets(id)) {
      e.volume = Math.max(0, Math.min(1, change ? e.volume + Number(v) : Number(v)));
      if (e.item.kind !== 'sound') e.media.volume = e.volume;
    }
  }

  applyMuted(id, state) {
    for (const e of this.targets(id)) {
      if (String(id) !== '_all' && String(id) !== '_main') e.muted = state === -1 ? !e.muted : state === 1;
      e.media.muted = this.isMuted(e);
    }
  }

  mediaObject(id) {
    return this.entries.get(String(id))?.media || null;
  }
}

// The element's own turn (about its horizontal axis, then its vertical one, then its normal)
// as its right and up axes, in the frame (right, up, towards the viewer); none when unturned.
function ownAxes(a) {
  const x = (Number(a.rotx) || 0) * RAD, y = (Number(a.roty) || 0) * RAD, z = (Number(a.rotz) || 0) * RAD;
  if (!x && !y && !z) return null;
  const cx = Math.cos(x), sx = Math.sin(x), cy = Math.cos(y), sy = Math.sin(y), cz = Math.cos(z), sz = Math.sin(z);
  // The columns for right and up of Rz(-z) Ry(y) Rx(x).
  return [
    [cy * cz, -cy * sz, -sy],
    [sy * sx * cz + cx * sz, cx * cz - sy * sx * sz, cy * sx],
  ];
}

// The sound interface on the player, over its media and the skin's registered videos.
export function installMediaMembers(P) {
  Object.assign(P.prototype, {
    playSound(id, loops) { this.media.play(id, loops); },
    stopSound(id) { this.media.stop(id); },
    pauseSound(id) { this.media.pause(id); },
    playPauseSound(id, loops) { this.media.playPause(id, loops); },
    playStopSound(id, loops) { this.media.playStop(id, loops); },
    activateSound(id, mode) {
      const m = Number(mode);
      if (m === 2) this.media.playPause(id); else if (m === 1) this.media.play(id); else this.media.pause(id);
    },
    soundGetTime(id) { return this.getMediaObject(id)?.currentTime || 0; },
    soundSetTime(id, t) { const m = this.getMediaObject(id); if (m) m.currentTime = Math.max(0, Number(t) || 0); },
    soundSetPlaybackRate(id, r) { const m = this.getMediaObject(id); if (m) m.playbackRate = Number(r) || 1; },
    setMediaVisibility(id, mode, ms) { this.media.setVisibility(id, mode, ms); },
    setVolume(id, volume) {
      this.media.volume(id, volume, false);
      this.fire('elementvolume', { id, type: 'set', volume: Number(volume) });
    },
    changeVolume(id, delta) {
      this.media.volume(id, delta, true);
      this.fire('elementvolume', { id, type: 'change', volume: Number(delta) });
    },
    mute(id) { this.setMuted(id, 1); },
    unmute(id) { this.setMuted(id, 0); },
    toggleMuted(id) { this.setMuted(id, -1); },
    setMuted(id, state) {
      if (id === '_all' || id === '_main') {
        this.muted = state === -1 ? !this.muted : state === 1;
        this.fire('mutedchanged');
      }
      this.media.applyMuted(id, state);
      this.fire('elementmuted', { id, state });
    },
    getPlayerMuted() { return Boolean(this.muted); },
    registerVideoElement(id, video) {
      if (!this.videoElements) this.videoElements = new Map();
      if (video) this.videoElements.set(String(id), video);
      return video || null;
    },
    getMediaObject(id) {
      if (String(id) === '_videopanorama') return this.renderer?.video?.video || null;
      return this.media.mediaObject(id) || this.videoElements?.get(String(id)) || null;
    },
    videoPanoPlay() { this.renderer?.video?.play(); },
    videoPanoStop() { this.renderer?.video?.stop(); },
    videoPanoPause() { this.renderer?.video?.pause(); },
    getVideoPanoTime() { return this.renderer?.video?.video.currentTime || 0; },
    setVideoPanoTime(t) { const v = this.renderer?.video?.video; if (v) v.currentTime = Math.max(0, Number(t) || 0); },
    isPlaying(id) { const m = this.getMediaObject(id); return Boolean(m && !m.paused && !m.ended); },
    startAutoplayMedia() { this.media.unlock(); },
    getSoundsPermitted() { return this.media.permitted !== false; },
    getHasSounds() { return Boolean(this.tour?.hasSounds); },
    changeLensflares(mode) {
      this.media.flares.change(mode);
      this.repaint();
    },
  });
}
