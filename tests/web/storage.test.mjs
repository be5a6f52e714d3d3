// The browser's storage: saved games named by the game, listed and deleted
// from the menu; the autosave of every turn and the offer to resume after a
// reload; and an autosave that does not fit its game, which is never used.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';

import { readFileSync } from 'node:fs';
import { join } from 'node:path';

import {
  DEMO_MISSING, GAME_DIR, enter, openDemoGame, ready, say, screenText, settled, startBrowser, startDemo, state,
} from './fixture.mjs';

let browser;
before(async () => { browser = await startBrowser(); });
after(async () => { await browser.close(); });

const flush = (page) => page.evaluate(() => window.ombrice.flushStorage());

async function reload(page) {
  await flush(page);
  await page.reload();
  await ready(page);
}

const listedSaves = (page) => page.$$eval('#saves-list tr', (trs) => trs.map((tr) => [...tr.cells].slice(0, 2).map((td) => td.textContent)));

async function savedGames(page) {
  await page.click('#file-button');
  await page.click('[data-action="saves"]');
  await page.waitForSelector('#saves-dialog[open]');
  return listedSaves(page);
}

// Rewrites a file of the page's storage in its IndexedDB database, from a page
// of the same origin that does not run the player (so nothing writes it back).
async function rewriteStored(page, url, path, change) {
  await flush(page);
  await page.goto(`${url}games/bundled.json`);
  await page.waitForTimeout(300);
  await page.evaluate(async ([file, body]) => {
    const rewrite = new Function('bytes', body);
    const done = (request) => new Promise((resolve, reject) => {
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error);
      request.onblocked = () => reject(new Error('the database is held by another page'));
    });
    const db = await done(indexedDB.open('/data'));
    const store = db.transaction('FILE_DATA', 'readwrite').objectStore('FILE_DATA');
    const entry = await done(store.get(file));
    if (!entry) throw new Error(`${file} was never stored`);
    entry.contents = rewrite(new Uint8Array(entry.contents));
    await done(store.put(entry, file));
    db.close();
  }, [path, change]);
  await page.goto(url);
  await ready(page);
}

// Answers the page's question while the game waits for it, and waits for the game's answer.
async function answer(page, caption, name) {
  await page.waitForSelector('#name-dialog[open]');
  assert.equal(await page.textContent('#name-caption'), caption);
  const before = (await state(page)).committed;
  if (name === null) {
    await page.click('#name-dialog button[value="cancel"]');
  } else {
    await page.fill('#name-input', name);
    await page.click('#name-dialog button[value="ok"]');
  }
  await settled(page, before);
}

describe('saved games', () => {
  test('a save goes under the name the game gives, restores, lasts across a reload and can be deleted', async () => {
    const { page, context } = await browser.open();
    await startDemo(page);
    await say(page, 'take coin');
    await say(page, 'save');
    assert.match(await screenText(page), /Saved\./);
    await say(page, 'take coin');
    assert.equal((await state(page)).status, 'HALL\tCOINS 2');
    await say(page, 'restore');
    assert.match(await screenText(page), /Restored\./);
    assert.equal((await state(page)).status, 'HALL\tCOINS 1');

    await reload(page);
    await page.click('#resume-dialog button[value="no"]');
    assert.deepEqual(await savedGames(page), [['webtest.sav', '260 bytes']]);
    await page.click('#saves-list button[aria-label="Delete webtest.sav"]');
    await page.waitForSelector('#saves-empty', { state: 'visible' });
    await page.click('#saves-dialog .dialog-buttons button');

    await startDemo(page);
    await say(page, 'restore');
    assert.match(await screenText(page), /There is nothing to restore\./);
    await context.close();
  });
});

describe('saved games as files', () => {
  // The page's stored copy of a save, read from its IndexedDB database.
  async function storedSave(page, name) {
    await flush(page);
    return page.evaluate(async (file) => {
      const done = (request) => new Promise((resolve, reject) => {
        request.onsuccess = () => resolve(request.result);
        request.onerror = () => reject(request.error);
      });
      const db = await done(indexedDB.open('/data'));
      const store = db.transaction('FILE_DATA', 'readonly').objectStore('FILE_DATA');
      const keys = (await done(store.getAllKeys())).filter((key) => key.startsWith('/data/saves/') && key.endsWith(`/${file}`));
      const entries = await Promise.all(keys.map((key) => done(store.get(key))));
      db.close();
      return entries.map((entry) => [...new Uint8Array(entry.contents)]);
    }, name);
  }

  async function upload(page, name, buffer) {
    await page.setInputFiles('#save-upload', [{ name, mimeType: 'application/octet-stream', buffer }]);
  }

  async function closeSaves(page) {
    await page.click('#saves-dialog .dialog-buttons button');
    await page.waitForSelector('#saves-dialog', { state: 'hidden' });
  }

  async function restoresTo(page, status) {
    await say(page, 'restore');
    assert.equal((await state(page)).status, status);
  }

  test('a save downloads as the bytes stored and uploads into the game\'s saves, replacing one only when asked', async () => {
    const { page, context } = await browser.open();
    await startDemo(page);
    await say(page, 'take coin');
    await say(page, 'save');

    await savedGames(page);
    const waiting = page.waitForEvent('download');
    await page.click('#saves-list button[aria-label="Download webtest.sav"]');
    const file = await waiting;
    assert.equal(file.suggestedFilename(), 'webtest.sav');
    const downloaded = readFileSync(await file.path());
    assert.deepEqual(await storedSave(page, 'webtest.sav'), [[...downloaded]]);
    assert.equal(downloaded.length, 260);

    await page.click('#saves-list button[aria-label="Delete webtest.sav"]');
    await page.waitForSelector('#saves-empty', { state: 'visible' });
    await upload(page, 'webtest.sav', downloaded);
    await page.waitForSelector('#saves-table', { state: 'visible' });
    assert.deepEqual(await listedSaves(page), [['webtest.sav', '260 bytes']]);
    assert.deepEqual(await storedSave(page, 'webtest.sav'), [[...downloaded]]);
    await closeSaves(page);
    await say(page, 'take coin');
    await restoresTo(page, 'HALL\tCOINS 1');

    // A save of the same name: kept unless the player says to replace it.
    await say(page, 'take coin');
    await say(page, 'save');
    for (const [choice, status] of [['keep', 'HALL\tCOINS 2'], ['replace', 'HALL\tCOINS 1']]) {
      await savedGames(page);
      await upload(page, 'webtest.sav', downloaded);
      await page.waitForSelector('#upload-replace-dialog[open]');
      await page.click(`#upload-replace-dialog button[value="${choice}"]`);
      await page.waitForTimeout(100);
      await closeSaves(page);
      await say(page, 'take coin');
      await restoresTo(page, status);
    }
    await context.close();
  });

  test('what cannot be a save of the game is refused with a reason, and nothing is stored', async () => {
    const { page, context } = await browser.open();
    await savedGames(page);
    assert.equal(await page.isDisabled('#save-upload'), true, 'no game, no folder to upload into');
    await closeSaves(page);
    await startDemo(page);
    const cases = [
      ['CON', Buffer.alloc(260), /"CON" is not a name a saved game can have\./],
      ['empty.sav', Buffer.alloc(0), /empty\.sav is empty: it is not a saved game\./],
      ['big.sav', Buffer.alloc(70000), /big\.sav is not a saved game of the demo game: it holds 70000 bytes, and a save of this game holds at most \d+\./],
    ];
    for (const [name, buffer, reason] of cases) {
      await savedGames(page);
      await upload(page, name, buffer);
      await page.waitForSelector('#message-dialog[open]');
      assert.match(await page.textContent('#message-text'), reason, name);
      await page.click('#message-dialog button');
      await page.waitForSelector('#message-dialog', { state: 'hidden' });
      assert.equal(await page.isVisible('#saves-empty'), true, name);
      await closeSaves(page);
    }
    await context.close();
  });
});

describe('saved games of a game that names none', () => {
  // The test game built as a game of the last version: it passes no name, so the page asks.
  async function openVersion4(page, { replacing = false } = {}) {
    await page.keyboard.press('Control+o');
    await page.setInputFiles('#open-files', [{
      name: 'webtest4.omb', mimeType: 'application/octet-stream', buffer: readFileSync(join(GAME_DIR, 'v4', 'webtest4.omb')),
    }]);
    // A game in progress is stopped only when the player says so.
    if (replacing) {
      await page.waitForSelector('#replace-dialog[open]');
      await page.click('#replace-dialog button[value="replace"]');
    }
    await settled(page, 0);
  }

  test('the player names the save, and a cancelled question saves nothing', async () => {
    const { page, context } = await browser.open();
    await openVersion4(page);
    await enter(page, 'save');
    await answer(page, 'Save the game', 'first try');
    assert.match(await screenText(page), /Saved\./);
    await say(page, 'take coin');
    await enter(page, 'restore');
    await answer(page, 'Restore a saved game', 'first try');
    assert.match(await screenText(page), /Restored\./);
    await enter(page, 'save');
    await answer(page, 'Save the game', null);
    assert.match(await screenText(page), /The save failed\./);
    assert.equal(await page.isVisible('#message-dialog'), false, 'a cancel is no failure to tell');
    // A name no file system takes: the game waits while the box is open, then hears of the failure.
    await enter(page, 'save');
    await page.waitForSelector('#name-dialog[open]');
    await page.fill('#name-input', 'CON');
    await page.click('#name-dialog button[value="ok"]');
    await page.waitForSelector('#message-dialog[open]');
    assert.equal(await page.textContent('#message-text'), 'Open failed');
    const waiting = (await state(page)).committed;
    await page.waitForTimeout(200);
    assert.equal((await state(page)).committed, waiting, 'nothing is printed while the box is open');
    await page.click('#message-dialog button');
    await settled(page, waiting);
    assert.equal((await screenText(page)).match(/The save failed\./g).length, 2, 'the cancel and the refused name');
    await enter(page, 'restore');
    await answer(page, 'Restore a saved game', 'no such save');
    assert.match(await screenText(page), /There is nothing to restore\./);
    assert.deepEqual(await savedGames(page), [['first try', '260 bytes']]);
    await context.close();
  });

  test('the save question offers a name, lists the saves and asks before replacing one', async () => {
    const { page, context } = await browser.open();
    await openVersion4(page);
    await enter(page, 'save');
    await page.waitForSelector('#name-dialog[open]');
    assert.equal(await page.inputValue('#name-input'), 'webtest4', 'the game\'s own name at first');
    await answer(page, 'Save the game', 'first try');
    await enter(page, 'save');
    await page.waitForSelector('#name-dialog[open]');
    assert.equal(await page.inputValue('#name-input'), 'first try', 'then the name last used');
    assert.deepEqual(await page.$$eval('#name-choices option', (options) => options.map((option) => option.value)), ['first try']);
    const before = (await state(page)).committed;
    await page.click('#name-dialog button[value="ok"]');
    await page.waitForSelector('#upload-replace-dialog[open]');
    assert.match(await page.textContent('#upload-replace-text'), /named first try\. Replace it\?$/);
    await page.click('#upload-replace-dialog button[value="keep"]');
    await page.waitForSelector('#name-dialog[open]');
    assert.equal(await page.inputValue('#name-input'), 'first try', 'keeping goes back to the name');
    await page.click('#name-dialog button[value="ok"]');
    await page.waitForSelector('#upload-replace-dialog[open]');
    await page.click('#upload-replace-dialog button[value="replace"]');
    await settled(page, before);
    assert.equal((await screenText(page)).match(/Saved\./g).length, 2);
    // A name with a folder before it is saved under its last part: that save exists, so the question comes too.
    await enter(page, 'save');
    await page.waitForSelector('#name-dialog[open]');
    await page.fill('#name-input', 'elsewhere/first try');
    await page.click('#name-dialog button[value="ok"]');
    await page.waitForSelector('#upload-replace-dialog[open]');
    assert.match(await page.textContent('#upload-replace-text'), /named first try\. Replace it\?$/);
    await context.close();
  });

  test('each game keeps saves of its own, which no other game can restore', async () => {
    const { page, context } = await browser.open();
    await startDemo(page);
    await say(page, 'save');
    assert.match(await screenText(page), /Saved\./);
    await openVersion4(page, { replacing: true });
    await enter(page, 'restore');
    await answer(page, 'Restore a saved game', 'webtest.sav');
    assert.match(await screenText(page), /There is nothing to restore\./);
    assert.deepEqual(await savedGames(page), []);
    await context.close();
  });
});

describe('resuming after a reload', () => {
  test('the page offers to go on, and the game goes on with its state, its text and its picture', async () => {
    const { page, context } = await browser.open();
    await startDemo(page);
    await say(page, 'take coin');
    await say(page, 'picture');
    await say(page, 'take coin');
    await reload(page);
    assert.equal(await page.isVisible('#resume-dialog'), true);
    // Named as the page named the game, not by its file.
    assert.equal(await page.textContent('#resume-text'), 'Go on with the demo game where you left off?');
    await page.click('#resume-dialog button[value="resume"]');
    await settled(page, 0);
    assert.equal(await page.title(), 'the demo game - Ombrice');
    assert.equal((await state(page)).status, 'HALL\tCOINS 2');
    assert.match(await screenText(page), /A picture of the hall appears\.\n(.*\n)?You pick up a coin\./);
    assert.equal(await page.isVisible('#picture'), true);
    await say(page, 'take coin');
    assert.equal((await state(page)).status, 'HALL\tCOINS 3');
    await context.close();
  });

  // The demo sets its system pointers once at its start, which a resumed game never runs again.
  test('the demo game goes on after a resume: turns, a new picture, a save and its restore', { skip: DEMO_MISSING }, async () => {
    const { page, context } = await browser.open();
    const picture = () => page.getAttribute('#picture-canvas', 'aria-label');
    await openDemoGame(page);
    await say(page, 'take lantern');
    await say(page, 'e');
    assert.match(await picture(), /^Picture 15 /);
    await reload(page);
    await page.click('#resume-dialog button[value="resume"]');
    await settled(page, 0);
    // A command, with the name the page then asks for when it has one.
    const turns = [
      ['i', null, /You are carrying a brass lantern\.$/],
      ['look', null, /Tanner's Lane\nThe lane wanders/],
      ['w', null, /Odile's Workshop\n/],
      ['save', 'kept', /Saved\.$/],
      ['take note', null, /Taken\.$/],
      ['restore', 'kept', /Restored\.\nOdile's Workshop\n/],
      ['i', null, /You are carrying a brass lantern\.$/],
    ];
    for (const [typed, name, reply] of turns) {
      if (name === null) {
        await say(page, typed);
      } else {
        await enter(page, typed);
        await answer(page, typed === 'save' ? 'Save the game' : 'Restore a saved game', name);
      }
      assert.match((await screenText(page)).trimEnd(), reply, typed);
    }
    await page.waitForFunction(() => /^Picture 10 /.test(document.getElementById('picture-canvas').getAttribute('aria-label')));
    await context.close();
  });

  test('"Not now" leaves the page without a game, and the demo starts afresh', async () => {
    const { page, context } = await browser.open();
    await startDemo(page);
    await say(page, 'take coin');
    await reload(page);
    await page.click('#resume-dialog button[value="no"]');
    assert.equal((await state(page)).inputActive, 0);
    await startDemo(page);
    assert.equal((await state(page)).status, 'HALL\tCOINS 0');
    await context.close();
  });

  const unfit = [
    ['an autosave of garbage', '/data/resume/autosave', 'return new Uint8Array([1, 2, 3, 4, 5, 6, 7, 8, 9]);'],
    ['a truncated autosave', '/data/resume/autosave', 'return bytes.slice(0, bytes.length - 3);'],
    ['an autosave with a length past its end', '/data/resume/autosave',
      'const b = bytes.slice(); b[16] = 0xff; b[17] = 0xff; return b;'],
    ['a game file changed since', '/data/games/webtest.omb', 'const b = bytes.slice(); b[b.length - 1] ^= 1; return b;'],
  ];
  for (const [name, path, change] of unfit) {
    test(`${name} is not offered`, async () => {
      const { page, context, errors } = await browser.open();
      await startDemo(page);
      await say(page, 'take coin');
      await rewriteStored(page, browser.url, path, change);
      assert.equal(await page.isVisible('#resume-dialog'), false);
      assert.deepEqual(errors, []);
      await context.close();
    });
  }
});
