// Takes the README's picture of the browser player: the demo game on a wide
// screen, a few turns in, its picture in the pane beside the story.
//   node tests/web/screenshot.mjs OUT.png
// OMBRICE_WEB_SITE names a page built with the demo game (scripts/web
// screenshot builds one and runs this). Reduced motion keeps the picture still,
// so that the same build takes the same picture.
import { say, startBrowser, startDemo } from './fixture.mjs';

const out = process.argv[2];
if (!out) {
  console.error('usage: node tests/web/screenshot.mjs OUT.png');
  process.exit(2);
}

const browser = await startBrowser();
try {
  const { page } = await browser.open({ viewport: { width: 1280, height: 720 }, reducedMotion: 'reduce' });
  await startDemo(page);
  for (const command of ['take lantern', 'look at the clocks']) await say(page, command);
  await page.waitForFunction(() => document.getElementById('screen').dataset.pane === 'beside');
  await page.keyboard.type('east');
  // The caret's blink is the one thing that moves.
  await page.addStyleTag({ content: '.caret { animation: none !important; }' });
  await page.waitForTimeout(200);
  await page.screenshot({ path: out });
  console.log(`The screenshot is in ${out}`);
} finally {
  await browser.close();
}
