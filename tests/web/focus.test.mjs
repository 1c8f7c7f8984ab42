// The keyboard alone: Tab and Shift-Tab move the page's focus between the screen and the controls
// on every screen but the score form, where they are the form's, moving between its boxes; whatever
// has the focus shows a ring; the line under the screen says so.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { openPage, press, screenText, screenshot, testSite, textAt, toMainMenu, waitForScreen, waitForText } from './page.mjs';

const site = testSite();
before(site.setup);
after(site.teardown);

const focused = (page) => page.evaluate(() => document.activeElement?.id || document.activeElement?.tagName);

// The ring of the element with the focus (of #border for the screen): its style and width in px.
const ring = (page) => page.evaluate(() => {
  const element = document.activeElement?.id === 'screen' ? document.querySelector('#border') : document.activeElement;
  const style = getComputedStyle(element);
  return { style: style.outlineStyle, width: parseFloat(style.outlineWidth) };
});

async function assertRing(page, what) {
  const { style, width } = await ring(page);
  assert.ok(style !== 'none' && width >= 2, `${what}: a focus ring (${style} ${width} px)`);
}

const boxes = (rows, row) => [textAt(rows, row, 35, 2), textAt(rows, row, 42, 2)];

describe('the keyboard alone', () => {
  test('Tab leaves the menu for the controls and Shift-Tab comes back; in the score form Tab stays', async () => {
    const context = await site.browser.newContext();
    const page = await openPage(context, site.url());
    const menu = await toMainMenu(page);
    assert.equal(await focused(page), 'screen');

    // At the menu Tab is the page's: on to the key pad's button under the screen, the season
    // list and the download button, the program untouched.
    await press(page, 'Tab');
    assert.equal(await focused(page), 'keypad-toggle');
    await assertRing(page, "the key pad's button");
    await press(page, 'Tab');
    assert.equal(await focused(page), 'seasons');
    await assertRing(page, 'the season list');
    await press(page, 'Tab');
    assert.equal(await focused(page), 'download');
    await assertRing(page, 'the download button');
    await screenshot(page, 'focus-on-download');
    await press(page, 'Shift+Tab', 'Shift+Tab', 'Shift+Tab');
    assert.equal(await focused(page), 'screen');
    await assertRing(page, 'the screen');
    assert.deepEqual(await screenText(page), menu);

    // In the form Tab and Shift-Tab move between the boxes and the focus stays on the screen.
    await press(page, 'Alt+KeyE');
    await waitForText(page, '1992 SEASON  WEEK 1', { row: 3 });
    await press(page, '2', '4', '7', 'Tab', '3', 'Shift+Tab', '1', '0');
    const rows = await waitForScreen(page, (r) => boxes(r, 7)[1] === '10', { what: 'the host box typed over' });
    assert.deepEqual(boxes(rows, 7), ['24', '10']);
    assert.equal(await focused(page), 'screen');
    await screenshot(page, 'focus-in-the-form');

    // A control with the focus still passes it on by Tab while the form is open.
    await page.focus('#seasons');
    await press(page, 'Tab');
    assert.equal(await focused(page), 'download');
    await press(page, 'Shift+Tab', 'Shift+Tab', 'Shift+Tab');
    assert.equal(await focused(page), 'screen');

    // Left, the form gives Tab back to the page.
    await press(page, 'Alt+KeyQ');
    await waitForText(page, 'MAIN MENU', { row: 1 });
    await press(page, 'Tab');
    assert.equal(await focused(page), 'keypad-toggle');
    assert.deepEqual(page.errors, []);
    await context.close();
  });

  test('the line under the screen says how to come back to it and how to leave the form', async () => {
    const context = await site.browser.newContext({ viewport: { width: 1366, height: 768 } });
    const page = await openPage(context, site.url());
    await toMainMenu(page);
    const line = await page.evaluate(() => {
      const keys = document.querySelector('#screen-keys');
      const box = keys.getBoundingClientRect();
      const screen = document.querySelector('#border').getBoundingClientRect();
      return { text: keys.textContent.replace(/\s+/g, ' '), below: box.top >= screen.bottom, inside: box.right <= screen.right + 1, visible: box.height > 0 };
    });
    assert.ok(line.visible && line.below && line.inside, JSON.stringify(line));
    for (const words of ['Shift-Tab', 'click on the screen', 'score form', 'Alt-Q']) {
      assert.ok(line.text.includes(words), `"${words}" in: ${line.text}`);
    }
    await context.close();
  });
});
