// The processor's speed in the browser player: each of the four programs,
// packed as a game, opened in the page in headless chromium and timed from
// the choice of the file to the end of the game, interleaved run by run with
// the native plain player on the same game file (the whole process).
//
//   node bench/web_speed.mjs [ROUNDS]
//
// OMBRICE_WEB_SITE names the built page (default build/web-test-site, as
// scripts/web test builds it), OMBRICE_BENCH_GAMES the folder of NAME.omb
// (default build/bench, from a build configured with -DOMBRICE_BENCH=ON) and
// OMBRICE_PLAYER the native player (default build/bin/ombrice). A measurement,
// not a test: the page's tests never time anything.
import { spawnSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';

import { startBrowser } from '../tests/web/fixture.mjs';

const root = join(fileURLToPath(new URL('.', import.meta.url)), '..');
const games = process.env.OMBRICE_BENCH_GAMES || join(root, 'build', 'bench');
const player = process.env.OMBRICE_PLAYER || join(root, 'build', 'bin', 'ombrice');
const rounds = Number(process.argv[2] || 3);

// Instructions each program runs (bench/programs/README.md).
const PROGRAMS = { sieve: 397659349, crc32: 393321136, bsort: 398500338, calls: 393877481 };
const ENDED = 3;

function nativeSeconds(game) {
  const start = process.hrtime.bigint();
  const run = spawnSync(player, ['--plain', game], { input: '', stdio: ['pipe', 'ignore', 'inherit'] });
  if (run.status !== 0) throw new Error(`${player} --plain ${game} exited with ${run.status}`);
  return Number(process.hrtime.bigint() - start) / 1e9;
}

async function pageSeconds(page, url, game) {
  await page.goto(url);
  await page.waitForSelector('body[data-ready="1"]');
  if (await page.isVisible('#resume-dialog')) await page.click('#resume-dialog button[value="no"]');
  await page.keyboard.press('Control+o');
  const buffer = readFileSync(game);
  const start = await page.evaluate(() => performance.now());
  await page.setInputFiles('#open-files', [{ name: game.replace(/.*\//, ''), mimeType: 'application/octet-stream', buffer }]);
  const end = await page.waitForFunction((ended) => window.ombrice.state().game === ended && performance.now(), ENDED,
    { polling: 5, timeout: 600000 });
  return ((await end.jsonValue()) - start) / 1000;
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const browser = await startBrowser();
try {
  const { page } = await browser.open();
  const times = Object.fromEntries(Object.keys(PROGRAMS).map((name) => [name, { wasm: [], native: [] }]));
  for (let round = 0; round < rounds; ++round) {
    for (const name of Object.keys(PROGRAMS)) {
      const game = join(games, `${name}.omb`);
      times[name].native.push(nativeSeconds(game));
      times[name].wasm.push(await pageSeconds(page, browser.url, game));
    }
  }
  console.log('| Program | page MIPS | native player MIPS | page/native time |');
  console.log('|---|---:|---:|---:|');
  let logs = [0, 0, 0];
  for (const [name, count] of Object.entries(PROGRAMS)) {
    const wasm = median(times[name].wasm);
    const native = median(times[name].native);
    const row = [count / wasm / 1e6, count / native / 1e6, wasm / native];
    logs = logs.map((sum, k) => sum + Math.log(row[k]));
    console.log(`| ${name} | ${row[0].toFixed(0)} | ${row[1].toFixed(0)} | ${row[2].toFixed(2)} |`);
  }
  const n = Object.keys(PROGRAMS).length;
  const mean = logs.map((sum) => Math.exp(sum / n));
  console.log(`| geometric mean | ${mean[0].toFixed(0)} | ${mean[1].toFixed(0)} | ${mean[2].toFixed(2)} |`);
} finally {
  await browser.close();
}
