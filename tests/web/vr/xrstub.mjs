// A headset-less immersive session: enough of WebXR for three.js to start presenting.
export const xrStub = `(() => {
  class Session extends EventTarget {
    constructor() { super(); this.renderState = {}; this.inputSources = []; this.enabledFeatures = []; }
    updateRenderState(s) { Object.assign(this.renderState, s); }
    requestReferenceSpace() { const s = { getOffsetReferenceSpace() { return s; } }; return Promise.resolve(s); }
    requestAnimationFrame() { return 1; }
    cancelAnimationFrame() {}
    end() { this.dispatchEvent(new Event('end')); return Promise.resolve(); }
  }
  const xr = { isSessionSupported: () => Promise.resolve(true), requestSession: () => Promise.resolve(new Session()) };
  Object.defineProperty(navigator, 'xr', { value: xr, configurable: true });
  window.XRWebGLBinding = undefined;
  window.XRWebGLLayer = class { constructor() { this.framebuffer = null; this.framebufferWidth = 800; this.framebufferHeight = 600; } };
  for (const C of [window.WebGLRenderingContext, window.WebGL2RenderingContext]) if (C) C.prototype.makeXRCompatible = () => Promise.resolve();
})();`;
