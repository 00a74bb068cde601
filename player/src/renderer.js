// Draws a node's imagery with WebGL: a preview or the smallest level first, then the tiles
// of the level that fits the view, only those in view. Tiles that fail leave the lower level.
import * as THREE from 'three';
import { facePoint, rayToFace, imageShape } from './geometry.js';
import { tilePlaceholders, previewPlaceholders, tileName } from './tilenames.js';
import { VideoPanorama } from './videopano.js';
import { ModelView } from './models.js';
import { RECTILINEAR, isSupported, planeToCamera, cameraToPlane, centreFocal, edgeMagnification, planeScale, PROJECTION_GLSL } from './projections.js';

const RAD = Math.PI / 180;
// Screen pixels between the rays that find the tiles in view: fine enough for any tile of a
// fitting level, at most about 200 rays across on large screens.
const SAMPLE_STEP = 8;
const MAX_SAMPLES = 200;

export class Renderer {
  // hooks: { resolve(url) -> url to fetch, onTileError(url), onProgress() }
  constructor(parent, hooks) {
    this.hooks = hooks;
    this.gl = new THREE.WebGLRenderer({ antialias: false, alpha: false, preserveDrawingBuffer: true });
    this.gl.setPixelRatio(window.devicePixelRatio || 1);
    this.gl.outputColorSpace = THREE.SRGBColorSpace;
    this.canvas = this.gl.domElement;
    this.canvas.style.cssText = 'position:absolute;left:0;top:0;width:100%;height:100%;display:block;touch-action:none;';
    parent.appendChild(this.canvas);
    this.scene = new THREE.Scene();
    this.camera = new THREE.PerspectiveCamera(70, 1, 0.01, 100);
    this.camera.rotation.order = 'YXZ';
    // Objects that outlive node changes (the VR skin); the scene is cleared per node.
    this.overlay = new THREE.Group();
    this.scene.add(this.overlay);
    this.image = null;
    this.width = 1;
    this.height = 1;
    // Wide projections: the scene drawn into a cube map, then mapped onto the screen.
    this.cube = null;
    this.mapping = null;
    this.drawn = { projection: RECTILINEAR, from: RECTILINEAR, blend: 1, vfov: 70 };
  }

  setSize(w, h) {
    this.width = Math.max(1, w);
    this.height = Math.max(1, h);
    this.gl.setSize(this.width, this.height, false);
    this.camera.aspect = this.width / this.height;
  }

  // Replaces the drawn node; the previous imagery is released.
  setNode(node, projectId) {
    if (this.image) this.image.dispose();
    this.video?.dispose();
    this.video = null;
    this.model?.dispose();
    this.model = null;
    this.scene.clear();
    this.scene.add(this.overlay);
    this.image = new NodeImage(node, projectId, this.hooks);
    this.scene.add(this.image.group);
    // A video panorama plays over its still image.
    if (node.input.video && this.hooks.video) {
      this.video = new VideoPanorama(node.input.video, this.hooks.video);
      this.scene.add(this.video.group);
    }
    this.scene.background = new THREE.Color(node.input.previewColor ?? 0);
    if (node.model && this.hooks.model) {
      this.model = new ModelView(node.model, this.gl, this.hooks.model, this.hooks.model.isMobile());
      this.scene.add(this.model.group);
      this.scene.background = new THREE.Color(node.model.bgcolor ?? 0x808080);
    }
    return this.image;
  }

  applyView(view) {
    const projection = isSupported(view.projection) ? view.projection : RECTILINEAR;
    const from = isSupported(view.projectionFrom) ? view.projectionFrom : projection;
    this.drawn = { projection, from, blend: view.blending ? view.projectionBlend : 1, vfov: view.vfov() };
    this.camera.fov = Math.min(this.drawn.vfov, 179);
    this.camera.rotation.set(view.tilt * RAD, view.pan * RAD, view.roll * RAD);
    this.camera.position.set(0, 0, 0);
    this.camera.near = 0.01;
    this.camera.far = 100;
    this.camera.updateProjectionMatrix();
    this.camera.updateMatrixWorld();
    this.model?.placeCamera(this.camera);
  }

  // A model is seen from outside: only the plain projection frames it.
  get plain() { return Boolean(this.model) || this.drawn.projection === RECTILINEAR && (this.drawn.blend >= 1 || this.drawn.from === RECTILINEAR); }

  render(view) {
    this.applyView(view);
    if (this.image) {
      const onScreen = (dir) => {
        const p = this.project(dir);
        return Boolean(p) && p.x >= 0 && p.x <= this.width && p.y >= 0 && p.y <= this.height;
      };
      this.image.update((x, y) => this.ray(x, y), this.width, this.height, this.focal(), onScreen);
    }
    // In VR the session's own frame loop draws (renderXR).
    if (this.gl.xr.isPresenting) return;
    if (this.plain) {
      this.gl.render(this.scene, this.camera);
      return;
    }
    this.renderMapped();
  }

  renderXR() {
    this.gl.render(this.scene, this.camera);
  }

  // Screen pixels per radian where the view needs the finest picture.
  focal() {
    const d = this.drawn;
    const aspect = this.width / this.height;
    const finest = (p) => centreFocal(p, d.vfov, this.height) * edgeMagnification(p, d.vfov, aspect);
    return d.blend >= 1 ? finest(d.projection) : Math.max(finest(d.projection), finest(d.from));
  }

  renderMapped() {
    const dpr = window.devicePixelRatio || 1;
    const most = Math.min(2048, this.gl.capabilities.maxCubemapSize || 2048);
    const size = Math.min(most, 2 ** Math.ceil(Math.log2(Math.max(64, 2 * this.focal() * dpr))));
    if (!this.cube || this.cube.target.width !== size) {
      this.cube?.target.dispose();
      const target = new THREE.WebGLCubeRenderTarget(size, { generateMipmaps: true, minFilter: THREE.LinearMipmapLinearFilter });
      target.texture.colorSpace = THREE.SRGBColorSpace;
      this.cube = { target, camera: new THREE.CubeCamera(0.01, 100, target), drawn: null };
    }
    // The cube holds the whole sphere: it is drawn again only when the imagery changed.
    const content = this.image ? `${this.image.serial}/${this.image.version}` : '';
    if (this.cube.drawn !== content || this.video?.playing) {
      this.cube.camera.update(this.gl, this.scene);
      this.cube.drawn = content;
    }
    if (!this.mapping) this.mapping = makeMapping();
    const u = this.mapping.material.uniforms;
    const d = this.drawn;
    u.cube.value = this.cube.target.texture;
    u.rotation.value.setFromMatrix4(this.camera.matrixWorld);
    u.aspect.value = this.width / this.height;
    u.projection.value = d.projection;
    u.scale.value = planeScale(d.projection, d.vfov);
    u.from.value = d.from;
    u.fromScale.value = planeScale(d.from, d.vfov);
    u.blend.value = d.blend;
    this.gl.render(this.mapping.scene, this.mapping.camera);
  }

  // Camera direction of a screen point in CSS pixels, blended while the projection changes.
  cameraRay(x, y) {
    const d = this.drawn;
    const px = (2 * x / this.width - 1) * (this.width / this.height);
    const py = 1 - 2 * y / this.height;
    const a = planeToCamera(d.projection, px, py, d.vfov);
    if (d.blend >= 1) return a;
    const b = planeToCamera(d.from, px, py, d.vfov);
    const m = a.map((c, i) => d.blend * c + (1 - d.blend) * b[i]);
    const l = Math.hypot(...m) || 1;
    return m.map((c) => c / l);
  }

  // Screen position in CSS pixels of a direction, or null when the view cannot show it.
  project(dir) {
    const v = new THREE.Vector3(dir[0], dir[1], dir[2]).applyMatrix4(this.camera.matrixWorldInverse);
    const p = cameraToPlane(this.drawn.projection, [v.x, v.y, v.z], this.drawn.vfov);
    if (!p) return null;
    return { x: (p[0] / (this.width / this.height) + 1) / 2 * this.width, y: (1 - p[1]) / 2 * this.height };
  }

  // CSS transform that draws an element's plane (its pixels as units, its origin at the
  // direction pan/tilt, facing the viewer's centre, that many units away) in the view;
  // null where only a flat placement can be given (wide projections, behind the viewer).
  // axes: the plane's own right and up axes when it is turned, in the frame of the unturned
  // plane (right, up, towards the viewer).
  planeTransform(pan, tilt, distance, axes = null) {
    if (!this.plain) return null;
    const p = pan * RAD, t = tilt * RAD;
    const toCamera = (v) => new THREE.Vector3(...v).applyMatrix4(this.camera.matrixWorldInverse);
    const dir = [-Math.sin(p) * Math.cos(t), Math.sin(t), -Math.cos(p) * Math.cos(t)];
    const r = [Math.cos(p), 0, -Math.sin(p)];
    const u = [Math.sin(p) * Math.sin(t), Math.cos(t), Math.cos(p) * Math.sin(t)];
    const turned = (a) => [0, 1, 2].map((i) => a[0] * r[i] + a[1] * u[i] - a[2] * dir[i]);
    const centre = toCamera(dir.map((c) => c * distance));
    const right = toCamera(axes ? turned(axes[0]) : r);
    const up = toCamera(axes ? turned(axes[1]) : u);
    if (-centre.z <= 1e-6) return null;
    const f = (this.height / 2) / Math.tan(this.camera.fov * RAD / 2);
    const cx = this.width / 2, cy = this.height / 2;
    // Screen x = X / W, y = Y / W for element point (u, v), v downwards.
    const w = [-right.z, up.z, -centre.z];
    const x = [f * right.x + cx * w[0], -f * up.x + cx * w[1], f * centre.x + cx * w[2]];
    const y = [-f * right.y + cy * w[0], f * up.y + cy * w[1], -f * centre.y + cy * w[2]];
    const n = (v) => (v / w[2]).toFixed(8);
    return `matrix3d(${n(x[0])},${n(y[0])},0,${n(w[0])},${n(x[1])},${n(y[1])},0,${n(w[1])},0,0,1,0,${n(x[2])},${n(y[2])},0,1)`;
  }

  // Direction of the ray through a point of the viewer, in CSS pixels.
  ray(x, y) {
    const v = new THREE.Vector3(...this.cameraRay(x, y));
    v.applyQuaternion(this.camera.quaternion);
    return [v.x, v.y, v.z];
  }

  dispose() {
    if (this.image) this.image.dispose();
    this.video?.dispose();
    this.model?.dispose();
    this.cube?.target.dispose();
    this.gl.dispose();
    this.canvas.remove();
  }
}

let imageSerial = 0;

class NodeImage {
  constructor(node, projectId, hooks) {
    this.node = node;
    this.input = node.input;
    this.projectId = projectId;
    this.hooks = hooks;
    this.group = new THREE.Group();
    this.tiles = new Map();
    this.baseReady = false;
    this.pending = 0;
    this.failed = 0;
    this.loaded = 0;
    this.disposed = false;
    this.baseKeys = [];
    // Changes whenever a picture is added to the group.
    this.serial = ++imageSerial;
    this.version = 0;
    const inp = this.input;
    if (inp.kind === 'tiles' && inp.projection !== 'cube') {
      const lv0 = inp.levels[0] || { width: inp.width, height: inp.height };
      this.shape = imageShape(inp.projection, this.imageHfov(), lv0.height / Math.max(1, lv0.width));
    }
    this.requestBase();
  }

  imageHfov() {
    const v = this.node.view;
    const range = v.max.pan - v.min.pan;
    if (range > 0 && range < 360) return range;
    return this.input.projection === 'flat' ? 90 : 360;
  }

  get faceCount() { return this.input.projection === 'cube' ? 6 : 1; }

  // The preview or the smallest level: the ground drawn under everything else.
  requestBase() {
    const inp = this.input;
    if (inp.kind === 'faces') {
      const set = pickFaceSet(inp);
      if (inp.previews) inp.previews.forEach((url, f) => this.addTile(`p/${f}`, url, -1, { face: f, scale: 1, plain: true }));
      set.faces.forEach((url, f) => {
        const key = `f/${f}`;
        this.baseKeys.push(key);
        this.addTile(key, url, 0, { face: f, scale: set.tileScale, plain: true });
      });
      return;
    }
    if (inp.kind !== 'tiles' || !inp.levels.length) {
      this.baseReady = true;
      return;
    }
    const n = inp.levels.length;
    if (inp.previewStrip && inp.projection === 'cube') {
      const url = tileName(inp.pattern, this.projectId, this.node.id, previewPlaceholders(n));
      this.baseKeys.push('strip');
      this.addTile('strip', url, -1, { strip: true });
      return;
    }
    const r = n - 1;
    for (let f = 0; f < this.faceCount; f++) {
      const { cols, rows } = this.grid(r);
      for (let y = 0; y < rows; y++) {
        for (let x = 0; x < cols; x++) {
          const key = this.requestTile(r, f, x, y);
          this.baseKeys.push(key);
        }
      }
    }
  }

  grid(r) {
    const lv = this.input.levels[r];
    const t = this.input.tileSize;
    return { cols: Math.ceil(lv.width / t), rows: Math.ceil(lv.height / t) };
  }

  requestTile(r, f, x, y) {
    const key = `${r}/${f}/${x}/${y}`;
    if (this.tiles.has(key)) return key;
    const inp = this.input;
    const face = inp.projection === 'cube' ? f : null;
    const url = tileName(inp.pattern, this.projectId, this.node.id, tilePlaceholders(face, r, inp.levels.length, x, y));
    // Larger levels draw later, over the smaller ones.
    this.addTile(key, url, inp.levels.length - r, { level: r, face: f, x, y });
    return key;
  }

  addTile(key, url, order, place) {
    const entry = { state: 'loading', mesh: null };
    this.tiles.set(key, entry);
    this.pending++;
    const img = new Image();
    if (/^[a-z]+:\/\//i.test(url)) img.crossOrigin = 'anonymous';
    img.onload = () => {
      this.pending--;
      if (this.disposed) return;
      entry.state = 'ready';
      this.loaded++;
      const texture = new THREE.Texture(img);
      texture.colorSpace = THREE.SRGBColorSpace;
      texture.generateMipmaps = true;
      texture.minFilter = THREE.LinearMipmapLinearFilter;
      texture.magFilter = THREE.LinearFilter;
      texture.wrapS = texture.wrapT = THREE.ClampToEdgeWrapping;
      texture.needsUpdate = true;
      entry.mesh = this.makeMesh(texture, img, place);
      entry.mesh.renderOrder = order;
      this.group.add(entry.mesh);
      this.version++;
      this.checkBase();
      this.hooks.onProgress();
    };
    img.onerror = () => {
      this.pending--;
      if (this.disposed) return;
      entry.state = 'failed';
      this.failed++;
      this.hooks.onTileError(url);
      if (place.level !== undefined) this.fallBack(place);
      this.checkBase();
      this.hooks.onProgress();
    };
    img.src = this.hooks.resolve(url);
  }

  // A tile that cannot be loaded leaves the next lower level in its place: the tiles of that
  // level that cover its area are fetched (and theirs in turn, should they fail too).
  fallBack(place) {
    const inp = this.input;
    const lower = place.level + 1;
    if (lower >= inp.levels.length) return;
    const t = inp.tileSize;
    const from = inp.levels[place.level], to = inp.levels[lower];
    const { cols, rows } = this.grid(lower);
    const span = (start, size, scale, count) => {
      const end = Math.min(size, start + t);
      return [Math.floor(start * scale / t), Math.min(count - 1, Math.floor((end * scale - 1e-6) / t))];
    };
    const [x0, x1] = span(t * place.x, from.width, to.width / from.width, cols);
    const [y0, y1] = span(t * place.y, from.height, to.height / from.height, rows);
    for (let y = y0; y <= y1; y++) for (let x = x0; x <= x1; x++) this.requestTile(lower, place.face, x, y);
  }

  checkBase() {
    if (this.baseReady) return;
    if (this.baseKeys.every((k) => this.tiles.get(k)?.state !== 'loading')) this.baseReady = true;
  }

  makeMesh(texture, img, place) {
    const material = new THREE.MeshBasicMaterial({ map: texture, side: THREE.DoubleSide, depthTest: false, depthWrite: false, toneMapped: false });
    let geometry;
    if (place.strip) {
      const parts = [0, 1, 2, 3, 4, 5].map((f) => quad((u, v) => facePoint(f, 2 * u - 1, 2 * v - 1), 1,
        (u, v) => [u, 1 - (f + v) / 6]));
      geometry = mergeQuads(parts);
    } else if (place.plain) {
      const s = place.scale;
      geometry = mergeQuads([quad((u, v) => facePoint(place.face, s * (2 * u - 1), s * (2 * v - 1)), 1, (u, v) => [u, 1 - v])]);
    } else {
      const inp = this.input;
      const lv = inp.levels[place.level];
      const t = inp.tileSize;
      const ov = inp.overlap;
      const vw = Math.min(t, lv.width - t * place.x);
      const vh = Math.min(t, lv.height - t * place.y);
      // The file's outer ring repeats the neighbours; draw the inner part only.
      const fw = img.naturalWidth || vw + 2 * ov;
      const fh = img.naturalHeight || vh + 2 * ov;
      const ox = place.x === 0 && fw < vw + 2 * ov ? 0 : ov;
      const oy = place.y === 0 && fh < vh + 2 * ov ? 0 : ov;
      const u0 = (t * place.x) / lv.width, u1 = (t * place.x + vw) / lv.width;
      const v0 = (t * place.y) / lv.height, v1 = (t * place.y + vh) / lv.height;
      const pos = inp.projection === 'cube'
        ? (u, v) => facePoint(place.face, 2 * (u0 + (u1 - u0) * u) - 1, 2 * (v0 + (v1 - v0) * v) - 1)
        : (u, v) => this.shape.point(u0 + (u1 - u0) * u, v0 + (v1 - v0) * v);
      const segs = inp.projection === 'cube' ? 1 : Math.max(1, Math.ceil(this.shape.segments * (u1 - u0)));
      geometry = mergeQuads([quad(pos, segs, (u, v) => [(ox + u * vw) / fw, 1 - (oy + v * vh) / fh])]);
    }
    return new THREE.Mesh(geometry, material);
  }

  // Index of the level that fits: the smallest whose resolution reaches the screen's, given
  // the screen's pixels per radian at the view's centre.
  fittingLevel(focal) {
    const inp = this.input;
    const dpr = window.devicePixelRatio || 1;
    const bias = dpr > 1.5 ? inp.biasHiDpi : inp.bias;
    const f = focal * dpr * 2 ** bias;
    const hfov = this.imageHfov() * RAD;
    for (let r = inp.levels.length - 1; r >= 0; r--) {
      const w = inp.levels[r].width;
      const size = inp.projection === 'cube' ? w : inp.projection === 'flat' ? w / Math.tan(hfov / 2) : 2 * w / hfov;
      if (size >= f) return r;
    }
    return 0;
  }

  // Tiles of level r met by the view's rays.
  visibleTiles(r, rayAt, width, height, onScreen = () => true) {
    const inp = this.input;
    const lv = inp.levels[r];
    const t = inp.tileSize;
    const found = new Set();
    const xs = samples(width), ys = samples(height);
    for (const sy of ys) {
      for (const sx of xs) {
        const d = rayAt(sx, sy);
        let face = 0, u, v;
        if (inp.projection === 'cube') {
          const hit = rayToFace(d);
          face = hit.face;
          u = (hit.x + 1) / 2;
          v = (hit.y + 1) / 2;
        } else {
          const hit = this.shape.uv(d);
          if (!hit) continue;
          ({ u, v } = hit);
        }
        if (u < 0 || u > 1 || v < 0 || v > 1) continue;
        const x = Math.min(Math.floor(u * lv.width / t), Math.ceil(lv.width / t) - 1);
        const y = Math.min(Math.floor(v * lv.height / t), Math.ceil(lv.height / t) - 1);
        found.add(`${face}/${x}/${y}`);
      }
    }
    // A last column or row of a cube face only a few pixels wide can fall between two rays:
    // it is taken when a point of it next to a tile in view is on the screen.
    const cols = Math.ceil(lv.width / t), rows = Math.ceil(lv.height / t);
    const thinCol = cols > 1 && lv.width - t * (cols - 1) < t / 4;
    const thinRow = rows > 1 && lv.height - t * (rows - 1) < t / 4;
    if (inp.projection === 'cube' && (thinCol || thinRow)) {
      const at = (face, px, py) => onScreen(facePoint(face, 2 * px / lv.width - 1, 2 * py / lv.height - 1));
      for (const key of [...found]) {
        const [face, x, y] = key.split('/').map(Number);
        const edgeX = lv.width - (lv.width - t * (cols - 1)) / 2, edgeY = lv.height - (lv.height - t * (rows - 1)) / 2;
        const spanY = [t * y, Math.min(lv.height, t * (y + 1))], spanX = [t * x, Math.min(lv.width, t * (x + 1))];
        const along = (a, b) => [a, (a + b) / 2, b];
        if (thinCol && x === cols - 2 && along(...spanY).some((py) => at(face, edgeX, py))) found.add(`${face}/${cols - 1}/${y}`);
        if (thinRow && y === rows - 2 && along(...spanX).some((px) => at(face, px, edgeY))) found.add(`${face}/${x}/${rows - 1}`);
        if (thinCol && thinRow && x === cols - 2 && y === rows - 2 && at(face, edgeX, edgeY)) found.add(`${face}/${cols - 1}/${rows - 1}`);
      }
    }
    return found;
  }

  update(rayAt, width, height, focal, onScreen) {
    const inp = this.input;
    if (inp.kind !== 'tiles' || !inp.levels.length || !this.baseReady) return;
    const r = this.fittingLevel(focal);
    if (r === inp.levels.length - 1 && !inp.previewStrip) return;
    for (const k of this.visibleTiles(r, rayAt, width, height, onScreen)) {
      const [f, x, y] = k.split('/').map(Number);
      this.requestTile(r, f, x, y);
    }
  }

  get loading() { return this.pending > 0; }

  dispose() {
    this.disposed = true;
    this.group.traverse((o) => {
      if (o.isMesh) {
        o.geometry.dispose();
        o.material.map?.dispose();
        o.material.dispose();
      }
    });
  }
}

function pickFaceSet(inp) {
  const screen = Math.max(window.screen?.width || 0, window.screen?.height || 0);
  const fitting = inp.alternatives.filter((a) => screen > 0 && screen <= a.screenSize).sort((a, b) => a.screenSize - b.screenSize)[0];
  return fitting || inp;
}

function samples(n) {
  const out = [];
  const step = Math.max(SAMPLE_STEP, n / MAX_SAMPLES);
  for (let p = 0.5; p < n; p += step) out.push(p);
  out.push(n - 0.5);
  return out;
}

// A grid of segs x segs cells over a patch: pos(u, v) gives the 3D point, uv(u, v) the texture point.
function quad(pos, segs, uv) {
  const positions = [], uvs = [], index = [];
  for (let j = 0; j <= segs; j++) {
    for (let i = 0; i <= segs; i++) {
      positions.push(...pos(i / segs, j / segs));
      uvs.push(...uv(i / segs, j / segs));
    }
  }
  for (let j = 0; j < segs; j++) {
    for (let i = 0; i < segs; i++) {
      const a = j * (segs + 1) + i;
      index.push(a, a + segs + 1, a + 1, a + 1, a + segs + 1, a + segs + 2);
    }
  }
  return { positions, uvs, index };
}

function mergeQuads(parts) {
  const positions = [], uvs = [], index = [];
  for (const p of parts) {
    const base = positions.length / 3;
    positions.push(...p.positions);
    uvs.push(...p.uvs);
    index.push(...p.index.map((i) => i + base));
  }
  const g = new THREE.BufferGeometry();
  g.setAttribute('position', new THREE.Float32BufferAttribute(positions, 3));
  g.setAttribute('uv', new THREE.Float32BufferAttribute(uvs, 2));
  g.setIndex(index);
  return g;
}

// The screen pass of the wide projections: each pixel's direction by the projection (or
// the blend of two while the projection changes), turned by the view, read from the cube.
function makeMapping() {
  const material = new THREE.ShaderMaterial({
    uniforms: {
      cube: { value: null }, rotation: { value: new THREE.Matrix3() }, aspect: { value: 1 },
      projection: { value: RECTILINEAR }, scale: { value: 1 }, from: { value: RECTILINEAR }, fromScale: { value: 1 }, blend: { value: 1 },
    },
    vertexShader: 'varying vec2 vPlane;\nuniform float aspect;\nvoid main() {\n  vPlane = vec2(position.x * aspect, position.y);\n  gl_Position = vec4(position.xy, 0.0, 1.0);\n}',
    fragmentShader: `uniform samplerCube cube;
uniform mat3 rotation;
uniform int projection;
uniform float scale;
uniform int from;
uniform float fromScale;
uniform float blend;
varying vec2 vPlane;
${PROJECTION_GLSL}
void main() {
  vec3 d = planeToCamera(projection, vPlane, scale);
  if (blend < 1.0) d = normalize(mix(planeToCamera(from, vPlane, fromScale), d, blend));
  gl_FragColor = textureCube(cube, rotation * d);
  #include <colorspace_fragment>
}`,
    depthTest: false,
    depthWrite: false,
  });
  const scene = new THREE.Scene();
  scene.add(new THREE.Mesh(new THREE.PlaneGeometry(2, 2), material));
  return { scene, camera: new THREE.OrthographicCamera(-1, 1, 1, -1, 0, 1), material };
}
