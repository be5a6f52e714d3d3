// The story's layout: scrolling back through text that has gone by (the
// browser's own scrolling and PageUp/PageDown) and back to the newest text,
// selecting the text with the mouse to copy it, wrapping again when the
// screen changes, and the picture's pane above or beside the text, never
// over it, or floating over it as a kept setting.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';

import { PHONE, drawn, menuItem, ready, say, screenText, settled, startBrowser, startDemo, state } from './fixture.mjs';

let browser;
before(async () => { browser = await startBrowser(); });
after(async () => { await browser.close(); });

const scrolledBack = (page) => page.evaluate(() => document.body.dataset.scrolledBack === '1');

// Plays the page of thirty numbered lines through to the prompt, letting each held page go.
async function playPage(page) {
  await say(page, 'page');
  while ((await state(page)).pageFull) {
    const held = (await state(page)).committed;
    await page.keyboard.press('x');
    await page.waitForFunction((h) => {
      const s = window.ombrice.state();
      return (s.pageFull && s.committed > h) || (!s.pageFull && s.inputActive);
    }, held);
    await drawn(page);
  }
}

// Waits for the screen's text to match, or not, after a scroll that the page follows by itself.
const shows = (page, pattern, wanted = true) => page.waitForFunction(([source, yes]) =>
  new RegExp(source).test(document.getElementById('rows').innerText) === yes, [pattern.source, wanted]);

describe('scrolling back', () => {
  test('the wheel, the scroll bar and PageUp show text that has scrolled away; new output and typing return to the newest', async () => {
    // Eleven text rows: the thirty lines scroll the welcome away.
    const { page, context } = await browser.open({ viewport: { width: 800, height: 310 } });
    await startDemo(page);
    await playPage(page);
    assert.doesNotMatch(await screenText(page), /Welcome to the test hall/);
    assert.equal(await scrolledBack(page), false);

    // The mouse wheel over the text.
    const story = await page.locator('#story').boundingBox();
    await page.mouse.move(story.x + story.width / 2, story.y + story.height / 2);
    await page.mouse.wheel(0, -200);
    await shows(page, /line number 14\./);
    assert.equal(await scrolledBack(page), true);
    assert.doesNotMatch(await screenText(page), /line number 30\./);

    // Typing goes back to the newest text, and so does the game's answer.
    await page.focus('#command');
    await say(page, 'look');
    assert.match(await screenText(page), /You are in a bright hall/);
    assert.equal(await scrolledBack(page), false);

    // The scroll bar to its top: the first text of the story.
    await page.$eval('#scroller', (scroller) => { scroller.scrollTop = 0; });
    await shows(page, /Welcome to the test hall/);

    // PageUp and PageDown with the command line focused, and nothing typed by them.
    await page.$eval('#scroller', (scroller) => { scroller.scrollTop = scroller.scrollHeight; });
    await shows(page, /You are in a bright hall/);
    await page.keyboard.press('PageUp');
    await page.keyboard.press('PageUp');
    await shows(page, /You are in a bright hall/, false);
    assert.equal(await scrolledBack(page), true);
    await page.keyboard.press('Shift+PageDown');
    await page.keyboard.press('PageDown');
    await shows(page, /You are in a bright hall/);
    assert.equal(await page.inputValue('#command'), '');
    await context.close();
  });

  test('a finger drags the story back on a phone without letting a held page go; a tap does', async () => {
    const { page, context } = await browser.open({ viewport: PHONE, hasTouch: true });
    await startDemo(page);
    await say(page, 'page');
    assert.equal((await state(page)).pageFull, 1);
    assert.doesNotMatch(await screenText(page), /Welcome to the test hall/);
    const story = await page.locator('#story').boundingBox();
    const session = await context.newCDPSession(page);
    const touch = (type, points) => session.send('Input.dispatchTouchEvent', { type, touchPoints: points });
    const x = Math.round(story.x + story.width / 2);
    const y = Math.round(story.y + story.height / 3);
    await touch('touchStart', [{ x, y }]);
    for (let step = 1; step <= 10; ++step) await touch('touchMove', [{ x, y: y + step * 30 }]);
    await touch('touchEnd', []);
    await shows(page, /Welcome to the test hall/);
    assert.equal((await state(page)).pageFull, 1, 'still held');
    await page.tap('#story');
    await page.waitForFunction(() => window.ombrice.state().pageFull === 0);
    await drawn(page);
    assert.equal(await scrolledBack(page), false);
    await context.close();
  });

  test('a held page is still held while the player scrolls back, and shows its text when let go', async () => {
    const { page, context } = await browser.open({ viewport: { width: 800, height: 310 } });
    await startDemo(page);
    await say(page, 'page');
    assert.equal((await state(page)).pageFull, 1);
    await page.keyboard.press('PageUp');
    await shows(page, /Welcome to the test hall/);
    const held = (await state(page)).committed;
    await page.waitForTimeout(200);
    assert.equal((await state(page)).committed, held, 'scrolling lets no page go');
    await page.keyboard.press('x');
    await settled(page, held);
    assert.equal(await scrolledBack(page), false);
    assert.match(await screenText(page), /line number 12\./);
    await context.close();
  });
});

// The box of the first row drawn that holds `text`, with the width of a character in it.
async function rowWith(page, text) {
  const row = page.locator('#rows .text', { hasText: text }).first();
  const box = await row.boundingBox();
  const content = await row.textContent();
  return { ...box, middle: box.y + box.height / 2, cell: box.width / content.length, at: content.indexOf(text) };
}

// A press, a move in steps and a release, as a hand drags the mouse.
async function drag(page, from, to) {
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  await page.mouse.move(to.x, to.y, { steps: 8 });
  await page.mouse.up();
}

const selected = (page) => page.evaluate(() => window.getSelection().toString());

describe('selecting the text', () => {
  test('the mouse selects the story\'s text in a row, across rows and by a double click, to copy it; typing goes on', async () => {
    const { page, context, errors } = await browser.open({ viewport: { width: 800, height: 310 } });
    await context.grantPermissions(['clipboard-read', 'clipboard-write']);
    await startDemo(page);
    await say(page, 'look');
    const answer = 'You are in a bright hall. A coin glints on the floor.';
    const row = await rowWith(page, answer);
    await drag(page, { x: row.x + 1, y: row.middle }, { x: row.x + row.width - 1, y: row.middle });
    assert.equal(await selected(page), answer);
    // The release neither takes the selection away by focusing the command nor lets it go in a repaint.
    await page.waitForTimeout(200);
    await drawn(page);
    assert.equal(await selected(page), answer);
    await page.keyboard.press('Control+c');
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()), answer);
    await page.keyboard.press('Control+x');
    await page.waitForTimeout(200);
    assert.equal(await page.getAttribute('body', 'data-game'), 'playing', 'Ctrl-X with text selected closes nothing');

    const first = await rowWith(page, 'Welcome to the test hall.');
    const last = await rowWith(page, 'Anything else is repeated back.');
    await drag(page, { x: first.x + 1, y: first.middle }, { x: last.x + last.width - 1, y: last.middle });
    assert.match(await selected(page), /^Welcome to the test hall\.\nWords it knows: .*\nAnything else is repeated back\.$/);

    const word = await rowWith(page, 'bright');
    await page.mouse.dblclick(word.x + (word.at + 2.5) * word.cell, word.middle);
    assert.equal(await selected(page), 'bright');

    // Typed with the focus on the page, the command loses not a letter.
    await page.keyboard.type('take coin');
    assert.equal(await page.inputValue('#command'), 'take coin');
    const before = (await state(page)).committed;
    await page.keyboard.press('Enter');
    await settled(page, before);
    assert.match(await screenText(page), /\ntake coin\nYou pick up a coin\./);
    // A click without a drag gives the focus back to the command.
    await page.mouse.click(row.x + 20, row.middle);
    await page.waitForFunction(() => document.activeElement.id === 'command');
    assert.equal(await selected(page), '');
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('a held page stays held while its text is selected, scrolled by the wheel over it or by the scroll bar; a click lets it go', async () => {
    const { page, context } = await browser.open({ viewport: { width: 800, height: 310 } });
    await startDemo(page);
    await say(page, 'page');
    const held = (await state(page)).committed;
    const row = await rowWith(page, 'This is line number 5.');
    await drag(page, { x: row.x + 1, y: row.middle }, { x: row.x + row.width - 1, y: row.middle });
    assert.equal(await selected(page), 'This is line number 5.');

    // Two rows back by the wheel over the text: the row selected is drawn lower, still selected.
    await page.mouse.wheel(0, -40);
    await page.waitForFunction((top) => {
      const rows = [...document.querySelectorAll('#rows .text')];
      const selectedRow = rows.find((run) => run.textContent === 'This is line number 5.');
      return selectedRow && selectedRow.getBoundingClientRect().top > top;
    }, row.y);
    assert.equal(await page.evaluate(() => document.body.dataset.scrolledBack), '1');
    assert.equal(await selected(page), 'This is line number 5.');

    // PageUp with the focus on the page scrolls on back.
    const back = (await state(page)).scrolledBack;
    await page.keyboard.press('PageUp');
    await page.waitForFunction((rows) => window.ombrice.state().scrolledBack > rows, back);

    // A click on the scroll bar scrolls, and lets no page go either.
    const scroller = await page.locator('#scroller').boundingBox();
    const bar = await page.$eval('#scroller', (area) => area.offsetWidth - area.clientWidth);
    assert.ok(bar > 0, 'the scroll bar takes room of its own');
    await page.mouse.click(scroller.x + scroller.width - bar / 2, scroller.y + scroller.height / 2);
    await page.waitForTimeout(200);
    assert.deepEqual([(await state(page)).committed, (await state(page)).pageFull], [held, 1]);

    await page.mouse.click(row.x + 20, row.middle);
    await settled(page, held);
    await context.close();
  });
});

// The rows of one paragraph as drawn, top to bottom.
const rowsOf = (page, pattern) => page.$$eval('#rows .text', (runs, source) => {
  const story = document.getElementById('story').getBoundingClientRect();
  const all = runs.map((run) => ({ text: run.textContent, box: run.getBoundingClientRect().toJSON() }));
  const first = all.findIndex((row) => new RegExp(source).test(row.text));
  const rows = [];
  for (let k = first; k >= 0 && k < all.length && !(rows.length && /^\s*$/.test(all[k].text)); ++k) {
    rows.push(all[k]);
    if (/\.\s*$/.test(all[k].text)) break;
  }
  return { rows, right: story.right };
}, pattern.source);

describe('wrapping', () => {
  test('the text wraps again when the screen narrows and widens, with nothing cut or lost', async () => {
    const { page, context } = await browser.open({ viewport: { width: 1024, height: 700 } });
    await startDemo(page);
    const words = 'the quick brown fox jumps over the lazy dog and then';
    await say(page, `${words} ${words} ${words}`);
    const said = `You said: ${words} ${words} ${words}.`;
    const layouts = [];
    for (const viewport of [{ width: 1024, height: 700 }, { width: 420, height: 700 }, { width: 1024, height: 700 }]) {
      await page.setViewportSize(viewport);
      // Laid out again a moment after the change: the paragraph's rows change in number.
      const before = layouts.length ? layouts[layouts.length - 1].count : null;
      let rows, right;
      for (let tries = 0; tries < 100; ++tries) {
        await drawn(page);
        ({ rows, right } = await rowsOf(page, /^You said/));
        if (before === null || rows.length !== before) break;
        await page.waitForTimeout(50);
      }
      for (const row of rows) assert.ok(row.box.right <= right, `"${row.text}" ends at ${row.box.right}, past ${right}`);
      assert.equal(rows.map((row) => row.text.trimEnd()).join(' '), said, `at ${viewport.width} pixels`);
      layouts.push({ count: rows.length });
    }
    assert.ok(layouts[1].count > layouts[0].count, `${layouts[1].count} rows when narrow, ${layouts[0].count} when wide`);
    assert.equal(layouts[2].count, layouts[0].count, 'as wide again, as many rows again');
    await context.close();
  });
});

const boxOf = (page, selector) => page.$eval(selector, (element) => element.getBoundingClientRect().toJSON());
const overlaps = (a, b) => a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;

async function showPicture(page) {
  await say(page, 'picture');
  await page.waitForSelector('#picture', { state: 'visible' });
  await drawn(page);
}

describe('the picture\'s pane', () => {
  const shapes = [
    { name: 'a phone held upright', viewport: PHONE, pane: 'above' },
    { name: 'a wide window', viewport: { width: 1400, height: 700 }, pane: 'beside' },
    { name: 'a phone on its side', viewport: { width: 640, height: 360 }, pane: 'beside' },
    { name: 'a window not much wider than it is tall', viewport: { width: 740, height: 700 }, pane: 'above' },
  ];
  for (const shape of shapes) {
    test(`on ${shape.name} the picture goes ${shape.pane} the text and covers none of it`, async () => {
      const { page, context } = await browser.open({ viewport: shape.viewport });
      await startDemo(page);
      assert.equal(await page.getAttribute('#screen', 'data-pane'), 'none', 'no pane before a picture');
      await playPage(page);
      await showPicture(page);
      await page.keyboard.type('take');
      await drawn(page);
      assert.equal(await page.getAttribute('#screen', 'data-pane'), shape.pane);
      const panel = await boxOf(page, '#picture');
      const story = await boxOf(page, '#story');
      assert.ok(!overlaps(panel, story), 'the story\'s area lies outside the pane');
      const covered = await page.$$eval('#rows > div, #status-row > div, #caret, #prompt-mark', (parts, box) => parts
        .filter((part) => !part.hidden)
        .map((part) => ({ text: part.textContent, box: part.getBoundingClientRect().toJSON() }))
        .filter(({ box: b }) => b.width > 0 &&
          b.left < box.right && box.left < b.right && b.top < box.bottom && box.top < b.bottom), panel);
      assert.deepEqual(covered, [], 'no text, caret or prompt mark under the picture');
      assert.match(await screenText(page), /A picture of the hall appears\./);
      assert.ok(panel.right <= shape.viewport.width && panel.bottom <= shape.viewport.height, 'the pane fits the screen');
      // The picture keeps its shape (96 by 60), at least at its own size.
      const canvas = await boxOf(page, '#picture-canvas');
      assert.ok(Math.abs(canvas.width / canvas.height - 96 / 60) < 0.02, `${canvas.width} by ${canvas.height}`);
      assert.ok(canvas.width >= 96);
      // Hidden, the picture leaves the whole screen to the text again.
      await page.keyboard.press('Control+a');
      await page.keyboard.press('Backspace');
      await say(page, 'hide');
      assert.equal(await page.getAttribute('#screen', 'data-pane'), 'none');
      assert.equal((await boxOf(page, '#story')).width, (await boxOf(page, '#screen')).width);
      await context.close();
    });
  }

  test('turning a phone on its side or widening the window moves the pane, and the text follows', async () => {
    const { page, context } = await browser.open({ viewport: PHONE });
    await startDemo(page);
    await showPicture(page);
    const turns = [
      [{ width: 1400, height: 700 }, 'beside'],
      [PHONE, 'above'],
    ];
    for (const [viewport, pane] of turns) {
      await page.setViewportSize(viewport);
      await page.waitForFunction((p) => document.getElementById('screen').dataset.pane === p, pane);
      await drawn(page);
      const panel = await boxOf(page, '#picture');
      const rows = await page.$$eval('#rows .text', (runs) => runs.map((run) => run.getBoundingClientRect().toJSON()));
      assert.ok(rows.length > 0);
      for (const row of rows) assert.ok(!overlaps(row, panel), `a row at ${row.top} under the pane ${pane} the text`);
    }
    await context.close();
  });

  test('the floating window is a setting, kept across a reload', async () => {
    const { page, context } = await browser.open();
    await startDemo(page);
    await showPicture(page);
    assert.equal(await page.getAttribute('#screen', 'data-pane'), 'beside');
    await menuItem(page, 'options', 'font');
    await page.check('input[name="picture-place"][value="floating"]');
    await page.click('#font-dialog button[value="close"]');
    await page.waitForFunction(() => document.getElementById('screen').dataset.pane === 'none');
    assert.equal(await page.$eval('#picture', (panel) => getComputedStyle(panel).position), 'absolute');
    assert.deepEqual(await page.$eval('#picture', (panel) => [panel.style.left, panel.style.top]), ['50px', '30px']);

    await page.evaluate(() => window.ombrice.flushStorage());
    await page.reload();
    await ready(page);
    await page.click('#resume-dialog button[value="no"]');
    await startDemo(page);
    await showPicture(page);
    assert.equal(await page.getAttribute('#screen', 'data-pane'), 'none', 'still floating after the reload');
    await menuItem(page, 'options', 'font');
    assert.equal(await page.isChecked('input[name="picture-place"][value="floating"]'), true);
    // And back to the pane.
    await page.check('input[name="picture-place"][value="pane"]');
    await page.click('#font-dialog button[value="close"]');
    await page.waitForFunction(() => document.getElementById('screen').dataset.pane === 'beside');
    assert.equal(await page.evaluate(() => localStorage.getItem('PicturePlace')), null);
    await context.close();
  });
});
