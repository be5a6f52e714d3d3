// The floating picture window in a real browser: the canvas's pixels through
// the gamma colour table, dragging with the pointer and the keys, and the
// position and gamma kept in localStorage under the settings' value names.
// (The picture's own pane, the page's default, is tested in layout.test.mjs.)
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';

import { say, settled, startBrowser, startDemo } from './fixture.mjs';

let browser;
before(async () => {
  const started = await startBrowser();
  // Every page of these tests floats its picture over the text.
  browser = { ...started, open: (options = {}) => started.open({ ...options, settings: { PicturePlace: 'floating' } }) };
});
after(async () => { await browser.close(); });

// Pixels of the test picture: the sky at (10, 10) is colour 3 (blue 224), the
// house at (35, 30) colour 1 (red 224), the grass at (5, 55) colour 2 (green 192).
const pixel = (page, x, y) => page.$eval('#picture-canvas', (canvas, [px, py]) =>
  [...canvas.getContext('2d').getImageData(px, py, 1, 1).data], [x, y]);

const panelAt = (page) => page.$eval('#picture', (panel) => ({
  left: parseInt(panel.style.left, 10), top: parseInt(panel.style.top, 10),
}));

const stored = (page) => page.evaluate(() => ({
  left: localStorage.getItem('GfxPositionLeft'),
  top: localStorage.getItem('GfxPositionTop'),
  gamma: localStorage.getItem('GfxGamma'),
}));

async function showPicture(page) {
  await say(page, 'picture');
  await page.waitForSelector('#picture', { state: 'visible' });
  await page.waitForFunction(() => {
    const canvas = document.getElementById('picture-canvas');
    return canvas.width > 0 && canvas.getContext('2d').getImageData(10, 10, 1, 1).data[3] === 255;
  });
}

describe('the picture panel', () => {
  const gammaCases = [
    { name: 'first run: gamma 1.01 darkens every level', gamma: null, sky: [0, 0, 212, 255], house: [212, 0, 0, 255], grass: [0, 182, 0, 255] },
    { name: 'a stored gamma of 1 gives the plain levels', gamma: '1', sky: [0, 0, 224, 255], house: [224, 0, 0, 255], grass: [0, 192, 0, 255] },
    { name: 'a gamma below 1 brightens them', gamma: '0.5', sky: [0, 0, 255, 255], house: [255, 0, 0, 255], grass: [0, 255, 0, 255] },
  ];
  for (const c of gammaCases) {
    test(`paints the canvas with the gamma colour table (${c.name})`, async () => {
      const { page, context } = await browser.open();
      if (c.gamma !== null) {
        await page.evaluate((gamma) => localStorage.setItem('GfxGamma', gamma), c.gamma);
        // Closing the page writes the settings of this run; a fresh profile's first
        // page must find the stored value instead, so the value goes in before any page runs.
        await context.addInitScript((gamma) => localStorage.setItem('GfxGamma', gamma), c.gamma);
        await page.reload();
        await page.waitForSelector('body[data-ready="1"]');
      }
      await startDemo(page);
      await showPicture(page);
      assert.deepEqual(await pixel(page, 10, 10), c.sky);
      assert.deepEqual(await pixel(page, 35, 30), c.house);
      assert.deepEqual(await pixel(page, 5, 55), c.grass);
      assert.match(await page.getAttribute('#picture-canvas', 'aria-label'), /^Picture 0 of the game, at HALL$/);
      await context.close();
    });
  }

  test('"hide" removes the panel and a new picture brings it back where it was', async () => {
    const { page, context } = await browser.open();
    await startDemo(page);
    await showPicture(page);
    assert.deepEqual(await panelAt(page), { left: 50, top: 30 }, 'a first run shows it at (50, 30)');
    await say(page, 'hide');
    assert.equal(await page.isVisible('#picture'), false);
    await showPicture(page);
    assert.deepEqual(await panelAt(page), { left: 50, top: 30 });
    await context.close();
  });

  // Five steps of (40, 25) from a point on the panel's title bar.
  const drags = {
    async mouse(page, x, y) {
      await page.mouse.move(x, y);
      await page.mouse.down();
      for (let step = 1; step <= 5; ++step) await page.mouse.move(x + step * 40, y + step * 25);
      await page.mouse.up();
    },
    async touch(page, x, y, context) {
      const session = await context.newCDPSession(page);
      const touch = (type, points) => session.send('Input.dispatchTouchEvent', { type, touchPoints: points });
      await touch('touchStart', [{ x, y }]);
      for (let step = 1; step <= 5; ++step) await touch('touchMove', [{ x: x + step * 40, y: y + step * 25 }]);
      await touch('touchEnd', []);
    },
  };

  for (const kind of Object.keys(drags)) test(`a ${kind} drag moves the panel, and the position is kept across a reload`, async () => {
    const { page, context } = await browser.open({ hasTouch: kind === 'touch' });
    await startDemo(page);
    await showPicture(page);
    const title = await page.locator('.picture-title').boundingBox();
    await drags[kind](page, title.x + 30, title.y + 10, context);
    assert.deepEqual(await panelAt(page), { left: 250, top: 155 });
    assert.deepEqual(await stored(page), { left: '250', top: '155', gamma: '1.01' });

    await page.evaluate(() => window.ombrice.flushStorage());
    await page.reload();
    await page.waitForSelector('body[data-ready="1"]');
    await page.click('#resume-dialog button[value="resume"]');
    await settled(page, 0);
    await showPicture(page);
    assert.deepEqual(await panelAt(page), { left: 250, top: 155 });
    await context.close();
  });

  test('the arrow keys move the focused panel, and it stops at the screen\'s edge', async () => {
    const { page, context } = await browser.open({ viewport: { width: 500, height: 500 } });
    await startDemo(page);
    await showPicture(page);
    await page.focus('#picture');
    await page.keyboard.press('ArrowRight');
    await page.keyboard.press('ArrowDown');
    assert.deepEqual(await panelAt(page), { left: 60, top: 40 });
    for (let k = 0; k < 60; ++k) await page.keyboard.press('ArrowRight');
    const right = await page.$eval('#screen', (screen) => screen.clientWidth - document.getElementById('picture').offsetWidth);
    assert.equal((await panelAt(page)).left, right, 'the panel stops at the right edge');
    await page.keyboard.press('Escape');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'command');
    // Shown again, it is where it stopped.
    await say(page, 'picture');
    await page.waitForFunction((r) => parseInt(document.getElementById('picture').style.left, 10) === r, right);
    await context.close();
  });

  test('a panel kept near the edge comes back on the screen, no drag takes its title bar away, and the page never scrolls', async () => {
    const viewport = { width: 500, height: 500 };
    const { page, context } = await browser.open({ viewport });
    await context.addInitScript(() => {
      localStorage.setItem('GfxPositionLeft', '460');
      localStorage.setItem('GfxPositionTop', '420');
    });
    await page.reload();
    await page.waitForSelector('body[data-ready="1"]');
    await startDemo(page);
    await showPicture(page);
    const titleOnScreen = async (when) => {
      const [screen, title] = await page.$$eval('#screen, .picture-title', (boxes) =>
        boxes.map((box) => box.getBoundingClientRect().toJSON()));
      for (const [edge, inside] of [['left', title.left >= screen.left], ['right', title.right <= screen.right],
        ['top', title.top >= screen.top], ['bottom', title.bottom <= screen.bottom]]) {
        assert.ok(inside, `${when}: the title bar's ${edge} edge is off the screen`);
      }
      return title;
    };
    await titleOnScreen('shown');
    // Tab back to the panel, past its close button: nothing scrolls, the status bar still starts at the left edge.
    await page.keyboard.press('Shift+Tab');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'picture-close');
    await page.keyboard.press('Shift+Tab');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'picture');
    assert.deepEqual(await page.evaluate(() => [document.getElementById('screen').scrollLeft, document.getElementById('screen').scrollTop,
      document.scrollingElement.scrollLeft]), [0, 0, 0]);
    const bar = await page.locator('.status-bar').boundingBox();
    assert.equal(bar.x, 0);
    for (const [when, x, y] of [['dragged right and down', viewport.width - 1, viewport.height - 1], ['dragged left and up', 0, 0]]) {
      const title = await titleOnScreen('before the drag');
      await page.mouse.move(title.left + 10, title.top + 10);
      await page.mouse.down();
      await page.mouse.move(x, y, { steps: 5 });
      await page.mouse.up();
      await titleOnScreen(when);
    }
    await context.close();
  });

});
