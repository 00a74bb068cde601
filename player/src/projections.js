// The view projections: rectilinear (4), stereographic (9) and fisheye (12, equidistant).
// A point of the view plane has x across (-aspect to aspect) and y up (-1 to 1); the
// plane's top edge lies half the vertical field of view from the centre. Camera
// directions look along -Z with Y up.

export const RECTILINEAR = 4;
export const STEREOGRAPHIC = 9;
export const FISHEYE = 12;

const RAD = Math.PI / 180;

export function isSupported(projection) {
  return projection === RECTILINEAR || projection === STEREOGRAPHIC || projection === FISHEYE;
}

// Distance in the plane of a direction at angle a from the centre, and its inverse.
const extent = {
  [RECTILINEAR]: [(a) => Math.tan(a), (r) => Math.atan(r)],
  [STEREOGRAPHIC]: [(a) => Math.tan(a / 2), (r) => 2 * Math.atan(r)],
  [FISHEYE]: [(a) => a, (r) => r],
};
const rule = (projection) => extent[projection] || extent[RECTILINEAR];

// The field of view along an axis k times as long as the vertical one (aspect for the
// horizontal axis, its diagonal for the diagonal), from the vertical one; and back.
export function alongAxis(vfov, k, projection) {
  const [g, inv] = rule(projection);
  return 2 * inv(k * g(Math.min(vfov, projection === RECTILINEAR ? 179 : 359) * RAD / 2)) / RAD;
}

export function verticalFrom(fov, k, projection) {
  const [g, inv] = rule(projection);
  return 2 * inv(g(Math.min(fov, projection === RECTILINEAR ? 179 : 359) * RAD / 2) / k) / RAD;
}

// Plane units of the view's top edge for a vertical field of view.
export function planeScale(projection, vfov) {
  return rule(projection)[0](vfov * RAD / 2);
}

// Screen pixels per radian at the view's centre.
export function centreFocal(projection, vfov, height) {
  const s = planeScale(projection, vfov);
  const slope = projection === STEREOGRAPHIC ? 0.5 : 1;
  return (height / 2) * slope / s;
}

// How much finer than at the centre the picture must be where the view is widest (its
// corners): the wide projections magnify towards their edges.
export function edgeMagnification(projection, vfov, aspect) {
  if (projection === RECTILINEAR) return 1;
  const d = planeToCamera(projection, aspect, 1, vfov);
  const angle = Math.acos(Math.max(-1, Math.min(1, -d[2])));
  if (projection === STEREOGRAPHIC) return Math.min(4, 1 / Math.cos(Math.min(angle, 170 * RAD) / 2) ** 2);
  return angle < 1e-6 ? 1 : Math.min(4, angle / Math.max(1e-6, Math.sin(angle)));
}

// Camera direction of a plane point (x, y in units of the half height).
export function planeToCamera(projection, x, y, vfov) {
  const s = planeScale(projection, vfov);
  const px = x * s, py = y * s;
  if (projection === STEREOGRAPHIC) {
    const q = 1 + px * px + py * py;
    return [2 * px / q, 2 * py / q, (q - 2) / q];
  }
  if (projection === FISHEYE) {
    const r = Math.hypot(px, py);
    if (r < 1e-9) return [0, 0, -1];
    return [Math.sin(r) * px / r, Math.sin(r) * py / r, -Math.cos(r)];
  }
  const l = Math.hypot(px, py, 1);
  return [px / l, py / l, -1 / l];
}

// Plane point of a camera direction, or null where the projection cannot show it.
export function cameraToPlane(projection, [dx, dy, dz], vfov) {
  const len = Math.hypot(dx, dy, dz) || 1;
  const x = dx / len, y = dy / len, z = dz / len;
  const s = planeScale(projection, vfov);
  if (projection === STEREOGRAPHIC) {
    if (z >= 1 - 1e-9) return null;
    const k = 1 / ((1 - z) * s);
    return [x * k, y * k];
  }
  if (projection === FISHEYE) {
    const rho = Math.hypot(x, y);
    if (rho < 1e-12) return z < 0 ? [0, 0] : null;
    const k = Math.acos(Math.max(-1, Math.min(1, -z))) / (s * rho);
    return [x * k, y * k];
  }
  if (z >= -1e-6) return null;
  return [x / (-z * s), y / (-z * s)];
}

// Shader text of the same mappings, for drawing the non-rectilinear views from a cube map.
export const PROJECTION_GLSL = `
vec3 planeToCamera(int projection, vec2 p, float s) {
  vec2 q = p * s;
  if (projection == 9) {
    float k = 1.0 + dot(q, q);
    return vec3(2.0 * q / k, (k - 2.0) / k);
  }
  if (projection == 12) {
    float r = length(q);
    if (r < 1e-6) return vec3(0.0, 0.0, -1.0);
    return vec3(sin(r) * q / r, -cos(r));
  }
  return normalize(vec3(q, -1.0));
}`;
