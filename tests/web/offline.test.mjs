// Offline and installable: once visited, the page starts and plays with no network (its service
// worker keeps the site, the season is in the browser already); an updated site is the one kept
// from the next visit on; the manifest makes the page one the browser can install.
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import {
  launchBrowser, launchProfile, openPage, press, serveSite, siteDir, textAt, toMainMenu, waitForState, waitForText,
} from './page.mjs';

let browser;
let copy;
before(async () => {
  browser = await launchBrowser();
  copy = mkdtempSync(join(tmpdir(), 'tallypick-site-'));
  cpSync(siteDir, copy, { recursive: true });
});
after(async () => {
  await browser?.close();
  if (copy) rmSync(copy, { recursive: true, force: true });
});

// The page's service worker has kept the site and controls the page.
const kept = (page) => page.waitForFunction(async () => {
  const registration = await navigator.serviceWorker.ready;
  return registration.active?.state === 'activated' && navigator.serviceWorker.controller !== null;
}, null, { timeout: 20000, polling: 100 });

describe('with no network', () => {
  test('a reload with the network off starts and plays; the site updated meanwhile is the one kept', async () => {
    // The same port throughout: the browser keeps the site for that address.
    let server = await serveSite(copy);
    const port = Number(new URL(server.url).port);
    const context = await browser.newContext();
    const page = await openPage(context, server.url + 'index.html');
    await toMainMenu(page);
    await kept(page);

    // The site updated: the next visit shows it, and keeps it.
    const index = join(copy, 'index.html');
    writeFileSync(index, readFileSync(index, 'utf8').replace('<title>TallyPick</title>', '<title>TallyPick, updated</title>'));
    await page.reload();
    await waitForState(page, 'running');
    assert.equal(await page.title(), 'TallyPick, updated');
    await toMainMenu(page);

    // No network: the server gone and the browser offline.
    await server.close();
    await context.setOffline(true);
    await page.reload();
    await waitForState(page, 'running');
    assert.equal(await page.title(), 'TallyPick, updated');
    await toMainMenu(page);
    await press(page, 'Alt+KeyE');
    await waitForText(page, '1992 SEASON  WEEK 1', { row: 3 });
    await press(page, '2', '4', '7', 'Alt+KeyS');
    let rows = await waitForText(page, 'SCORES ARE UPDATED THROUGH WEEK 1', { row: 19 });
    // Another season, never opened before, from the kept copy too.
    await page.goto(`http://127.0.0.1:${port}/index.html?season=2002`);
    await waitForState(page, 'running');
    rows = await toMainMenu(page);
    assert.equal(textAt(rows, 1, 65, 11), '2002 SEASON');
    assert.deepEqual(page.errors, []);

    // Back online, the week stored offline is there.
    await context.setOffline(false);
    server = await serveSite(copy, { port });
    await page.goto(`http://127.0.0.1:${port}/index.html`);
    await waitForState(page, 'running');
    rows = await toMainMenu(page);
    assert.equal(textAt(rows, 19, 23, 35), ' SCORES ARE UPDATED THROUGH WEEK 1 ');
    await context.close();
    await server.close();
  });
});

describe('installable', () => {
  test('the manifest names the page, its start and its icons; the browser finds nothing against installing it', async () => {
    // A user's browser, with a profile: the browser installs nothing from an incognito one.
    const profile = mkdtempSync(join(tmpdir(), 'tallypick-profile-'));
    const server = await serveSite(siteDir);
    const context = await launchProfile(profile);
    const page = await openPage(context, server.url + 'index.html');
    await toMainMenu(page);
    await kept(page);
    const cdp = await context.newCDPSession(page);
    const { url, errors, parsed } = await cdp.send('Page.getAppManifest', {}).then((m) => ({ ...m, parsed: JSON.parse(m.data) }));
    assert.match(url, /\/manifest\.webmanifest$/);
    assert.deepEqual(errors, []);
    assert.equal(parsed.name, 'TallyPick');
    assert.equal(parsed.display, 'standalone');
    for (const icon of parsed.icons) {
      const response = await page.request.get(new URL(icon.src, url).href);
      assert.equal(response.status(), 200, icon.src);
    }
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);
    await context.close();
    await server.close();
    rmSync(profile, { recursive: true, force: true });
  });
});
