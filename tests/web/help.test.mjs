// The help screen, by F1 and by "?" at the main menu: the whole text between its two banners,
// and any key back to the menu.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import {
  BLUE, BRIGHT_WHITE, GREEN, colourMismatches, openPage, press, rowsText, screenCells, screenshot, testSite,
  toMainMenu, waitForText,
} from './page.mjs';

const site = testSite();
before(site.setup);
after(site.teardown);

const pad = (text) => text.padEnd(80, ' ');
const SHADES = '  ' + '▒'.repeat(77);
const HELP = [
  pad(SHADES.slice(0, 32) + ' TALLYPICK 1.0 ' + SHADES.slice(47)),
  '  This is a football picks program.  All you do is input the scores of each',
  '  game after each week of the regular season.  TALLYPICK will then show you',
  '  important stats for each team, and predict upcoming games for you.  You can',
  '  easily make a copy of any screen you are viewing by pressing your PRTSCR key.',
  '',
  '  Each option is selected by moving the UP or DOWN arrow keys and pressing',
  '  the ENTER key, or by simply pressing the number of the option you want.',
  '',
  '  1. VIEW GAME SCHEDULES by week         5. VIEW STANDINGS of each conference',
  '  2. VIEW GAMES SCHEDULES by team        6. VIEW COMPUTER RATINGS and comments',
  '  3. VIEW SCORES of past weeks entered   7. VIEW PREDICTIONS of a certain week',
  '  4. VIEW SCORES of a particalar team    8. VIEW PREDICTIONS of a certain team',
  '',
  '  9. MAKE YOUR OWN PREDICTIONS for any week.  Here you enter actual scores',
  '  for each team (or 1 for the winner and 0 for the loser).  The computer',
  '  will then generate a DATA CODE NUMBER for you to mail in to VANTOLEX.',
  '  You could win $$$ if you beat it!  For details, read the file TALLYPIK.DOC.',
  '',
  '  ALT-E (hold down the ALT key and press E) is the way to ENTER SCORES after',
  '  a week has been played.  Follow the instructions at the bottom of each screen.',
  '',
  '  To exit the program, press the ESC key while at the MAIN MENU.',
  pad(SHADES.slice(0, 22) + ' PRESS ANY KEY TO LEAVE THIS SCREEN ' + SHADES.slice(58)),
  '',
].map(pad);

// Green behind the two banners, blue elsewhere; bright white throughout.
const helpColours = (row, col) => {
  const banner = (row === 1 && col >= 33 && col <= 47) || (row === 24 && col >= 23 && col <= 58);
  return { fg: BRIGHT_WHITE, bg: banner ? GREEN : BLUE };
};

describe('the help screen', () => {
  for (const { key, name } of [{ key: 'F1', name: 'f1' }, { key: '?', name: 'question-mark' }]) {
    test(`${key} at the main menu shows it; any key goes back`, async () => {
      const context = await site.browser.newContext();
      const page = await openPage(context, site.url());
      await toMainMenu(page);
      await press(page, key);
      await waitForText(page, 'PRESS ANY KEY TO LEAVE THIS SCREEN', { row: 24 });
      const cells = await screenCells(page);
      assert.deepEqual(rowsText(cells), HELP);
      assert.deepEqual(colourMismatches(cells, helpColours).slice(0, 5), []);
      await screenshot(page, `help-by-${name}`);

      await press(page, 'KeyX');
      const rows = await waitForText(page, 'MAIN MENU', { row: 1 });
      assert.equal(rows[2].trimEnd(), ' '.repeat(64) + 'F1 for HELP');
      assert.deepEqual(page.errors, []);
      await context.close();
    });
  }
});
