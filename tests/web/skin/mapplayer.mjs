// The recording player stand-in with a tour of its own: nodes with positions on web
// maps and floor plans, and the maps' types and details. Runs in the page.
import { createPlayerStandIn } from './playerstandin.mjs';

// tour: { start, nodes: [{ id, title, latlng: [lat, lng], maps: { mapId: [a, b] },
//   percent: { mapId: [x, y] }, tags }], maps: { mapId: { type, details } } }
export function createMapPlayer(window, tour) {
  const { player, control } = createPlayerStandIn(window);
  const { state, calls } = control;
  state.nodes = tour.nodes.map((n) => n.id);
  state.node = tour.start ?? state.nodes[0];
  const node = (id) => tour.nodes.find((n) => n.id === (id ?? state.node));
  const answers = {
    getMapType: (mapId) => tour.maps[mapId]?.type ?? 'web',
    getMapDetails: (mapId) => ({ ...(tour.maps[mapId]?.details ?? {}) }),
    getNodeLatLng: (id) => {
      const n = node(id);
      // The player reports no position for a node with a latitude or longitude of 0.
      return n && n.latlng && n.latlng[0] !== 0 && n.latlng[1] !== 0 ? [...n.latlng] : [];
    },
    getNodeMapCoords: (id, mapId) => [...(node(id)?.maps?.[mapId] ?? [])],
    getNodeMapCoordsInPercent: (id, mapId) => [...(node(id)?.percent?.[mapId] ?? [])],
    getMapContainingNode: (id) => Object.keys(node(id)?.maps ?? {})[0] ?? '',
    getNodeTitle: (id) => node(id)?.title ?? '',
    getNodeUserdata: (id) => ({ tags: node(id)?.tags ?? [] }),
  };
  for (const [name, answer] of Object.entries(answers)) {
    player[name] = (...args) => {
      calls.push({ name, args });
      return answer(...args);
    };
  }
  return { player, control };
}
