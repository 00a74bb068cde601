// Lens flares: a glow at a direction of the panorama (typically the sun) with ghosts along the
// line through the view's centre and, for a flare near the centre, a veil over the whole view.
// A flare is strongest when looked at straight and fades out towards the corners of the view;
// showing and hiding them fades as well.
import { direction } from './view.js';

const RAD = Math.PI / 180;
// Seconds a show or hide takes.
const FADE = 0.4;

// Per type: glow colour and size (share of the view's shorter side), ghost colours, whether
// the glow has a streak, veil colour. Types 9 to 11 take the author's colour.
const WHITE = [255, 255, 255];
const RAINBOW = [[255, 80, 80], [255, 200, 60], [90, 255, 120], [80, 160, 255], [200, 100, 255]];
const TYPES = {
  1: { glow: WHITE, size: 0.12, ghosts: [WHITE, WHITE, WHITE] },
  2: { glow: WHITE, size: 0.12, ghosts: RAINBOW },
  3: { glow: WHITE, size: 0.25, ghosts: [WHITE, WHITE] },
  4: { glow: [255, 200, 120], size: 0.22, ghosts: [[255, 170, 90], [255, 220, 150]] },
  5: { glow: [170, 205, 255], size: 0.22, ghosts: [[140, 180, 255], [200, 220, 255]] },
  6: { glow: [255, 210, 80], size: 0.14, ghosts: [[255, 190, 60]], streak: true },
  7: { glow: [100, 150, 255], size: 0.14, ghosts: [[90, 130, 255]], streak: true },
  8: { glow: [255, 90, 80], size: 0.14, ghosts: [[255, 80, 70]], streak: true },
  9: { size: 0.12, ghosts: 3 },
  10: { size: 0.14, ghosts: 1, streak: true },
  11: { size: 0.18, ghosts: 5 },
};
// Where the ghosts sit on the line from the flare (0) through the centre (1), and their sizes.
const GHOSTS = [[0.45, 0.05], [0.8, 0.025], [1.25, 0.07], [1.6, 0.035], [2.1, 0.1]];

const rgba = (c, a) => `rgba(${c[0]},${c[1]},${c[2]},${Math.max(0, Math.min(1, a)).toFixed(4)})`;

export class LensFlares {
  constructor(layer) {
    this.canvas = document.createElement('canvas');
    this.canvas.className = 'vistrel-lensflares';
    this.canvas.style.cssText = 'position:absolute;left:0;top:0;width:100%;height:100%;pointer-events:none;';
    layer.appendChild(this.canvas);
    this.flares = [];
    this.shown = true;
    this.level = 1;
    this.last = 0;
  }

  setNode(node) {
    this.flares = node.media.filter((m) => m.kind === 'lensflare').map((m) => ({
      dir: direction(m.pan, m.tilt),
      type: Number(m.attrs.type) || 0,
      alpha: Math.max(0, Math.min(100, Number(m.attrs.alpha ?? 80))) / 100,
      blinding: Math.max(0, Number(m.attrs.blinding ?? 50)) / 100,
      color: colour(m.attrs.color),
    }));
  }

  // 0 show, 1 hide, 2 toggle.
  change(mode) {
    const m = Number(mode);
    this.shown = m === 2 ? !this.shown : m !== 1;
  }

  // True while a fade goes on and wants further frames.
  draw(renderer, view) {
    const now = performance.now();
    const dt = this.last ? Math.min(0.1, (now - this.last) / 1000) : 0;
    this.last = now;
    const goal = this.shown ? 1 : 0;
    this.level = goal > this.level ? Math.min(goal, this.level + dt / FADE) : Math.max(goal, this.level - dt / FADE);
    const w = view.width, h = view.height;
    const dpr = window.devicePixelRatio || 1;
    const c = this.canvas;
    if (c.width !== Math.round(w * dpr) || c.height !== Math.round(h * dpr)) {
      c.width = Math.round(w * dpr);
      c.height = Math.round(h * dpr);
    }
    const ctx = c.getContext('2d');
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.clearRect(0, 0, c.width, c.height);
    if (this.level <= 0 || !this.flares.length) return this.level !== goal;
    ctx.setTransform(dpr, 0, 0, dpr, 0, 0);
    ctx.globalCompositeOperation = 'lighter';
    const centre = direction(view.pan, view.tilt);
    const edge = Math.cos(Math.min(179, view.dfov()) / 2 * RAD);
    for (const f of this.flares) {
      const kind = TYPES[f.type];
      if (!kind) continue;
      // 1 looking straight at it, 0 at the corners of the view and beyond.
      const along = f.dir[0] * centre[0] + f.dir[1] * centre[1] + f.dir[2] * centre[2];
      const strength = Math.max(0, Math.min(1, (along - edge) / (1 - edge)));
      const p = strength > 0 ? renderer.project(f.dir) : null;
      if (!p) continue;
      const a = f.alpha * strength * this.level;
      const tint = kind.glow || f.color;
      const side = Math.min(w, h);
      glow(ctx, p.x, p.y, kind.size * side * (0.6 + 0.4 * strength), tint, a);
      if (kind.streak) streak(ctx, p.x, p.y, side * 0.6, tint, a * 0.6);
      const ghosts = Array.isArray(kind.ghosts) ? kind.ghosts : new Array(kind.ghosts).fill(f.color);
      ghosts.forEach((g, i) => {
        const [k, r] = GHOSTS[i % GHOSTS.length];
        const x = p.x + (w / 2 - p.x) * k, y = p.y + (h / 2 - p.y) * k;
        ring(ctx, x, y, r * side, g, a * 0.35);
      });
      // Blinding: the whole view whitens as the flare nears its centre.
      const veil = f.blinding * Math.pow(strength, 3) * this.level * 0.5;
      if (veil > 0.002) {
        ctx.fillStyle = rgba(tint, veil);
        ctx.fillRect(0, 0, w, h);
      }
    }
    ctx.globalCompositeOperation = 'source-over';
    return this.level !== goal;
  }
}

function glow(ctx, x, y, r, c, a) {
  const g = ctx.createRadialGradient(x, y, 0, x, y, r);
  g.addColorStop(0, rgba(c, a));
  g.addColorStop(0.2, rgba(c, a * 0.8));
  g.addColorStop(1, rgba(c, 0));
  ctx.fillStyle = g;
  ctx.fillRect(x - r, y - r, 2 * r, 2 * r);
}

function ring(ctx, x, y, r, c, a) {
  const g = ctx.createRadialGradient(x, y, 0, x, y, r);
  g.addColorStop(0, rgba(c, a * 0.4));
  g.addColorStop(0.8, rgba(c, a));
  g.addColorStop(1, rgba(c, 0));
  ctx.fillStyle = g;
  ctx.beginPath();
  ctx.arc(x, y, r, 0, 2 * Math.PI);
  ctx.fill();
}

function streak(ctx, x, y, half, c, a) {
  const g = ctx.createLinearGradient(x - half, y, x + half, y);
  g.addColorStop(0, rgba(c, 0));
  g.addColorStop(0.5, rgba(c, a));
  g.addColorStop(1, rgba(c, 0));
  ctx.fillStyle = g;
  ctx.fillRect(x - half, y - 2, 2 * half, 4);
}

// "0xrrggbb" as the output writes colours; white when unreadable.
function colour(text) {
  const v = parseInt(String(text ?? '').replace(/^0x|^#/i, ''), 16);
  return Number.isFinite(v) ? [(v >> 16) & 255, (v >> 8) & 255, v & 255] : WHITE;
}
