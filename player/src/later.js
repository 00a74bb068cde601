// VR and 3D models arrive in later work. Until then every member
// exists and answers as a tour without such content: nothing plays, nothing is in VR.
import * as THREE from 'three';

export function installLaterMembers(P) {
  const noop = function () {};
  const members = {
    getMediaBufferSourceObject() { return null; },
    changeLensflares: noop,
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
    is3dModel() { return false; }, get3dModelType() { return 0; },
    get3dHotspotGroup() { if (!this.hotspotGroup3d) this.hotspotGroup3d = new THREE.Group(); return this.hotspotGroup3d; },
    getCameraMode() { return 0; }, setCameraMode: noop, setCameraView: noop,
    startAnimation: noop, resumeAnimation: noop,
    getUseGyro() { return false; }, setUseGyro: noop, getGyroAvailable() { return false; },
    getViewState() { return 0; }, getStatesCount() { return 0; }, getStateTitle() { return ''; }, changeViewState: noop,
    getX() { return 0; }, getY() { return 0; }, getColumnsCount() { return 0; }, getRowsCount() { return 0; },
    getZoom() { return 1; }, getHasZoom() { return false; },
  };
  for (const [name, fn] of Object.entries(members)) if (!(name in P.prototype)) P.prototype[name] = fn;
}
