#!/usr/bin/env node
// The page's browser tests: node tests/web/run.mjs [SITE_DIR] [OUTPUT_DIR]
// (by default build-web/site and build-web/test-output of the project). Exits with the tests'
// status, or 77 (skipped), saying why, when chromium, the built site or node_modules is missing.
import { spawnSync } from 'node:child_process';
import { existsSync, mkdirSync, readdirSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = fileURLToPath(new URL('.', import.meta.url));
const root = resolve(here, '..', '..');
const site = resolve(process.argv[2] ?? join(root, 'build-web', 'site'));
const output = resolve(process.argv[3] ?? join(root, 'build-web', 'test-output'));

function skip(why) {
  console.log(`web tests skipped: ${why}`);
  process.exit(77);
}

if (!existsSync(join(here, 'node_modules', 'playwright-core', 'package.json'))) {
  skip(`no node_modules in ${here}: run "npm ci" there`);
}
// The same search as the tests make (page.mjs), without loading playwright.
const { findChromium } = await import('./page.mjs');
const chromium = findChromium();
if (!chromium) {
  skip(process.env.CHROMIUM ? `CHROMIUM=${process.env.CHROMIUM} does not exist` : 'no chromium on PATH (apt-get install chromium, or set CHROMIUM)');
}
if (!existsSync(join(site, 'index.html'))) skip(`no built site: ${join(site, 'index.html')} is missing (make web)`);

mkdirSync(output, { recursive: true });
const files = readdirSync(here).filter((f) => f.endsWith('.test.mjs')).sort().map((f) => join(here, f));
console.log(`web tests: ${files.length} files, site ${site}, output ${output}, ${chromium}`);
const run = spawnSync(process.execPath, ['--test', '--test-concurrency=2', ...files], {
  stdio: 'inherit',
  env: { ...process.env, TALLYPICK_SITE: site, TALLYPICK_TEST_OUTPUT: output, CHROMIUM: chromium },
});
if (run.error) throw run.error;
process.exit(run.status ?? 1);
