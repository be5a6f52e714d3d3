// The page around the console: the menu's commands and their texts, the
// keyboard alone, opening games from the file chooser and by dropping them,
// closing a game, and a phone-sized screen.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';

import {
  DEMO_MISSING, DESKTOP, GAME_DIR, PHONE, enter, menuItem, openDemoGame, say, screenText, settled, startBrowser, startDemo,
  state,
} from './fixture.mjs';

let browser;
before(async () => { browser = await startBrowser(); });
after(async () => { await browser.close(); });

const boxShown = async (page) => {
  await page.waitForSelector('#message-dialog[open]');
  return { caption: await page.textContent('#message-caption'), text: await page.textContent('#message-text') };
};

describe('the menu', () => {
  const cases = [
    { name: 'About... shows the About box', menu: 'file', action: 'about', caption: 'About Ombrice', text: /^Ombrice 1\.0\n/ },
  ];
  for (const c of cases) {
    test(c.name, async () => {
      const { page, context } = await browser.open();
      await menuItem(page, c.menu, c.action);
      const box = await boxShown(page);
      assert.equal(box.caption, c.caption);
      assert.match(box.text, c.text);
      await page.keyboard.press('Enter');
      await page.waitForSelector('#message-dialog', { state: 'hidden' });
      await page.waitForFunction(() => document.activeElement.id === 'command');
      await context.close();
    });
  }

  test('a cancelled Open says nothing and the running game goes on', async () => {
    const { page, context } = await browser.open();
    await startDemo(page);
    await say(page, 'take coin');
    await page.keyboard.press('Control+o');
    await page.waitForSelector('#open-dialog[open]');
    await page.click('#open-dialog button[value="cancel"]');
    await page.waitForFunction(() => document.activeElement.id === 'command');
    await page.waitForTimeout(200);
    assert.equal(await page.isVisible('#message-dialog'), false, 'a cancel is no failure');
    await say(page, 'take coin');
    assert.equal((await state(page)).status, 'HALL\tCOINS 2');
    await context.close();
  });

  test('Close game stops the game: the page says so, and typing reaches nothing until a game is opened', async () => {
    const { page, context } = await browser.open();
    assert.equal(await page.textContent('#no-game-text'), 'No game is open.', 'before the first game');
    await startDemo(page);
    assert.equal(await page.isVisible('#no-game'), false);
    await say(page, 'picture');
    await menuItem(page, 'file', 'exit');
    await page.waitForFunction(() => window.ombrice.state().inputActive === 0);
    assert.equal(await page.isVisible('#picture'), false);
    await page.waitForSelector('#no-game', { state: 'visible' });
    assert.equal(await page.textContent('#no-game-text'), 'No game is open.');
    assert.equal(await page.title(), 'Ombrice');
    await page.keyboard.type('look');
    assert.equal(await page.inputValue('#command'), '');
    await startDemo(page);
    assert.equal((await state(page)).status, 'HALL\tCOINS 0');
    await context.close();
  });

  test('a game in progress is thrown away only when the player says so', async () => {
    const { page, context } = await browser.open();
    await startDemo(page);
    assert.equal(await page.isVisible('#demo-button'), false, 'no one-click restart during play');
    await say(page, 'take coin');
    const playDemo = async () => {
      await page.keyboard.press('Control+o');
      await page.click('#open-dialog [data-action="demo-from-open"]');
      await page.waitForSelector('#replace-dialog[open]');
      assert.equal(await page.textContent('#replace-text'),
        'This ends the demo game, and what you have done since you last saved it is lost.');
    };
    await playDemo();
    await page.click('#replace-dialog button[value="keep"]');
    await say(page, 'take coin');
    assert.equal((await state(page)).status, 'HALL\tCOINS 2');
    await playDemo();
    await page.click('#replace-dialog button[value="replace"]');
    await page.waitForFunction(() => window.ombrice.state().status === 'HALL\tCOINS 0');
    // A game not played yet goes without a question.
    await page.keyboard.press('Control+o');
    await page.click('#open-dialog [data-action="demo-from-open"]');
    await page.waitForFunction(() =>
      [...document.querySelectorAll('#announcer p')].filter((entry) => /^Welcome/.test(entry.textContent)).length === 3);
    assert.equal(await page.isVisible('#replace-dialog'), false);
    await context.close();
  });

  test('everything works from the keyboard alone', async () => {
    const { page, context } = await browser.open();
    // Tab from the command to the menu bar, open File with Down, walk it with the arrows.
    await page.keyboard.press('Shift+Tab');
    for (let k = 0; k < 10 && await page.evaluate(() => document.activeElement.id) !== 'file-button'; ++k) {
      await page.keyboard.press('Shift+Tab');
    }
    assert.equal(await page.evaluate(() => document.activeElement.id), 'file-button');
    await page.keyboard.press('ArrowDown');
    assert.equal(await page.evaluate(() => document.activeElement.dataset.action), 'open');
    for (const action of ['saves', 'transcript', 'about']) {
      await page.keyboard.press('ArrowDown');
      assert.equal(await page.evaluate(() => document.activeElement.dataset.action), action);
    }
    await page.keyboard.press('Escape');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'file-button');
    assert.equal(await page.isVisible('#file-menu'), false);
    // The one-click game is one Tab stop away; Enter starts it and the command has the focus.
    await page.focus('#demo-button');
    await page.keyboard.press('Enter');
    await settled(page, 0);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'command');
    await say(page, 'look');
    assert.match(await screenText(page), /A coin glints on the floor\./);
    await page.keyboard.press('F1');
    await page.waitForSelector('#help-dialog[open]');
    await page.keyboard.press('Escape');
    await page.waitForSelector('#help-dialog', { state: 'hidden' });
    await say(page, 'take coin');
    assert.equal((await state(page)).status, 'HALL\tCOINS 1');
    await context.close();
  });
});

describe('opening a game', () => {
  const files = ['webtest.omb', 'webtest.gfx'].map((name) => ({
    name, mimeType: 'application/octet-stream', buffer: readFileSync(join(GAME_DIR, name)),
  }));

  test('from the file chooser, with its pictures beside it', async () => {
    const { page, context } = await browser.open();
    await page.keyboard.press('Control+o');
    await page.setInputFiles('#open-files', files);
    await settled(page, 0);
    assert.match(await screenText(page), /Welcome to the test hall\./);
    await say(page, 'picture');
    await page.waitForSelector('#picture', { state: 'visible' });
    assert.equal(await page.title(), 'webtest - Ombrice');
    await context.close();
  });

  test('by dropping the files on the page, which stops the game that runs', async () => {
    const { page, context } = await browser.open();
    await startDemo(page);
    await say(page, 'take coin');
    const transfer = await page.evaluateHandle((list) => {
      const data = new DataTransfer();
      for (const file of list) data.items.add(new File([new Uint8Array(file.bytes)], file.name));
      return data;
    }, files.map((file) => ({ name: file.name, bytes: [...file.buffer] })));
    await page.dispatchEvent('#screen', 'dragenter', { dataTransfer: transfer });
    assert.equal(await page.isVisible('#drop-hint'), true);
    const before = (await state(page)).committed;
    await page.dispatchEvent('#screen', 'drop', { dataTransfer: transfer });
    await page.click('#replace-dialog button[value="replace"]');
    await page.waitForFunction((b) => window.ombrice.state().status === 'HALL\tCOINS 0' &&
      window.ombrice.state().committed > b, before);
    assert.equal(await page.isVisible('#drop-hint'), false);
    await context.close();
  });

  test('a file that is not a game says why, and that no game is open', async () => {
    const { page, context } = await browser.open();
    await page.keyboard.press('Control+o');
    await page.setInputFiles('#open-files', [{ name: 'notes.omb', mimeType: 'text/plain', buffer: Buffer.from('not a game') }]);
    await page.waitForFunction(() => document.body.dataset.game === 'failed');
    assert.equal(await page.textContent('#no-game-text'),
      'notes could not be opened: not a game file (shorter than its 42-byte header).');
    assert.equal(await page.title(), 'Ombrice');
    await context.close();
  });

  test('a game that ends by itself says so', { skip: DEMO_MISSING }, async () => {
    const { page, context } = await browser.open();
    await openDemoGame(page);
    await say(page, 'quit');
    await enter(page, 'y');
    await page.waitForSelector('#no-game', { state: 'visible' });
    assert.equal(await page.textContent('#no-game-text'), 'wendle has ended.');
    await context.close();
  });

  test('a drop without a game file says "open failed!"', async () => {
    const { page, context } = await browser.open();
    const transfer = await page.evaluateHandle(() => {
      const data = new DataTransfer();
      data.items.add(new File(['not a game'], 'notes.txt'));
      return data;
    });
    await page.dispatchEvent('#screen', 'drop', { dataTransfer: transfer });
    assert.deepEqual(await boxShown(page), { caption: 'Oh', text: 'open failed!' });
    await context.close();
  });
});

describe('screens of every size', () => {
  const shots = process.env.OMBRICE_WEB_SCREENSHOTS;
  for (const [name, viewport] of [['desktop', DESKTOP], ['phone', PHONE]]) {
    test(`a game in progress with its picture on a ${name} screen`, async () => {
      const { page, context } = await browser.open({ viewport, hasTouch: name === 'phone' });
      await startDemo(page);
      await say(page, 'look');
      await say(page, 'take coin');
      await say(page, 'picture');
      await page.keyboard.type('take');
      await page.waitForSelector('#picture', { state: 'visible' });
      // Nothing wider than the screen, and the text wraps inside it.
      const widths = await page.evaluate(() => ({
        page: document.documentElement.scrollWidth,
        rows: Math.max(...[...document.querySelectorAll('#rows .text')].map((run) => run.getBoundingClientRect().right)),
      }));
      assert.ok(widths.page <= viewport.width, `page ${widths.page} wide`);
      assert.ok(widths.rows <= viewport.width, `text reaches ${widths.rows}`);
      const picture = await page.locator('#picture').boundingBox();
      assert.ok(picture.x + picture.width <= viewport.width + 1, 'the picture fits the screen');
      if (shots) {
        mkdirSync(shots, { recursive: true });
        await page.screenshot({ path: join(shots, `${name}.png`) });
      }
      await context.close();
    });
  }
});
