#!/usr/bin/env node
// Figures of the page, never a pass or a fail: node tests/web/bench.mjs [SITE_DIR]
// How long the page takes from a key to the screen drawn after it (measured in the page, its
// window.tallypickPage.keyTimings), how large the wasm is, plain and gzipped; the start on a CPU
// slowed four times (its long tasks), and the first key beside the later ones; Lighthouse's
// figures where it is installed.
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
const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  if (sorted.length === 0) return NaN;
  return sorted.length % 2 ? sorted[(sorted.length - 1) / 2] : (sorted[sorted.length / 2 - 1] + sorted[sorted.length / 2]) / 2;
};
const ms = (value) => `${value.toFixed(1)} ms`;

// A fresh page (its own storage, as a first visit) on a CPU slowed `slowdown` times, its long
// tasks (over 50 ms, as the browser reports them) from the start on; resolves at the title screen.
async function startPage(slowdown) {
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.addInitScript(() => {
    window.benchTasks = [];
    new PerformanceObserver((list) => {
      for (const task of list.getEntries()) window.benchTasks.push({ at: task.startTime, duration: task.duration });
    }).observe({ type: 'longtask', buffered: true });
  });
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: slowdown });
  await page.goto(server.url + 'index.html');
  await waitForText(page, 'PRESS ANY KEY TO CONTINUE...', { row: 24, timeout: 60000 });
  const titleAt = await page.evaluate(() => performance.now());
  // The page's work while the title waits (the first key's code made ready) is start work too.
  await new Promise((ok) => setTimeout(ok, 3000));
  return { context, page, titleAt };
}

// The first key and the nine after it, each to the frame shown by the program (its work) and to
// the browser's frame that draws it. The first key leaves the title for the main menu, a frame
// that changes nearly every cell, as F1 (the help) and X (back to the menu) do; the arrows change
// a few cells.
const KEYS = ['Space', 'ArrowDown', 'ArrowUp', 'F1', 'KeyX', 'ArrowDown', 'ArrowUp', 'F1', 'KeyX', 'ArrowDown'];
const WHOLE_SCREEN = new Set(['F1', 'KeyX']);
async function firstAndLaterKeys(page) {
  for (const [i, key] of KEYS.entries()) {
    await page.keyboard.press(key);
    await page.waitForFunction((n) => window.tallypickPage.keyFrames.length >= n, i + 1, { timeout: 10000 })
      .catch(() => {});
    await new Promise((ok) => setTimeout(ok, 150));
  }
  const { keyTimings, keyFrames } = await page.evaluate(() => window.tallypickPage);
  const later = (whole) => KEYS.map((key, i) => [key, i]).filter(([key, i]) => i > 0 && WHOLE_SCREEN.has(key) === whole);
  return {
    first: keyFrames[0], firstProgram: keyTimings[0],
    whole: median(later(true).map(([, i]) => keyFrames[i])), wholeProgram: median(later(true).map(([, i]) => keyTimings[i])),
    few: median(later(false).map(([, i]) => keyFrames[i])),
  };
}

try {
  for (const slowdown of [4, 1]) {
    const runs = [];
    for (let run = 0; run < 3; run++) {
      const { context, page, titleAt } = await startPage(slowdown);
      const tasks = await page.evaluate(() => window.benchTasks);
      runs.push({ titleAt, tasks, ...await firstAndLaterKeys(page) });
      await context.close();
    }
    const longest = runs.map((r) => Math.max(0, ...r.tasks.map((t) => t.duration)));
    const over = runs.map((r) => r.tasks.filter((t) => t.duration > 100).length);
    const cpu = slowdown === 1 ? 'a CPU at full speed' : `a CPU slowed ${slowdown} times`;
    console.log(`start on ${cpu}, 3 first visits: the title shown after ${runs.map((r) => ms(r.titleAt)).join(', ')}; ` +
      `the longest task ${longest.map(ms).join(', ')}, tasks over 100 ms ${over.join(', ')} (goal: none over 100 ms on a CPU slowed 4 times)`);
    const each = (name) => runs.map((r) => ms(r[name])).join(', ');
    console.log(`first key on ${cpu} (the title to the menu): to the frame that draws it ${each('first')}, the program's ` +
      `part ${each('firstProgram')}; later keys, median: of the whole screen (F1, X) ${each('whole')}, the program's ` +
      `part ${each('wholeProgram')}; of a few cells (arrows) ${each('few')} (goal: the first within one frame, 16.7 ms, ` +
      'as the later ones)');
  }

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
  console.log(`key to updated screen: ${timings.length} keys timed of ${keys} pressed, ` +
    `median ${median(timings).toFixed(2)} ms, worst ${sorted.at(-1)?.toFixed(2)} ms (goal: under 5 ms median)`);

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
  await lighthouse();
  console.log(`browser: ${chromiumVersion()}`);
} finally {
  await browser.close();
  await server.close();
}

// Lighthouse's four scores and its timings of the page, for a phone and for a desktop, in Debian's
// chromium (it downloads no browser), from tests/web/lighthouse/ (npm ci there; make web-bench does
// it): left out when it is not installed. The audits that cost a score are named after it.
async function lighthouse() {
  const modules = new URL('./lighthouse/node_modules/', import.meta.url);
  if (!existsSync(new URL('lighthouse/package.json', modules))) {
    console.log('lighthouse: not installed, its figures left out (npm ci in tests/web/lighthouse adds them)');
    return;
  }
  const { default: run } = await import(new URL('lighthouse/core/index.js', modules));
  const { default: desktopConfig } = await import(new URL('lighthouse/core/config/desktop-config.js', modules));
  const { launch } = await import(new URL('chrome-launcher/dist/index.js', modules));
  const categories = ['performance', 'accessibility', 'best-practices', 'seo'];
  const forms = [
    { name: 'mobile, CPU slowed 4 times', config: undefined, goal: 'performance 95 or more, the others 100' },
    { name: 'desktop', config: desktopConfig, goal: 'all 100' },
  ];
  for (const form of forms) {
    const chrome = await launch({ chromePath: findChromium(), chromeFlags: ['--headless=new', '--no-sandbox', '--disable-gpu'] });
    try {
      const { lhr } = await run(server.url + 'index.html',
        { port: chrome.port, output: 'json', logLevel: 'error', onlyCategories: categories }, form.config);
      const score = (name) => Math.round((lhr.categories[name]?.score ?? NaN) * 100);
      const audit = (name) => lhr.audits[name]?.displayValue ?? '?';
      // The audits weighed in a score that did not pass (a score under 0.9, as Lighthouse marks them).
      const missed = categories.flatMap((name) => (lhr.categories[name]?.auditRefs ?? [])
        .filter((ref) => ref.weight > 0 && lhr.audits[ref.id]?.score !== null && lhr.audits[ref.id]?.score < 0.9)
        .map((ref) => ref.id));
      console.log(`lighthouse ${lhr.lighthouseVersion} (${form.name}): performance ${score('performance')}, ` +
        `accessibility ${score('accessibility')}, best practices ${score('best-practices')}, SEO ${score('seo')} ` +
        `(goal: ${form.goal}); first contentful paint ${audit('first-contentful-paint')}, total blocking time ` +
        `${audit('total-blocking-time')}, largest contentful paint ${audit('largest-contentful-paint')}` +
        (missed.length > 0 ? `; below 90: ${[...new Set(missed)].join(', ')}` : ''));
    } finally {
      await chrome.kill();
    }
  }
}
