// A phone or a tablet: where the device has touch and no mouse, a key pad stands under the screen,
// each of its keys the keydown the keyboard sends; a week is typed and stored with it alone, and on
// a phone the screen fills the width with the pad below it. A button shows or hides the pad anywhere.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { da1Layout, downloadSeason, openPage, screenshot, testSite, textAt, waitForText } from './page.mjs';

const site = testSite();
before(site.setup);
after(site.teardown);

const PHONE = { viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true };

const padShown = (page) => page.evaluate(() => !document.querySelector('#keypad').hidden);

// Taps the pad's key of that label (its text, or its meaning and key for the program's own keys).
async function tap(page, ...labels) {
  for (const label of labels) {
    const keys = page.locator('#keypad button').filter({ hasText: new RegExp(`^${label.replace(/[.*+?^${}()|[\]\\]/g, '\\$&')}$`) });
    assert.equal(await keys.count(), 1, `one key "${label}" on the pad`);
    await keys.tap();
  }
}

// The pad's keys: label, and the keydown each sends.
const padKeys = (page) => page.evaluate(() => [...document.querySelectorAll('#keypad button')].map((b) => ({
  label: b.textContent, code: b.dataset.code, key: b.dataset.key, modifiers: Number(b.dataset.modifiers),
})));

describe('the key pad', () => {
  test('on a phone: the screen fits the width, the pad below it; a week typed and stored by taps', async () => {
    const context = await site.browser.newContext(PHONE);
    const page = await openPage(context, site.url());
    assert.equal(await padShown(page), true, 'shown where there is touch and no mouse');
    await waitForText(page, 'PRESS ANY KEY TO CONTINUE...', { row: 24 });

    const place = await page.evaluate(() => {
      const box = (s) => document.querySelector(s).getBoundingClientRect().toJSON();
      return { border: box('#border'), pad: box('#keypad'), width: innerWidth, height: innerHeight };
    });
    assert.ok(place.border.left >= 0 && place.border.right <= place.width, `the screen within the width: ${JSON.stringify(place.border)}`);
    assert.ok(place.border.width >= 0.9 * place.width, `the screen fills the width: ${place.border.width} px`);
    assert.ok(place.pad.top >= place.border.bottom, 'the pad below the screen');
    assert.ok(place.pad.bottom <= place.height && place.pad.right <= place.width, `the pad in the window: ${JSON.stringify(place.pad)}`);

    await tap(page, 'Enter');
    await waitForText(page, 'MAIN MENU', { row: 1 });
    await tap(page, 'Enter scoresAlt-E');
    await waitForText(page, '1992 SEASON  WEEK 1', { row: 3 });
    await tap(page, '2', '4', '7', 'Tab', '1', '3', 'Shift-Tab', 'Del', 'Tab', '2', '1');
    await waitForText(page, '21', { row: 8 });
    await screenshot(page, 'phone-score-form');
    await tap(page, 'StoreAlt-S');
    const rows = await waitForText(page, 'SCORES ARE UPDATED THROUGH WEEK 1', { row: 19 });
    assert.equal(textAt(rows, 20, 22, 39), 'PRESS ALT-E TO ENTER SCORES FOR WEEK 2 ');
    await screenshot(page, 'phone-week-stored');

    const file = da1Layout((await downloadSeason(page)).bytes);
    const points = (team) => file.items.find((items) => items[0] === team)?.[1];
    assert.deepEqual(['WASHINGTON', 'DALLAS', 'SAN FRAN', 'NY GIANTS'].map(points), ['24', '7', '3', '21']);
    // The focus stayed on the screen throughout.
    assert.equal(await page.evaluate(() => document.activeElement.id), 'screen');
    const tapped = await page.evaluate(() => window.tallypickPage.keysHanded);
    assert.deepEqual(page.errors, []);
    await context.close();

    // The same keys on a keyboard hand the program the same keys.
    const desk = await site.browser.newContext();
    const typed = await openPage(desk, site.url());
    await waitForText(typed, 'PRESS ANY KEY TO CONTINUE...', { row: 24 });
    for (const k of ['Enter', 'Alt+KeyE', '2', '4', '7', 'Tab', '1', '3', 'Shift+Tab', 'Delete', 'Tab', '2', '1', 'Alt+KeyS']) {
      await typed.keyboard.press(k);
      if (k === 'Enter') await waitForText(typed, 'MAIN MENU', { row: 1 });
      if (k === 'Alt+KeyE') await waitForText(typed, '1992 SEASON  WEEK 1', { row: 3 });
    }
    await waitForText(typed, 'SCORES ARE UPDATED THROUGH WEEK 1', { row: 19 });
    assert.deepEqual(await typed.evaluate(() => window.tallypickPage.keysHanded), tapped);
    await desk.close();
  });

  test('every key of the pad is the keydown the keyboard sends for it', async () => {
    const context = await site.browser.newContext(PHONE);
    const page = await openPage(context, site.url());
    const keys = await padKeys(page);
    const labels = keys.map((k) => k.label);
    for (const wanted of ['Esc', 'F1', 'Tab', 'Shift-Tab', 'Backspace', 'Del', 'Enter', 'Y', 'N', '0', '1', '2', '3', '4',
      '5', '6', '7', '8', '9', 'Enter scoresAlt-E', 'StoreAlt-S', 'Real scoresAlt-R', 'DoneAlt-D', 'LeaveAlt-Q']) {
      assert.ok(labels.includes(wanted), `the pad has ${wanted}: ${labels.join(' ')}`);
    }
    assert.equal(keys.filter((k) => k.code.startsWith('Arrow')).length, 4, 'the four arrows');

    // The keyboard's keydowns, caught before the page takes them (those of Shift and Alt alone left out).
    await page.evaluate(() => {
      window.keydowns = [];
      window.addEventListener('keydown', (event) => {
        if (!['Shift', 'Alt'].includes(event.key)) window.keydowns.push({ code: event.code, key: event.key,
          modifiers: (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) | (event.altKey ? 4 : 0) | (event.metaKey ? 8 : 0) });
        event.stopImmediatePropagation();
        event.preventDefault();
      }, { capture: true });
    });
    for (const k of keys) {
      await page.keyboard.press(`${k.modifiers & 4 ? 'Alt+' : ''}${k.modifiers & 1 ? 'Shift+' : ''}${k.code}`);
    }
    const sent = await page.evaluate(() => window.keydowns);
    assert.deepEqual(sent, keys.map(({ code, key, modifiers }) => ({ code, key, modifiers })));
    await context.close();
  });

  test('a button shows and hides the pad on any device, and the choice is kept', async () => {
    const context = await site.browser.newContext();
    const page = await openPage(context, site.url());
    assert.equal(await padShown(page), false, 'hidden where there is a mouse');
    await page.click('#keypad-toggle');
    assert.equal(await padShown(page), true);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'screen', 'the keys back on the screen');
    await waitForText(page, 'PRESS ANY KEY TO CONTINUE...', { row: 24 });
    await page.click('#keypad button >> text="F1"');
    await waitForText(page, 'MAIN MENU', { row: 1 });
    await screenshot(page, 'key-pad-on-a-desktop');
    await page.reload();
    await waitForText(page, 'PRESS ANY KEY TO CONTINUE...', { row: 24 });
    assert.equal(await padShown(page), true, 'still shown after a reload');
    await page.click('#keypad-toggle');
    assert.equal(await padShown(page), false);
    assert.equal(await page.textContent('#keypad-toggle'), 'Show the key pad');
    await context.close();
  });
});
