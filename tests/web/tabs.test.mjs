// One season runs in one tab at a time: a second tab on it is refused, another season is not, and
// the season is free again once its tab is closed; a waiting tab starts by itself then, on the
// season as the first left it.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { messageText, openPage, press, screenshot, testSite, textAt, toMainMenu, waitForState, waitForText } from './page.mjs';

const site = testSite();
before(site.setup);
after(site.teardown);

describe('tabs on one season', () => {
  test('a second tab on the same season is refused; the first goes on', async () => {
    const context = await site.browser.newContext();
    const first = await openPage(context, site.url());
    await toMainMenu(first);

    const second = await openPage(context, site.url(), { state: 'refused' });
    assert.match(await messageText(second), /already running/);
    await screenshot(second, 'second-tab-refused');
    // A key in the refused tab reaches no program.
    await press(second, 'Escape');
    assert.equal(await second.evaluate(() => document.body.dataset.state), 'refused');

    // The first tab's program is untouched by it.
    await press(first, 'Alt+KeyE');
    let rows = await waitForText(first, '1992 SEASON  WEEK 1', { row: 3 });
    await press(first, 'Alt+KeyQ');
    rows = await waitForText(first, 'MAIN MENU', { row: 1 });
    assert.equal(textAt(rows, 19, 26, 29), ' NO SCORES HAVE BEEN ENTERED ');

    // Another season is another lock.
    const other = await openPage(context, site.url('?season=2002'));
    rows = await toMainMenu(other);
    assert.equal(textAt(rows, 1, 65, 11), '2002 SEASON');
    await other.close();

    // Closed, the first tab frees its season.
    await first.close();
    await second.close();
    const third = await openPage(context, site.url());
    rows = await toMainMenu(third);
    assert.equal(textAt(rows, 1, 65, 11), '1992 SEASON');
    await context.close();
  });

  test('a tab waiting for its season starts by itself as soon as the first leaves it', async () => {
    const context = await site.browser.newContext();
    const first = await openPage(context, site.url());
    await toMainMenu(first);
    await press(first, 'Alt+KeyE');
    await waitForText(first, 'WEEK 1', { row: 3 });
    await press(first, '2', '4', '7', 'Alt+KeyS');
    await waitForText(first, 'SCORES ARE UPDATED THROUGH WEEK 1', { row: 19 });

    const second = await openPage(context, site.url(), { state: 'refused' });
    assert.match(await messageText(second), /already running .*starts here by itself as soon as that one leaves it/);
    assert.match(await second.textContent('#loading'), /^Waiting for the 1992 season/);
    await screenshot(second, 'second-tab-waiting');

    // Its program ended, the first tab leaves the season: the second starts on the week it stored.
    await press(first, 'Escape');
    await waitForText(first, 'EXIT? (Y/N)', { row: 1 });
    await press(first, 'KeyY');
    await waitForState(first, 'ended');
    await waitForState(second, 'running');
    let rows = await toMainMenu(second);
    assert.equal(textAt(rows, 19, 23, 35), ' SCORES ARE UPDATED THROUGH WEEK 1 ');
    assert.equal(await messageText(second), '');

    // Closed, a tab leaves its season too: the first, started again, waits for the second.
    await first.click('#restart');
    await waitForState(first, 'refused');
    await second.close();
    await waitForState(first, 'running');
    rows = await toMainMenu(first);
    assert.equal(textAt(rows, 19, 23, 35), ' SCORES ARE UPDATED THROUGH WEEK 1 ');
    await context.close();
  });
});
