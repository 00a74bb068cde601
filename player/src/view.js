// The view: pan, tilt, field of view and projection, with the node's limits.
// Angles in degrees; a growing pan turns left, a growing tilt looks up.

import { RECTILINEAR, STEREOGRAPHIC, FISHEYE, alongAxis, verticalFrom } from './projections.js';

const RAD = Math.PI / 180;

export const FOV_VERTICAL = 0;
export const FOV_HORIZONTAL = 1;
export const FOV_DIAGONAL = 2;
export const FOV_MAX = 3;

export function wrapPan(pan) {
  let p = ((pan + 180) % 360 + 360) % 360 - 180;
  if (p === -180) p = 180;
  return p;
}

// Converts a field of view between the description's axis and the vertical one, for a
// viewport of the given aspect (width / height) in the given projection.
function axisLength(mode, aspect) {
  switch (mode) {
    case FOV_HORIZONTAL: return aspect;
    case FOV_DIAGONAL: return Math.hypot(1, aspect);
    case FOV_MAX: return Math.max(1, aspect);
    default: return 1;
  }
}

function toVertical(fov, mode, aspect, projection = RECTILINEAR) {
  const k = axisLength(mode, aspect);
  return k === 1 ? fov : verticalFrom(fov, k, projection);
}

function fromVertical(vfov, mode, aspect, projection = RECTILINEAR) {
  const k = axisLength(mode, aspect);
  return k === 1 ? vfov : alongAxis(vfov, k, projection);
}

export class View {
  constructor() {
    this.pan = 0;
    this.tilt = 0;
    this.fov = 70; // along the description's fov axis
    this.roll = 0;
    this.projection = RECTILINEAR;
    // While a projection change is animated: the one it comes from and the weight (0 to 1)
    // of the new one.
    this.projectionFrom = RECTILINEAR;
    this.projectionBlend = 1;
    this.fovmode = FOV_VERTICAL;
    this.width = 1;
    this.height = 1;
    this.limits = null;
    // Extent of the image itself, for flat and cylindrical images (degrees from the centre).
    this.extent = null;
  }

  get aspect() { return this.width / Math.max(1, this.height); }
  vfov() { return toVertical(this.fov, this.fovmode, this.aspect, this.projection); }
  hfov() { return alongAxis(this.vfov(), this.aspect, this.projection); }
  dfov() { return alongAxis(this.vfov(), Math.hypot(1, this.aspect), this.projection); }
  setVfov(v) { this.fov = fromVertical(v, this.fovmode, this.aspect, this.projection); }
  get blending() { return this.projectionBlend < 1 && this.projectionFrom !== this.projection; }

  // Node limits from the description; pan limits of about 360 degrees or more mean none.
  setLimits(v, extent) {
    const fullPan = v.max.pan - v.min.pan >= 359.9;
    this.limits = {
      panMin: fullPan ? null : v.min.pan, panMax: fullPan ? null : v.max.pan,
      tiltMin: Math.max(-90, v.min.tilt), tiltMax: Math.min(90, v.max.tilt),
      fovMin: Math.max(0.1, v.min.fov), fovMax: Math.min(179, Math.max(v.max.fov, v.min.fov)),
      fovStereographic: Math.max(v.min.fov, v.max.fovstereographic ?? 270),
      fovFisheye: Math.max(v.min.fov, v.max.fovfisheye ?? 360),
      fovpixel: v.min.fovpixel,
    };
    this.extent = extent;
    this.fovmode = v.fovmode;
  }

  // The field of view the limits allow: the whole view must fit between limits narrower
  // than a half sphere.
  fovBounds() {
    const l = this.limits;
    const most = (p) => (p === STEREOGRAPHIC ? l.fovStereographic : p === FISHEYE ? l.fovFisheye : l.fovMax);
    // The wide projections show a whole limited range without keeping every edge inside it.
    if (this.projection !== RECTILINEAR || this.blending) {
      const wide = Math.max(most(this.projection), this.blending ? most(this.projectionFrom) : 0);
      return { min: Math.min(l.fovMin, wide), max: wide };
    }
    let fovMax = l.fovMax;
    const tiltRange = l.tiltMax - l.tiltMin;
    if (tiltRange < 180) fovMax = Math.min(fovMax, fromVertical(tiltRange, this.fovmode, this.aspect));
    if (l.panMin !== null) {
      const hRange = l.panMax - l.panMin;
      const vFromH = 2 * Math.atan(Math.tan(Math.min(hRange, 179) * RAD / 2) / this.aspect) / RAD;
      fovMax = Math.min(fovMax, fromVertical(vFromH, this.fovmode, this.aspect));
    }
    return { min: Math.min(l.fovMin, fovMax), max: fovMax };
  }

  // Keeps the view inside the limits: the edges of the view stay inside limited ranges.
  clamp() {
    const l = this.limits;
    if (!l) {
      this.pan = wrapPan(this.pan);
      return;
    }
    const bounds = this.fovBounds();
    this.fov = Math.min(Math.max(this.fov, bounds.min), bounds.max);
    const halfV = this.vfov() / 2;
    const halfH = this.hfov() / 2;
    if (l.tiltMax >= 90 && l.tiltMin <= -90) {
      this.tilt = Math.min(90, Math.max(-90, this.tilt));
    } else {
      const hi = l.tiltMax >= 90 ? 90 : l.tiltMax - halfV;
      const lo = l.tiltMin <= -90 ? -90 : l.tiltMin + halfV;
      this.tilt = lo > hi ? (lo + hi) / 2 : Math.min(hi, Math.max(lo, this.tilt));
    }
    if (l.panMin === null) {
      this.pan = wrapPan(this.pan);
    } else {
      const hi = l.panMax - halfH;
      const lo = l.panMin + halfH;
      this.pan = lo > hi ? (lo + hi) / 2 : Math.min(hi, Math.max(lo, this.pan));
    }
  }

  canPan(dir) {
    const l = this.limits;
    if (!l || l.panMin === null) return true;
    const halfH = this.hfov() / 2;
    return dir > 0 ? this.pan + halfH < l.panMax - 1e-6 : this.pan - halfH > l.panMin + 1e-6;
  }

  canTilt(dir) {
    const l = this.limits;
    const halfV = this.vfov() / 2;
    const hi = !l || l.tiltMax >= 90 ? 90 : l.tiltMax - halfV;
    const lo = !l || l.tiltMin <= -90 ? -90 : l.tiltMin + halfV;
    return dir > 0 ? this.tilt < hi - 1e-6 : this.tilt > lo + 1e-6;
  }

  canZoom(dir) {
    const l = this.limits;
    if (!l) return true;
    const b = this.fovBounds();
    return dir > 0 ? this.fov > b.min + 1e-6 : this.fov < b.max - 1e-6;
  }
}

// Direction of a view angle pair in the panorama's frame: X right, Y up, pan 0 looks along -Z.
export function direction(pan, tilt) {
  const p = pan * RAD;
  const t = tilt * RAD;
  return [-Math.sin(p) * Math.cos(t), Math.sin(t), -Math.cos(p) * Math.cos(t)];
}

export function anglesOf(x, y, z) {
  return { pan: Math.atan2(-x, -z) / RAD, tilt: Math.atan2(y, Math.hypot(x, z)) / RAD };
}
