#!/usr/bin/env node
// Figures of the page, never a pass or a fail: node tests/web/bench.mjs [SITE_DIR]
// How long the page takes from a key to the screen drawn after it (measured in the page, its
// window.tallypickPage.keyTimings), and how large the wasm is, plain and gzipped.
import { existsSync, readFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { gzipSync } from 'node:zlib';

if (process.argv[2]) process.env.TALLYPICK_SITE = resolve(process.argv[2]);
const { chromiumVersion, findChromium, launchBrowser, openPage, press, serveSite, siteDir, toMainMenu, waitForText } =
  await import('./page.mjs');

function skip(why) {
  console.log(`bench skipped: ${why}`);
  process.exit(77);
}
if (!existsSync(new URL('./node_modules/playwright-core/package.json', import.meta.url))) skip('no node_modules: run "npm ci" in tests/web');
if (!findChromium()) skip('no chromium on PATH or in CHROMIUM');
if (!existsSync(join(siteDir, 'index.html'))) skip(`no built site in ${siteDir}`);

const kb = (n) => `${(n / 1024).toFixed(1)} KB`;
const wasm = join(siteDir, 'tallypick.wasm');
if (existsSync(wasm)) {
  const bytes = readFileSync(wasm);
  console.log(`wasm: ${kb(bytes.length)}, gzipped ${kb(gzipSync(bytes, { level: 9 }).length)} (goal: under 600 KB)`);
} else {
  console.log(`wasm: no ${wasm}`);
}

const server = await serveSite(siteDir);
const browser = await launchBrowser();
try {
  const page = await openPage(await browser.newContext(), server.url + 'index.html');
  await toMainMenu(page);
  const start = await page.evaluate(() => window.tallypickPage.keyTimings.length);

  // Each step: keys, then the screen that shows they were handled.
  const rounds = 10;
  for (let i = 0; i < rounds; i++) {
    await press(page, 'ArrowDown', 'ArrowDown', 'ArrowUp', 'ArrowUp');
    await press(page, 'Alt+KeyE');
    await waitForText(page, 'WEEK 1', { row: 3 });
    await press(page, '2', '4', '1', '7', 'Tab', 'Shift+Tab', 'Delete', 'ArrowRight', 'ArrowLeft');
    await press(page, 'Alt+KeyQ');
    await waitForText(page, 'MAIN MENU', { row: 1 });
    await press(page, 'F1');
    await waitForText(page, 'PRESS ANY KEY TO LEAVE THIS SCREEN', { row: 24 });
    await press(page, 'KeyX');
    await waitForText(page, 'MAIN MENU', { row: 1 });
  }
  const keys = rounds * 17;
  await page.waitForFunction((n) => window.tallypickPage.keyTimings.length >= n, start + keys, { timeout: 10000 })
    .catch(() => {});
  const timings = await page.evaluate((from) => window.tallypickPage.keyTimings.slice(from), start);
  const sorted = [...timings].sort((a, b) => a - b);
  const median = sorted.length ? (sorted.length % 2 ? sorted[(sorted.length - 1) / 2]
    : (sorted[sorted.length / 2 - 1] + sorted[sorted.length / 2]) / 2) : NaN;
  console.log(`key to updated screen: ${timings.length} keys timed of ${keys} pressed, ` +
    `median ${median.toFixed(2)} ms, worst ${sorted.at(-1)?.toFixed(2)} ms (goal: under 5 ms median)`);

  // An idle page does nothing: the main thread's work while the menu waits for a key,
  // and while the score form waits (its cursor blinks by one timer).
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Performance.enable');
  const busy = async () => {
    const { metrics } = await cdp.send('Performance.getMetrics');
    return metrics.find((m) => m.name === 'TaskDuration').value * 1000;
  };
  const idleFor = async (what, seconds) => {
    const before = await busy();
    await new Promise((ok) => setTimeout(ok, seconds * 1000));
    console.log(`${what}: ${((await busy()) - before).toFixed(1)} ms of the page's work in ${seconds} s`);
  };
  await idleFor('idle at the main menu', 5);
  await press(page, 'Alt+KeyE');
  await waitForText(page, 'WEEK 1', { row: 3 });
  await idleFor('idle on the score form', 5);
  console.log(`browser: ${chromiumVersion()}`);
} finally {
  await browser.close();
  await server.close();
}
