// The VR mode: an immersive WebXR session drawn by three.js, with the VR skin group
// floating in front of the viewer and the buttons that show and hide it.
import * as THREE from 'three';

// Distance of the skin plane from the viewer, in scene units (one unit is 100 skin pixels).
const SKIN_DISTANCE = 6;

function vrState(p) {
  if (!p.vr) {
    const root = new THREE.Group();
    root.name = 'vr_skin_root';
    root.position.set(0, 0, -SKIN_DISTANCE);
    root.visible = false;
    const skin = new THREE.Group();
    skin.name = 'vr_skin';
    root.add(skin);
    p.vr = { session: null, starting: false, supported: false, root, skin, skinVisible: true, showButton: null, hideButton: null };
    if (typeof navigator !== 'undefined' && navigator.xr && navigator.xr.isSessionSupported) {
      navigator.xr.isSessionSupported('immersive-vr').then((ok) => { p.vr.supported = Boolean(ok); }, () => {});
    }
  }
  return p.vr;
}

// The objects the controllers point at: the skin while shown, else the show button.
function pickTargets(vr) {
  const targets = [];
  if (vr.skinVisible) targets.push(vr.skin);
  if (vr.hideButton && vr.skinVisible) targets.push(vr.hideButton);
  if (vr.showButton && !vr.skinVisible) targets.push(vr.showButton);
  return targets;
}

// The nearest skin object under the ray that reacts to a click, climbing to its element.
function clickable(hit) {
  for (let o = hit; o; o = o.parent) {
    if (o.userData && typeof o.userData.onclick === 'function') return o;
  }
  return null;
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
        vr.root.visible = true;
        updateButtons(vr);
        session.addEventListener('end', () => this.leftVR());
        session.addEventListener('select', (e) => this.vrSelect(e));
        gl.setAnimationLoop(() => this.renderer.renderXR());
      } catch (e) {
        if (session && !vr.session) session.end().catch(() => {});
        this.messages.show(`VR could not be started: ${e && e.message ? e.message : e}`);
        return;
      } finally {
        vr.starting = false;
      }
      this.fire('vrconfigloaded');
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
      vr.root.visible = false;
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
      const vr = vrState(this);
      const source = event && event.inputSource;
      if (!source || !event.frame || !source.targetRaySpace) return;
      const gl = this.renderer.gl;
      const pose = event.frame.getPose(source.targetRaySpace, gl.xr.getReferenceSpace());
      if (!pose) return;
      const m = new THREE.Matrix4().fromArray(pose.transform.matrix);
      const ray = new THREE.Raycaster();
      ray.ray.origin.setFromMatrixPosition(m);
      ray.ray.direction.set(0, 0, -1).transformDirection(m);
      for (const hit of ray.intersectObjects(pickTargets(vr), true)) {
        if (!hit.object.visible) continue;
        const target = clickable(hit.object);
        if (target) {
          target.userData.onclick.call(target);
          return;
        }
      }
    },
  };
  for (const [name, fn] of Object.entries(members)) P.prototype[name] = fn;
}
