// The score form in the page: typing a week's scores and storing them in the browser, where the
// week is still found after a reload; leaving the form stores nothing; the Ctrl keys do what the
// Alt keys do.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { join } from 'node:path';
import {
  BLUE, BRIGHT_WHITE, colourMismatches, dataDir, da1Layout, downloadSeason, openPage, press, rowsText,
  screenCells, screenImage, screenshot, shippedDa1, testSite, textAt, toMainMenu, waitForScreen, waitForState,
  waitForText,
} from './page.mjs';

const site = testSite();
before(site.setup);
after(site.teardown);

const FORM_IMAGE = screenImage(join(dataDir, 'SCORES.BSV'));

// The cells the form keeps from its image: its head and foot (the week number stands on row 3
// from column 49 on).
function imageMismatches(cells) {
  const wrong = [];
  for (const row of [1, 2, 3, 4, 5, 6, 21, 22, 23, 24, 25]) {
    const last = row === 3 ? 48 : 80;
    for (let col = 1; col <= last; col++) {
      const got = cells[row - 1][col - 1];
      const want = FORM_IMAGE[row - 1][col - 1];
      if (got.ch !== want.ch || got.fg !== want.fg || got.bg !== want.bg) {
        wrong.push(`${row},${col}: ${JSON.stringify(got)}, the image has ${JSON.stringify(want)}`);
      }
    }
  }
  return wrong;
}

const boxes = (rows, row) => ({ visitor: textAt(rows, row, 35, 2), host: textAt(rows, row, 42, 2) });

async function openForm(page, key = 'Alt+KeyE') {
  await press(page, key);
  await waitForText(page, '1992 SEASON  WEEK 1', { row: 3 });
}

const NO_SCORES = ' NO SCORES HAVE BEEN ENTERED ';
const THROUGH_WEEK_1 = ' SCORES ARE UPDATED THROUGH WEEK 1 ';

describe('the score form', () => {
  test('digits, Tab, Shift-Tab and Del fill the boxes; Alt-S stores the week, still there after a reload', async () => {
    const context = await site.browser.newContext();
    const page = await openPage(context, site.url());
    await toMainMenu(page);
    await openForm(page);
    const opened = await screenCells(page);
    assert.deepEqual(imageMismatches(opened).slice(0, 5), []);
    const first = rowsText(opened);
    assert.deepEqual([textAt(first, 7, 21, 14), textAt(first, 7, 37, 5), textAt(first, 7, 44, 14)],
      ['│  WASHINGTON│', '│   │', '│ DALLAS     │']);
    assert.equal(textAt(first, 19, 21, 37), '│  KANSAS CTY│  │   │  │ SAN DIEGO  │');
    await screenshot(page, 'score-form-opened');

    // Two digits move on to the host box by themselves; Tab moves on after one.
    await press(page, '2', '4', '7', 'Tab');
    let rows = await waitForScreen(page, (r) => boxes(r, 7).host === ' 7', { what: 'the first game typed' });
    assert.deepEqual(boxes(rows, 7), { visitor: '24', host: ' 7' });
    // 13 in the second game, back by Shift-Tab, Del clears the 1: 3; then 21 for the host.
    await press(page, '1', '3', 'Shift+Tab', 'Delete', 'Tab', '2', '1');
    rows = await waitForScreen(page, (r) => boxes(r, 8).host === '21', { what: 'the second game typed' });
    assert.deepEqual(boxes(rows, 8), { visitor: ' 3', host: '21' });
    const typed = await screenCells(page);
    assert.deepEqual(imageMismatches(typed).slice(0, 5), []);
    assert.deepEqual(colourMismatches(typed, (r, c) => ((r === 7 || r === 8) && [35, 36, 42, 43].includes(c)
      ? { fg: BRIGHT_WHITE, bg: BLUE } : null)), []);
    await screenshot(page, 'score-form-typed');

    await press(page, 'Alt+KeyS');
    rows = await waitForText(page, THROUGH_WEEK_1, { row: 19 });
    assert.equal(textAt(rows, 20, 22, 39), 'PRESS ALT-E TO ENTER SCORES FOR WEEK 2 ');

    // The week is the browser's now: a reload starts the program on it.
    await page.reload();
    await waitForState(page, 'running');
    await toMainMenu(page);
    await waitForText(page, THROUGH_WEEK_1, { row: 19 });
    // Scores by week: the one entered week is shown at once.
    await press(page, '3');
    rows = await waitForText(page, 'SCORES FOR WEEK 1', { row: 1 });
    const week = await screenCells(page);
    rows = rowsText(week);
    assert.equal(rows[5].trimEnd(), ' '.repeat(26) + 'WASHINGTON   24    7  DALLAS');
    assert.equal(rows[6].trimEnd(), ' '.repeat(26) + 'SAN FRAN      3   21  NY GIANTS');
    assert.equal(rows[7].trim(), '', 'no other game has scores');
    assert.deepEqual(colourMismatches(week, (r, c, cell) => ({ bg: BLUE, fg: cell.ch === ' ' ? undefined : BRIGHT_WHITE }))
      .slice(0, 5), []);
    await screenshot(page, 'week-1-scores-after-reload');

    // What was stored is the season's first file as the program writes it.
    const file = da1Layout((await downloadSeason(page)).bytes);
    assert.equal(file.items[0][0], '1', 'the last week with scores');
    const points = (team) => file.items.find((items) => items[0] === team)?.[1];
    assert.deepEqual(['WASHINGTON', 'DALLAS', 'SAN FRAN', 'NY GIANTS', 'PHILA'].map(points), ['24', '7', '3', '21', '0']);
    assert.deepEqual(page.errors, []);
    await context.close();
  });

  test('Alt-Q leaves the form and stores nothing', async () => {
    const context = await site.browser.newContext();
    const page = await openPage(context, site.url());
    await toMainMenu(page);
    await openForm(page);
    await press(page, '2', '4', '1', '0');
    await waitForText(page, '24', { row: 7 });
    await press(page, 'Alt+KeyQ');
    let rows = await waitForText(page, 'MAIN MENU', { row: 1 });
    assert.equal(textAt(rows, 19, 26, 29), NO_SCORES);
    await screenshot(page, 'score-form-left');

    await page.reload();
    await waitForState(page, 'running');
    rows = await toMainMenu(page);
    assert.equal(textAt(rows, 19, 26, 29), NO_SCORES);
    assert.deepEqual((await downloadSeason(page)).bytes, shippedDa1());
    await context.close();
  });

  test('Ctrl-E opens the form, Ctrl-Q leaves it, Ctrl-S stores the week', async () => {
    const context = await site.browser.newContext();
    const page = await openPage(context, site.url());
    await toMainMenu(page);

    await openForm(page, 'Control+KeyE');
    await press(page, '1', '4');
    await waitForText(page, '14', { row: 7 });
    await press(page, 'Control+KeyQ');
    let rows = await waitForText(page, 'MAIN MENU', { row: 1 });
    assert.equal(textAt(rows, 19, 26, 29), NO_SCORES);

    await openForm(page, 'Control+KeyE');
    const cells = await screenCells(page);
    assert.deepEqual(imageMismatches(cells).slice(0, 5), []);
    assert.equal(boxes(rowsText(cells), 7).host, '  ', 'Ctrl-Q kept nothing of what was typed');
    await press(page, '1', '4', '1', '0');
    await waitForText(page, '10', { row: 7 });
    await screenshot(page, 'score-form-ctrl');
    await press(page, 'Control+KeyS');
    rows = await waitForText(page, THROUGH_WEEK_1, { row: 19 });
    assert.equal(textAt(rows, 1, 34, 11), ' MAIN MENU ');

    const file = da1Layout((await downloadSeason(page)).bytes);
    assert.equal(file.items[0][0], '1');
    assert.deepEqual(['WASHINGTON', 'DALLAS'].map((t) => file.items.find((i) => i[0] === t)[1]), ['14', '10']);
    await context.close();
  });
});

