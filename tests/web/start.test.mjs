// The page starts the program: the title screen, black around what it writes, then the main menu
// in the program's colours, inside the cyan border.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import {
  BAR, BLACK, BLUE, BRIGHT_WHITE, CYAN, GREEN, LIGHT_BLUE, LIGHT_GREY, YELLOW,
  colourMismatches, openPage, pcColour, press, rowsText, screenCells, screenshot, testSite, toMainMenu, waitForText,
} from './page.mjs';

const site = testSite();
before(site.setup);
after(site.teardown);

const borderColour = (page) => page.evaluate(() => getComputedStyle(document.querySelector('#border')).backgroundColor);

// The menu's rows as the program draws them on an untouched season (row: [column, text]...).
const MENU_TEXT = {
  1: [[1, '     TALLYPICK 1.0'], [34, ' MAIN MENU '], [65, '1992 SEASON']],
  2: [[1, BAR.trimEnd()]],
  3: [[65, 'F1 for HELP']],
  4: [[25, 'SCHEDULES'], [35, '   1. BY WEEK']],
  5: [[35, '   2. BY TEAM']],
  7: [[28, 'SCORES'], [35, '   3. BY WEEK']],
  8: [[35, '   4. BY TEAM']],
  10: [[25, 'STANDINGS'], [35, '   5. BY DIVISION']],
  11: [[35, '   6. BY COMPUTER RATING']],
  13: [[23, 'PREDICTIONS'], [35, '   7. BY WEEK']],
  14: [[35, '   8. BY TEAM']],
  15: [[35, '   9. BY USER']],
  17: [[1, BAR.trimEnd()]],
  19: [[26, ' NO SCORES HAVE BEEN ENTERED ']],
  20: [[22, 'PRESS ALT-E TO ENTER SCORES FOR WEEK 1 ']],
  22: [[15, "USE THE ARROW KEYS AND 'ENTER' TO SELECT YOUR CHOICE"]],
  23: [[31, "PRESS 'ESC' TO EXIT"]],
};

function page80(texts) {
  const rows = Array.from({ length: 25 }, () => ' '.repeat(80));
  for (const [row, parts] of Object.entries(texts)) {
    for (const [col, text] of parts) {
      const r = rows[row - 1];
      rows[row - 1] = r.slice(0, col - 1) + text + r.slice(col - 1 + text.length);
    }
  }
  return rows;
}

// The menu's colours by position, the highlight bar on item `bar` (row, first column, length).
function menuColours(bar) {
  return (row, col, cell) => {
    const onBar = row === bar.row && col >= 41 && col < 41 + bar.length;
    let fg = BRIGHT_WHITE;
    if (row === 3 && col >= 65 && col < 76) fg = YELLOW;
    if (row === 19 && col >= 26 && col < 26 + 29) fg = LIGHT_BLUE;
    if (row === 20 && col >= 22 && col < 22 + 39) fg = GREEN;
    if ((row === 22 && col >= 15 && col < 67) || (row === 23 && col >= 31 && col < 50)) fg = YELLOW;
    // A blank's foreground is not seen, except on the bar.
    return { bg: onBar ? GREEN : BLUE, fg: cell.ch === ' ' && !onBar ? undefined : fg };
  };
}

describe('starting the program', () => {
  test('the title screen, then the main menu after a key', async () => {
    const context = await site.browser.newContext();
    const page = await openPage(context, site.url());
    await waitForText(page, 'PRESS ANY KEY TO CONTINUE...', { row: 24 });

    const title = await screenCells(page);
    const text = rowsText(title);
    assert.equal(text[0], BAR);
    assert.equal(text[2].trimEnd(), ' '.repeat(27) + 'T A L L Y P I C K  1.0');
    assert.equal(text[21], BAR);
    assert.equal(text[23].trimEnd(), ' '.repeat(24) + ' PRESS ANY KEY TO CONTINUE...');
    for (const row of [2, 4, 10, 21, 23, 25]) assert.equal(text[row - 1].trim(), '', `row ${row}`);
    // Blue only where the title writes, the terminal's black around it.
    const written = (r, c) => ((r === 1 || r === 22) && c <= 79) || (r === 3 && c >= 28 && c <= 49) ||
      (r === 24 && c >= 25 && c <= 53);
    assert.deepEqual(colourMismatches(title, (r, c) => (written(r, c)
      ? { fg: BRIGHT_WHITE, bg: BLUE } : { fg: LIGHT_GREY, bg: BLACK })).slice(0, 5), []);
    assert.equal(pcColour(await borderColour(page)), CYAN, 'the border');
    await screenshot(page, 'title-screen');

    await press(page, 'KeyX');
    await waitForText(page, 'MAIN MENU', { row: 1 });
    const menu = await screenCells(page);
    assert.deepEqual(rowsText(menu), page80(MENU_TEXT));
    assert.deepEqual(colourMismatches(menu, menuColours({ row: 4, length: 7 })).slice(0, 5), []);
    assert.equal(pcColour(await borderColour(page)), CYAN, 'the border');
    await screenshot(page, 'main-menu');

    // The bar follows the arrows and wraps from the first item to the last.
    await press(page, 'ArrowUp');
    await waitForMenuBar(page, 15);
    assert.deepEqual(colourMismatches(await screenCells(page), menuColours({ row: 15, length: 7 })).slice(0, 5), []);
    assert.deepEqual(page.errors, []);
    await context.close();
  });

  // The page is painted before the program's large downloads begin (what a phone's first paint waits
  // for), and its text is all there once it is shown; also when its frames come slowly, as on a busy
  // device (here each a tenth of a second late).
  test('the page is shown, its text laid out, before the program is fetched', async () => {
    const context = await site.browser.newContext();
    await context.addInitScript(() => {
      const nextFrame = window.requestAnimationFrame.bind(window);
      window.requestAnimationFrame = (callback) => setTimeout(() => nextFrame(callback), 100);
      new MutationObserver((changes, observer) => {
        if (!document.documentElement || document.documentElement.classList.contains('fitting')) return;
        window.shownAt = performance.now();
        window.textWaitingWhenShown = [...document.documentElement.classList].filter((name) => name.endsWith('-waiting'));
        observer.disconnect();
      }).observe(document, { attributes: true, subtree: true, attributeFilter: ['class'] });
    });
    const page = await openPage(context, site.url());
    await waitForText(page, 'PRESS ANY KEY TO CONTINUE...', { row: 24 });
    const start = await page.evaluate(() => ({
      shownAt: window.shownAt,
      textWaiting: window.textWaitingWhenShown,
      programAt: performance.getEntriesByType('resource').find((r) => r.name.endsWith('/tallypick.js'))?.startTime,
    }));
    assert.deepEqual(start.textWaiting, []);
    assert.ok(start.shownAt <= start.programAt, `shown at ${start.shownAt} ms, the program fetched at ${start.programAt} ms`);
    await context.close();
  });
});

async function waitForMenuBar(page, row, timeout = 5000) {
  const end = Date.now() + timeout;
  for (;;) {
    const cells = await screenCells(page);
    if (cells[row - 1][40].bg === GREEN) return;
    if (Date.now() > end) throw new Error(`the menu's bar did not reach row ${row}:\n${rowsText(cells).join('\n')}`);
    await new Promise((ok) => setTimeout(ok, 15));
  }
}

describe('a font that does not load', () => {
  const isFont = (path) => /\.(woff2?|ttf|otf)$/i.test(path);
  const broken = testSite({ failing: isFont });
  before(broken.setup);
  after(broken.teardown);

  test('the program still starts and draws its screens', async (t) => {
    const context = await broken.browser.newContext();
    const page = await openPage(context, broken.url());
    const rows = await toMainMenu(page);
    assert.deepEqual(rows, page80(MENU_TEXT));
    assert.deepEqual(colourMismatches(await screenCells(page), menuColours({ row: 4, length: 7 })).slice(0, 5), []);
    const asked = broken.server.requests.filter(isFont);
    if (asked.length === 0) t.diagnostic('the page asked for no font file');
    await screenshot(page, 'main-menu-without-font');
    await context.close();
  });
});
