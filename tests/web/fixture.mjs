// What the page's tests share: the built page served on a loopback port,
// Debian's chromium driven through playwright-core, a fresh browser profile
// per test (its own localStorage and IndexedDB), and helpers that wait for
// the game rather than for the clock.
import { createRequire } from 'node:module';
import { accessSync, constants, existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { delimiter, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = fileURLToPath(new URL('.', import.meta.url));
const root = join(here, '..', '..');
const require = createRequire(join(root, 'web', 'package.json'));
const { chromium } = require('playwright-core');
const { serve } = await import(join(root, 'web', 'serve.mjs'));

export const SITE = process.env.OMBRICE_WEB_SITE || join(root, 'build', 'web-test-site');
export const GAME_DIR = process.env.OMBRICE_WEB_GAME_DIR || join(root, 'build', 'tests', 'web');
export const DEMO_DIR = process.env.OMBRICE_WEB_DEMO_DIR || join(root, 'build', 'games', 'wendle');
// The demo game is left out of builds that lack its tools; its tests are then skipped.
export const DEMO_FILES = ['wendle.omb', 'wendle.gfx', 'wendle.hnt'];
export const DEMO_MISSING = !existsSync(join(DEMO_DIR, DEMO_FILES[0])) && 'the demo game is not built';
// The Attic, a game that never sends a status line; skipped as the demo game is.
export const ATTIC_DIR = process.env.OMBRICE_WEB_ATTIC_DIR || join(root, 'build', 'games', 'oneroom');
export const ATTIC_FILES = ['attic.omb', 'attic.gfx', 'attic.hnt'];
export const ATTIC_MISSING = !existsSync(join(ATTIC_DIR, ATTIC_FILES[0])) && 'the Attic is not built';

// CHROMIUM names the browser; otherwise the first chromium on PATH.
export function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = join(dir, name);
      try {
        accessSync(candidate, constants.X_OK);
        return candidate;
      } catch { /* not here */ }
    }
  }
  throw new Error('chromium not found on PATH; set CHROMIUM to the browser to use');
}

const FLAGS = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync'];

export const DESKTOP = { width: 1024, height: 700 };
export const PHONE = { width: 360, height: 640 };

// One server and one browser per test file; each test gets a profile of its own.
export async function startBrowser() {
  const server = await serve(SITE, 0);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const profiles = [];
  const contexts = [];
  const executablePath = findChromium();
  return {
    url,
    // `settings`: the page's localStorage as each load of it finds it.
    async open({ viewport = DESKTOP, hasTouch = false, colorScheme = 'light', reducedMotion = 'no-preference', settings } = {}) {
      const profile = mkdtempSync(join(tmpdir(), 'ombrice-profile-'));
      profiles.push(profile);
      const context = await chromium.launchPersistentContext(profile, {
        executablePath, headless: true, args: FLAGS, viewport, hasTouch, colorScheme, reducedMotion, acceptDownloads: true,
      });
      contexts.push(context);
      context.setDefaultTimeout(15000);
      if (settings) {
        await context.addInitScript((values) => {
          for (const [name, value] of Object.entries(values)) localStorage.setItem(name, value);
        }, settings);
      }
      const page = context.pages()[0] || await context.newPage();
      const errors = [];
      page.on('pageerror', (error) => errors.push(error.message));
      await page.goto(url);
      await ready(page);
      return { page, context, errors };
    },
    // Also the browsers of tests that failed before closing their own.
    async close() {
      for (const context of contexts) await context.close().catch(() => {});
      server.close();
      for (const profile of profiles) rmSync(profile, { recursive: true, force: true });
    },
  };
}

export async function ready(page) {
  await page.waitForSelector('body[data-ready="1"]', { timeout: 15000 });
}

export const state = (page) => page.evaluate(() => window.ombrice.state());

// Waits until the game waits for a line again (or holds a page) after `before` lines.
// The page's dataset says what it has drawn, so the screen is up to date too.
export async function settled(page, before) {
  await page.waitForFunction((b) => {
    const shown = document.body.dataset;
    const s = window.ombrice.state();
    const current = shown.drawn === '1' && Number(shown.lines) === s.committed &&
      shown.pageFull === String(Math.min(s.pageFull, 1));
    return current && Number(shown.lines) > b && (shown.pageFull === '1' || shown.inputActive === '1');
  }, before, { timeout: 10000 });
}

// Waits until the page has drawn the game's state as it is now.
export async function drawn(page) {
  await page.waitForFunction(() => {
    const shown = document.body.dataset;
    const s = window.ombrice.state();
    return shown.drawn === '1' && Number(shown.lines) === s.committed && shown.pageFull === String(Math.min(s.pageFull, 1)) &&
      shown.inputActive === String(Math.min(s.inputActive, 1));
  }, null, { timeout: 10000 });
}

export async function startDemo(page) {
  await page.click('#demo-button');
  await settled(page, 0);
}

// Opens a game from the file chooser and waits for its first prompt.
export async function openGame(page, dir, names) {
  await page.keyboard.press('Control+o');
  await page.setInputFiles('#open-files', names.map((name) => ({
    name, mimeType: 'application/octet-stream', buffer: readFileSync(join(dir, name)),
  })));
  await settled(page, 0);
}

export const openDemoGame = (page) => openGame(page, DEMO_DIR, DEMO_FILES);

// Chooses a command from one of the menu bar's menus with the mouse.
export async function menuItem(page, menu, action) {
  await page.click(`#${menu}-button`);
  await page.click(`#${menu}-menu [data-action="${action}"]`);
}

// Types a command as a player would and waits for the game's answer.
export async function say(page, text) {
  const before = (await state(page)).committed;
  await enter(page, text);
  await settled(page, before);
}

// Types a command once the command line has the focus, and sends it.
export async function enter(page, text) {
  // A dialog just closed hands the focus back to the command a moment later.
  await page.waitForFunction(() => document.activeElement.id === 'command' && !document.querySelector('dialog[open]'));
  await page.keyboard.type(text);
  await page.keyboard.press('Enter');
}

export const screenText = (page) => page.locator('#rows').innerText();
export const announcements = (page) => page.locator('#announcer p').allInnerTexts();
