// Skin scripts made by the generator: they parse, and small skins behave as their
// actions, texts, logic and templates say when loaded beside the player stand-in.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { createPlayerStandIn, PLAYER_MEMBERS } from '../support/playerstandin.mjs';
import { runSkinTable } from './skintable.mjs';
import { writeSkinScripts } from './skinharness.mjs';
import { JSDOM } from 'jsdom';

let dir;
const readScript = (name) => fs.readFileSync(path.join(dir, name + '.js'), 'utf8');

// The generator's test program writes the scripts of the table's skins.
before(() => {
  dir = fs.mkdtempSync(path.join(os.tmpdir(), 'vistrel-skinjs-'));
  writeSkinScripts(dir, 'vistrelcore_tst_javascriptskin');
});
after(() => fs.rmSync(dir, { recursive: true, force: true }));

test('every generated script parses', () => {
  const scripts = fs.readdirSync(dir).filter((f) => f.endsWith('.js'));
  assert.ok(scripts.includes('everything.js'));
  for (const file of scripts) execFileSync(process.execPath, ['--check', path.join(dir, file)]);
});

test('the stand-in offers exactly the player members', () => {
  const { window } = new JSDOM('<body></body>');
  const { player } = createPlayerStandIn(window);
  assert.deepEqual(Object.keys(player).sort(), [...PLAYER_MEMBERS].sort());
});

runSkinTable(test, readScript, createPlayerStandIn);
