// Seasons of other leagues in the page: the season list holds every shipped year, and
// a season of 32 teams and one of 26 show every team in their team list and ratings.
import assert from 'node:assert/strict';
import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import {
  BLUE, BRIGHT_WHITE, colourMismatches, dataDir, openPage, press, rowsText, screenCells, screenshot, testSite,
  textAt, toMainMenu, waitForText,
} from './page.mjs';

const site = testSite();
before(site.setup);
after(site.teardown);

// A season's teams by number, from the facts it is made of.
const teamsOf = (year) => readFileSync(join(dataDir, 'seasons', year, 'teams.csv'), 'utf8').trim().split('\n').slice(1)
  .map((line) => line.split(',')[1]);

const plainColours = (r, c, cell) => ({ bg: BLUE, fg: cell.ch === ' ' ? undefined : BRIGHT_WHITE });

// The team list in four columns of `listRows`, the ratings in two of `ratingRows`.
const LEAGUES = [
  { year: '2002', teams: 32, listRows: 8, ratingRows: 16, shots: 'league-of-32' },
  { year: '1970', teams: 26, listRows: 7, ratingRows: 13, shots: 'league-of-26' },
];

describe('leagues of other shapes', () => {
  for (const league of LEAGUES) {
    test(`?season=${league.year}: the team list and the ratings show all ${league.teams} teams`, async () => {
      const TEAMS = teamsOf(league.year);
      assert.equal(TEAMS.length, league.teams);
      const context = await site.browser.newContext();
      const page = await openPage(context, site.url(`?season=${league.year}`));
      let rows = await toMainMenu(page);
      assert.equal(textAt(rows, 1, 65, 11), `${league.year} SEASON`);
      assert.equal(await page.evaluate(() => document.querySelector('#seasons')?.value), league.year);
      // The list beside the screen offers every shipped season, oldest first.
      const shipped = readdirSync(join(dataDir, 'seasons')).sort();
      assert.equal(shipped[0], '1970');
      assert.deepEqual(await page.evaluate(() => [...document.querySelectorAll('#seasons option')].map((o) => o.value)),
        shipped);

      await press(page, '2');
      await waitForText(page, `ENTER THE TEAM NUMBER (1-${league.teams})`);
      const list = await screenCells(page);
      rows = rowsText(list);
      // Four columns: number, then name.
      const listed = new Map();
      for (const row of rows.slice(4, 4 + league.listRows)) {
        for (const m of row.matchAll(/(\d+)\s+(\S+(?: \S+)*)/g)) listed.set(Number(m[1]), m[2]);
      }
      assert.deepEqual([...listed.keys()].sort((a, b) => a - b), TEAMS.map((_, i) => i + 1));
      for (const [n, name] of listed) assert.equal(name, TEAMS[n - 1], `team ${n}`);
      assert.deepEqual(colourMismatches(list, plainColours).slice(0, 5), []);
      await screenshot(page, `${league.shots}-teams`);

      await press(page, 'Enter');
      await waitForText(page, 'MAIN MENU', { row: 1 });
      await press(page, '6');
      await waitForText(page, 'TEAM RATINGS', { row: 1 });
      const ratings = await screenCells(page);
      rows = rowsText(ratings);
      const ranked = [];
      for (const row of rows.slice(5, 5 + league.ratingRows)) {
        for (const m of row.matchAll(/(\d+)  (\S+(?: \S+)*)\s+-?\d+\s+/g)) ranked.push([Number(m[1]), m[2]]);
      }
      assert.deepEqual(ranked.map(([n]) => n).sort((a, b) => a - b), TEAMS.map((_, i) => i + 1));
      assert.deepEqual(ranked.map(([, name]) => name).sort(), [...TEAMS].sort());
      assert.deepEqual(colourMismatches(ratings, plainColours).slice(0, 5), []);
      await screenshot(page, `${league.shots}-ratings`);
      await context.close();
    });
  }
});
