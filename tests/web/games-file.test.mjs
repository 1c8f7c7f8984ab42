// A season imported from the public games file: the latest season of the file, every week played
// entered, joins the season list, is kept in the browser and started on; a newer file enters the
// weeks played since, into the season open or another one; a file that cannot be taken is refused
// naming the file, the line and the column, changing nothing.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import {
  dataDir, downloadSeason, importGames, messageText, openPage, pageState, press, screenCells, screenshot, shippedDa1,
  testSite, textAt, toMainMenu, waitForState, waitForText,
} from './page.mjs';

const site = testSite();
before(site.setup);
after(site.teardown);

// --- Games files, written from the shipped seasons' facts in the file's own layout -------------

// The file's header: many columns the program passes over.
const HEADER =
  'game_id,season,game_type,week,gameday,weekday,gametime,away_team,away_score,home_team,home_score,location,' +
  'result,total,overtime,old_game_id,gsis,nfl_detail_id,pfr,pff,espn,ftn,away_rest,home_rest,away_moneyline,' +
  'home_moneyline,spread_line,away_spread_odds,home_spread_odds,total_line,under_odds,over_odds,div_game,roof,' +
  'surface,temp,wind,away_qb_id,home_qb_id,away_qb_name,home_qb_name,away_coach,home_coach,referee,stadium_id,' +
  'stadium';

function gamesText(lines) {
  const rows = lines.map((l) => {
    const week = String(l.week).padStart(2, '0');
    return [`${l.season}_${week}_${l.away}_${l.home}`, l.season, l.type, l.week, l.day, 'Sunday', '13:00', l.away,
      l.awayScore, l.home, l.homeScore, l.location, ...Array(20).fill(''), '0', 'outdoors', '"grass, natural"',
      ...Array(6).fill(''), '"Coach, A"', '', '', '', ''].join(',');
  });
  return [HEADER, ...rows].join('\n') + '\n';
}

function readCsv(file) {
  const [header, ...rows] = readFileSync(file, 'latin1').trim().split(/\r?\n/).map((line) => line.split(','));
  return rows.map((row) => Object.fromEntries(header.map((name, i) => [name, row[i]])));
}

const KINDS = {
  'regular season': 'REG', 'wild-card playoffs': 'WC', 'divisional playoffs': 'DIV',
  'conference championships': 'CON', 'championship game (neutral site)': 'SB',
};

// The games of a shipped season, as the file lists them (the Rams as LA).
function linesOfSeason(year) {
  const facts = join(dataDir, 'seasons', String(year));
  const teams = readCsv(join(facts, 'teams.csv'));
  const weeks = readCsv(join(facts, 'weeks.csv'));
  const results = readCsv(join(facts, 'results.csv'));
  const abbreviation = (team) => {
    const a = teams[Number(team) - 1].abbreviation;
    return a === 'LAR' ? 'LA' : a;
  };
  return readCsv(join(facts, 'schedule.csv')).map((game) => {
    const result = results.find((r) => r.week === game.week && r.visitor === game.visitor && r.host === game.host);
    return {
      season: year, type: KINDS[weeks[Number(game.week) - 1].kind], week: Number(game.week), day: game.date,
      away: abbreviation(game.visitor), home: abbreviation(game.host),
      awayScore: result?.visitor_pts ?? '', homeScore: result?.host_pts ?? '',
      location: game.neutral === '1' ? 'Neutral' : 'Home',
    };
  });
}

const daysLater = (day, days) => new Date(Date.parse(`${day}T12:00:00Z`) + days * 86400000).toISOString().slice(0, 10);

// A made-up 2021 of 18 regular weeks: 2020's weeks 52 weeks on, a week 18 that is week 17 again a
// week later, the playoffs not scheduled yet; the scores of weeks 1 to `played`.
function season2021(played) {
  const lines = [];
  for (const game of linesOfSeason(2020).filter((l) => l.type === 'REG')) {
    const line = { ...game, season: 2021, day: daysLater(game.day, 364) };
    lines.push(line);
    if (line.week === 17) lines.push({ ...line, week: 18, day: daysLater(line.day, 7) });
  }
  return lines.map((l) => (l.week > played ? { ...l, awayScore: '', homeScore: '' } : l));
}

// The file with 2020, from which the ratings are carried, and 2021 played through week `played`.
const gamesFile = (played, damage = (lines) => lines) =>
  gamesText(damage([...linesOfSeason(2020), ...season2021(played)]));

// The line of the file's first game of 2021: after the header and 2020's games.
const FIRST_2021_LINE = 1 + linesOfSeason(2020).length + 1;
function damagedFirst2021(change) {
  return (lines) => lines.map((l, i) => (i + 2 === FIRST_2021_LINE ? { ...l, ...change } : l));
}

// --- The page ---------------------------------------------------------------------------------

const seasonChoices = (page) => page.$$eval('#seasons option', (options) => options.map((o) => o.value));
const chosenSeason = (page) => page.$eval('#seasons', (choice) => choice.value);
const keptImports = (page) => page.evaluate(() => localStorage.getItem('tallypick imported seasons'));

const refusal = (page) => page.waitForFunction(
  () => /was not imported/.test(document.querySelector('#message')?.textContent ?? ''),
  null, { timeout: 60000, polling: 50 });

// Imports the file and waits for the page the program starts again on; a refusal fails at once.
async function importAndStart(page, text) {
  const loaded = page.waitForEvent('load', { timeout: 60000 });
  await importGames(page, 'games.csv', text);
  const refused = refusal(page).then(async () => { throw new Error(await messageText(page)); }, () => {});
  await Promise.race([loaded, refused]);
  await waitForState(page, 'running', 60000);
  return toMainMenu(page);
}

// Imports the file, which is refused, and gives the page's message.
async function importRefused(page, text) {
  await importGames(page, 'games.csv', text);
  await refusal(page);
  return messageText(page);
}

// Presses the key and waits for the frame it draws.
async function pressDrawn(page, key) {
  const frames = await page.evaluate(() => window.tallypickPage.framesShown);
  await press(page, key);
  await page.waitForFunction((n) => window.tallypickPage.framesShown > n, frames, { timeout: 10000, polling: 20 });
}

const menuWeek = (rows) => /SCORES ARE UPDATED THROUGH WEEK (\d+) /.exec(rows[18])?.[1];

// A team's full name as the program shows it.
const teamName = (year, abbreviation) => {
  const teams = readCsv(join(dataDir, 'seasons', String(year), 'teams.csv'));
  return teams.find((t) => t.abbreviation === (abbreviation === 'LA' ? 'LAR' : abbreviation)).name;
};

describe('a games file', () => {
  test('its latest season is imported, kept and started on; a newer file enters the weeks since', async () => {
    const context = await site.browser.newContext();
    const page = await openPage(context, site.url());
    await toMainMenu(page);
    assert.ok(!(await seasonChoices(page)).includes('2021'));

    let rows = await importAndStart(page, gamesFile(3));
    assert.match(page.url(), /\?season=2021$/);
    assert.equal(textAt(rows, 1, 65, 11), '2021 SEASON');
    assert.equal(menuWeek(rows), '3');
    assert.equal(await chosenSeason(page), '2021');
    assert.equal(await messageText(page),
      'games.csv was imported: made 2021: the 2021 season of games.csv, 32 teams, 22 weeks, weeks 1 to 3 entered');
    // Week 3's scores are the file's, and the ratings were carried from 2020 through its scores.
    await press(page, '3', '3', 'Enter');
    rows = await waitForText(page, 'SCORES FOR WEEK 3', { row: 1 });
    const shown = rows.slice(4, 20).map((row) => row.trimEnd()).sort();
    const week3 = season2021(3).filter((l) => l.week === 3).map((l) => ' '.repeat(26) +
      teamName(2020, l.away).padEnd(10) + l.awayScore.padStart(5) + l.homeScore.padStart(5) + '  ' +
      teamName(2020, l.home));
    assert.deepEqual(shown, week3.sort());
    await press(page, 'Escape', 'Enter', '6');
    rows = await waitForText(page, 'TEAM RATINGS After Week 3', { row: 1 });
    const ratings = rows.slice(5, 21).flatMap((row) => [row.slice(19, 23), row.slice(54, 58)].map(Number));
    assert.equal(ratings.length, 32);
    assert.ok(new Set(ratings).size > 8, `ratings carried, not all alike: ${ratings}`);
    await press(page, 'Space');
    await waitForText(page, 'MAIN MENU', { row: 1 });
    await screenshot(page, 'import-made');

    // Kept: a reload starts on it again, and the list of another season offers it.
    await page.reload();
    await waitForState(page, 'running');
    rows = await toMainMenu(page);
    assert.equal(textAt(rows, 1, 65, 11), '2021 SEASON');
    assert.equal(menuWeek(rows), '3');
    assert.equal(await messageText(page), '', 'the import is said once');
    const other = await openPage(context, site.url('?season=1992'));
    assert.ok((await seasonChoices(other)).includes('2021'));
    assert.deepEqual(JSON.parse(await keptImports(other)), ['2021']);
    await other.close();

    // A newer file, into the season open: rebuilt, the weeks played since entered.
    rows = await importAndStart(page, gamesFile(6));
    assert.equal(textAt(rows, 1, 65, 11), '2021 SEASON');
    assert.equal(menuWeek(rows), '6');
    assert.equal(await messageText(page), 'games.csv was imported: rewrote the schedule 2021/2021.da2; the 3 weeks ' +
      'entered and the ratings are kept\nreplaced 2021/results.csv, weeks 4 to 6 entered');

    // One that would change a week entered is refused, and the season goes on as it was.
    await pressDrawn(page, 'ArrowDown');
    const before = await screenCells(page);
    const swapped = gamesFile(8, damagedFirst2021({ away: 'KC', home: 'HOU' }));
    assert.match(await importRefused(page, swapped),
      new RegExp(String.raw`^games\.csv was not imported, nothing was changed: cannot rebuild the schedule of 2021: ` +
        String.raw`.*week 1, already entered.*; nothing was changed$`));
    assert.equal(await pageState(page), 'running');
    assert.deepEqual(await screenCells(page), before, 'the screen as it was');
    await page.reload();
    await waitForState(page, 'running');
    assert.equal(menuWeek(await toMainMenu(page)), '6');
    assert.deepEqual(page.errors, []);
    await context.close();
  });

  test("a newer file imported in another season's tab enters the weeks since, unless a tab holds it", async () => {
    const context = await site.browser.newContext();
    const held = await openPage(context, site.url());
    await toMainMenu(held);
    await importAndStart(held, gamesFile(3));

    const page = await openPage(context, site.url('?season=1992'));
    await toMainMenu(page);
    assert.match(await importRefused(page, gamesFile(6)),
      /^games\.csv was not imported, nothing was changed: TallyPick is already running on the season 2021 in another/);
    assert.equal(menuWeek(await waitForText(held, 'MAIN MENU', { row: 1 })), '3');

    await held.close();
    const rows = await importAndStart(page, gamesFile(6));
    assert.match(page.url(), /\?season=2021$/);
    assert.equal(textAt(rows, 1, 65, 11), '2021 SEASON');
    assert.equal(menuWeek(rows), '6');
    assert.match(await messageText(page), /\nreplaced 2021\/results\.csv, weeks 4 to 6 entered$/);
    await screenshot(page, 'import-rebuilt');
    assert.deepEqual(page.errors, []);
    await context.close();
  });

  test('a shipped season it holds last is that season, every week entered, kept as the shipped ones are', async () => {
    const context = await site.browser.newContext();
    const page = await openPage(context, site.url());
    await toMainMenu(page);
    const rows = await importAndStart(page, gamesText([...linesOfSeason(2019), ...linesOfSeason(2020)]));
    assert.match(page.url(), /\?season=2020$/);
    assert.equal(textAt(rows, 1, 65, 11), '2020 SEASON');
    assert.equal(menuWeek(rows), '21');
    assert.equal(await messageText(page),
      'games.csv was imported: made 2020: the 2020 season of games.csv, 32 teams, 21 weeks, weeks 1 to 21 entered');
    assert.equal(await keptImports(page), null, 'a shipped season is listed already');
    assert.equal((await seasonChoices(page)).filter((each) => each === '2020').length, 1);
    assert.deepEqual(page.errors, []);
    await context.close();
  });

  const line = FIRST_2021_LINE;
  const damaged = [
    { what: 'a season that is no year', change: { season: '21' }, column: 'season',
      problem: '"21" is not a whole number 1920 to 2999' },
    { what: 'a team of no league', change: { home: 'XYZ' }, column: 'home_team',
      problem: '"XYZ" is no team of the league of 2020 (the shipped season it takes its teams from)' },
    { what: 'a day that is no date', change: { day: '2021-13-40' }, column: 'gameday',
      problem: '"2021-13-40" is not a date written YYYY-MM-DD' },
    { what: 'one score only', change: { homeScore: '' }, column: 'home_score',
      problem: 'is empty while the other score is not' },
  ];
  for (const c of damaged) {
    test(`a file with ${c.what} is refused naming the file, the line and the column; nothing changes`, async () => {
      const context = await site.browser.newContext();
      const page = await openPage(context, site.url());
      await toMainMenu(page);
      await pressDrawn(page, 'ArrowDown');
      const before = await screenCells(page);
      const choices = await seasonChoices(page);
      const message = await importRefused(page, gamesFile(3, damagedFirst2021(c.change)));
      assert.equal(message, `games.csv was not imported, nothing was changed: games.csv: line ${line}, ` +
        `column ${c.column}: ${c.problem}`);
      assert.equal(await pageState(page), 'running');
      assert.deepEqual(await screenCells(page), before, 'the screen as it was');
      assert.deepEqual(await seasonChoices(page), choices);
      assert.equal(await keptImports(page), null);
      // The program goes on where it was (Enter opens the choice its bar is on), its season as it
      // was, and no season 2021 was kept.
      await press(page, 'Enter');
      await waitForText(page, "View A Team's Schedule", { row: 1 });
      assert.deepEqual((await downloadSeason(page)).bytes, shippedDa1());
      assert.deepEqual(page.errors, []);
      await page.close();
      const later = await openPage(context, site.url('?season=2021'));
      assert.match(await messageText(later), /^There is no season 2021 here/);
      await context.close();
    });
  }
});
