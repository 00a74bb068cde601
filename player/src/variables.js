// Skin variables: declared by the skin, read and set by its code, kept in the player state.
export const VAR_TEXT = 0;
export const VAR_NUMBER = 1;
export const VAR_BOOLEAN = 2;
export const VAR_HOTSPOT = 3;

function coerce(type, value) {
  switch (Number(type)) {
    case VAR_NUMBER: { const n = Number(value); return Number.isFinite(n) ? n : 0; }
    case VAR_BOOLEAN: return value === 'false' || value === '0' ? false : Boolean(value);
    case VAR_TEXT: return value === undefined || value === null ? '' : String(value);
    default: return value;
  }
}

export class Variables {
  constructor(onChange) {
    this.vars = new Map();
    this.onChange = onChange;
  }

  add(name, type, value, options = {}) {
    name = String(name);
    const existing = this.vars.get(name);
    const entry = { type: Number(type) || 0, value: coerce(type, value), ignoreInState: Number(options?.ignoreInState) === 1, customProperty: options?.customProperty || null, perHotspot: new Map() };
    // A second declaration (a second skin) keeps the value already set.
    if (existing) entry.value = existing.value;
    this.vars.set(name, entry);
  }

  get(name, hotspotId) {
    const v = this.vars.get(String(name));
    if (!v) return undefined;
    if (hotspotId !== undefined && hotspotId !== null && v.perHotspot.has(String(hotspotId))) return v.perHotspot.get(String(hotspotId));
    return v.value;
  }

  set(name, value) {
    name = String(name);
    let v = this.vars.get(name);
    if (!v) {
      v = { type: typeof value === 'number' ? VAR_NUMBER : typeof value === 'boolean' ? VAR_BOOLEAN : VAR_TEXT, value: undefined, ignoreInState: false, perHotspot: new Map() };
      this.vars.set(name, v);
    }
    const next = coerce(v.type, value);
    if (next === v.value) return;
    v.value = next;
    this.onChange(name, next);
  }

  state() {
    const out = {};
    for (const [name, v] of this.vars) if (!v.ignoreInState) out[name] = v.value;
    return out;
  }
}
