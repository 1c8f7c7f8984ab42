// A season of 32 teams in the page: its team list and its ratings name every team.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import {
  BLUE, BRIGHT_WHITE, colourMismatches, dataDir, openPage, press, rowsText, screenCells, screenshot, testSite,
  textAt, toMainMenu, waitForText,
} from './page.mjs';

const site = testSite();
before(site.setup);
after(site.teardown);

// The season's teams by number, from the facts it is made of.
const TEAMS = readFileSync(join(dataDir, 'seasons', '2002', 'teams.csv'), 'utf8').trim().split('\n').slice(1)
  .map((line) => line.split(',')[1]);

const plainColours = (r, c, cell) => ({ bg: BLUE, fg: cell.ch === ' ' ? undefined : BRIGHT_WHITE });

describe('a league of 32 teams', () => {
  test('?season=2002: the team list and the ratings show all 32 teams', async () => {
    assert.equal(TEAMS.length, 32);
    const context = await site.browser.newContext();
    const page = await openPage(context, site.url('?season=2002'));
    let rows = await toMainMenu(page);
    assert.equal(textAt(rows, 1, 65, 11), '2002 SEASON');
    assert.equal(await page.evaluate(() => document.querySelector('#seasons')?.value), '2002');

    await press(page, '2');
    await waitForText(page, 'ENTER THE TEAM NUMBER (1-32)');
    const list = await screenCells(page);
    rows = rowsText(list);
    // Four columns of eight: number, then name.
    const listed = new Map();
    for (const row of rows.slice(4, 12)) {
      for (const m of row.matchAll(/(\d+)\s+(\S+(?: \S+)*)/g)) listed.set(Number(m[1]), m[2]);
    }
    assert.deepEqual([...listed.keys()].sort((a, b) => a - b), TEAMS.map((_, i) => i + 1));
    for (const [n, name] of listed) assert.equal(name, TEAMS[n - 1], `team ${n}`);
    assert.deepEqual(colourMismatches(list, plainColours).slice(0, 5), []);
    await screenshot(page, 'league-of-32-teams');

    await press(page, 'Enter');
    await waitForText(page, 'MAIN MENU', { row: 1 });
    await press(page, '6');
    await waitForText(page, 'TEAM RATINGS', { row: 1 });
    const ratings = await screenCells(page);
    rows = rowsText(ratings);
    const ranked = [];
    for (const row of rows.slice(5, 21)) {
      for (const m of row.matchAll(/(\d+)  (\S+(?: \S+)*)\s+-?\d+\s+/g)) ranked.push([Number(m[1]), m[2]]);
    }
    assert.deepEqual(ranked.map(([n]) => n).sort((a, b) => a - b), TEAMS.map((_, i) => i + 1));
    assert.deepEqual(ranked.map(([, name]) => name).sort(), [...TEAMS].sort());
    assert.deepEqual(colourMismatches(ratings, plainColours).slice(0, 5), []);
    await screenshot(page, 'league-of-32-ratings');
    await context.close();
  });
});
