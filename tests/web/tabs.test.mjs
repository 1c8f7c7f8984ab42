// One season runs in one tab at a time: a second tab on it is refused, another season is not, and
// the season is free again once its tab is closed.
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
});
