// Model nodes: a glTF/GLB mesh shown in place of a panorama, looked at from outside. The view's
// pan and tilt turn the camera around the model, the field of view frames it. Draco, Basis
// (KTX2) and meshopt compressed files load with the decoders the output copies next to the tour.
import * as THREE from 'three';
import { GLTFLoader } from 'three/examples/jsm/loaders/GLTFLoader.js';
import { DRACOLoader } from 'three/examples/jsm/loaders/DRACOLoader.js';
import { KTX2Loader } from 'three/examples/jsm/loaders/KTX2Loader.js';
import { MeshoptDecoder } from 'three/examples/jsm/libs/meshopt_decoder.module.js';

const RAD = Math.PI / 180;
const DRACO_PATH = '3rdparty/draco/';
const BASIS_PATH = '3rdparty/basis/';

// Model type numbers the skins read: 0 none, 1 mesh, 2 Gaussian splat.
export function modelTypeOf(model) {
  if (!model) return 0;
  const kind = modelKind(model);
  return kind === 'splat' ? 2 : kind === 'glb' || kind === '3dtiles' ? 1 : 0;
}

// The written type, or for "auto" the one the file name implies.
export function modelKind(model) {
  if (model.type && model.type !== 'auto') return model.type;
  const ext = (model.file.split(/[?#]/)[0].match(/\.([a-z0-9]+)$/i)?.[1] || '').toLowerCase();
  if (ext === 'gltf' || ext === 'glb') return 'glb';
  if (['splat', 'ksplat', 'ply', 'spz', 'sog'].includes(ext)) return 'splat';
  if (ext === 'json') return '3dtiles';
  return 'unknown';
}

// One loader set per renderer: the decoders are workers and WebAssembly modules worth keeping.
const loaders = new WeakMap();
function loaderFor(gl, resolve) {
  let l = loaders.get(gl);
  if (!l) {
    const draco = new DRACOLoader();
    draco.setDecoderPath(resolveFolder(resolve, DRACO_PATH));
    const ktx2 = new KTX2Loader();
    ktx2.setTranscoderPath(resolveFolder(resolve, BASIS_PATH));
    ktx2.detectSupport(gl);
    l = new GLTFLoader();
    l.setDRACOLoader(draco);
    l.setKTX2Loader(ktx2);
    l.setMeshoptDecoder(MeshoptDecoder);
    loaders.set(gl, l);
  }
  return l;
}

// The decoders append their file names to the folder, so a cache-buster query cannot stay on it.
function resolveFolder(resolve, folder) {
  return resolve(folder).replace(/[?#].*$/, '');
}

// A glTF file of a skin rather than of a node: its scene goes to onLoad.
export function loadModelFile(gl, resolve, url, onLoad) {
  loaderFor(gl, resolve).load(url, (gltf) => onLoad(gltf.scene), undefined,
    (e) => console.error(`The 3D model "${url}" could not be loaded (${describe(e)}).`));
}

export class ModelView {
  // hooks: { resolve(url), notice(text) -> element to remove later, onLoaded() }
  constructor(model, gl, hooks, isMobile) {
    this.model = model;
    this.hooks = hooks;
    this.group = new THREE.Group();
    this.group.add(new THREE.HemisphereLight(0xffffff, 0x606060, 2));
    const sun = new THREE.DirectionalLight(0xffffff, 1.5);
    sun.position.set(1, 2, 1.5);
    this.group.add(sun);
    this.sphere = null;
    this.disposed = false;
    this.noticeEl = null;
    this.state = 'loading';
    const kind = modelKind(model);
    const file = isMobile && model.mobileFile ? model.mobileFile : model.file;
    if (kind !== 'glb') {
      const names = { splat: 'Gaussian splat', '3dtiles': '3D tiles' };
      this.fail(`This 3D model type is not supported here: ${names[kind] || kind} (${file || 'no file'}).`);
      return;
    }
    if (!file) {
      this.fail('The 3D model of this node names no file.');
      return;
    }
    loaderFor(gl, hooks.resolve).load(hooks.resolve(file), (gltf) => this.place(gltf.scene), undefined,
      (e) => this.fail(`The 3D model "${file}" could not be loaded (${describe(e)}).`));
  }

  place(scene) {
    if (this.disposed) return;
    const m = this.model;
    const holder = new THREE.Group();
    const s = (m.scale > 0 ? m.scale : 1) / (m.unitsPerMeter > 0 ? m.unitsPerMeter : 1);
    scene.position.set(-m.center[0], -m.center[1], -m.center[2]);
    holder.add(scene);
    holder.scale.setScalar(s);
    holder.rotation.set(m.orientation[0] * RAD, m.orientation[1] * RAD, m.orientation[2] * RAD, 'YXZ');
    holder.position.set(m.position[0], m.position[1], m.position[2]);
    this.group.add(holder);
    this.group.updateMatrixWorld(true);
    const box = new THREE.Box3().setFromObject(holder);
    this.sphere = box.isEmpty() ? new THREE.Sphere(new THREE.Vector3(), 1) : box.getBoundingSphere(new THREE.Sphere());
    if (!(this.sphere.radius > 0)) this.sphere.radius = 1;
    this.state = 'loaded';
    this.hooks.onLoaded?.();
  }

  fail(text) {
    if (this.disposed) return;
    this.state = 'failed';
    console.error(text);
    this.noticeEl = this.hooks.notice(text);
    this.hooks.onLoaded?.();
  }

  // Orbit: the camera looks along the view direction at the model's centre, far enough back
  // for the bounding sphere to fill the vertical field of view.
  placeCamera(camera) {
    if (!this.sphere) {
      camera.position.set(0, 0, 0);
      return;
    }
    const dir = new THREE.Vector3(0, 0, -1).applyEuler(camera.rotation);
    const half = Math.max(1, Math.min(170, camera.fov)) * RAD / 2;
    const r = this.sphere.radius;
    const distance = r / Math.sin(half);
    camera.position.copy(this.sphere.center).addScaledVector(dir, -distance);
    camera.near = Math.max(distance - r, distance * 1e-3) * 0.5;
    camera.far = (distance + r) * 2;
    camera.updateProjectionMatrix();
    camera.updateMatrixWorld();
  }

  dispose() {
    this.disposed = true;
    this.noticeEl?.remove();
    this.group.traverse((o) => {
      o.geometry?.dispose();
      for (const mat of [].concat(o.material || [])) {
        for (const v of Object.values(mat)) if (v && v.isTexture) v.dispose();
        mat.dispose();
      }
    });
  }
}

// A caption over the node that stays while the node is shown, so a node never stays blank.
export function stageNotice(stage, text) {
  const el = document.createElement('div');
  el.className = 'vistrel-notice';
  el.textContent = text;
  el.style.cssText = 'position:absolute;left:50%;top:50%;transform:translate(-50%,-50%);max-width:80%;padding:8px 12px;'
    + 'font:14px/1.4 sans-serif;color:#fff;background:rgba(0,0,0,0.7);border-radius:4px;text-align:center;pointer-events:none;';
  stage.appendChild(el);
  return el;
}

function describe(e) {
  const target = e?.target;
  if (target && typeof target.status === 'number') return `${target.status} ${target.statusText || ''}`.trim();
  return e?.message || String(e);
}
