// Keyframe clips: a node's clips move the view (pan, tilt, fov, projection) and set variables
// over time, and a sequence goes on from clip to clip, also into other nodes. Times are in
// tenths of a second; bezier handles are absolute (time, value) points.
const LINEAR = 0;
const BEZIER = 1;
const CONTINUOUS = 2;
const HOLD = 3;
// Share of a segment at which a handle lies that the keyframe does not define.
const HANDLE = 0.3;
const PAN = 0, TILT = 1, FOV = 2, PROJECTION = 3, ADDITIONAL = 4, VARIABLE = 5, HOTSPOT_PAN = 6, HOTSPOT_TILT = 7;
// Clips a node plays for itself, outside its sequences.
const FLY_IN = '__FlyIn';
const VIDEO_PANO = '__VideoPano';
const special = (title) => title.startsWith(FLY_IN) || title.startsWith(VIDEO_PANO);

const curved = (type) => type === BEZIER || type === CONTINUOUS;
const handle = (h) => Array.isArray(h) && h.every(Number.isFinite);

// The value of one track (keyframes sorted by time) at a time; before the first keyframe and
// after the last the track holds that keyframe's value.
export function trackValue(keys, time) {
  if (!keys.length) return undefined;
  if (time <= keys[0].time) return keys[0].value;
  let i = 0;
  while (i + 1 < keys.length && keys[i + 1].time <= time) i++;
  const a = keys[i];
  const b = keys[i + 1];
  if (!b || time === a.time || a.type === HOLD) return a.value;
  const dt = b.time - a.time;
  if (a.type === LINEAR && !curved(b.type)) return a.value + (b.value - a.value) * (time - a.time) / dt;
  const p1 = curved(a.type) && handle(a.outHandle) ? a.outHandle : [a.time + HANDLE * dt, a.value];
  const p2 = curved(b.type) && handle(b.inHandle) ? b.inHandle : [b.time - HANDLE * dt, b.value];
  return bezierAtX([a.time, a.value], p1, p2, [b.time, b.value], time);
}

// The curve's value where its time coordinate is x. Handles are kept inside the segment's
// time span so that time only grows along the curve and one point answers.
function bezierAtX(p0, p1, p2, p3, x) {
  const clamp = (t) => Math.min(p3[0], Math.max(p0[0], t));
  const x1 = clamp(p1[0]);
  const x2 = clamp(p2[0]);
  const at = (a, b, c, d, t) => {
    const u = 1 - t;
    return u * u * u * a + 3 * u * u * t * b + 3 * u * t * t * c + t * t * t * d;
  };
  let lo = 0;
  let hi = 1;
  for (let k = 0; k < 60; k++) {
    const mid = (lo + hi) / 2;
    if (at(p0[0], x1, x2, p3[0], mid) < x) lo = mid; else hi = mid;
  }
  return at(p0[1], p1[1], p2[1], p3[1], (lo + hi) / 2);
}

// Keyframes of a clip grouped into tracks, each sorted by time.
function tracksOf(clip) {
  const tracks = new Map();
  for (const k of clip.keyframes) {
    let key;
    if (k.property >= PAN && k.property <= PROJECTION) key = String(k.property);
    else if ((k.property === ADDITIONAL || k.property === VARIABLE) && k.trackId) key = `v:${k.trackId}`;
    else if ((k.property === HOTSPOT_PAN || k.property === HOTSPOT_TILT) && k.hotspotId) key = `h:${k.property}:${k.hotspotId}`;
    else continue;
    if (!tracks.has(key)) tracks.set(key, []);
    tracks.get(key).push(k);
  }
  for (const keys of tracks.values()) keys.sort((a, b) => a.time - b.time);
  return tracks;
}

export class ClipPlayer {
  constructor(player) {
    this.p = player;
    this.clip = null;
    this.paused = false;
    // Hotspots a clip moved, with where the tour put them: they go back when the node is left.
    this.moved = new Map();
    this.videoNode = null;
    player.addListener('beforechangenode', () => this.restoreHotspots());
  }

  static clipsOf(node, sequence) {
    return (node?.animation?.clips || []).filter((c) => c.sequence === sequence);
  }

  // The node's fly-in or video clip: the one written for itself, else one named so in a sequence.
  static own(node, title) {
    const clips = node?.animation?.clips || [];
    return clips.find((c) => c.title === title && !c.sequence) || clips.find((c) => c.title === title) || null;
  }

  sequenceOf(title) {
    return String(title ?? '') || this.p.node?.animation?.sequence || 'Animation01';
  }

  // Plays the sequence from its first clip in the current node.
  start(sequence, byAutorotation = false) {
    const title = this.sequenceOf(sequence);
    const clip = ClipPlayer.clipsOf(this.p.node, title).find((c) => !special(c.title));
    if (!clip) {
      this.stop();
      return false;
    }
    this.play(clip, 0, byAutorotation);
    return true;
  }

  // Goes on where the sequence was paused; a sequence that is not paused starts anew.
  resume(sequence, byAutorotation = false) {
    const title = this.sequenceOf(sequence);
    if (this.clip && this.clip.sequence === title && this.node === this.p.node) {
      if (this.paused) this.play(this.clip, this.elapsed, byAutorotation);
      return true;
    }
    return this.start(title, byAutorotation);
  }

  // A fly-in clip takes the place of the fly-in move; false when the node has none.
  flyIn(node) {
    const clip = ClipPlayer.own(node, FLY_IN);
    if (!clip) return false;
    this.play(clip, 0);
    return true;
  }

  // Autorotation of a node whose animation stands in for it: plays (or goes on with) the
  // sequence, or with the video the video clip. False leaves the turning to autorotation.
  autorotate() {
    if (this.playing) return true;
    const a = this.p.node?.animation;
    if (!a?.useInAutorotation) return false;
    const videoClip = ClipPlayer.own(this.p.node, VIDEO_PANO);
    if (a.syncWithVideo && videoClip && this.p.renderer?.video) {
      this.play(videoClip, this.videoTime(), true);
      return true;
    }
    return this.resume(a.sequence, true);
  }

  // byAutorotation: the clip belongs to autorotation and stops with it.
  play(clip, elapsed, byAutorotation = false) {
    this.clip = clip;
    this.tracks = tracksOf(clip);
    this.node = this.p.node;
    this.elapsed = elapsed;
    this.paused = false;
    this.byAutorotation = byAutorotation;
    // The video clip runs on the video's time, so that it keeps pace through stalls and seeks.
    this.onVideo = clip.title === VIDEO_PANO;
    if (this.onVideo) this.videoNode = this.node;
    this.origin = performance.now() - elapsed * 100;
    this.activity = this.p.lastActivity;
    // The clip drives the view from now on: a move under way (a fly-in, say) ends here.
    if (this.p.move) this.p.stopMoves();
    // Hotspots follow from the next frame on, once the node's own are in place.
    this.apply(elapsed, false);
  }

  stop() {
    this.clip = null;
    this.paused = false;
  }

  get playing() { return Boolean(this.clip) && !this.paused; }

  videoTime() {
    const v = this.p.renderer?.video?.video;
    return v ? v.currentTime * 10 : 0;
  }

  // A video panorama starts its node's video clip when it starts to play.
  followVideo() {
    const node = this.p.node;
    if (!node || this.videoNode === node) return;
    const clip = ClipPlayer.own(node, VIDEO_PANO);
    if (!clip) {
      this.videoNode = node;
      return;
    }
    if (!this.p.renderer?.video?.playing || this.playing) return;
    this.play(clip, this.videoTime());
  }

  step() {
    this.followVideo();
    if (!this.playing) return;
    // Another node opened by someone else ends the sequence; the user taking over pauses it,
    // and so does the end of the autorotation the clip stood in for.
    if (this.p.node !== this.node) {
      this.stop();
      return;
    }
    if (this.p.lastActivity !== this.activity || (this.byAutorotation && !this.p.getIsAutorotating())) {
      this.paused = true;
      return;
    }
    const clip = this.clip;
    if (this.onVideo) {
      this.elapsed = Math.min(this.videoTime(), clip.length);
      this.apply(this.elapsed);
      return;
    }
    this.elapsed = (performance.now() - this.origin) / 100;
    if (this.elapsed < clip.length) {
      this.apply(this.elapsed);
      return;
    }
    this.apply(clip.length);
    this.next(clip);
  }

  next(clip) {
    if (this.byAutorotation && this.p.node?.animation?.random) {
      this.randomNext(clip);
      return;
    }
    const title = clip.nextTitle;
    const nodeId = clip.nextNodeId || clip.nodeId;
    if (!title) {
      this.stop();
      return;
    }
    const following = this.enter(nodeId, clip.nextStartView, (node) => ClipPlayer.clipsOf(node, clip.sequence).find((c) => c.title === title));
    if (following) this.play(following, 0, this.byAutorotation);
    else this.stop();
  }

  // Autorotation with clips in random order: any other clip of the sequence, in any node.
  randomNext(clip) {
    const pool = [];
    for (const node of this.p.tour.nodes) {
      for (const c of ClipPlayer.clipsOf(node, clip.sequence)) if (!special(c.title) && c !== clip) pool.push([node, c]);
    }
    if (!pool.length) pool.push([this.p.node, clip]);
    const [node, pick] = pool[Math.floor(Math.random() * pool.length)];
    const view = ['0', '1', '2'].map((k) => {
      const keys = tracksOf(pick).get(k);
      return keys ? trackValue(keys, 0) : '';
    }).join('/');
    const following = this.enter(node.id, view, (n) => ClipPlayer.clipsOf(n, clip.sequence).find((c) => c === pick));
    if (following) this.play(following, 0, true);
    else this.stop();
  }

  // Opens the node of the next clip at its start view when it is not the current one.
  enter(nodeId, startView, find) {
    if (nodeId !== this.p.getCurrentNode()) {
      const v = String(startView ?? '').split('/').map((x) => (x === '' ? NaN : Number(x)));
      const how = v.length >= 3 && v.slice(0, 3).every(Number.isFinite) ? { view: { pan: v[0], tilt: v[1], fov: v[2] } } : {};
      if (!this.p.openNode(nodeId, how)) return null;
    }
    return find(this.p.node) || null;
  }

  apply(time, hotspots = true) {
    const view = this.p.view;
    const value = (key) => {
      const keys = this.tracks.get(key);
      return keys ? trackValue(keys, time) : undefined;
    };
    const pan = value(String(PAN));
    const tilt = value(String(TILT));
    const fov = value(String(FOV));
    if (pan !== undefined) view.pan = pan;
    if (tilt !== undefined) view.tilt = tilt;
    if (fov !== undefined) view.fov = fov;
    view.clamp();
    const projection = value(String(PROJECTION));
    if (projection !== undefined && Math.trunc(projection) !== view.projection) this.p.setProjection(Math.trunc(projection));
    const spots = new Map();
    for (const [key, keys] of this.tracks) {
      if (key.startsWith('h:')) {
        const id = key.slice(key.indexOf(':', 2) + 1);
        if (!spots.has(id)) spots.set(id, {});
        spots.get(id)[key[2] === String(HOTSPOT_PAN) ? 'pan' : 'tilt'] = trackValue(keys, time);
        continue;
      }
      if (!key.startsWith('v:')) continue;
      const at = holdKeyframe(keys, time);
      const v = at.valueString !== '' ? at.valueString : String(trackValue(keys, time));
      if (String(this.p.getVariableValue(key.slice(2))) !== v) this.p.setVariableValue(key.slice(2), v);
    }
    if (hotspots) for (const [id, d] of spots) this.moveHotspot(id, d.pan, d.tilt);
    this.p.dirty = true;
  }

  moveHotspot(id, pan, tilt) {
    const h = this.p.getHotspot(id);
    if (h.id !== id) return;
    if (!this.moved.has(id)) this.moved.set(id, [h.pan, h.tilt]);
    this.p.hotspots.setDirection(id, pan ?? h.pan, tilt ?? h.tilt);
  }

  restoreHotspots() {
    for (const [id, [pan, tilt]] of this.moved) this.p.hotspots.setDirection(id, pan, tilt);
    this.moved.clear();
  }
}

// The last keyframe at or before a time (the first one before it starts).
function holdKeyframe(keys, time) {
  let k = keys[0];
  for (const x of keys) if (x.time <= time) k = x;
  return k;
}

// The clip members of the player; the clip player steps with every frame.
export function installClipMembers(P) {
  Object.assign(P.prototype, {
    clipPlayer() {
      if (!this.clips) this.clips = new ClipPlayer(this);
      return this.clips;
    },
    startAnimation(sequence) { this.clipPlayer().start(sequence); },
    resumeAnimation(sequence) { this.clipPlayer().resume(sequence); },
  });
}
