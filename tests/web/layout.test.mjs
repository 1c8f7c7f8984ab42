// The screen in windows of every size: beside the panel where both fit, below it where not, as large
// as the room allows (a whole multiple of the 9x16 cell where one fits), always whole in the window,
// and at the usual desktop sizes taking most of the width with nothing to scroll.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { openPage, press, screenText, screenshot, testSite, toMainMenu } from './page.mjs';

const site = testSite();
before(site.setup);
after(site.teardown);

// The page's geometry: rectangles of the screen with its border, the panel and the footer, the
// width and height of a cell, and how far the page reaches (what would scroll).
function geometry(page) {
  return page.evaluate(() => {
    const box = (selector) => {
      const r = document.querySelector(selector).getBoundingClientRect();
      return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height };
    };
    const rows = [...document.querySelectorAll('#screen > div.row')];
    const row = rows[0].getBoundingClientRect();
    return {
      border: box('#border'), side: box('#side'), footer: box('footer'),
      cell: { width: row.width / 80, height: row.height },
      // Each row's runs of cells: where each starts and ends against its row, and its cells.
      runs: rows.map((line) => {
        const start = line.getBoundingClientRect().left;
        return [...line.children].map((run) => {
          const r = run.getBoundingClientRect();
          return { left: r.left - start, right: r.right - start, cells: [...run.textContent].length };
        });
      }),
      page: { width: document.scrollingElement.scrollWidth, height: document.scrollingElement.scrollHeight },
      window: { width: innerWidth, height: innerHeight },
    };
  });
}

// width, height: the window; beside: the panel beside the screen (else below it); share: the least
// part of the window's width the screen takes; cell: its width in pixels where it is a whole
// multiple of 9; still: nothing to scroll.
const WINDOWS = [
  { width: 1366, height: 768, beside: true, share: 0.6, still: true },
  { width: 1920, height: 1080, beside: true, share: 0.6, cell: 18, still: true },
  { width: 1280, height: 720, beside: true, still: true },
  { width: 2560, height: 1440, beside: true, share: 0.6, still: true },
  { width: 1024, height: 768, beside: false },
  { width: 800, height: 600, beside: false, cell: 9 },
  // Below 600 rows the panel, with its upload and import, is taller than the room beside the
  // screen: it scrolls within itself, the page does not.
  { width: 1600, height: 500, beside: true, still: true },
];

describe('the screen in any window', () => {
  test('beside the panel or below it, as large as fits, whole in the window', async () => {
    const context = await site.browser.newContext({ viewport: { width: 1366, height: 768 } });
    const page = await openPage(context, site.url());
    const menu = await toMainMenu(page);

    for (const w of WINDOWS) {
      const name = `${w.width}x${w.height}`;
      await page.setViewportSize({ width: w.width, height: w.height });
      // The size follows the window in the next frame.
      await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
      const g = await geometry(page);

      // The whole screen is in the window, its cells 9 by 16 scaled alike.
      assert.ok(g.border.left >= 0 && g.border.top >= 0, `${name}: the screen starts inside the window`);
      assert.ok(g.border.right <= g.window.width && g.border.bottom <= g.window.height,
        `${name}: the screen ends inside the window: ${JSON.stringify(g.border)}`);
      assert.ok(Math.abs(g.cell.height / g.cell.width - 16 / 9) < 0.01, `${name}: cells of ${g.cell.width} by ${g.cell.height}`);
      // A cell is 1/80 of a row, and every cell as wide: each run of cells starts and ends
      // where its cells do.
      const first = g.runs[0][0];
      const cellWidth = (first.right - first.left) / first.cells;
      assert.ok(Math.abs(cellWidth - g.cell.width) < 0.05, `${name}: a cell is 1/80 of a row`);
      g.runs.forEach((runs, r) => {
        let cells = 0;
        for (const run of runs) {
          const ends = [cells * cellWidth, (cells + run.cells) * cellWidth];
          assert.ok(Math.abs(run.left - ends[0]) < 0.05 && Math.abs(run.right - ends[1]) < 0.05,
            `${name}: row ${r + 1}, the run of cells ${cells + 1} to ${cells + run.cells} spans ${run.left} to ${run.right} px`);
          cells += run.cells;
        }
      });
      assert.ok(g.page.width <= g.window.width, `${name}: nothing to scroll sideways`);
      if (w.cell) assert.equal(g.cell.width, w.cell, `${name}: the cell is a whole multiple`);
      if (w.share) assert.ok(g.border.width >= w.share * w.width, `${name}: the screen takes ${g.border.width} px`);
      if (w.still) {
        assert.ok(g.page.height <= g.window.height, `${name}: the page is ${g.page.height} px tall`);
        assert.ok(g.side.bottom <= g.window.height, `${name}: the panel ends inside the window: ${JSON.stringify(g.side)}`);
      }

      if (w.beside) {
        assert.ok(g.side.left >= g.border.right && g.side.top < g.border.bottom, `${name}: the panel beside the screen`);
        // As large as fits: a screen a ninth larger would not (the page reaches the window's
        // right or its bottom within that).
        const reach = Math.max(g.side.right / g.window.width, g.footer.bottom / g.window.height);
        assert.ok(reach > 8 / 9, `${name}: the page reaches ${reach.toFixed(3)} of the window`);
      } else {
        assert.ok(g.side.top >= g.border.bottom, `${name}: the panel below the screen`);
        const reach = Math.max(g.border.width / g.window.width, g.border.bottom / g.window.height);
        assert.ok(reach > 8 / 9, `${name}: the screen reaches ${reach.toFixed(3)} of the window`);
      }
      await screenshot(page, `window-${name}`);
    }
    // The program went on meanwhile, its screen untouched.
    assert.deepEqual(await screenText(page), menu);
    assert.deepEqual(page.errors, []);
    await context.close();
  });

  test('a panel taller than the room beside the screen scrolls within itself, by Tab and by its keys', async () => {
    const context = await site.browser.newContext({ viewport: { width: 1600, height: 500 } });
    const page = await openPage(context, site.url());
    const menu = await toMainMenu(page);
    const panel = () => page.evaluate(() => {
      const side = document.querySelector('#side');
      const box = side.getBoundingClientRect();
      const focused = document.activeElement;
      const f = focused.getBoundingClientRect();
      const ring = getComputedStyle(focused);
      return {
        scrolls: side.scrollHeight > side.clientHeight, tabIndex: side.tabIndex, scrollTop: side.scrollTop,
        bottom: side.scrollHeight - side.clientHeight, focused: focused.id || focused.tagName,
        inView: f.top >= box.top && f.bottom <= box.bottom && f.bottom <= innerHeight && f.height > 0,
        ring: ring.outlineStyle !== 'none' && parseFloat(ring.outlineWidth) >= 2,
        pageScrolled: document.scrollingElement.scrollTop, pageHeight: document.scrollingElement.scrollHeight,
      };
    });
    const start = await panel();
    assert.ok(start.scrolls && start.tabIndex === 0, `the panel scrolls and takes the focus: ${JSON.stringify(start)}`);

    // Tab goes from the screen through the panel itself to each of its controls, each scrolled
    // into view with a ring, the last one at the panel's end.
    const order = ['keypad-toggle', 'side', 'seasons', 'download', 'upload', 'import', 'SUMMARY'];
    for (const want of order) {
      await press(page, 'Tab');
      const now = await panel();
      assert.equal(now.focused, want);
      assert.ok(now.inView && now.ring, `${want}: in view with a ring: ${JSON.stringify(now)}`);
    }
    const last = await panel();
    assert.ok(last.scrollTop > 0, `the panel scrolled to its last control: ${JSON.stringify(last)}`);

    // With the focus on the panel its scrolling keys are the browser's, not the program's.
    await page.focus('#side');
    const handed = await page.evaluate(() => window.tallypickPage.keysHanded.length);
    // (The browser scrolls smoothly: the scroll ends a little after the key.)
    await press(page, 'Home');
    await page.waitForFunction(() => document.querySelector('#side').scrollTop === 0, null, { timeout: 3000 });
    await press(page, 'End');
    await page.waitForFunction(() => {
      const side = document.querySelector('#side');
      return side.scrollTop >= side.scrollHeight - side.clientHeight - 1;
    }, null, { timeout: 3000 });
    await press(page, 'PageUp', 'ArrowDown');
    assert.equal(await page.evaluate(() => window.tallypickPage.keysHanded.length), handed);
    await screenshot(page, 'panel-scrolled-1600x500');

    const end = await panel();
    assert.ok(end.pageScrolled === 0 && end.pageHeight <= 500, `the page itself never scrolls: ${JSON.stringify(end)}`);
    assert.deepEqual(await screenText(page), menu);
    assert.deepEqual(page.errors, []);
    await context.close();
  });

  test('a panel that fits is no stop of Tab', async () => {
    const context = await site.browser.newContext({ viewport: { width: 1366, height: 768 } });
    const page = await openPage(context, site.url());
    await toMainMenu(page);
    const side = await page.evaluate(() => {
      const s = document.querySelector('#side');
      return { scrolls: s.scrollHeight > s.clientHeight, focusable: s.hasAttribute('tabindex') };
    });
    assert.deepEqual(side, { scrolls: false, focusable: false });
    await context.close();
  });

  // The page lays out its text a part a frame as it starts; without scripts it must show it all.
  test('without scripts the page shows its panel, the line under the screen and the footer', async () => {
    const context = await site.browser.newContext({ viewport: { width: 1366, height: 768 }, javaScriptEnabled: false });
    const page = await context.newPage();
    await page.goto(site.url());
    const shown = await page.evaluate(() => ['#side h1', '#side details', '#screen-keys', 'footer'].map((selector) => {
      const element = document.querySelector(selector);
      const r = element.getBoundingClientRect();
      return [selector, r.height > 0 && getComputedStyle(element).visibility === 'visible'];
    }));
    assert.deepEqual(shown, [['#side h1', true], ['#side details', true], ['#screen-keys', true], ['footer', true]]);
    await context.close();
  });
});
