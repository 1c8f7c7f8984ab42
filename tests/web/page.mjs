// What every browser test of the page shares: the site served from this machine, Debian's
// chromium, and the screen read back from the page's cells (text and colours).
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, readFileSync, statSync } from 'node:fs';
import { dirname, extname, join, normalize, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';

import { serveSite as serveFolder } from '../../tools/serve_site.mjs';

export const here = dirname(fileURLToPath(import.meta.url));
export const projectRoot = resolve(here, '..', '..');
export const siteDir = resolve(process.env.TALLYPICK_SITE ?? join(projectRoot, 'build-web', 'site'));
export const outputDir = resolve(process.env.TALLYPICK_TEST_OUTPUT ?? join(projectRoot, 'build-web', 'test-output'));
// The shipped seasons as the project keeps them: the same files the page ships.
export const dataDir = join(projectRoot, 'data');

export const ROWS = 25;
export const COLS = 80;

// The PC's 16 colours, by number.
export const PALETTE = [
  '000000', '0000AA', '00AA00', '00AAAA', 'AA0000', 'AA00AA', 'AA5500', 'AAAAAA',
  '555555', '5555FF', '55FF55', '55FFFF', 'FF5555', 'FF55FF', 'FFFF55', 'FFFFFF',
];
export const BLACK = 0, BLUE = 1, GREEN = 2, CYAN = 3, RED = 4, MAGENTA = 5, BROWN = 6, LIGHT_GREY = 7;
export const DARK_GREY = 8, LIGHT_BLUE = 9, LIGHT_GREEN = 10, LIGHT_CYAN = 11, LIGHT_RED = 12;
export const LIGHT_MAGENTA = 13, YELLOW = 14, BRIGHT_WHITE = 15;

// A computed CSS colour ("rgb(0, 0, 170)") as a PC colour number; anything else is an error.
export function pcColour(css) {
  const m = /^rgba?\((\d+),\s*(\d+),\s*(\d+)(?:,\s*([\d.]+))?\)$/.exec(css.trim());
  if (!m || (m[4] !== undefined && Number(m[4]) !== 1)) throw new Error(`not an opaque colour: ${css}`);
  const hex = [m[1], m[2], m[3]].map((v) => Number(v).toString(16).padStart(2, '0')).join('').toUpperCase();
  const n = PALETTE.indexOf(hex);
  if (n < 0) throw new Error(`colour ${css} (#${hex}) is none of the PC's 16`);
  return n;
}

// The PC's characters as the page shows them: code page 437, with 0 and 255 blanks.
const CP437_HIGH =
  'ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀' +
  'αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■ ';
const CP437_LOW = ' ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼';
export function cp437(byte) {
  if (byte < 32) return CP437_LOW[byte];
  if (byte < 127) return String.fromCharCode(byte);
  if (byte === 127) return '⌂';
  return CP437_HIGH[byte - 128];
}

// A screen image as the program keeps one (a BSAVE of the text screen: 7 bytes of header, then
// character and attribute per cell), as 25 rows of 80 {ch, fg, bg}.
export function screenImage(file) {
  const bytes = readFileSync(file).subarray(7);
  const rows = [];
  for (let r = 0; r < ROWS; r++) {
    const row = [];
    for (let c = 0; c < COLS; c++) {
      const i = (r * COLS + c) * 2;
      row.push({ ch: cp437(bytes[i]), fg: bytes[i + 1] & 15, bg: bytes[i + 1] >> 4 });
    }
    rows.push(row);
  }
  return rows;
}

// --- The site ---------------------------------------------------------------------------------

// The site is served as `make web-serve` serves it (tools/serve_site.mjs).
export function serveSite(dir = siteDir, options = {}) {
  return serveFolder(dir, options);
}

// --- The browser ------------------------------------------------------------------------------

// Debian's chromium: $CHROMIUM, or chromium on PATH. Undefined when there is none.
export function findChromium() {
  if (process.env.CHROMIUM) return existsSync(process.env.CHROMIUM) ? process.env.CHROMIUM : undefined;
  for (const name of ['chromium', 'chromium-browser']) {
    for (const d of (process.env.PATH ?? '').split(':')) {
      if (d && existsSync(join(d, name))) return join(d, name);
    }
  }
  return undefined;
}

const FLAGS = [
  '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync',
];

function launchOptions() {
  const executablePath = findChromium();
  if (!executablePath) throw new Error('no chromium: install Debian\'s chromium or set CHROMIUM');
  return { executablePath, headless: true, args: FLAGS, chromiumSandbox: process.getuid?.() === 0 ? false : undefined };
}

export async function launchBrowser() {
  const { chromium } = await import('playwright-core');
  return chromium.launch(launchOptions());
}

// A browser with a profile kept in `dir`, as a user's is: one context, not an incognito one.
export async function launchProfile(dir) {
  const { chromium } = await import('playwright-core');
  return chromium.launchPersistentContext(dir, launchOptions());
}

// One browser and one server for a test file: `setup()` in before(), `teardown()` in after().
export function testSite(options = {}) {
  const s = { browser: undefined, server: undefined };
  s.setup = async () => {
    s.server = await serveSite(siteDir, options);
    s.browser = await launchBrowser();
  };
  s.teardown = async () => {
    await s.browser?.close();
    await s.server?.close();
  };
  s.url = (query = '') => s.server.url + 'index.html' + query;
  return s;
}

// A page of `context` on the site, the errors of its scripts collected in page.errors.
export async function openPage(context, url, { state = 'running' } = {}) {
  const page = await context.newPage();
  page.errors = [];
  page.on('pageerror', (e) => page.errors.push(String(e)));
  await page.goto(url);
  if (state) await waitForState(page, state);
  return page;
}

export async function pageState(page) {
  return page.evaluate(() => document.body?.dataset.state);
}

export async function waitForState(page, state, timeout = 20000) {
  try {
    await page.waitForFunction((s) => document.body?.dataset.state === s, state, { timeout, polling: 20 });
  } catch {
    const now = await pageState(page).catch(() => '?');
    const msg = await page.evaluate(() => document.querySelector('#message')?.textContent ?? '').catch(() => '');
    throw new Error(`the page did not reach state "${state}" in ${timeout} ms: it is "${now}"` +
      (msg ? `, its message: ${msg}` : '') + (page.errors?.length ? `\nscript errors:\n${page.errors.join('\n')}` : ''));
  }
}

// --- The screen -------------------------------------------------------------------------------

// The screen as the page shows it: each row a span for each run of cells in the same colours,
// each character of a span one cell in the span's computed colours. 25 rows of 80 {ch, fg, bg}.
export async function screenCells(page) {
  const raw = await page.evaluate(() => {
    const screen = document.querySelector('#screen');
    if (!screen) return { error: 'the page has no #screen' };
    const rows = [...screen.children].filter((e) => e.matches('div.row'));
    return {
      rows: rows.map((row) => [...row.childNodes].map((run) => {
        if (!(run instanceof HTMLSpanElement)) return { error: `a ${run.nodeName} in the row` };
        const style = getComputedStyle(run);
        return { text: run.textContent, fg: style.color, bg: style.backgroundColor };
      })),
    };
  });
  if (raw.error) throw new Error(raw.error);
  if (raw.rows.length !== ROWS) throw new Error(`#screen has ${raw.rows.length} rows, not ${ROWS}`);
  return raw.rows.map((runs, r) => {
    const row = [];
    for (const run of runs) {
      if (run.error) throw new Error(`row ${r + 1}: ${run.error}`);
      for (const ch of run.text) {
        const c = row.length;
        try {
          row.push({ ch, fg: pcColour(run.fg), bg: pcColour(run.bg) });
        } catch (e) {
          throw new Error(`cell ${r + 1},${c + 1}: ${e.message}`);
        }
      }
    }
    if (row.length !== COLS) throw new Error(`row ${r + 1} has ${row.length} cells, not ${COLS}`);
    return row;
  });
}

export const rowsText = (cells) => cells.map((row) => row.map((c) => c.ch).join(''));

// The screen's 25 rows of text, as screenCells reads them without the colours.
export async function screenText(page) {
  return page.evaluate(() => {
    const screen = document.querySelector('#screen');
    if (!screen) return [];
    return [...screen.querySelectorAll(':scope > div.row')].map((row) => row.textContent);
  });
}

const framed = (rows) => rows.map((r, i) => `${String(i + 1).padStart(2)}|${r}|`).join('\n');

// Polls the page's cells until `predicate(rows of text)` holds; on timeout the error shows the screen.
export async function waitForScreen(page, predicate, { timeout = 10000, what = 'the screen expected' } = {}) {
  const end = Date.now() + timeout;
  let rows = [];
  for (;;) {
    try {
      rows = await screenText(page);
    } catch (e) {
      // The page starting again (a reload) is no screen yet.
      if (!/context was destroyed|navigation/i.test(String(e))) throw e;
      rows = [];
    }
    if (rows.length && predicate(rows)) return rows;
    if (Date.now() > end) break;
    await new Promise((ok) => setTimeout(ok, 15));
  }
  const state = await pageState(page).catch(() => '?');
  const figures = await page.evaluate(() => {
    const f = window.tallypickPage;
    return f ? `${f.framesShown} frames shown, ${f.keyTimings.length} keys drawn` : 'no window.tallypickPage';
  }).catch(() => '?');
  throw new Error(`timed out after ${timeout} ms waiting for ${what}; page state "${state}", ${figures}; ` +
    `the screen:\n${framed(rows)}` + (page.errors?.length ? `\nscript errors:\n${page.errors.join('\n')}` : ''));
}

// Waits for `text` on the screen, or on row `row` (1 to 25) when given.
export function waitForText(page, text, { row, timeout } = {}) {
  return waitForScreen(page, (rows) => (row ? rows[row - 1]?.includes(text) : rows.some((r) => r.includes(text))),
    { timeout, what: JSON.stringify(text) + (row ? ` on row ${row}` : '') });
}

// Waits until the text has gone from the screen.
export function waitForGone(page, text, { timeout } = {}) {
  return waitForScreen(page, (rows) => !rows.some((r) => r.includes(text)), { timeout, what: `${JSON.stringify(text)} to go` });
}

export async function screenshot(page, name) {
  mkdirSync(outputDir, { recursive: true });
  const path = join(outputDir, `${name}.png`);
  await page.screenshot({ path, fullPage: true });
  return path;
}

// Presses keys one after another ('Alt+KeyE', 'Digit2', '7', 'Shift+Tab').
export async function press(page, ...keys) {
  for (const k of keys.flat()) await page.keyboard.press(k);
}

// From the title screen on to the main menu.
export async function toMainMenu(page) {
  await waitForText(page, 'PRESS ANY KEY TO CONTINUE...', { row: 24 });
  await page.keyboard.press('Space');
  return waitForText(page, 'MAIN MENU', { row: 1 });
}

// The cells whose colours are not those `expected(row, col, cell)` gives ({fg, bg}, either may be
// left out; nothing to skip the cell), rows and columns counted from 1, as "row,col: ..." lines.
export function colourMismatches(cells, expected) {
  const wrong = [];
  for (let r = 1; r <= ROWS; r++) {
    for (let c = 1; c <= COLS; c++) {
      const cell = cells[r - 1][c - 1];
      const want = expected(r, c, cell);
      if (!want) continue;
      if ((want.fg !== undefined && cell.fg !== want.fg) || (want.bg !== undefined && cell.bg !== want.bg)) {
        wrong.push(`${r},${c} ${JSON.stringify(cell.ch)}: fg ${cell.fg} bg ${cell.bg}, expected fg ${want.fg ?? '-'} bg ${want.bg ?? '-'}`);
      }
    }
  }
  return wrong;
}

// The text of columns `col` to `col + length - 1` of row `row`, both from 1.
export const textAt = (rows, row, col, length) => rows[row - 1].slice(col - 1, col - 1 + length);

// The bar of shaded blocks the program draws across its screens: a blank and 78 of them.
export const BAR = ' ' + '▒'.repeat(78) + ' ';

// The season's first file as the program writes it: its lines (CR LF ended) and their items.
export function da1Layout(bytes) {
  const text = Buffer.from(bytes).toString('latin1');
  const lines = text.split('\r\n');
  const last = lines.pop();
  return {
    endsWithCrLf: last === '',
    lines,
    items: lines.map((l) => l.split(',').map((s) => s.trim())),
  };
}

export function chromiumVersion() {
  const exe = findChromium();
  try {
    return exe ? execFileSync(exe, ['--version'], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] }).trim() : '';
  } catch {
    return '';
  }
}

// Clicks #download: the file's suggested name and its bytes.
export async function downloadSeason(page) {
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#download')]);
  const path = await download.path();
  return { name: download.suggestedFilename(), bytes: readFileSync(path) };
}

// Gives #upload a file of that name and content. The page's question before a good file replaces
// the season is answered yes (`replace: false`: no); the questions asked are kept in page.asked.
export function uploadSeason(page, name, bytes, { replace = true } = {}) {
  page.replaceAnswer = replace;
  if (!page.asked) {
    page.asked = [];
    page.on('dialog', (dialog) => {
      if (dialog.type() !== 'confirm') return dialog.dismiss();
      page.asked.push(dialog.message());
      return page.replaceAnswer ? dialog.accept() : dialog.dismiss();
    });
  }
  return page.setInputFiles('#upload', { name, mimeType: 'application/octet-stream', buffer: Buffer.from(bytes) });
}

// Gives #import a games file of that name and text.
export function importGames(page, name, text) {
  return page.setInputFiles('#import', { name, mimeType: 'text/csv', buffer: Buffer.from(text) });
}

export async function messageText(page) {
  return page.evaluate(() => document.querySelector('#message')?.textContent ?? '');
}

// The untouched shipped season's first file.
export const shippedDa1 = () => readFileSync(join(dataDir, '1992.da1'));
