// Animated pictures in a real browser: the demo's market square, with a
// fountain that keeps playing for 20 seconds (the picture file the terminal
// test builds), changes on the canvas by itself; the Options menu turns that
// off and the choice is kept; a browser that prefers reduced motion starts
// with it off.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, readFileSync } from 'node:fs';
import { join } from 'node:path';

import { DEMO_DIR, DEMO_MISSING, say, settled, startBrowser } from './fixture.mjs';

const ANIMATED = process.env.OMBRICE_WEB_ANIMATED_GFX ||
  join(DEMO_DIR, '..', '..', 'tests', 'terminal', 'animated.gfx');
const skip = DEMO_MISSING || (!existsSync(ANIMATED) && 'the animated test picture is not built');

async function toggleAnimation(page) {
  await page.click('#options-button');
  await page.click('#animation-item');
}

let browser;
before(async () => { browser = await startBrowser(); });
after(async () => { await browser.close(); });

// The canvas's pixels, as one string to compare.
const canvasPixels = (page) => page.$eval('#picture-canvas', (canvas) =>
  canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data.join(','));

async function openSquare(page) {
  await page.keyboard.press('Control+o');
  await page.setInputFiles('#open-files', [
    { name: 'wendle.omb', mimeType: 'application/octet-stream', buffer: readFileSync(join(DEMO_DIR, 'wendle.omb')) },
    { name: 'wendle.gfx', mimeType: 'application/octet-stream', buffer: readFileSync(ANIMATED) },
  ]);
  await settled(page, 0);
  await say(page, 'east');
  await say(page, 'north');
  await page.waitForSelector('#picture', { state: 'visible' });
  await page.waitForFunction(() => document.getElementById('picture-canvas').getContext('2d')
    .getImageData(0, 0, 1, 1).data[3] === 255);
}

describe('animated pictures', { skip }, () => {
  test('the frames change the canvas by themselves until the menu turns them off, and that is kept', async () => {
    const { page, context, errors } = await browser.open();
    await openSquare(page);
    assert.equal(await page.getAttribute('#animation-item', 'aria-checked'), 'true');
    const first = await canvasPixels(page);
    await page.waitForFunction((before) => document.getElementById('picture-canvas').getContext('2d')
      .getImageData(0, 0, 160, 96).data.join(',') !== before, first, { timeout: 5000 });

    await toggleAnimation(page);
    assert.equal(await page.getAttribute('#animation-item', 'aria-checked'), 'false');
    assert.equal(await page.evaluate(() => localStorage.getItem('Animation')), '0');
    const still = await canvasPixels(page);
    await page.waitForTimeout(600);
    assert.equal(await canvasPixels(page), still, 'the picture still moves with animation off');

    await page.reload();
    await page.waitForSelector('body[data-ready="1"]');
    assert.equal(await page.getAttribute('#animation-item', 'aria-checked'), 'false');
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('a browser that prefers reduced motion shows still pictures until the player turns animation on', async () => {
    const { page, context } = await browser.open({ reducedMotion: 'reduce' });
    assert.equal(await page.getAttribute('#animation-item', 'aria-checked'), 'false');
    await openSquare(page);
    const still = await canvasPixels(page);
    await page.waitForTimeout(600);
    assert.equal(await canvasPixels(page), still);
    await toggleAnimation(page);
    await page.waitForFunction((before) => document.getElementById('picture-canvas').getContext('2d')
      .getImageData(0, 0, 160, 96).data.join(',') !== before, still, { timeout: 5000 });
    await context.close();
  });
});
