// Hotspots of the current node: point hotspots drawn by the skin's templates (or by a
// built-in marker when the skin has none) and polygons drawn over the panorama.
import { direction } from './view.js';

const hex = (c, a) => `rgba(${(c >> 16) & 255},${(c >> 8) & 255},${c & 255},${a})`;

export class Hotspots {
  constructor(layer, player) {
    this.layer = layer;
    this.player = player;
    this.points = []; // { data, el, dir }
    this.polys = [];
    this.polyMode = 0;
    this.polyShown = new Set();
    this.polyHover = null;
    this.polyCanvas = document.createElement('canvas');
    this.polyCanvas.style.cssText = 'position:absolute;left:0;top:0;width:100%;height:100%;pointer-events:none;';
    layer.appendChild(this.polyCanvas);
    this.pointLayer = document.createElement('div');
    this.pointLayer.style.cssText = 'position:absolute;left:0;top:0;width:100%;height:100%;pointer-events:none;overflow:hidden;';
    layer.appendChild(this.pointLayer);
  }

  clear() {
    for (const p of this.points) p.el?.remove();
    this.points = [];
    this.polys = [];
    this.polyShown.clear();
    this.polyHover = null;
    this.pointLayer.textContent = '';
  }

  setNode(node, tour) {
    this.clear();
    this.polyMode = tour.polystyle.mode;
    this.style = tour.polystyle;
    this.label = tour.label;
    const skin = this.player.skinObj;
    for (const data of node.hotspots) {
      let el = null;
      if (skin && typeof skin.addSkinHotspot === 'function') {
        try {
          const inst = skin.addSkinHotspot(data);
          el = inst && inst.__div ? inst.__div : null;
          if (inst && inst.zqUse3d) {
            data.zqUse3d = true;
            data.zq3dDistance = Number(inst.zq3dDistance) > 0 ? Number(inst.zq3dDistance) : 500;
          }
        } catch (e) {
          console.error(`The skin could not make hotspot "${data.id}":`, e);
        }
      }
      if (!el) {
        el = this.builtIn(data);
        el.style.pointerEvents = 'auto';
      }
      // The template places itself around its origin; the wrapper moves that origin.
      const wrap = document.createElement('div');
      wrap.style.cssText = 'position:absolute;left:0;top:0;width:0;height:0;visibility:hidden;transform-origin:0 0;';
      wrap.appendChild(el);
      this.pointLayer.appendChild(wrap);
      this.points.push({ data, el: wrap, dir: direction(data.pan, data.tilt) });
    }
    this.polys = node.polys.map((data) => ({ data, dirs: data.vertices.map(([p, t]) => direction(p, t)), path: null }));
  }

  // Clips move point hotspots: the data the skin sees keeps the new direction.
  setDirection(id, pan, tilt) {
    for (const p of this.points) {
      if (p.data.id !== String(id)) continue;
      p.data.pan = pan;
      p.data.tilt = tilt;
      p.dir = direction(pan, tilt);
    }
  }

  // The marker and text box shown for a hotspot when the skin brings no template.
  builtIn(data) {
    const el = document.createElement('div');
    el.className = 'vistrel-hotspot';
    el.style.cssText = 'position:absolute;width:0;height:0;cursor:pointer;';
    const dot = document.createElement('div');
    dot.style.cssText = 'position:absolute;left:-11px;top:-11px;width:18px;height:18px;border-radius:50%;'
      + 'border:2px solid #fff;background:rgba(255,255,255,0.35);box-shadow:0 0 3px rgba(0,0,0,0.8);';
    el.appendChild(dot);
    const l = this.label;
    if (l.enabled && data.title) {
      const box = document.createElement('div');
      box.textContent = data.title;
      const w = l.width > 0 ? l.width : 180;
      box.style.cssText = `position:absolute;top:14px;left:${-w / 2}px;width:${w}px;${l.height > 0 ? `height:${l.height}px;` : ''}`
        + `color:${hex(l.textcolor, l.textalpha)};font:13px/1.4 sans-serif;text-align:center;padding:1px 2px;box-sizing:border-box;`
        + `${l.background ? `background:${hex(l.backgroundcolor, l.backgroundalpha)};` : ''}`
        + `${l.border ? `border:1px solid ${hex(l.bordercolor, l.borderalpha)};` : ''}border-radius:${l.borderradius}px;`
        + `white-space:${l.wordwrap ? 'normal' : 'nowrap'};overflow:hidden;visibility:hidden;`;
      el.appendChild(box);
      el.onmouseenter = () => { box.style.visibility = 'visible'; };
      el.onmouseleave = () => { box.style.visibility = 'hidden'; };
    }
    el.addEventListener('click', (e) => {
      e.stopPropagation();
      this.player.openNext(data.url, data.target);
    });
    el.addEventListener('mouseenter', () => this.player.setActiveHotspot(data));
    el.addEventListener('mouseleave', () => this.player.setActiveHotspot(null));
    return el;
  }

  // Called every frame after the camera moved.
  place(renderer, width, height) {
    let best = null;
    let bestDist = Infinity;
    for (const p of this.points) {
      const s = renderer.project(p.dir);
      const inside = s && s.x > -200 && s.x < width + 200 && s.y > -200 && s.y < height + 200;
      if (!inside) {
        if (p.el.style.visibility !== 'hidden') p.el.style.visibility = 'hidden';
        p.data.pxp = -1000;
        p.data.pyp = -1000;
        p.data.closestToCenter = false;
        continue;
      }
      p.el.style.visibility = '';
      // A distorted template lies on the panorama as a plane at its distance.
      const plane = p.data.zqUse3d ? renderer.planeTransform(p.data.pan, p.data.tilt, p.data.zq3dDistance) : null;
      p.el.style.transform = plane || `translate(${s.x.toFixed(2)}px,${s.y.toFixed(2)}px)`;
      p.data.pxp = (s.x / width) * 100;
      p.data.pyp = (s.y / height) * 100;
      const d = Math.hypot(s.x - width / 2, s.y - height / 2);
      if (d < bestDist) { bestDist = d; best = p; }
    }
    for (const p of this.points) p.data.closestToCenter = p === best;
    this.drawPolys(renderer, width, height);
  }

  polyVisible(poly) {
    switch (this.polyMode) {
      case 1: case 3: return true;
      case 2: return this.polyHover === poly;
      case 4: case 5: case 6: return this.polyShown.has(poly.data.id) || this.polyHover === poly;
      default: return false;
    }
  }

  drawPolys(renderer, width, height) {
    const c = this.polyCanvas;
    const dpr = window.devicePixelRatio || 1;
    if (c.width !== Math.round(width * dpr) || c.height !== Math.round(height * dpr)) {
      c.width = Math.round(width * dpr);
      c.height = Math.round(height * dpr);
    }
    const ctx = c.getContext && c.getContext('2d');
    if (!ctx) return;
    ctx.setTransform(dpr, 0, 0, dpr, 0, 0);
    ctx.clearRect(0, 0, width, height);
    for (const poly of this.polys) {
      poly.path = this.polyPath(renderer, poly);
      if (!poly.path || !this.polyVisible(poly)) continue;
      const d = poly.data;
      const s = this.style;
      ctx.fillStyle = d.ownColors ? hex(d.backgroundcolor, d.backgroundalpha) : hex(s.backgroundcolor, s.backgroundalpha);
      ctx.strokeStyle = d.ownColors ? hex(d.bordercolor, d.borderalpha) : hex(s.bordercolor, s.borderalpha);
      ctx.lineWidth = 1.5;
      ctx.fill(poly.path);
      ctx.stroke(poly.path);
    }
  }

  // The polygon's outline on the screen; edges are split so that they bend with the view.
  polyPath(renderer, poly) {
    if (poly.dirs.length < 3 || typeof Path2D === 'undefined') return null;
    const path = new Path2D();
    let any = false;
    const n = poly.dirs.length;
    for (let i = 0; i < n; i++) {
      const a = poly.dirs[i], b = poly.dirs[(i + 1) % n];
      for (let k = 0; k < 8; k++) {
        const t = k / 8;
        const d = [a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t];
        const s = renderer.project(d);
        if (!s) continue;
        if (!any) path.moveTo(s.x, s.y); else path.lineTo(s.x, s.y);
        any = true;
      }
    }
    if (!any) return null;
    path.closePath();
    return path;
  }

  polyAt(x, y) {
    const ctx = this.polyCanvas.getContext && this.polyCanvas.getContext('2d');
    if (!ctx || this.polyMode < 0) return null;
    for (let i = this.polys.length - 1; i >= 0; i--) {
      const p = this.polys[i];
      if (p.path && ctx.isPointInPath(p.path, x * (window.devicePixelRatio || 1), y * (window.devicePixelRatio || 1))) return p;
    }
    return null;
  }

  pointIds() {
    return this.points.map((p) => p.data.id);
  }
}
