// Node-change transitions: the old view, kept as a picture over the new node, leaves
// by the kind of blend the tour asks for once the new node has its first imagery.

export class Transition {
  constructor(parent) {
    this.overlay = document.createElement('canvas');
    this.overlay.className = 'vistrel-transition';
    this.overlay.style.cssText = 'position:absolute;left:0;top:0;width:100%;height:100%;pointer-events:none;display:none;';
    parent.appendChild(this.overlay);
    this.active = null;
  }

  // Takes a picture of the current view; returns false when there is nothing to show.
  capture(source, width, height) {
    if (!source) return false;
    const o = this.overlay;
    o.width = source.width;
    o.height = source.height;
    const ctx = o.getContext && o.getContext('2d');
    if (!ctx) return false;
    try {
      ctx.drawImage(source, 0, 0);
    } catch {
      return false;
    }
    this.size = { width, height };
    return true;
  }

  // settings: { type, blendtime, blendcolor, softedge }, origin: point for irises or null.
  start(settings, origin) {
    this.active = { settings, origin, t: 0, waiting: true, dir: settings.type === 'wiperandom' ? ['wipeleftright', 'wiperightleft', 'wipetopbottom', 'wipebottomtop'][Math.floor(Math.random() * 4)] : settings.type };
    this.overlay.style.display = 'block';
    this.overlay.style.opacity = '1';
    this.overlay.style.clipPath = '';
    this.overlay.style.maskImage = '';
  }

  // The new node is ready: the blend may run.
  release() {
    if (this.active) this.active.waiting = false;
  }

  get running() { return this.active !== null; }

  step(dt) {
    const a = this.active;
    if (!a || a.waiting) return;
    const time = a.settings.type === 'cut' ? 0 : Math.max(0, a.settings.blendtime);
    a.t = time > 0 ? Math.min(1, a.t + dt / time) : 1;
    this.apply(a, a.t);
    if (a.t >= 1) this.finish();
  }

  apply(a, t) {
    const s = this.overlay.style;
    const { width, height } = this.size || { width: 1, height: 1 };
    switch (a.dir) {
      case 'diptocolor': {
        // The colour is reached half way, then gives way to the new node.
        const c = a.settings.blendcolor;
        s.backgroundColor = `rgb(${(c >> 16) & 255},${(c >> 8) & 255},${c & 255})`;
        if (t < 0.5) {
          const ctx = this.overlay.getContext('2d');
          if (!a.faded) {
            a.faded = true;
            a.picture = document.createElement('canvas');
            a.picture.width = this.overlay.width;
            a.picture.height = this.overlay.height;
            a.picture.getContext('2d').drawImage(this.overlay, 0, 0);
          }
          ctx.globalAlpha = 1;
          ctx.fillStyle = s.backgroundColor;
          ctx.fillRect(0, 0, this.overlay.width, this.overlay.height);
          ctx.globalAlpha = 1 - t * 2;
          ctx.drawImage(a.picture, 0, 0);
          ctx.globalAlpha = 1;
          s.opacity = '1';
        } else {
          const ctx = this.overlay.getContext('2d');
          ctx.fillStyle = s.backgroundColor;
          ctx.fillRect(0, 0, this.overlay.width, this.overlay.height);
          s.opacity = String(2 - t * 2);
        }
        break;
      }
      case 'irisround': case 'irisroundcenter': case 'irisrectangular': case 'irisrectangularcenter': {
        const o = a.origin && !a.dir.endsWith('center') ? a.origin : { x: width / 2, y: height / 2 };
        const r = Math.hypot(Math.max(o.x, width - o.x), Math.max(o.y, height - o.y)) * t;
        s.clipPath = a.dir.startsWith('irisround')
          ? `path(evenodd, "M0 0H${width}V${height}H0Z M${o.x - r} ${o.y}a${r} ${r} 0 1 0 ${2 * r} 0a${r} ${r} 0 1 0 ${-2 * r} 0Z")`
          : `polygon(evenodd, 0 0, ${width}px 0, ${width}px ${height}px, 0 ${height}px, 0 0, ${o.x - r}px ${o.y - r}px, ${o.x + r}px ${o.y - r}px, ${o.x + r}px ${o.y + r}px, ${o.x - r}px ${o.y + r}px, ${o.x - r}px ${o.y - r}px)`;
        break;
      }
      case 'wipeleftright': s.clipPath = `inset(0 0 0 ${t * 100}%)`; break;
      case 'wiperightleft': s.clipPath = `inset(0 ${t * 100}% 0 0)`; break;
      case 'wipetopbottom': s.clipPath = `inset(${t * 100}% 0 0 0)`; break;
      case 'wipebottomtop': s.clipPath = `inset(0 0 ${t * 100}% 0)`; break;
      default: s.opacity = String(1 - t);
    }
  }

  finish() {
    this.active = null;
    this.overlay.style.display = 'none';
    this.overlay.style.clipPath = '';
    this.overlay.style.opacity = '1';
    this.overlay.style.backgroundColor = '';
  }
}
