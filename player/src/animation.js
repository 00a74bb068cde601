// Keyframe clips: a node's clips move the view (pan, tilt, fov, projection) and set variables
// over time, and a sequence goes on from clip to clip, also into other nodes. Times are in
// tenths of a second; bezier handles are absolute (time, value) points.
const LINEAR = 0;
const BEZIER = 1;
const CONTINUOUS = 2;
const HOLD = 3;
// Share of a segment at which a handle lies that the keyframe does not define.
const HANDLE = 0.3;
const PAN = 0, TILT = 1, FOV = 2, PROJECTION = 3, ADDITIONAL = 4, VARIABLE = 5;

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
  }

  static clipsOf(node, sequence) {
    return (node?.animation?.clips || []).filter((c) => c.sequence === sequence);
  }

  // Plays the sequence from its first clip in the current node.
  start(sequence) {
    const title = String(sequence ?? '') || this.p.node?.animation?.sequence || 'Animation01';
    const clip = ClipPlayer.clipsOf(this.p.node, title)[0];
    if (!clip) {
      this.stop();
      return false;
    }
    this.play(clip, 0);
    return true;
  }

  // Goes on where the sequence was paused; a sequence that is not paused starts anew.
  resume(sequence) {
    const title = String(sequence ?? '') || this.p.node?.animation?.sequence || 'Animation01';
    if (this.clip && this.paused && this.clip.sequence === title && this.node === this.p.node) {
      this.play(this.clip, this.elapsed);
      return true;
    }
    if (this.clip && !this.paused && this.clip.sequence === title) return true;
    return this.start(title);
  }

  play(clip, elapsed) {
    this.clip = clip;
    this.tracks = tracksOf(clip);
    this.node = this.p.node;
    this.elapsed = elapsed;
    this.paused = false;
    this.origin = performance.now() - elapsed * 100;
    this.activity = this.p.lastActivity;
    this.apply(elapsed);
  }

  stop() {
    this.clip = null;
    this.paused = false;
  }

  get playing() { return Boolean(this.clip) && !this.paused; }

  step() {
    if (!this.playing) return;
    // Another node opened by someone else ends the sequence; the user taking over pauses it.
    if (this.p.node !== this.node) {
      this.stop();
      return;
    }
    if (this.p.lastActivity !== this.activity) {
      this.paused = true;
      return;
    }
    const clip = this.clip;
    this.elapsed = (performance.now() - this.origin) / 100;
    if (this.elapsed < clip.length) {
      this.apply(this.elapsed);
      return;
    }
    this.apply(clip.length);
    this.next(clip);
  }

  next(clip) {
    const title = clip.nextTitle;
    const nodeId = clip.nextNodeId || clip.nodeId;
    if (!title) {
      this.stop();
      return;
    }
    if (nodeId !== this.p.getCurrentNode()) {
      const v = clip.nextStartView.split('/').map(Number);
      const how = v.length >= 3 && v.slice(0, 3).every(Number.isFinite) ? { view: { pan: v[0], tilt: v[1], fov: v[2] } } : {};
      if (!this.p.openNode(nodeId, how)) {
        this.stop();
        return;
      }
    }
    const following = ClipPlayer.clipsOf(this.p.node, clip.sequence).find((c) => c.title === title);
    if (following) this.play(following, 0);
    else this.stop();
  }

  apply(time) {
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
    for (const [key, keys] of this.tracks) {
      if (!key.startsWith('v:')) continue;
      const at = holdKeyframe(keys, time);
      const v = at.valueString !== '' ? at.valueString : String(trackValue(keys, time));
      if (String(this.p.getVariableValue(key.slice(2))) !== v) this.p.setVariableValue(key.slice(2), v);
    }
    this.p.dirty = true;
  }
}

// The last keyframe at or before a time (the first one before it starts).
function holdKeyframe(keys, time) {
  let k = keys[0];
  for (const x of keys) if (x.time <= time) k = x;
  return k;
}
