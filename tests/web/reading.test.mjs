// The text as the player reads it: typed commands set apart and a prompt mark
// where typing goes, the text size and the colours kept across a reload, a
// readable measure on a wide screen, no status bar for a game without a
// status line, and the story saved as a text file.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';

import {
  ATTIC_DIR, ATTIC_FILES, ATTIC_MISSING, PHONE, drawn, menuItem, openGame, ready, say, startBrowser, startDemo, state,
} from './fixture.mjs';

let browser;
before(async () => { browser = await startBrowser(); });
after(async () => { await browser.close(); });

// The game just played offers to go on after the reload: not now.
async function reload(page) {
  // The autosave reaches the browser's storage in the background: written first.
  await page.evaluate(() => window.ombrice.flushStorage());
  await page.reload();
  await ready(page);
  await page.click('#resume-dialog button[value="no"]');
  await page.waitForSelector('#resume-dialog', { state: 'hidden' });
}

const colour = (page, selector, property) =>
  page.$eval(selector, (element, name) => getComputedStyle(element)[name], property);

// The rows of text as drawn, top to bottom, each with its runs' classes.
const textRows = (page) => page.$$eval('#rows .text', (runs) => runs.map((run) => ({
  text: run.textContent, top: run.getBoundingClientRect().top, left: run.getBoundingClientRect().left,
  right: run.getBoundingClientRect().right, command: run.querySelector('.typed')?.textContent ?? null,
  typing: run.classList.contains('typed'),
})));

describe('commands and the prompt', () => {
  test('typed commands stand apart from the game\'s text, as typed and once entered', async () => {
    const { page, context, errors } = await browser.open();
    await startDemo(page);
    await say(page, 'look');
    await say(page, 'Hello There');
    const rows = await textRows(page);
    const entered = rows.filter((row) => row.command !== null).map((row) => [row.text, row.command]);
    assert.deepEqual(entered, [['look', 'look'], ['Hello There', 'Hello There']]);
    const answer = rows.find((row) => /^You said/.test(row.text));
    assert.equal(answer.command, null, 'the answer is the game\'s text');
    assert.notEqual(await colour(page, '#rows .text .typed', 'color'), await colour(page, '#rows .text', 'color'));
    assert.equal(await colour(page, '#rows .text .typed', 'fontWeight'), '700');
    const seen = () => page.$$eval('#rows .typed', (runs) => runs.every((run) =>
      run.getBoundingClientRect().width > 0 && getComputedStyle(run).opacity === '1'));
    assert.ok(await seen(), 'the commands can be seen');

    // The line being typed is a command too, and the prompt mark stands in the margin of its row.
    assert.equal(await page.isVisible('#prompt-mark'), true, 'the mark shows before anything is typed');
    await page.keyboard.type('take');
    await drawn(page);
    const typing = (await textRows(page)).filter((row) => row.typing);
    assert.deepEqual(typing.map((row) => row.text), ['take']);
    assert.ok(await seen(), 'the typing can be seen');
    const mark = await page.locator('#prompt-mark').boundingBox();
    assert.ok(mark, 'the prompt mark is shown while the game waits for a line');
    const typed = await page.locator('#rows .text.typed').boundingBox();
    assert.equal(Math.round(mark.y), Math.round(typed.y));
    assert.ok(mark.x + mark.width <= typed.x, 'the mark is left of the typing');
    assert.ok(mark.x >= 0);

    // No mark while the game holds a page: nothing typed would reach it.
    for (let k = 0; k < 'take'.length; ++k) await page.keyboard.press('Backspace');
    await say(page, 'page');
    assert.equal((await state(page)).pageFull, 1);
    assert.equal(await page.isVisible('#prompt-mark'), false);
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('commands typed while the game answers are all answered in turn, set apart, and kept in the transcript', async () => {
    const { page, context } = await browser.open();
    await startDemo(page);
    const commands = ['look', 'take coin', 'Hello There'];
    // In one go, as fast typing is: the game answers none of them before the last is in.
    await page.$eval('#command', (field, lines) => {
      for (const line of lines) {
        field.value = line;
        field.dispatchEvent(new InputEvent('input'));
        field.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', code: 'Enter', keyCode: 13 }));
        field.dispatchEvent(new KeyboardEvent('keyup', { key: 'Enter', code: 'Enter', keyCode: 13 }));
      }
    }, commands);
    await page.waitForFunction(() => /You said: hello there\./.test(document.getElementById('rows').innerText));
    await drawn(page);
    const rows = await textRows(page);
    const at = (pattern) => rows.findIndex((row) => pattern.test(row.text));
    const answers = [/^You are in a bright hall/, /^You pick up a coin/, /^You said: hello there/].map(at);
    assert.ok(answers.every((row, k) => row > 0 && (k === 0 || row > answers[k - 1])), `answers at rows ${answers}`);
    assert.deepEqual(rows.filter((row) => row.command !== null).map((row) => row.command), commands);
    const waiting = page.waitForEvent('download');
    await menuItem(page, 'file', 'transcript');
    const text = readFileSync(await (await waiting).path(), 'utf8');
    assert.ok(text.includes('\n>look\nYou are in a bright hall.'), text);
    assert.ok(text.includes('\n>take coin\nYou pick up a coin.\n'), text);
    assert.ok(text.includes('\n>Hello There\nYou said: hello there.\n'), text);
    await context.close();
  });
});

describe('text size and colours', () => {
  test('the text size chosen in Set Font lays the console out again and is kept across a reload', async () => {
    const { page, context } = await browser.open();
    await startDemo(page);
    await say(page, 'look');
    const spacing = async () => {
      const tops = (await textRows(page)).map((row) => row.top);
      return tops[1] - tops[0];
    };
    assert.equal(await spacing(), 20);
    await menuItem(page, 'options', 'font');
    await page.waitForSelector('#font-dialog[open]');
    assert.equal(await page.inputValue('#font-size'), '');
    await page.selectOption('#font-size', '24');
    await page.click('#font-dialog button[value="close"]');
    await drawn(page);
    assert.equal(await colour(page, '#screen', 'fontSize'), '24px');
    assert.equal(await spacing(), 30, 'the rows follow the larger text');
    // What comes after wraps at the new size (what came before is not wrapped again).
    await say(page, 'one two three four five six seven eight nine ten eleven twelve thirteen fourteen fifteen sixteen');
    const rows = (await textRows(page)).filter((row) => row.command === null).slice(-2);
    assert.match(rows.map((row) => row.text).join(' '), /^You said: .* sixteen\.$/);
    assert.ok(rows.every((row) => row.right <= 1024), 'the text wraps inside the screen');

    await reload(page);
    assert.equal(await colour(page, '#screen', 'fontSize'), '24px');
    await menuItem(page, 'options', 'font');
    assert.equal(await page.inputValue('#font-size'), '24');
    // Back to the standard size, which is forgotten as a choice.
    await page.selectOption('#font-size', '');
    assert.equal(await colour(page, '#screen', 'fontSize'), '16px');
    assert.equal(await page.evaluate(() => localStorage.getItem('FontSize')), null);
    await context.close();
  });

  test('the colours follow the system\'s dark preference unless the player chooses, and the choice is kept', async () => {
    const { page, context } = await browser.open({ colorScheme: 'dark' });
    const theme = () => page.evaluate(() => document.documentElement.dataset.theme);
    const background = () => colour(page, '#screen', 'backgroundColor');
    assert.equal(await theme(), 'dark');
    assert.equal(await background(), 'rgb(22, 22, 22)');
    await startDemo(page);
    await say(page, 'look');
    assert.notEqual(await colour(page, '#rows .text', 'color'), await background(), 'the text shows on the dark screen');

    await menuItem(page, 'options', 'font');
    assert.equal(await page.isChecked('input[name="colours"][value="system"]'), true);
    await page.check('input[name="colours"][value="light"]');
    assert.equal(await theme(), 'light');
    assert.equal(await background(), 'rgb(255, 255, 255)');
    await reload(page);
    assert.equal(await theme(), 'light', 'the choice outlasts the reload and the system\'s preference');

    // Following the system again, the page changes with it.
    await menuItem(page, 'options', 'font');
    await page.check('input[name="colours"][value="system"]');
    assert.equal(await theme(), 'dark');
    await page.emulateMedia({ colorScheme: 'light' });
    await page.waitForFunction(() => document.documentElement.dataset.theme === 'light');
    await context.close();
  });

  test('on a wide screen the text keeps to a column of about eighty characters, with margins', async () => {
    const viewport = { width: 1600, height: 700 };
    const { page, context } = await browser.open({ viewport });
    await startDemo(page);
    const words = 'the quick brown fox jumps over the lazy dog and';
    await say(page, Array(4).fill(words).join(' '));
    const rows = (await textRows(page)).filter((row) => !row.command);
    const longest = Math.max(...rows.map((row) => row.text.length));
    assert.ok(longest <= 80 && longest >= 70, `the longest row holds ${longest} characters`);
    const left = Math.min(...rows.map((row) => row.left));
    const right = Math.max(...rows.map((row) => row.right));
    assert.ok(left > 300 && viewport.width - right > 300, `the column runs from ${left} to ${right}`);
    // The status bar still spans the screen, its parts at its edges.
    const bar = await page.locator('.status-bar').boundingBox();
    assert.deepEqual([bar.x, bar.width], [0, viewport.width]);
    await context.close();
  });
});

describe('the status bar', () => {
  const cases = [
    { name: 'a game that never sends a status line shows no bar', skip: ATTIC_MISSING,
      start: (page) => openGame(page, ATTIC_DIR, ATTIC_FILES), bar: false },
    { name: 'a game with a status line shows its bar', start: startDemo, bar: true },
  ];
  for (const c of cases) {
    test(c.name, { skip: c.skip }, async () => {
      const { page, context } = await browser.open();
      await c.start(page);
      await say(page, 'look');
      assert.equal(await page.locator('.status-bar').count(), c.bar ? 1 : 0);
      assert.equal(await page.locator('#status-row .status').count() > 0, c.bar);
      await context.close();
    });
  }
});

describe('the transcript', () => {
  async function download(page) {
    const waiting = page.waitForEvent('download');
    await menuItem(page, 'file', 'transcript');
    const file = await waiting;
    return { name: file.suggestedFilename(), text: readFileSync(await file.path(), 'utf8') };
  }

  test('Save transcript downloads the story so far, commands and all, in paragraphs', async () => {
    // A narrow screen, so that the echo wraps over several rows.
    const { page, context } = await browser.open({ viewport: PHONE });
    await startDemo(page);
    await say(page, 'look');
    await say(page, 'take coin');
    const long = 'one two three four five six seven eight nine ten eleven twelve thirteen';
    await say(page, long);
    const { name, text } = await download(page);
    assert.equal(name, 'the demo game transcript.txt');
    assert.match(text, /^Welcome to the test hall\.\n/);
    assert.match(text, /\n>look\nYou are in a bright hall\. A coin glints on the floor\.\n/);
    assert.match(text, /\n>take coin\nYou pick up a coin\.\n/);
    assert.ok(text.includes(`\n>${long}\nYou said: ${long}.\n`), 'a wrapped paragraph is one line of the file');
    assert.ok(text.endsWith('\n>'), 'it ends at the prompt');
    assert.doesNotMatch(text, /HALL|COINS/, 'the status line is not part of the story');
    await context.close();
  });

  test('a new game starts a new transcript, and with no story there is nothing to save', async () => {
    const { page, context } = await browser.open();
    await menuItem(page, 'file', 'transcript');
    await page.waitForSelector('#message-dialog[open]');
    assert.equal(await page.textContent('#message-text'), 'There is no story to save yet.');
    await page.keyboard.press('Enter');
    await startDemo(page);
    await say(page, 'Hello There');
    await menuItem(page, 'file', 'exit');
    await page.waitForSelector('#no-game', { state: 'visible' });
    await startDemo(page);
    await say(page, 'look');
    const { text } = await download(page);
    assert.equal(text.match(/Welcome/g).length, 1);
    assert.doesNotMatch(text, /hello there/i);
    await context.close();
  });
});
