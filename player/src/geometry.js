// Where the pixels of an image lie around the viewer, and which image pixel a view ray meets.
// Image coordinates u, v run 0..1 from the left and top edge.

const RAD = Math.PI / 180;

// Face plane point (x right, y down, -1..1) to a direction; faces front, right, back, left, up, down.
export function facePoint(face, x, y) {
  switch (face) {
    case 0: return [x, -y, -1];
    case 1: return [1, -y, x];
    case 2: return [-x, -y, 1];
    case 3: return [-1, -y, -x];
    case 4: return [x, 1, -y];
    default: return [x, -1, y];
  }
}

export function rayToFace(d) {
  const [dx, dy, dz] = d;
  const ax = Math.abs(dx), ay = Math.abs(dy), az = Math.abs(dz);
  if (az >= ax && az >= ay) {
    return dz < 0 ? { face: 0, x: dx / az, y: -dy / az } : { face: 2, x: -dx / az, y: -dy / az };
  }
  if (ax >= ay) return dx > 0 ? { face: 1, x: dz / ax, y: -dy / ax } : { face: 3, x: -dz / ax, y: -dy / ax };
  return dy > 0 ? { face: 4, x: dx / ay, y: -dz / ay } : { face: 5, x: dx / ay, y: dz / ay };
}

// A single image (flat or cylindrical) covering hfov degrees across, of the given aspect (height / width).
export function imageShape(projection, hfov, aspect) {
  const h = Math.min(Math.max(hfov, 1), projection === 'flat' ? 170 : 360) * RAD;
  if (projection === 'flat') {
    const tx = Math.tan(h / 2);
    const ty = tx * aspect;
    return {
      point: (u, v) => [tx * (2 * u - 1), -ty * (2 * v - 1), -1],
      uv: (d) => (d[2] >= 0 ? null : { u: (d[0] / -d[2] / tx + 1) / 2, v: (1 - d[1] / -d[2] / ty) / 2 }),
      segments: 1,
      halfExtent: { h: h / 2 / RAD, v: Math.atan(ty) / RAD },
    };
  }
  const height = aspect * h;
  return {
    point: (u, v) => {
      const a = (u - 0.5) * h;
      return [Math.sin(a), -(v - 0.5) * height, -Math.cos(a)];
    },
    uv: (d) => {
      const r = Math.hypot(d[0], d[2]);
      if (r < 1e-9) return null;
      return { u: Math.atan2(d[0], -d[2]) / h + 0.5, v: 0.5 - d[1] / r / height };
    },
    segments: 24,
    halfExtent: { h: h / 2 / RAD, v: Math.atan(height / 2) / RAD },
  };
}
