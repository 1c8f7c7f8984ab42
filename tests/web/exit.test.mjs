// Leaving the program: Esc at the main menu asks first; N keeps the menu, Y ends the program with
// its thanks lines, and the page's button starts it again on the same season.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import {
  BLUE, BRIGHT_WHITE, colourMismatches, openPage, press, rowsText, screenCells, screenshot, testSite, textAt,
  toMainMenu, waitForGone, waitForState, waitForText,
} from './page.mjs';

const site = testSite();
before(site.setup);
after(site.teardown);

const THANKS = [' Thanks for trying out this program.', ' Good luck against the computer!'];

describe('leaving the program', () => {
  test('Esc asks, N keeps the menu, Y shows the thanks lines and the button starts it again', async () => {
    const context = await site.browser.newContext();
    const page = await openPage(context, site.url());
    await toMainMenu(page);

    await press(page, 'Escape');
    await waitForText(page, 'EXIT? (Y/N)', { row: 1 });
    const asked = await screenCells(page);
    assert.equal(textAt(rowsText(asked), 1, 34, 11), 'EXIT? (Y/N)');
    assert.deepEqual(colourMismatches(asked, (r, c) => (r === 1 && c >= 34 && c <= 44 ? { fg: BRIGHT_WHITE, bg: BLUE } : null)), []);
    assert.equal(rowsText(asked)[21].trim(), "USE THE ARROW KEYS AND 'ENTER' TO SELECT YOUR CHOICE", 'the menu stays beneath');
    await screenshot(page, 'exit-prompt');

    await press(page, 'KeyN');
    await waitForGone(page, 'EXIT? (Y/N)');
    await waitForText(page, 'MAIN MENU', { row: 1 });
    assert.equal(await page.evaluate(() => document.body.dataset.state), 'running');
    assert.equal(await page.isVisible('#ending'), false, 'no ending while the program runs');

    await press(page, 'Escape');
    await waitForText(page, 'EXIT? (Y/N)', { row: 1 });
    await press(page, 'KeyY');
    await waitForState(page, 'ended');
    assert.equal(await page.isVisible('#ending'), true);
    const ending = (await page.textContent('#ending-text')).split('\n').filter((l) => l.trim());
    assert.deepEqual(ending.map((l) => l.trimEnd()), THANKS);
    assert.equal(await page.isVisible('#restart'), true);
    // The program's last screen: cleared, the thanks lines at its top.
    const last = rowsText(await screenCells(page));
    assert.deepEqual(last.slice(1, 3).map((r) => r.trimEnd()), THANKS);
    assert.deepEqual(last.slice(3).filter((r) => r.trim()), []);
    await screenshot(page, 'ended');

    await page.click('#restart');
    await waitForState(page, 'running');
    const rows = await toMainMenu(page);
    assert.equal(textAt(rows, 19, 26, 29), ' NO SCORES HAVE BEEN ENTERED ');
    assert.equal(await page.isVisible('#ending'), false, 'the ending hidden again');
    await screenshot(page, 'restarted');
    assert.deepEqual(page.errors, []);
    await context.close();
  });
});
