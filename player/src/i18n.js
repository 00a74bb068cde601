// Translations: phrase tables of the form {projectLanguage, languages:[codes], translations:{phrase:[texts]}}.
export class Translations {
  constructor() {
    this.tables = [];
    this.language = '';
    this.languageSet = false;
  }

  add(json) {
    let table = json;
    if (typeof json === 'string') {
      if (!json.trim()) return;
      try {
        table = JSON.parse(json);
      } catch (e) {
        console.error('Translations could not be read:', e.message);
        return;
      }
    }
    if (!table || typeof table !== 'object') return;
    this.tables.push(table);
    if (!this.language && table.projectLanguage) this.language = table.projectLanguage;
  }

  languages() {
    const out = [];
    for (const t of this.tables) for (const l of t.languages || []) if (!out.includes(l)) out.push(l);
    return out;
  }

  // Picks the closest offered language: the exact code, else the same base language.
  set(code) {
    const wanted = String(code || '');
    const offered = this.languages();
    let pick = offered.find((l) => l.toLowerCase() === wanted.toLowerCase());
    if (!pick) pick = offered.find((l) => l.split(/[-_]/)[0].toLowerCase() === wanted.split(/[-_]/)[0].toLowerCase());
    this.language = pick || (offered.length ? this.tables[0].projectLanguage || offered[0] : wanted);
    this.languageSet = true;
    return this.language;
  }

  translate(text, params) {
    let out = text === undefined || text === null ? '' : String(text);
    for (const t of this.tables) {
      const row = t.translations && Object.prototype.hasOwnProperty.call(t.translations, out) ? t.translations[out] : null;
      const i = (t.languages || []).indexOf(this.language);
      if (row && i >= 0 && row[i]) {
        out = row[i];
        break;
      }
    }
    if (Array.isArray(params)) {
      // Fill %1 .. %n in one pass so that a value holding "%2" stays as it is.
      out = out.replace(/%(\d+)/g, (m, n) => (Number(n) >= 1 && Number(n) <= params.length ? String(params[Number(n) - 1]) : m));
    }
    return out;
  }
}
