// The season's first file leaves and enters the browser: the download is the stored file as the
// program writes it, a good upload starts the program on it, a damaged one is refused naming the
// file and the problem (a file of another league as that), changing nothing.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import {
  da1Layout, dataDir, downloadSeason, messageText, openPage, press, rowsText, screenCells, screenshot, shippedDa1,
  testSite, textAt, toMainMenu, uploadSeason, waitForScreen, waitForState, waitForText,
} from './page.mjs';

const site = testSite();
before(site.setup);
after(site.teardown);

const TEAMS = 28;
const WEEKS = 21;

async function freshMenu() {
  const context = await site.browser.newContext();
  const page = await openPage(context, site.url());
  await toMainMenu(page);
  return { context, page };
}

// The season file after week 1 is stored with one game's score, 24 to 7, in a browser of its own.
async function seasonWithOneWeek() {
  const { context, page } = await freshMenu();
  await press(page, 'Alt+KeyE');
  await waitForText(page, 'WEEK 1', { row: 3 });
  await press(page, '2', '4', '7', 'Alt+KeyS');
  await waitForText(page, 'SCORES ARE UPDATED THROUGH WEEK 1', { row: 19 });
  const file = await downloadSeason(page);
  await context.close();
  return file;
}

// Where the nth line of a file ends, its CR LF included.
function nthLineEnd(bytes, n) {
  let at = -1;
  for (let i = 0; i < n; i++) at = bytes.indexOf('\r\n', at + 1);
  return at + 2;
}

describe('the season file', () => {
  test('the download of an untouched season is the shipped file, laid out as the program writes it', async () => {
    const { context, page } = await freshMenu();
    const { name, bytes } = await downloadSeason(page);
    assert.equal(name, '1992.da1');
    assert.deepEqual(bytes, shippedDa1());
    const file = da1Layout(bytes);
    assert.ok(file.endsWithCrLf, 'every line ends with CR LF');
    // The last week with scores; ratings, home and visitor factors; then per team its name and
    // points in every week.
    assert.deepEqual(file.items.map((i) => i.length), [1, TEAMS, TEAMS, TEAMS, ...Array(TEAMS).fill(1 + WEEKS)]);
    assert.equal(file.items.flat().length, 701);
    assert.deepEqual(file.items[0], ['0']);
    assert.equal(file.items[4][0], 'DALLAS');
    await context.close();
  });

  test('a good file is stored and the program starts again on it', async () => {
    const made = await seasonWithOneWeek();
    const file = da1Layout(made.bytes);
    assert.deepEqual(file.items.map((i) => i.length), [1, TEAMS, TEAMS, TEAMS, ...Array(TEAMS).fill(1 + WEEKS)]);
    assert.deepEqual(file.items[0], ['1']);
    assert.deepEqual(['WASHINGTON', 'DALLAS'].map((t) => file.items.find((i) => i[0] === t)[1]), ['24', '7']);
    assert.notDeepEqual(file.items[1], da1Layout(shippedDa1()).items[1], 'the week moved some ratings');

    const { context, page } = await freshMenu();
    const started = await page.evaluate(() => window.tallypickPage.framesShown);
    assert.ok(started > 1, 'at the menu');
    await uploadSeason(page, '1992.da1', made.bytes);
    // Started again: the title screen as the first frame, then a menu that knows the week.
    await page.waitForFunction(() => window.tallypickPage?.framesShown === 1 && document.body.dataset.state === 'running',
      null, { timeout: 20000, polling: 20 });
    await waitForText(page, 'PRESS ANY KEY TO CONTINUE...', { row: 24 });
    const rows = await toMainMenu(page);
    assert.equal(textAt(rows, 19, 23, 35), ' SCORES ARE UPDATED THROUGH WEEK 1 ');
    await press(page, '3');
    await waitForText(page, 'SCORES FOR WEEK 1', { row: 1 });
    const week = rowsText(await screenCells(page));
    assert.equal(week[5].trimEnd(), ' '.repeat(26) + 'WASHINGTON   24    7  DALLAS');
    await screenshot(page, 'upload-good');
    assert.deepEqual((await downloadSeason(page)).bytes, made.bytes);
    assert.deepEqual(page.errors, []);
    await context.close();
  });

  const shipped = shippedDa1();
  const damaged = [
    // Its ratings and factors, no team.
    { name: 'truncated', bytes: shipped.subarray(0, nthLineEnd(shipped, 4)), problem: /Input past end of file reading item 86 / },
    { name: 'garbage', bytes: Buffer.from('this is no season\r\n'), problem: /is not a number/ },
    { name: 'empty', bytes: Buffer.alloc(0), problem: /Input past end of file/ },
    // A season of 32 teams is said to be of another league, not by the first item its shift breaks.
    {
      name: '2010', bytes: readFileSync(join(dataDir, 'seasons', '2010', '2010.da1')),
      problem: new RegExp(String.raw`as it was: \./1992\.da1: is a season file of another league \(32 teams, 21 weeks\), ` +
        String.raw`not of this season's \(28 teams, 21 weeks\)$`),
    },
  ];
  for (const c of damaged) {
    test(`${c.name === 'empty' ? 'an' : 'a'} ${c.name} file is refused naming the file and the problem; nothing changes`, async () => {
      const { context, page } = await freshMenu();
      await press(page, 'ArrowDown');
      await waitForScreen(page, (r) => r[0].includes('MAIN MENU'));
      const before = await screenCells(page);
      await uploadSeason(page, '1992.da1', c.bytes);
      await page.waitForFunction(() => (document.querySelector('#message')?.textContent ?? '').trim() !== '', null,
        { timeout: 10000, polling: 20 });
      const message = await messageText(page);
      assert.match(message, /1992\.da1/);
      assert.match(message, c.problem);
      assert.equal(await page.evaluate(() => document.body.dataset.state), 'running');
      assert.deepEqual(await screenCells(page), before, 'the screen as it was');
      await screenshot(page, `upload-${c.name}`);
      // The program goes on with the season as it was.
      await press(page, 'ArrowDown');
      await waitForScreen(page, (r) => r[3].includes('1. BY WEEK'));
      assert.deepEqual((await downloadSeason(page)).bytes, shipped);
      assert.deepEqual(page.asked, [], 'a refused file asks nothing');
      await context.close();
    });
  }

  test('a good file asks first, naming the season and the weeks entered on both sides; no keeps the season', async () => {
    const made = await seasonWithOneWeek();
    const { context, page } = await freshMenu();
    const cases = [
      { upload: made.bytes, kept: 'no scores entered yet', taken: 'scores entered through week 1', after: shipped },
      { upload: shipped, kept: 'scores entered through week 1', taken: 'no scores entered yet', after: made.bytes },
    ];
    for (const [i, c] of cases.entries()) {
      if (i === 1) {
        await uploadSeason(page, '1992.da1', made.bytes);
        await page.waitForFunction(() => window.tallypickPage?.framesShown === 1, null, { timeout: 20000, polling: 20 });
        await toMainMenu(page);
      }
      const frames = await page.evaluate(() => window.tallypickPage.framesShown);
      await uploadSeason(page, '1992.da1', c.upload, { replace: false });
      await page.waitForFunction(() => (document.querySelector('#message')?.textContent ?? '').includes('not taken'), null,
        { timeout: 10000, polling: 20 });
      assert.equal(page.asked.at(-1).split('\n')[0],
        `Replace the 1992 season kept in this browser (${c.kept}) with 1992.da1 (${c.taken})?`);
      assert.equal(await messageText(page), '1992.da1 was not taken, the season is as it was.');
      // The program goes on, not started again, on the season as it was.
      assert.ok(await page.evaluate((n) => window.tallypickPage.framesShown >= n, frames));
      assert.equal(await page.evaluate(() => document.body.dataset.state), 'running');
      assert.deepEqual((await downloadSeason(page)).bytes, c.after);
    }
    await context.close();
  });
});
