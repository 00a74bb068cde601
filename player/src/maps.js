// Floor plans and web maps as the description lists them; the skin's map code draws them.
const LISTS = ['googlelayerstyles', 'googlelayernames', 'mapboxlayerstyleurls', 'mapboxlayernames', 'customlayerurltemplates', 'customlayernames', 'customlayermaxzooms'];
const NUMBERS = ['zoomlevels', 'width', 'height', 'floorplannorth', 'mapmaxzoom', 'index'];

export function mapDetails(map) {
  if (!map) return {};
  const out = {};
  for (const [k, v] of Object.entries(map)) {
    if (k === 'id' || k === 'type') continue;
    if (LISTS.includes(k)) out[k] = v ? v.split('|') : [];
    else if (k === 'maplimits') out[k] = v ? v.split('|').map(Number) : [];
    else if (NUMBERS.includes(k)) out[k] = Number(v);
    else if (k === 'crispedges' || k === 'transparent') out[k] = Number(v) !== 0;
    else out[k] = v;
  }
  return out;
}
