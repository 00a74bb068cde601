// Looking around: mouse and touch drags, the wheel, pinches and the arrow keys, with inertia.
const KEY_PAN_SPEED = 1.0; // view widths per second... scaled by fov below

export class Input {
  constructor(target, player) {
    this.target = target;
    this.player = player;
    this.pointers = new Map();
    this.velocity = { pan: 0, tilt: 0 };
    this.keys = new Set();
    this.dragMoved = false;
    this.pinch = null;
    this.continuous = null;
    target.addEventListener('pointerdown', (e) => this.down(e));
    target.addEventListener('pointermove', (e) => this.move(e));
    target.addEventListener('pointerup', (e) => this.up(e));
    target.addEventListener('pointercancel', (e) => this.up(e));
    target.addEventListener('wheel', (e) => this.wheel(e), { passive: false });
    target.addEventListener('dblclick', (e) => this.dblclick(e));
    target.addEventListener('contextmenu', (e) => this.player.showContextMenu(e));
    window.addEventListener('keydown', (e) => this.keydown(e));
    window.addEventListener('keyup', (e) => this.keys.delete(e.key));
    window.addEventListener('blur', () => this.keys.clear());
  }

  get control() { return this.player.tourControl(); }

  // Degrees the view turns for one pixel of drag at the view's centre.
  degreesPerPixel() {
    const v = this.player.view;
    return v.vfov() / Math.max(1, v.height);
  }

  // Presses on hotspots belong to the hotspots; only the panorama itself is dragged.
  onPanorama(e) {
    return e.target === this.target || (e.target && e.target.tagName === 'CANVAS' && e.target.parentNode === this.target);
  }

  down(e) {
    if (e.button !== undefined && e.button !== 0) return;
    if (!this.onPanorama(e)) return;
    this.player.touch();
    const pos = this.player.localPoint(e);
    this.player.mouse = pos;
    this.player.fire('playerdown', { x: pos.x, y: pos.y });
    if (this.control.lockedmouse) return;
    this.target.setPointerCapture?.(e.pointerId);
    this.pointers.set(e.pointerId, { x: pos.x, y: pos.y, startX: pos.x, startY: pos.y, t: performance.now() });
    this.velocity = { pan: 0, tilt: 0 };
    this.dragMoved = false;
    if (this.pointers.size === 2) {
      const [a, b] = [...this.pointers.values()];
      this.pinch = { dist: Math.hypot(a.x - b.x, a.y - b.y), fov: this.player.view.fov };
    }
    this.player.stopMoves();
  }

  move(e) {
    const pos = this.player.localPoint(e);
    this.player.mouse = pos;
    this.player.polyHover(pos);
    const p = this.pointers.get(e.pointerId);
    if (!p) return;
    this.player.touch();
    if (this.pointers.size >= 2 && this.pinch) {
      p.x = pos.x; p.y = pos.y;
      const [a, b] = [...this.pointers.values()];
      const d = Math.hypot(a.x - b.x, a.y - b.y);
      if (d > 0 && this.pinch.dist > 0) this.player.setFovClamped(this.pinch.fov * this.pinch.dist / d);
      this.dragMoved = true;
      return;
    }
    const dx = pos.x - p.x, dy = pos.y - p.y;
    if (Math.hypot(pos.x - p.startX, pos.y - p.startY) > 3) this.dragMoved = true;
    const now = performance.now();
    const dt = Math.max(1, now - p.t) / 1000;
    p.x = pos.x; p.y = pos.y; p.t = now;
    if (this.control.invertcontrol) {
      // The panorama follows the pointer: dragging to the right turns the view left.
      const k = this.degreesPerPixel();
      this.player.turn(dx * k, dy * k);
      this.velocity = { pan: dx * k / dt, tilt: dy * k / dt };
    } else {
      this.continuous = { dx: pos.x - p.startX, dy: pos.y - p.startY };
    }
  }

  up(e) {
    const p = this.pointers.get(e.pointerId);
    this.pointers.delete(e.pointerId);
    if (this.pointers.size < 2) this.pinch = null;
    this.continuous = null;
    const pos = this.player.localPoint(e);
    this.player.fire('playerup', { x: pos.x, y: pos.y });
    if (!p) return;
    // A release after a pause in the movement throws nothing.
    if (performance.now() - p.t > 100 || !this.control.simulatemass) this.velocity = { pan: 0, tilt: 0 };
    if (!this.dragMoved) this.player.click(pos);
  }

  dblclick(e) {
    this.player.fire('playerdblclick', this.player.localPoint(e));
    if (this.control.dblclickfullscreen) this.player.toggleFullscreen();
  }

  wheel(e) {
    if (this.control.lockedwheel) return;
    e.preventDefault();
    this.player.touch();
    let delta = e.deltaY;
    if (e.deltaMode === 1) delta *= 33;
    if (this.control.invertwheel) delta = -delta;
    const factor = Math.pow(1.0015, delta * (this.control.speedwheel || 1));
    const pos = this.player.localPoint(e);
    this.player.zoomAt(this.player.view.fov * factor, this.control.zoomcentercursor ? pos : null);
  }

  keydown(e) {
    const t = e.target;
    if (t && (t.isContentEditable || /^(INPUT|TEXTAREA|SELECT)$/.test(t.tagName || ''))) return;
    const c = this.control;
    if (c.lockedkeyboard) return;
    const turnKeys = ['ArrowLeft', 'ArrowRight', 'ArrowUp', 'ArrowDown'];
    const zoomKeys = ['+', '-', '=', 'Shift', 'Control', 'PageUp', 'PageDown'];
    if (turnKeys.includes(e.key) || (!c.lockedkeyboardzoom && zoomKeys.includes(e.key))) {
      if (turnKeys.includes(e.key)) e.preventDefault();
      this.keys.add(e.key);
      this.player.touch();
      this.player.stopMoves();
    }
  }

  // Advances held keys, continuous drags and inertia by dt seconds.
  step(dt) {
    const v = this.player.view;
    const c = this.control;
    let pan = 0, tilt = 0, zoom = 0;
    // Keys turn about half a view a second, the same feel at any zoom.
    const speed = KEY_PAN_SPEED * v.vfov() * 0.5 * (c.sensitivity / 8);
    if (this.keys.has('ArrowLeft')) pan += speed;
    if (this.keys.has('ArrowRight')) pan -= speed;
    if (this.keys.has('ArrowUp')) tilt += speed;
    if (this.keys.has('ArrowDown')) tilt -= speed;
    if (this.keys.has('+') || this.keys.has('=') || this.keys.has('Shift') || this.keys.has('PageUp')) zoom -= 1;
    if (this.keys.has('-') || this.keys.has('Control') || this.keys.has('PageDown')) zoom += 1;
    if (pan || tilt) this.player.turn(pan * dt, tilt * dt);
    if (zoom) this.player.setFovClamped(v.fov * Math.pow(1.8, zoom * dt));
    if (this.continuous) {
      const k = this.degreesPerPixel() * (c.sensitivity / 8) * 2;
      this.player.turn(-this.continuous.dx * k * dt, -this.continuous.dy * k * dt);
      this.player.touch();
      return;
    }
    if (!this.pointers.size && (this.velocity.pan || this.velocity.tilt)) {
      this.player.turn(this.velocity.pan * dt, this.velocity.tilt * dt);
      const decay = Math.exp(-dt * 4);
      this.velocity.pan *= decay;
      this.velocity.tilt *= decay;
      if (Math.hypot(this.velocity.pan, this.velocity.tilt) < 0.05) this.velocity = { pan: 0, tilt: 0 };
    }
  }

  get busy() {
    return this.pointers.size > 0 || this.keys.size > 0 || this.velocity.pan !== 0 || this.velocity.tilt !== 0;
  }
}
