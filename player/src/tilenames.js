// Tile file names: the output's pattern language, expanded per tile, with the hashed form.
import { md5Bytes, base32 } from './md5.js';

const FACE_LETTERS = 'frblud';

// Placeholder values of one cube face tile, or of a flat image's tile when face is null.
export function tilePlaceholders(face, levelIndex, levelCount, x, y) {
  const map = new Map();
  if (face === null) {
    map.set('c', 0);
    map.set('s', 'f');
  } else {
    const suffix = face > 5 ? 'l' : '';
    map.set('c', String(face % 6) + suffix);
    map.set('s', FACE_LETTERS[face % 6] + suffix);
  }
  map.set('r', levelIndex);
  map.set('l', levelCount - 1 - levelIndex);
  map.set('x', x);
  map.set('y', y);
  return map;
}

export function previewPlaceholders(levelCount) {
  return new Map([['c', 6], ['s', 'p'], ['r', levelCount - 1], ['l', 0], ['x', 0], ['y', 0]]);
}

// Mirrors the output's expansion character for character, odd inputs included:
// "%", any zeros, then any one character as the key; a missing key gives zeros.
export function expandPattern(pattern, map) {
  let out = '';
  let i = 0;
  while (i < pattern.length) {
    const start = pattern.indexOf('%', i);
    if (start < 0) {
      out += pattern.slice(i);
      break;
    }
    out += pattern.slice(i, start);
    let pos = start + 1;
    while (pos < pattern.length && pattern[pos] === '0') pos++;
    const width = pos - start;
    let text = '';
    if (pos < pattern.length) {
      const letter = pattern[pos];
      const key = letter.toLowerCase();
      if (map.has(key)) text = valueText(map.get(key), key !== letter);
      pos++;
    }
    out += text.padStart(width, '0');
    i = pos;
  }
  return out;
}

function valueText(value, upper) {
  if (typeof value === 'number') return String(upper ? value + 1 : value);
  if (!upper) return value;
  // Face numbers become one-based and face letters upper case.
  return Array.from(value, (ch) => (ch >= '0' && ch <= '9' ? String.fromCharCode(ch.charCodeAt(0) + 1) : ch.toUpperCase())).join('');
}

export function hashedName(projectId, nodeId, map) {
  const key = expandPattern(`${projectId}|${nodeId}|%c|%l|%x|%y|`, map);
  return base32(md5Bytes(key));
}

export function tileName(pattern, projectId, nodeId, map) {
  let name = pattern;
  if (name.includes('%k')) name = name.split('%k').join(hashedName(projectId, nodeId, map));
  return expandPattern(name, map);
}
