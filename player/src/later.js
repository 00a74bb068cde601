// Members for content that not every tour has: 3D models and the states of
// object movies. Members without such content answer as a tour without it.
import * as THREE from 'three';
import { modelTypeOf } from './models.js';

// 3D camera modes: -1 keep, 0 panorama, 1 walk, 2 fly, 16 orbit, 17 flyover. Model nodes are
// looked at from outside (orbit); other nodes from their centre.
const ORBIT = 16;
const PANORAMA = 0;

export function installLaterMembers(P) {
  const noop = function () {};
  const members = {
    getMediaBufferSourceObject() { return null; },
    enterVR: noop, exitVR: noop, toggleVR: noop,
    hasVR() { return false; }, isInVR() { return false; },
    setVRSkinVisibility: noop, setVRShowSkinButton: noop, setVRHideSkinButton: noop,
    getSkinGroup() { if (!this.skinGroup) this.skinGroup = new THREE.Group(); return this.skinGroup; },
    getTHREESkinColor(r, g, b) {
      if (typeof r === 'string') return new THREE.Color(r);
      return new THREE.Color(Number(r) / 255, Number(g) / 255, Number(b) / 255);
    },
    getVRTextureColorSpace() { return THREE.SRGBColorSpace; },
    getTextureColorSpace() { return THREE.SRGBColorSpace; },
    loadSvg3D() { return Promise.resolve(new THREE.Group()); },
    is3dModel() { return Boolean(this.node?.model); },
    get3dModelType() { return modelTypeOf(this.node?.model); },
    get3dHotspotGroup() { if (!this.hotspotGroup3d) this.hotspotGroup3d = new THREE.Group(); return this.hotspotGroup3d; },
    getCameraMode() { return this.node?.model ? ORBIT : PANORAMA; },
    // Only the mode the node is shown in can be chosen; the others are not offered here.
    setCameraMode(mode) {
      const m = Number(mode);
      if (m === -1 || m === this.getCameraMode()) return;
      console.warn(`The 3D camera mode ${mode} is not available here.`);
    },
    // Turns the view towards a pan, tilt and field of view over "delay" milliseconds.
    setCameraView(target = {}) {
      const t = target || {};
      const n = (v, fallback) => (v === undefined || v === null || v === '' || !Number.isFinite(Number(v)) ? fallback : Number(v));
      const to = { pan: n(t.pan, this.view.pan), tilt: n(t.tilt, this.view.tilt), fov: n(t.fov, this.view.fov) };
      const delay = n(t.delay, 0);
      if (delay <= 0) this.setPanTiltFov(to.pan, to.tilt, to.fov);
      else this.startMove(to, null, Math.max(0, Math.min(3, Math.trunc(n(t.timingFunction, 0)))), delay / 1000);
    },
    getUseGyro() { return false; }, setUseGyro: noop, getGyroAvailable() { return false; },
    getViewState() { return 0; }, getStatesCount() { return 0; }, getStateTitle() { return ''; }, changeViewState: noop,
    getX() { return 0; }, getY() { return 0; }, getColumnsCount() { return 0; }, getRowsCount() { return 0; },
    getZoom() { return 1; }, getHasZoom() { return false; },
  };
  for (const [name, fn] of Object.entries(members)) if (!(name in P.prototype)) P.prototype[name] = fn;
}
