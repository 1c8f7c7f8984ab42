// A screen reader's page: the screen is an application named for what it is, and its 25 lines are
// text in a polite live region, without the shade and line characters, the menu's highlighted item
// marked as selected; a frame changes only the lines whose text it changes. Read from the browser's
// accessibility tree (CDP Accessibility.getFullAXTree).
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { openPage, press, testSite, toMainMenu, waitForText } from './page.mjs';

const site = testSite();
before(site.setup);
after(site.teardown);

// The menu of an untouched 1992 season as it is read out, by line (1 to 25); the others are empty.
const MENU_READ = {
  1: 'TALLYPICK 1.0 MAIN MENU 1992 SEASON',
  3: 'F1 for HELP',
  4: 'SCHEDULES 1. BY WEEK, selected',
  5: '2. BY TEAM',
  7: 'SCORES 3. BY WEEK',
  8: '4. BY TEAM',
  10: 'STANDINGS 5. BY DIVISION',
  11: '6. BY COMPUTER RATING',
  13: 'PREDICTIONS 7. BY WEEK',
  14: '8. BY TEAM',
  15: '9. BY USER',
  19: 'NO SCORES HAVE BEEN ENTERED',
  20: 'PRESS ALT-E TO ENTER SCORES FOR WEEK 1',
  22: "USE THE ARROW KEYS AND 'ENTER' TO SELECT YOUR CHOICE",
  23: "PRESS 'ESC' TO EXIT",
};
const lines = (read) => Array.from({ length: 25 }, (_, i) => read[i + 1] ?? '');

// The accessibility tree: the screen's node, its live region and the region's lines as read.
async function readScreen(cdp) {
  const { nodes } = await cdp.send('Accessibility.getFullAXTree');
  const byId = new Map(nodes.map((n) => [n.nodeId, n]));
  const property = (node, name) => node.properties?.find((p) => p.name === name)?.value?.value;
  const texts = (node) => (node.role?.value === 'StaticText' ? [node.name.value]
    : (node.childIds ?? []).flatMap((id) => texts(byId.get(id))));
  const screen = nodes.find((n) => n.role?.value === 'application');
  assert.ok(screen, 'a node of role application');
  const below = (node) => [node, ...(node.childIds ?? []).flatMap((id) => below(byId.get(id)))];
  const region = below(screen).find((n) => property(n, 'live') === 'polite' && property(n, 'atomic') !== true);
  assert.ok(region, 'a polite live region in the screen');
  return {
    role: screen.role.value,
    name: screen.name?.value,
    roleDescription: property(screen, 'roledescription'),
    lines: region.childIds.map((id) => texts(byId.get(id)).join('')),
    everywhere: nodes.filter((n) => n.role?.value === 'StaticText').map((n) => n.name.value),
  };
}

// What the next frames change of the screen's text: the lines (1 to 25) mutated.
const watchLines = (page) => page.evaluate(() => {
  const region = document.querySelector('#screen-text');
  window.linesMutated = new Set();
  new MutationObserver((records) => {
    for (const r of records) {
      let line = r.target.nodeType === Node.TEXT_NODE ? r.target.parentNode : r.target;
      while (line.parentNode !== region) line = line.parentNode;
      window.linesMutated.add([...region.children].indexOf(line) + 1);
    }
  }).observe(region, { subtree: true, childList: true, characterData: true });
});
const linesMutated = (page) => page.evaluate(() => [...window.linesMutated].sort((a, b) => a - b));

describe('the screen for a screen reader', () => {
  test('the menu read out line by line, its highlighted item selected, nothing of the shades', async () => {
    const context = await site.browser.newContext();
    const page = await openPage(context, site.url());
    await toMainMenu(page);
    const cdp = await context.newCDPSession(page);

    let read = await readScreen(cdp);
    assert.equal(read.role, 'application');
    assert.match(read.name, /^TallyPick, 25 lines of 80 characters/);
    assert.equal(read.roleDescription, 'text screen');
    assert.deepEqual(read.lines, lines(MENU_READ));
    // Read once: the cells themselves are hidden from the reader.
    assert.equal(read.everywhere.filter((t) => t.includes('MAIN MENU')).length, 1);

    // The bar moves: the two lines it leaves and reaches change, no other.
    await watchLines(page);
    await press(page, 'ArrowDown');
    await page.waitForFunction(() => document.querySelector('#screen-text').children[4].textContent.endsWith('selected'));
    read = await readScreen(cdp);
    assert.deepEqual(read.lines, lines({ ...MENU_READ, 4: 'SCHEDULES 1. BY WEEK', 5: '2. BY TEAM, selected' }));
    assert.deepEqual(await linesMutated(page), [4, 5]);

    // The score form: its frames and shades are not read; no line is selected.
    await watchLines(page);
    await press(page, 'Alt+KeyE');
    await waitForText(page, '1992 SEASON  WEEK 1', { row: 3 });
    await page.waitForFunction(() => document.querySelector('#screen-text').children[6].textContent.includes('DALLAS'));
    read = await readScreen(cdp);
    assert.equal(read.lines[0], 'ENTER FINAL SCORES');
    assert.equal(read.lines[2], '1992 SEASON WEEK 1');
    assert.equal(read.lines[6], 'WASHINGTON DALLAS');
    assert.equal(read.lines[18], 'KANSAS CTY SAN DIEGO');
    assert.deepEqual(read.lines.filter((l) => /[\u2500-\u25a0]|selected/.test(l)), []);
    // Every line the form drew anew, and the menu's ", selected" gone.
    assert.ok((await linesMutated(page)).length >= 20);

    // The cursor's blink, frames drawn while no key comes, is not read out; a typed score is.
    await watchLines(page);
    const shown = await page.evaluate(() => window.tallypickPage.framesShown);
    await page.waitForFunction((n) => window.tallypickPage.framesShown >= n + 2, shown, { timeout: 5000 });
    assert.deepEqual(await linesMutated(page), []);
    await press(page, '2', '4', '7');
    await page.waitForFunction(() => document.querySelector('#screen-text').children[6].textContent.includes('7'));
    assert.equal((await readScreen(cdp)).lines[6], 'WASHINGTON 24 7 DALLAS');
    assert.deepEqual(page.errors, []);
    await context.close();
  });
});
