// The video of a video panorama: a sphere drawn over the node's still image once the video
// shows frames, with its playback settings, HLS streams through hls.js where the browser
// cannot play them itself, and the end action of the node.
import * as THREE from 'three';

const RADIUS = 20;

export class VideoPanorama {
  // hooks: { resolve(url), onEvent(name), onEnded(action, view), onError(message), muted() }
  constructor(settings, hooks) {
    this.settings = settings;
    this.hooks = hooks;
    this.group = new THREE.Group();
    this.playing = false;
    this.video = document.createElement('video');
    this.video.playsInline = true;
    this.video.crossOrigin = 'anonymous';
    this.video.preload = 'auto';
    this.video.loop = settings.endaction === 'loop';
    this.video.volume = Math.max(0, Math.min(1, settings.level));
    if (settings.format !== 'equi') {
      hooks.onError(`The video panorama's format "${settings.format}" cannot be shown here; the still image stays.`);
      return;
    }
    const v = this.video;
    // "playing" comes again after every stall; the tour hears of a start once.
    v.addEventListener('playing', () => {
      this.mesh.visible = true;
      if (this.playing) return;
      this.playing = true;
      hooks.onEvent('videostarted');
    });
    v.addEventListener('pause', () => { this.playing = false; if (!v.ended) hooks.onEvent('videopaused'); });
    v.addEventListener('ended', () => {
      this.playing = false;
      hooks.onEvent('videoended');
      const action = settings.endaction;
      if (action && !['loop', 'stop', 'exit'].includes(action)) hooks.onEnded(action, settings.targetview);
    });
    v.addEventListener('error', () => hooks.onError(`The video of this panorama could not be played: ${settings.sources[0] ?? ''}`));
    this.texture = new THREE.VideoTexture(v);
    this.texture.colorSpace = THREE.SRGBColorSpace;
    this.mesh = new THREE.Mesh(sphereGeometry(), new THREE.MeshBasicMaterial({ map: this.texture, side: THREE.DoubleSide, depthTest: false, depthWrite: false, toneMapped: false }));
    this.mesh.renderOrder = 1000;
    this.mesh.visible = false;
    this.group.add(this.mesh);
    this.attach(settings.sources[0] ? hooks.resolve(settings.sources[0]) : '');
    if (settings.startonload) this.play();
  }

  attach(url) {
    if (!url) return;
    const v = this.video;
    const stream = /\.m3u8(\?|$)/i.test(url);
    if (stream && !v.canPlayType('application/vnd.apple.mpegurl') && window.Hls && window.Hls.isSupported()) {
      this.hls = new window.Hls();
      this.hls.loadSource(url);
      this.hls.attachMedia(v);
    } else {
      v.src = url;
    }
  }

  // Starts playing; a browser that refuses sound gets it muted.
  play() {
    const v = this.video;
    v.muted = this.hooks.muted();
    const r = v.play();
    if (r && typeof r.catch === 'function') {
      r.catch(() => {
        if (v.muted) return;
        v.muted = true;
        v.play().catch(() => {});
      });
    }
  }

  pause() { this.video.pause(); }

  stop() {
    this.video.pause();
    this.video.currentTime = 0;
  }

  dispose() {
    this.video.pause();
    this.hls?.destroy();
    this.video.removeAttribute('src');
    this.video.load();
    this.texture?.dispose();
    this.mesh?.geometry.dispose();
    this.mesh?.material.dispose();
  }
}

// Inside of a sphere, its texture in the equirectangular layout: the picture's centre
// straight ahead (-Z), its left edge behind, north up.
function sphereGeometry() {
  const cols = 96, rows = 48;
  const positions = [], uvs = [], index = [];
  for (let j = 0; j <= rows; j++) {
    for (let i = 0; i <= cols; i++) {
      const u = i / cols, v = j / rows;
      const lambda = (u - 0.5) * 2 * Math.PI, phi = (0.5 - v) * Math.PI;
      positions.push(RADIUS * Math.sin(lambda) * Math.cos(phi), RADIUS * Math.sin(phi), -RADIUS * Math.cos(lambda) * Math.cos(phi));
      uvs.push(u, 1 - v);
    }
  }
  for (let j = 0; j < rows; j++) {
    for (let i = 0; i < cols; i++) {
      const a = j * (cols + 1) + i;
      index.push(a, a + cols + 1, a + 1, a + 1, a + cols + 1, a + cols + 2);
    }
  }
  const g = new THREE.BufferGeometry();
  g.setAttribute('position', new THREE.Float32BufferAttribute(positions, 3));
  g.setAttribute('uv', new THREE.Float32BufferAttribute(uvs, 2));
  g.setIndex(index);
  return g;
}
