// Nothing lost by leaving the page: closing it, a reload or another season while the score form
// holds typed scores not stored asks first, and staying keeps them; with nothing to lose it asks
// nothing. While it loads, the page says so; it has an icon, a description and a theme colour.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { openPage, press, screenText, testSite, textAt, toMainMenu, waitForState, waitForText } from './page.mjs';

const site = testSite();
before(site.setup);
after(site.teardown);

// The page's leave prompts, answered by `page.stay` (true: stay on the page).
function answerLeaving(page) {
  page.leavePrompts = 0;
  page.stay = true;
  page.on('dialog', (dialog) => {
    if (dialog.type() !== 'beforeunload') return dialog.dismiss();
    page.leavePrompts += 1;
    return page.stay ? dialog.dismiss() : dialog.accept();
  });
}

// The screen without the form's blink (its "_" over the empty box's 0).
const steady = async (page) => (await screenText(page)).map((row) => row.replace(/_/g, '0'));

// A new page in `context`, its leave prompts answered (answerLeaving), at the score form of week 1.
async function formOfWeekOne(context) {
  const page = await openPage(context, site.url());
  answerLeaving(page);
  await toMainMenu(page);
  await press(page, 'Alt+KeyE');
  await waitForText(page, '1992 SEASON  WEEK 1', { row: 3 });
  return page;
}

// A moment for a navigation that was called off to have shown it was.
const settle = (page) => page.evaluate(() => new Promise((done) => setTimeout(done, 300)));

describe('leaving the page', () => {
  test('typed scores not stored: closing, another season and a reload ask first; staying keeps them', async () => {
    const context = await site.browser.newContext();
    const page = await formOfWeekOne(context);
    await press(page, '2', '4');
    await waitForText(page, '24', { row: 7 });
    const typed = await steady(page);

    // Each way of leaving asks; staying leaves the form as it was.
    const ways = [
      { name: 'closing', leave: () => page.close({ runBeforeUnload: true }) },
      { name: 'another season', leave: () => page.selectOption('#seasons', '2002') },
      { name: 'a reload', leave: () => page.evaluate(() => { location.reload(); }) },
    ];
    for (const [i, way] of ways.entries()) {
      await way.leave();
      for (let tries = 0; page.leavePrompts <= i && tries < 200; tries++) await new Promise((ok) => setTimeout(ok, 10));
      assert.equal(page.leavePrompts, i + 1, `${way.name} asks`);
      await settle(page);
      assert.equal(page.isClosed(), false, `${way.name}: still open`);
      assert.equal(new URL(page.url()).search, '', `${way.name}: still the 1992 season`);
      assert.equal(await page.inputValue('#seasons'), '1992');
      assert.equal(await page.evaluate(() => document.body.dataset.state), 'running');
      assert.deepEqual(await steady(page), typed);
    }

    // Leaving after all: the typed scores are gone, nothing was stored.
    page.stay = false;
    await page.reload();
    await waitForState(page, 'running');
    let rows = await toMainMenu(page);
    assert.equal(textAt(rows, 19, 26, 29), ' NO SCORES HAVE BEEN ENTERED ');
    assert.equal(page.leavePrompts, ways.length + 1);
    await context.close();
  });

  test('with nothing to lose the page asks nothing: the form untouched, the week stored, the menu', async () => {
    const context = await site.browser.newContext();
    const page = await formOfWeekOne(context);
    await press(page, 'Tab', 'ArrowDown');
    await page.reload();
    await waitForState(page, 'running');
    await toMainMenu(page);

    await press(page, 'Alt+KeyE');
    await waitForText(page, '1992 SEASON  WEEK 1', { row: 3 });
    await press(page, '3', 'Alt+KeyS');
    await waitForText(page, 'SCORES ARE UPDATED THROUGH WEEK 1', { row: 19 });
    await page.reload();
    await waitForState(page, 'running');
    const rows = await toMainMenu(page);
    assert.equal(textAt(rows, 19, 23, 35), ' SCORES ARE UPDATED THROUGH WEEK 1 ');
    const closed = new Promise((done) => page.once('close', done));
    await page.close({ runBeforeUnload: true });
    await closed;
    assert.equal(page.leavePrompts, 0);
    await context.close();
  });

  test('while loading the page says so; its icon, description and theme colour', async () => {
    const context = await site.browser.newContext();
    const page = await context.newPage();
    // The program held back: the page as it is before the program starts.
    await page.route('**/tallypick.js', () => {});
    await page.goto(site.url());
    await page.locator('#loading').waitFor({ state: 'visible' });
    await page.waitForFunction(() => /^Loading the 1992 season/.test(document.querySelector('#loading').textContent));
    const head = await page.evaluate(() => ({
      icon: document.querySelector('link[rel="icon"]')?.href,
      description: document.querySelector('meta[name="description"]')?.content,
      theme: document.querySelector('meta[name="theme-color"]')?.content,
    }));
    assert.match(head.description, /football season/);
    assert.equal(head.theme, '#0000aa');
    const icon = await page.request.get(head.icon);
    assert.equal(icon.status(), 200);
    assert.match(icon.headers()['content-type'], /^image\/svg\+xml/);
    assert.match(await icon.text(), /^<svg /);
    await context.close();
  });
});
