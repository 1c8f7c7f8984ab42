// The page's screens are the terminal program's: each screen README shows (drawn there by the
// program itself on a scripted keyboard, and checked against it by the native tests) is reached
// in the page by the same keys and must read the same, row for row.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { openPage, press, projectRoot, screenText, screenshot, testSite, toMainMenu, waitForScreen } from './page.mjs';

const site = testSite();
before(site.setup);
after(site.teardown);

// README's screens section: heading -> its 25 rows (README keeps them without trailing blanks).
function readmeScreens() {
  const text = readFileSync(join(projectRoot, 'README.md'), 'utf8');
  const section = text.slice(text.indexOf('<!-- screens:begin -->'), text.indexOf('<!-- screens:end -->'));
  const screens = new Map();
  for (const m of section.matchAll(/^### (.+)\n[\s\S]*?^```text\n([\s\S]*?)^```$/gm)) {
    screens.set(m[1], m[2].split('\n').slice(0, 25));
  }
  return screens;
}

// The keys after the title screen, as README's screens are made; 2010 is its league of 32 teams.
const SHOTS = [
  { heading: 'The main menu', keys: [] },
  { heading: 'Predictions for week 1', keys: ['7', '1', 'Enter'] },
  { heading: 'Division standings', keys: ['5'] },
  { heading: 'The score form for week 1', keys: ['Alt+KeyE'] },
  { heading: 'A league of 32 teams: the team list', season: '2010', keys: ['2'] },
  { heading: 'A league of 32 teams: the ratings', season: '2010', keys: ['6'] },
  { heading: 'A league of 32 teams: the standings', season: '2010', keys: ['5'] },
  { heading: "A league of 32 teams: a week's schedule", season: '2010', keys: ['1', '1', 'Enter'] },
  { heading: 'A league of 32 teams: the score form', season: '2010', keys: ['Alt+KeyE'] },
];

describe("README's screens, in the page", () => {
  const screens = readmeScreens();

  test('README shows every screen of the table', () => {
    assert.deepEqual(SHOTS.map((s) => s.heading).filter((h) => !screens.has(h)), []);
    for (const [heading, rows] of screens) assert.equal(rows.length, 25, heading);
  });

  for (const shot of SHOTS) {
    test(shot.heading, async () => {
      const expected = screens.get(shot.heading);
      const context = await site.browser.newContext();
      const page = await openPage(context, site.url(shot.season ? `?season=${shot.season}` : ''));
      await toMainMenu(page);
      await press(page, ...shot.keys);
      // The score form's cursor blinks: the screen matches when the blink is where README caught it.
      const same = (rows) => rows.every((row, i) => row.trimEnd() === expected[i]);
      const matched = await waitForScreen(page, same, { what: `README's screen "${shot.heading}"`, timeout: 5000 })
        .then(() => true, () => false);
      if (!matched) assert.deepEqual((await screenText(page)).map((row) => row.trimEnd()), expected);
      await screenshot(page, `readme-${shot.heading.toLowerCase().replace(/[^a-z0-9]+/g, '-')}`);
      assert.deepEqual(page.errors, []);
      await context.close();
    });
  }
});
