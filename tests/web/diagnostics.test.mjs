// The diagnostics pane: off by default, nothing is shown of a faulty game;
// Options > Show diagnostics (kept in localStorage) shows the core's fault
// reports with the pc and the instruction word below the console, and says so
// when a game runs a million instructions without asking for input.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';

import { GAME_DIR, menuItem, openGame, startBrowser } from './fixture.mjs';

const WORD = (word, text) => new RegExp(`^pc 0x[0-9A-F]{8}, word 0x${word}: ${text}$`);
const REPORTS = [WORD('C2C0', 'unimplemented instruction MULU'), WORD('1410', 'Outside memory experience')];

const reports = (page) => page.locator('#diagnostics-lines > div').allInnerTexts();

let browser;
before(async () => { browser = await startBrowser(); });
after(async () => { await browser.close(); });

describe('diagnostics', () => {
  test('a faulty game is quiet by default and reported once the setting is on, which is kept', async () => {
    const { page, errors } = await browser.open();
    assert.equal(await page.getAttribute('#diagnostics-item', 'aria-checked'), 'false');
    await openGame(page, GAME_DIR, ['faults.omb']);
    assert.equal(await page.isHidden('#diagnostics'), true);
    assert.deepEqual(await reports(page), []);

    await menuItem(page, 'options', 'diagnostics');
    assert.equal(await page.getAttribute('#diagnostics-item', 'aria-checked'), 'true');
    assert.equal(await page.evaluate(() => localStorage.getItem('Diagnostics')), '1');
    assert.equal(await page.isVisible('#diagnostics'), true);

    await page.reload();
    await page.waitForSelector('body[data-ready="1"]');
    assert.equal(await page.getAttribute('#diagnostics-item', 'aria-checked'), 'true');
    await openGame(page, GAME_DIR, ['faults.omb']);
    await page.waitForFunction((n) => document.querySelectorAll('#diagnostics-lines > div').length >= n, REPORTS.length);
    const shown = await reports(page);
    assert.equal(shown.length, REPORTS.length, shown.join('\n'));
    REPORTS.forEach((pattern, k) => assert.match(shown[k], pattern));

    // Folded, the pane keeps its lines; turned off, it goes.
    await page.click('#diagnostics summary');
    assert.equal(await page.isVisible('#diagnostics-lines'), false);
    await menuItem(page, 'options', 'diagnostics');
    assert.equal(await page.isHidden('#diagnostics'), true);
    assert.equal(await page.evaluate(() => localStorage.getItem('Diagnostics')), '0');
    assert.deepEqual(errors, []);
  });

  test('a game that never asks for input is reported, and the page stays responsive', async () => {
    const { page, errors } = await browser.open();
    await menuItem(page, 'options', 'diagnostics');
    await page.keyboard.press('Control+o');
    await page.setInputFiles('#open-files', [
      { name: 'spin.omb', mimeType: 'application/octet-stream', buffer: readFileSync(join(GAME_DIR, 'spin.omb')) },
    ]);
    await page.waitForFunction(() => [...document.querySelectorAll('#diagnostics-lines > div')].some((line) =>
      line.textContent.startsWith('1000000 instructions have run since the game last asked for input; now at pc 0x')),
    null, { timeout: 30000 });
    await menuItem(page, 'options', 'diagnostics');
    assert.equal(await page.getAttribute('#diagnostics-item', 'aria-checked'), 'false');
    assert.deepEqual(errors, []);
  });
});
