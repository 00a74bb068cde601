// The VR mode: an immersive WebXR session drawn by three.js, with the VR skin group
// floating in front of the viewer and the buttons that show and hide it.
import * as THREE from 'three';
import { direction } from './view.js';
import { loadModelFile } from './models.js';

// Distance of the skin plane from the viewer, in scene units (one unit is 100 skin pixels).
const SKIN_DISTANCE = 6;
// Hotspots without a distance of their own float this far from the viewer.
const HOTSPOT_DISTANCE = 5;

function vrState(p) {
  if (!p.vr) {
    const root = new THREE.Group();
    root.name = 'vr_skin_root';
    root.position.set(0, 0, -SKIN_DISTANCE);
    root.visible = false;
    const skin = new THREE.Group();
    skin.name = 'vr_skin';
    root.add(skin);
    const hotspots = new THREE.Group();
    hotspots.name = 'vr_hotspots';
    p.vr = { session: null, starting: false, supported: false, root, skin, hotspots, skinVisible: true, showButton: null, hideButton: null, hovered: null };
    // The skin's hotspot objects follow the node while the player is in VR.
    p.addListener('changenode', () => { if (p.vr.session) placeHotspots(p); });
    if (typeof navigator !== 'undefined' && navigator.xr && navigator.xr.isSessionSupported) {
      navigator.xr.isSessionSupported('immersive-vr').then((ok) => { p.vr.supported = Boolean(ok); }, () => {});
    }
  }
  return p.vr;
}

// The hotspots of the current node as the VR skin makes them, around the viewer.
function placeHotspots(p) {
  const vr = vrState(p);
  vr.hotspots.clear();
  // The VR skin's templates, else the three.js forms the web skin carries.
  const skin = [p.vrSkinObj, p.skinObj].find((s) => s && typeof s.addSkinHotspot3d === 'function');
  if (!p.node || !skin) return;
  // The VR skin's registry holds only these objects: those of an earlier visit go.
  if (skin === p.vrSkinObj && typeof skin.removeSkinHotspots === 'function') skin.removeSkinHotspots();
  for (const data of p.node.hotspots) {
    let object = null;
    try {
      object = skin.addSkinHotspot3d(data);
    } catch (e) {
      console.error(`The VR skin could not make hotspot "${data.id}":`, e);
    }
    if (!object || !object.isObject3D) continue;
    // A distorted template keeps its own distance, in skin pixels.
    const distance = object.userData.zqUse3d && Number(object.userData.zq3dDistance) > 0 ? Number(object.userData.zq3dDistance) / 100 : HOTSPOT_DISTANCE;
    const [x, y, z] = direction(data.pan, data.tilt);
    object.position.set(x * distance, y * distance, z * distance);
    object.lookAt(0, 0, 0);
    vr.hotspots.add(object);
  }
  p.repaint();
}

// The objects the controllers point at: the skin while shown, else the show button.
function pickTargets(vr) {
  const targets = [vr.hotspots];
  if (vr.skinVisible) targets.push(vr.skin);
  if (vr.hideButton && vr.skinVisible) targets.push(vr.hideButton);
  if (vr.showButton && !vr.skinVisible) targets.push(vr.showButton);
  // Objects placed since the last frame have no world matrix yet.
  for (const t of targets) t.updateWorldMatrix(true, true);
  return targets;
}

// The nearest skin object under the ray that has the handler, climbing to its element.
// Hidden objects do not count, except those flagged to take clicks unseen.
function pick(vr, ray, handler) {
  for (const hit of ray.intersectObjects(pickTargets(vr), true)) {
    if (!hit.object.visible && !hit.object.userData.clickInvisible) continue;
    for (let o = hit.object; o; o = o.parent) {
      if (o.userData && typeof o.userData[handler] === 'function') return o;
    }
  }
  return null;
}

// The element the pointer is over: the one with a hover handler nearest along the ray.
function hoverTarget(vr, ray) {
  for (const hit of ray.intersectObjects(pickTargets(vr), true)) {
    if (!hit.object.visible) continue;
    for (let o = hit.object; o; o = o.parent) {
      const u = o.userData;
      if (u && (typeof u.onmouseenter === 'function' || typeof u.onmouseleave === 'function')) return o;
    }
  }
  return null;
}

function rayFromPose(pose) {
  const m = new THREE.Matrix4().fromArray(pose.transform.matrix);
  const ray = new THREE.Raycaster();
  ray.ray.origin.setFromMatrixPosition(m);
  ray.ray.direction.set(0, 0, -1).transformDirection(m);
  return ray;
}

function updateButtons(vr) {
  vr.skin.visible = vr.skinVisible;
  if (vr.showButton) vr.showButton.visible = !vr.skinVisible;
  if (vr.hideButton) vr.hideButton.visible = vr.skinVisible;
}

export function installVrMembers(P) {
  const members = {
    hasVR() { return vrState(this).supported; },
    isInVR() { return Boolean(this.vr && this.vr.session); },
    getSkinGroup() { return vrState(this).skin; },
    setVRSkinVisibility(visible) {
      const vr = vrState(this);
      vr.skinVisible = Boolean(visible);
      updateButtons(vr);
      this.repaint();
    },
    setVRShowSkinButton(object) {
      const vr = vrState(this);
      if (vr.showButton) vr.root.remove(vr.showButton);
      // Only three.js objects can be buttons; anything else clears the button.
      vr.showButton = object && object.isObject3D ? object : null;
      if (vr.showButton) {
        object.userData.onclick = () => this.setVRSkinVisibility(true);
        vr.root.add(object);
      }
      updateButtons(vr);
    },
    setVRHideSkinButton(object) {
      const vr = vrState(this);
      if (vr.hideButton) vr.root.remove(vr.hideButton);
      vr.hideButton = object && object.isObject3D ? object : null;
      if (vr.hideButton) {
        object.userData.onclick = () => this.setVRSkinVisibility(false);
        vr.root.add(object);
      }
      updateButtons(vr);
    },
    // A model file of the VR skin, relative to the page: its scene goes to the callback.
    loadVRSkinModel(url, onLoad) {
      if (!this.renderer) return;
      loadModelFile(this.renderer.gl, (u) => this.resolveUrl(u), url, (scene) => {
        onLoad(scene);
        this.repaint();
      });
    },
    async enterVR() {
      const vr = vrState(this);
      if (vr.session || vr.starting) return;
      if (!this.renderer) {
        this.messages.show('VR needs WebGL, which this browser does not offer.');
        return;
      }
      if (typeof navigator === 'undefined' || !navigator.xr) {
        this.messages.show('This browser has no VR support (WebXR).');
        return;
      }
      vr.starting = true;
      let session = null;
      try {
        session = await navigator.xr.requestSession('immersive-vr', { optionalFeatures: ['local-floor'] });
        const gl = this.renderer.gl;
        gl.xr.enabled = true;
        await gl.xr.setSession(session);
        vr.session = session;
        this.renderer.overlay.add(vr.root);
        this.renderer.overlay.add(vr.hotspots);
        vr.root.visible = true;
        vr.hotspots.visible = true;
        updateButtons(vr);
        session.addEventListener('end', () => this.leftVR());
        session.addEventListener('select', (e) => this.vrSelect(e));
        gl.setAnimationLoop((time, frame) => {
          this.vrFrame(frame);
          this.renderer.renderXR();
        });
      } catch (e) {
        if (session && !vr.session) session.end().catch(() => {});
        this.messages.show(`VR could not be started: ${e && e.message ? e.message : e}`);
        return;
      } finally {
        vr.starting = false;
      }
      this.fire('vrconfigloaded');
      placeHotspots(this);
      this.fire('entervr');
      this.fire('vrchanged');
      this.repaint();
    },
    exitVR() {
      const vr = vrState(this);
      if (vr.session) vr.session.end().catch(() => this.leftVR());
    },
    toggleVR() {
      if (this.isInVR()) this.exitVR();
      else this.enterVR();
    },
    // The session ended, by the page or by the headset.
    leftVR() {
      const vr = vrState(this);
      if (!vr.session) return;
      vr.session = null;
      this.vrPoint(null);
      vr.root.visible = false;
      vr.hotspots.visible = false;
      vr.hotspots.clear();
      const gl = this.renderer.gl;
      gl.setAnimationLoop(null);
      gl.xr.enabled = false;
      this.resize();
      this.fire('exitvr');
      this.fire('vrchanged');
      this.repaint();
    },
    // A controller's select: the click of the skin object it points at.
    vrSelect(event) {
      const source = event && event.inputSource;
      if (!source || !event.frame || !source.targetRaySpace) return;
      const pose = event.frame.getPose(source.targetRaySpace, this.renderer.gl.xr.getReferenceSpace());
      if (!pose) return;
      const target = pick(vrState(this), rayFromPose(pose), 'onclick');
      if (target) target.userData.onclick.call(target);
    },
    // Each frame: the first controller's ray is the pointer.
    vrFrame(frame) {
      const vr = vrState(this);
      if (!frame || !vr.session) return;
      const source = [...(vr.session.inputSources || [])].find((s) => s.targetRaySpace);
      const pose = source ? frame.getPose(source.targetRaySpace, this.renderer.gl.xr.getReferenceSpace()) : null;
      this.vrPoint(pose ? rayFromPose(pose) : null);
    },
    // The pointer now lies along this ray (null: nowhere): the element it leaves gets its
    // mouse-out, the one it reaches its mouse-enter, as the mouse gives them on the page.
    vrPoint(ray) {
      const vr = vrState(this);
      const target = ray ? hoverTarget(vr, ray) : null;
      if (target === vr.hovered) return;
      const left = vr.hovered;
      vr.hovered = target;
      if (left && typeof left.userData.onmouseleave === 'function') left.userData.onmouseleave.call(left);
      if (target && typeof target.userData.onmouseenter === 'function') target.userData.onmouseenter.call(target);
      this.repaint();
    },
  };
  for (const [name, fn] of Object.entries(members)) P.prototype[name] = fn;
}
