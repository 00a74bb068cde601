// Bundles the player into the two files the output copies: with and without HLS video.
// Usage: node player/build.mjs <output folder>
// The output drops lines starting with "//" and writes Latin-1, so the bundle is made ASCII
// and no line of it (template literals and shader sources included) may start with "//".
import { build } from 'esbuild';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));

const variants = [
  { entry: 'src/index_hls.js', file: 'vistrel_player_gc.js' },
  { entry: 'src/index.js', file: 'vistrel_player_nohls_gc.js' },
];

// Every line that would start with "//" gets a leading blank: inside a string or shader it
// changes nothing, and a comment stays a comment. Characters outside ASCII that esbuild
// leaves in regular expressions become \u escapes, which mean the same there.
export function guardLines(text) {
  return text
    .replace(/[\u0080-\uffff]/g, (c) => '\\u' + c.charCodeAt(0).toString(16).padStart(4, '0'))
    .replace(/^\/\//gm, ' //');
}

export function checkText(text) {
  const problems = [];
  for (let i = 0; i < text.length; i++) {
    if (text.charCodeAt(i) > 127) {
      problems.push(`non-ASCII character at offset ${i}`);
      break;
    }
  }
  if (/^\/\//m.test(text)) problems.push('a line starts with "//"');
  for (const marker of ['Vistrel-version-###', '<<L>>']) if (!text.includes(marker)) problems.push(`marker ${marker} missing`);
  return problems;
}

export async function buildBundles(outDir) {
  fs.mkdirSync(outDir, { recursive: true });
  for (const v of variants) {
    const result = await build({
      entryPoints: [path.join(here, v.entry)],
      bundle: true,
      format: 'iife',
      platform: 'browser',
      target: ['es2020'],
      minify: true,
      charset: 'ascii',
      legalComments: 'none',
      // The model loaders name their default decoder files relative to their own module,
      // which a single script does not have. Any absolute address does for that default:
      // the player sets the decoder folders itself.
      define: { 'import.meta.url': '"file:///"' },
      write: false,
      logLevel: 'warning',
    });
    const text = guardLines(result.outputFiles[0].text);
    const problems = checkText(text);
    if (problems.length) throw new Error(`${v.file}: ${problems.join('; ')}`);
    const target = path.join(outDir, v.file);
    // Unchanged output keeps its time, so that nothing downstream rebuilds.
    if (!fs.existsSync(target) || fs.readFileSync(target, 'latin1') !== text) fs.writeFileSync(target, text, 'latin1');
  }
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  buildBundles(path.resolve(process.argv[2] || path.join(here, '..', 'build', 'player'))).catch((e) => {
    console.error(e.message || e);
    process.exit(1);
  });
}
