// The tour player itself behind the control object of the recording stand-in, so the
// behaviour tables written against the stand-in run unchanged against the real player.
// Works in jsdom (the player file evaluated into the window) and in a browser page
// (the player file loaded by a script tag before this module is imported).
import { PLAYER_METHODS } from './playerstandin.mjs';

// Two nodes without images: what the tables assume of the stand-in's tour.
export const TABLE_TOUR = `<?xml version="1.0" encoding="UTF-8"?>
<tour start="node1">
  <masternode><userdata title="Tour"/></masternode>
  <panorama id="node1"><view><start pan="0" tilt="0" fov="70"/><min pan="0" tilt="-90" fov="5"/><max pan="360" tilt="90" fov="120"/></view>
    <userdata title="Title of node1"/></panorama>
  <panorama id="node2"><view><start pan="0" tilt="0" fov="70"/><min pan="0" tilt="-90" fov="5"/><max pan="360" tilt="90" fov="120"/></view>
    <userdata title="Title of node2"/></panorama>
</tour>`;

// A tour description of nodes ([{ id, title, tags }]) and point hotspots of the first
// node ([{ id, skinid, title, url, ... }]); without nodes, the two nodes of TABLE_TOUR.
export function tourDescription({ nodes = [{ id: 'node1', title: 'Title of node1' }, { id: 'node2', title: 'Title of node2' }], hotspots = [] } = {}) {
  const esc = (v) => String(v ?? '').replace(/&/g, '&amp;').replace(/"/g, '&quot;').replace(/</g, '&lt;');
  const attrs = (o) => Object.entries(o).map(([k, v]) => `${k}="${esc(v)}"`).join(' ');
  const view = '<view><start pan="0" tilt="0" fov="70"/><min pan="0" tilt="-90" fov="5"/><max pan="360" tilt="90" fov="120"/></view>';
  const spots = hotspots.map((h) => `<hotspot ${attrs({ pan: 0, tilt: 0, ...h })}/>`).join('');
  const panoramas = nodes.map((n, i) => `<panorama id="${esc(n.id)}">${view}<userdata ${attrs({ nodeid: n.id, title: n.title ?? '', tags: (n.tags ?? []).join('|') })}/>`
    + `${i === 0 && spots ? `<hotspots>${spots}</hotspots>` : ''}</panorama>`).join('\n');
  return `<?xml version="1.0" encoding="UTF-8"?>\n<tour start="${esc(nodes[0]?.id ?? '')}">\n${panoramas}\n<masternode><userdata title="Tour"/></masternode>\n</tour>`;
}

// Wraps a constructed player: every member the skins may call is recorded on the way
// through, and the control reaches the player's own state where the stand-in had its own.
// With load false the caller reads the description itself, after making the skin, as a
// tour page does.
export function controlRealPlayer(player, description = TABLE_TOUR, { load = true } = {}) {
  const calls = [];
  const original = {};
  // Answers the test sets in place of the player's own (what the page cannot change).
  const overrides = {};
  for (const name of PLAYER_METHODS) {
    const fn = player[name];
    if (typeof fn !== 'function') continue;
    original[name] = fn.bind(player);
    Object.defineProperty(player, name, {
      configurable: true,
      writable: true,
      enumerable: false,
      value: (...args) => {
        calls.push({ name, args });
        return overrides[name] ? overrides[name](...args) : original[name](...args);
      },
    });
  }
  if (load && !original.readConfigString(description)) throw new Error('the table tour did not load');
  const fire = (name, args = {}) => original.triggerEvent(name, args);
  const control = {
    calls,
    callsOf: (name) => calls.filter((c) => c.name === name).map((c) => c.args),
    fire,
    setView(pan, tilt, fov = player.getFov()) {
      original.setPanTiltFov(pan, tilt, fov);
      fire('positionchanged');
      fire('timer');
    },
    tick: () => fire('timer'),
    setLockedKeyboard(locked) { player.tourControl().lockedkeyboard = Boolean(locked); },
    // The player's user data is read fresh on every call; a skin takes a new copy when the
    // node changes, so the changed tags reach it as they would on arriving at such a node.
    setHasTouch(touch) { overrides.getHasTouch = () => Boolean(touch); },
    setTags(tags) {
      player.findNode().userdata.fields.tags = [...tags];
      fire('changenode');
    },
  };
  return { player, control };
}

// A factory for the tables in jsdom: evaluates the player file into the window, makes the
// player in a container and loads the table tour.
export function realPlayerFactory(playerText) {
  return (window) => {
    const container = window.document.createElement('div');
    container.id = 'container';
    container.style.cssText = 'position:absolute;left:0;top:0;width:800px;height:600px';
    window.document.body.appendChild(container);
    // jsdom has no canvas drawing: the player says so in its page, and the log stays quiet.
    window.HTMLCanvasElement.prototype.getContext = () => null;
    window.console.error = () => {};
    window.eval(playerText);
    const player = new window.vistrelPlayer(container);
    return controlRealPlayer(player);
  };
}
