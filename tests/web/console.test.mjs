// The console in a real browser: answers and the status row, the page hold
// and its release, the history keys, undo, and what the screen reader hears.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';

import { announcements, drawn, say, screenText, settled, startBrowser, startDemo, state } from './fixture.mjs';

let browser;
before(async () => { browser = await startBrowser(); });
after(async () => { await browser.close(); });

describe('playing the bundled game', () => {
  test('answers commands and shows the status row with its right part at the right edge', async () => {
    const { page, context, errors } = await browser.open();
    await startDemo(page);
    assert.match(await screenText(page), /Welcome to the test hall\./);
    const cases = [
      ['look', /You are in a bright hall\. A coin glints on the floor\./, 'COINS 0'],
      ['take coin', /You pick up a coin\./, 'COINS 1'],
      ['Hello There', /You said: hello there\./, 'COINS 1'],
    ];
    for (const [typed, answer, coins] of cases) {
      await say(page, typed);
      assert.match(await screenText(page), answer, typed);
      assert.equal((await state(page)).status, `HALL\t${coins}`, typed);
    }
    // Left part at the margin, right part ending five pixels from the right edge.
    const parts = await page.$$eval('#status-row .status', (runs) => runs.map((run) => {
      const box = run.getBoundingClientRect();
      return { text: run.textContent, left: box.left, right: box.right };
    }));
    const width = await page.$eval('#screen', (screen) => screen.getBoundingClientRect().right);
    assert.deepEqual(parts.map((part) => part.text), ['HALL', 'COINS 1']);
    assert.equal(Math.round(parts[0].left), 5);
    assert.ok(Math.abs(width - parts[1].right - 5) <= 1, `right part ends at ${parts[1].right} of ${width}`);
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('a full page waits at "more" until a key or a tap, and the key is not typed', async () => {
    // A short screen: eleven text rows, so thirty lines fill it twice.
    const { page, context } = await browser.open({ viewport: { width: 800, height: 310 }, hasTouch: true });
    await startDemo(page);
    await say(page, 'page');
    const rowCount = await page.$$eval('#rows .text', (runs) => runs.length);
    assert.equal(await page.isVisible('#more'), true);
    const covered = await page.$$eval('#rows .text', (runs) => {
      const badge = document.getElementById('more').getBoundingClientRect();
      return runs.map((run) => run.getBoundingClientRect()).filter((box) => box.bottom > badge.top).length;
    });
    assert.equal(covered, 0, 'the badge lies below the last row of text');
    let text = await screenText(page);
    assert.match(text, /line number 1\./);
    assert.doesNotMatch(text, /line number 30\./);

    // Held: the game prints nothing more however long it is left.
    const held = (await state(page)).committed;
    await page.waitForTimeout(200);
    assert.equal((await state(page)).committed, held);

    await page.keyboard.press('x');
    await settled(page, held);
    assert.equal(await page.inputValue('#command'), '', 'the releasing key is not typed');
    text = await screenText(page);
    assert.ok(await page.isVisible('#more'), 'thirty lines fill a second page');

    const second = (await state(page)).committed;
    await page.tap('#screen');
    await settled(page, second);
    assert.equal(await page.isVisible('#more'), false);
    assert.match(await screenText(page), /line number 30\./);
    assert.ok(rowCount <= 12, `a page holds the rows of the screen, not ${rowCount}`);
    await context.close();
  });

  test('Up and Down recall the last commands, and a recalled line can be entered', async () => {
    const { page, context } = await browser.open();
    await startDemo(page);
    await say(page, 'look');
    await say(page, 'take coin');
    const steps = [['ArrowUp', 'take coin'], ['ArrowUp', 'look'], ['ArrowUp', 'look'], ['ArrowDown', 'take coin'],
      ['ArrowDown', ''], ['ArrowUp', 'take coin']];
    for (const [key, shown] of steps) {
      await page.keyboard.press(key);
      await drawn(page);
      assert.equal(await page.inputValue('#command'), shown, `${key} recalls "${shown}"`);
      // The console draws the recalled line on its newest row, after the caret's row text.
      const newest = await page.$$eval('#rows .text', (runs) => runs[runs.length - 1].textContent);
      if (shown) assert.equal(newest, shown, `${key} shows ${shown}`);
    }
    const before = (await state(page)).committed;
    await page.keyboard.press('Enter');
    await settled(page, before);
    assert.equal((await state(page)).status, 'HALL\tCOINS 2');
    await context.close();
  });

  test('"#undo" takes back the last turn, once', async () => {
    const { page, context } = await browser.open();
    await startDemo(page);
    await say(page, 'take coin');
    await say(page, 'take coin');
    await say(page, '#undo');
    assert.match(await screenText(page), /\[Previous turn undone\.\]/);
    assert.equal((await state(page)).status, 'HALL\tCOINS 1');
    await say(page, '#undo');
    assert.match(await screenText(page), /\[You can't "undo" what hasn't been done!\]/);
    await context.close();
  });
});

describe('what a screen reader hears', () => {
  test('the live region gets each answer once, and nothing that was already on the screen', async () => {
    const { page, context } = await browser.open();
    await startDemo(page);
    const first = await announcements(page);
    assert.equal(first.length, 1);
    assert.match(first[0], /^Welcome to the test hall\./);
    await page.evaluate(() => {
      window.added = [];
      new MutationObserver((changes) => {
        for (const change of changes) for (const node of change.addedNodes) window.added.push(node.textContent);
      }).observe(document.getElementById('announcer'), { childList: true, subtree: true, characterData: true });
    });
    await say(page, 'look');
    await say(page, 'take coin');
    const added = await page.evaluate(() => window.added);
    // The prompt is not on the screen, so it is not heard either.
    assert.deepEqual(added, [
      'You are in a bright hall. A coin glints on the floor.',
      'You pick up a coin.',
    ]);
    await context.close();
  });

  test('the status line is read on request, not on every change, and the field is labelled', async () => {
    const { page, context } = await browser.open();
    await startDemo(page);
    assert.equal(await page.textContent('#status-reader'), '');
    await say(page, 'take coin');
    assert.equal(await page.textContent('#status-reader'), '', 'a new status is not announced by itself');
    await page.keyboard.press('F2');
    await page.waitForFunction(() => document.getElementById('status-reader').textContent !== '');
    assert.equal(await page.textContent('#status-reader'), 'HALL, COINS 1');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'command');
    assert.equal(await page.evaluate(() => document.getElementById('command').labels[0].textContent), 'Command');
    await context.close();
  });
});
