// Media, video panoramas, VR and 3D models arrive in later work. Until then every member
// exists and answers as a tour without such content: nothing plays, nothing is in VR.
import * as THREE from 'three';

export function installLaterMembers(P) {
  const noop = function () {};
  const members = {
    playSound: noop, stopSound: noop, pauseSound: noop, playPauseSound: noop, playStopSound: noop, activateSound: noop,
    soundGetTime() { return 0; }, soundSetTime: noop, soundSetPlaybackRate: noop, setMediaVisibility: noop,
    setVolume(id, volume) { this.fire('elementvolume', { id, type: 'set', volume: Number(volume) }); },
    changeVolume(id, delta) { this.fire('elementvolume', { id, type: 'change', volume: Number(delta) }); },
    mute(id) { this.setMuted(id, 1); }, unmute(id) { this.setMuted(id, 0); }, toggleMuted(id) { this.setMuted(id, -1); },
    setMuted(id, state) {
      if (id === '_all' || id === '_main') {
        this.muted = state === -1 ? !this.muted : state === 1;
        this.fire('mutedchanged');
      }
      this.fire('elementmuted', { id, state });
    },
    getPlayerMuted() { return Boolean(this.muted); },
    registerVideoElement(id, video) {
      if (!this.videoElements) this.videoElements = new Map();
      if (video) this.videoElements.set(String(id), video);
      return video || null;
    },
    getMediaObject(id) { return this.videoElements?.get(String(id)) || null; },
    getMediaBufferSourceObject() { return null; },
    isPlaying(id) { const m = this.videoElements?.get(String(id)); return Boolean(m && !m.paused && !m.ended); },
    startAutoplayMedia: noop,
    getSoundsPermitted() { return true; },
    getHasSounds() { return Boolean(this.tour?.hasSounds); },
    videoPanoPlay: noop, videoPanoStop: noop, videoPanoPause: noop,
    getVideoPanoTime() { return 0; }, setVideoPanoTime: noop,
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
