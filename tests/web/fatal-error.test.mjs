// A season the program cannot start on: the page shows the program's message where the thanks
// lines would be, with the button to start again, and an upload of a good file mends it.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import {
  openPage, screenshot, shippedDa1, testSite, toMainMenu, uploadSeason, waitForState, waitForText,
} from './page.mjs';

const site = testSite();
before(site.setup);
after(site.teardown);

// Replaces a file of the season kept in the page's storage, as a damaged disk would.
async function damageStoredFile(page, name, text) {
  await page.evaluate(async ({ name, text }) => {
    Module.FS.writeFile(`/seasons/1992/${name}`, text);
    await new Promise((resolve, reject) => Module.FS.syncfs(false, (error) => (error ? reject(error) : resolve())));
  }, { name, text });
}

describe('a season the program cannot start on', () => {
  test('shows the program\'s message and a way back; a good upload mends the season', async () => {
    const context = await site.browser.newContext();
    const page = await openPage(context, site.url());
    await toMainMenu(page);
    await damageStoredFile(page, '1992.da1', 'not a season\r\n');

    // The title screen comes first; the season is read when it is left.
    await page.reload();
    await waitForText(page, 'PRESS ANY KEY TO CONTINUE...', { row: 24 });
    await page.keyboard.press('Space');
    await waitForState(page, 'ended');
    const message = await page.textContent('#ending-text');
    assert.match(message, /^\.\/1992\.da1: item 1 \(the last week with results\) is not a number/);
    assert.equal(await page.isVisible('#restart'), true);
    await screenshot(page, 'fatal-error');

    // Starting again meets the same file: the program's message again, nothing else.
    await page.click('#restart');
    await waitForText(page, 'PRESS ANY KEY TO CONTINUE...', { row: 24 });
    await page.keyboard.press('Space');
    await waitForState(page, 'ended');
    assert.equal(await page.textContent('#ending-text'), message);

    await uploadSeason(page, '1992.da1', shippedDa1());
    await waitForState(page, 'running');
    await toMainMenu(page);
    assert.deepEqual(page.errors, []);
    await context.close();
  });
});
