#!/usr/bin/env node
// Says at once, before any build, when this node is older than the playwright-core of
// package-lock.json accepts (its "engines"), rather than leaving it to playwright's
// own error in the middle of the tests. Written for old versions of node too.
import { readFileSync } from 'node:fs';

const lockFile = new URL('./package-lock.json', import.meta.url);
const lock = JSON.parse(readFileSync(lockFile, 'utf8'));
const playwright = (lock.packages || {})['node_modules/playwright-core'] || {};
const wanted = (playwright.engines || {}).node || '';

// The engines of playwright-core are a lower bound, ">=MAJOR[.MINOR[.PATCH]]".
const bound = /^\s*>=\s*(\d+)(?:\.(\d+))?(?:\.(\d+))?\s*$/.exec(wanted);
if (bound) {
  const need = bound.slice(1).map((part) => Number(part || 0));
  const have = process.versions.node.split('.').map(Number);
  let older = false;
  for (let i = 0; i < 3; i += 1) {
    if (have[i] !== need[i]) {
      older = have[i] < need[i];
      break;
    }
  }
  if (older) {
    console.error(
      `node ${process.versions.node} is too old for the browser tests: playwright-core ${playwright.version} ` +
        `(tests/web/package-lock.json) needs node ${wanted.trim()}. Install a newer nodejs ` +
        `(Debian 12's is 18), or put a newer node first on PATH.`,
    );
    process.exit(1);
  }
}
