// The browser build in a real browser (Debian's Chromium, headless, WebGL2 on SwiftShader), at a
// phone's size with touch: the first battle's placement, a card dragged onto a free cell with touch
// events, the save kept over a reload, and a reload with no network from the service worker. Any
// console error fails it. Leaves a screenshot and the page's figures in build/web/.
//   cd tests/web && npm ci && npm test          (after cmake --build --preset web)
import {test, before, after} from 'node:test';
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {cpSync, existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {dirname, join} from 'node:path';
import {fileURLToPath} from 'node:url';
import {gzipSync} from 'node:zlib';
import {PHONE, launch} from './chromium.mjs';
import {serve} from './serve.mjs';

const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const page_dir = process.env.SPINWARD_PAGE || join(root, 'build', 'web', 'page');
const out = join(page_dir, '..');
// SwiftShader draws the game on the CPU: slow, so the waits are long.
const WAIT = 180_000;

let server, browser, context, page, cdp, url;
const errors = [];
const lines = [];

before(async () => {
  assert.ok(existsSync(join(page_dir, 'spinward.wasm')), `no built page in ${page_dir}: cmake --build --preset web`);
  server = await serve(page_dir, 0);
  url = `http://127.0.0.1:${server.address().port}/`;
  browser = await launch();
  context = await browser.newContext(PHONE);
  page = await context.newPage();
  // The game's own error lines reach the console as warnings ("[error] …"): they fail it too.
  page.on('console', (m) => {
    lines.push(m.text());
    if (m.type() === 'error' || m.text().startsWith('[error]')) errors.push(m.text());
  });
  page.on('pageerror', (e) => errors.push(String(e)));
  cdp = await context.newCDPSession(page);
});

after(async () => {
  await browser?.close();
  server?.close();
});

const state = () => page.evaluate(() => JSON.parse(UTF8ToString(Module._spinward_test_state())));

async function waitFor(what, check) {
  const end = Date.now() + WAIT;
  for (;;) {
    const s = await page.evaluate(() => (window.Module && Module.calledRun ?
      JSON.parse(UTF8ToString(Module._spinward_test_state())) : null)).catch(() => null);
    if (s && check(s)) return s;
    assert.ok(Date.now() < end, `timed out waiting for ${what}; last state ${JSON.stringify(s)}`);
    await page.waitForTimeout(250);
  }
}

// One finger from one canvas point to another (CSS pixels), with the game's frames in between; a
// second finger rests on the sea meanwhile, which the game must ignore.
async function touchDrag(from, to, rest) {
  const box = await page.locator('#canvas').boundingBox();
  const point = ([x, y], id) => ({x: box.x + x, y: box.y + y, id});
  const touch = (type, p) => cdp.send('Input.dispatchTouchEvent', {type, touchPoints: p});
  await touch('touchStart', [point(from, 1)]);
  await page.waitForTimeout(100);
  await touch('touchStart', [point(from, 1), point(rest, 2)]);
  await page.waitForTimeout(100);
  const steps = 16;
  for (let i = 1; i <= steps; ++i) {
    const p = [from[0] + (to[0] - from[0]) * i / steps, from[1] + (to[1] - from[1]) * i / steps];
    await touch('touchMove', [point(p, 1), point(rest, 2)]);
    await page.waitForTimeout(50);
  }
  await page.waitForTimeout(400);  // the card has followed and tested the cell under it
  await touch('touchEnd', [point(rest, 2)]);
  await page.waitForTimeout(100);
  await touch('touchEnd', []);
}

test('the page plays with touch, keeps its save and plays offline', async () => {
  const started = Date.now();
  await page.goto(url);
  const first = await waitFor('the first battle\'s placement', (s) => s.drag);
  assert.equal(first.firstStart, false, 'the first battle has begun, so the first start is over');
  const firstFrameMs = await page.evaluate(() => window.spinwardFirstFrameMs);

  await touchDrag(first.drag.from, first.drag.to, [40, 800]);
  const built = await waitFor('the tile to be built', (s) => s.tiles > first.tiles);
  assert.equal(built.tiles, first.tiles + 1);
  // Analytics go to the console, one JSON object a line.
  assert.ok(lines.some((l) => l.startsWith('spinward analytics {"event":"battleStarted"')), 'the battle start is reported');
  // The new tile's placing flash has faded and the wave's banner has gone: the tile and the board show.
  await waitFor('the wave under way', (s) => s.time > built.time + 4);
  await page.screenshot({path: join(out, 'browser-test.png')});

  // Hidden, the game stands still; shown again, it goes on at the speed it had.
  const setHidden = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', {value: h, configurable: true});
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await setHidden(true);
  const paused = await state();
  await page.waitForTimeout(1000);
  const stillPaused = await state();
  assert.equal(paused.timeScale, 0);
  assert.equal(stillPaused.time, paused.time, 'no game time passes while hidden');
  await setHidden(false);
  const resumed = await waitFor('the game to go on', (s) => s.time > paused.time);
  assert.equal(resumed.timeScale, built.timeScale);

  // The save: the first-start flag and the level, as the game wrote them, read back after a reload.
  const stored = await page.evaluate(() => ({
    firstStart: localStorage.getItem('spinward:PlayerData:isFirstTimeStarting'),
    level: localStorage.getItem('spinward:PlayerData:selectedLevelIdx'),
  }));
  assert.equal(stored.firstStart, 'int:0', 'the first-start flag is kept in localStorage');
  await page.reload();
  const reloaded = await waitFor('the game after a reload', (s) => s.frame > 10);
  assert.equal(reloaded.firstStart, false);
  assert.equal(reloaded.level, built.level);

  // Offline: the service worker serves the whole page.
  await page.evaluate(() => navigator.serviceWorker.ready);
  await context.setOffline(true);
  await page.reload();
  const offline = await waitFor('the game offline', (s) => s.frame > 10);
  assert.equal(offline.level, built.level);
  assert.ok(await page.evaluate(() => !!navigator.serviceWorker.controller), 'served by the service worker');
  await context.setOffline(false);

  const gz = (f) => gzipSync(readFileSync(join(page_dir, f)), {level: 9}).length;
  const files = ['index.html', 'spinward.js', 'spinward.wasm', 'spinward.data'];
  const sizes = Object.fromEntries(files.map((f) => [f, gz(f)]));
  const payload = Object.values(sizes).reduce((a, b) => a + b, 0);
  const figures = {firstFrameMs: Math.round(firstFrameMs), gzipBytes: sizes, payloadGzipBytes: payload,
                   testSeconds: Math.round((Date.now() - started) / 1000)};
  writeFileSync(join(out, 'browser-test.json'), JSON.stringify(figures, null, 2) + '\n');
  console.log(`page: ${(payload / 1e6).toFixed(2)} MB gzipped (budget 1.5 MB), first frame after ${figures.firstFrameMs} ms`);
  assert.deepEqual(errors, [], 'no console errors');
});

// The same seed gives the same battle in the browser as natively: the bot plays it in the page
// (?sim=SEED), every touch of its finger a browser touch event on the canvas before the frame it
// belongs to, and with `spinward sim`. Needs a native build (build/dev or build/release, or
// $SPINWARD_NATIVE).
test('the page\'s battle for a seed, played by touch events, is the native one', async (t) => {
  const native = process.env.SPINWARD_NATIVE ||
                 ['dev', 'release'].map((p) => join(root, 'build', p, 'spinward')).find(existsSync);
  if (!native) return t.skip('no native spinward built');
  const strip = (line) => line.replace(/\s+wall [0-9.]+ s/, '').trim();
  const outcome = (l) => (l.match(/\b(won|lost|stuck)\s+waves (\d+)\/(\d+)/) || []).slice(1).join(' ');
  // First battles of a fresh save, and two long ones of later levels, won and lost.
  for (const {seed, level} of [{seed: 1}, {seed: 5}, {seed: 9}, {seed: 3, level: 12}, {seed: 10, level: 20}]) {
    const levelArgs = level ? ['--level', String(level)] : [];
    const name = `seed ${seed}${level ? ` level ${level}` : ''}`;
    const nativeLine = execFileSync(native, ['--seed', String(seed), 'sim', '--battles', '1', ...levelArgs],
                                    {encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore']}).split('\n')[0];
    const sim = await context.newPage();
    const line = new Promise((ok) => sim.on('console', (m) => {
      if (m.text().startsWith('spinward sim ')) ok(m.text().slice('spinward sim '.length));
    }));
    sim.on('pageerror', (e) => errors.push(String(e)));
    // The touch events the page saw, counted before anything of the page's own can take them.
    await sim.addInitScript(() => {
      window.seenTouches = {touchstart: 0, touchmove: 0, touchend: 0, touchcancel: 0};
      for (const type of Object.keys(window.seenTouches)) addEventListener(type, () => ++window.seenTouches[type], true);
    });
    await sim.goto(`${url}?sim=${seed}${level ? `&level=${level}` : ''}`);
    let timer;
    const pageLine = await Promise.race([line, new Promise((ok) => { timer = setTimeout(ok, WAIT, 'timed out'); })]);
    clearTimeout(timer);
    const touches = await sim.evaluate(() => window.seenTouches);
    await sim.close();
    console.log(`${name}\n  native: ${nativeLine}\n  page:   ${pageLine}\n  touch events: ${JSON.stringify(touches)}`);
    assert.ok(outcome(nativeLine), `native sim printed no battle: ${nativeLine}`);
    assert.equal(outcome(pageLine), outcome(nativeLine), `${name}: result and waves`);
    assert.equal(strip(pageLine), strip(nativeLine), `${name}: the whole battle line`);
    // Every card built was dragged by touch, and every finger put down was lifted.
    const built = Number((pageLine.match(/units built (\d+)/) || [])[1]);
    assert.ok(touches.touchstart >= built && touches.touchmove > 0, `${name}: the bot played by touch events`);
    assert.equal(touches.touchend + touches.touchcancel, touches.touchstart, `${name}: every finger lifted`);
  }
  assert.deepEqual(errors, [], 'no console errors');
});

// A browser that refuses to store anything (a private mode, a full quota): the game plays on in
// memory and says so once on the screen; a mouse plays it as well.
test('a refused store is said on screen and the game plays on, by mouse too', async () => {
  const refused = await browser.newContext(PHONE);
  await refused.addInitScript(() => {
    Storage.prototype.setItem = function () { throw new DOMException('full', 'QuotaExceededError'); };
  });
  const p = await refused.newPage();
  const errorLines = [];
  p.on('console', (m) => { if (m.type() === 'error' || m.text().startsWith('[error]')) errorLines.push(m.text()); });
  await p.goto(url);
  await p.waitForFunction(() => window.Module && Module.calledRun &&
                          JSON.parse(UTF8ToString(Module._spinward_test_state())).drag, null, {timeout: WAIT});
  const notice = await p.locator('#notice');
  assert.ok(await notice.isVisible(), 'the notice shows');
  assert.match(await notice.textContent(), /Progress will not be kept/);

  // A mouse drops the card on the cell under the pointer, where a finger would drop it higher up.
  const {drag} = await p.evaluate(() => JSON.parse(UTF8ToString(Module._spinward_test_state())));
  const box = await p.locator('#canvas').boundingBox();
  await p.mouse.move(box.x + drag.from[0], box.y + drag.from[1]);
  await p.mouse.down();
  await p.mouse.move(box.x + drag.at[0], box.y + drag.at[1], {steps: 16});
  await p.waitForTimeout(400);  // the card has followed and tested the cell under it
  await p.mouse.up();
  await p.waitForFunction((cell) => JSON.parse(UTF8ToString(Module._spinward_test_state())).built.includes(cell),
                          drag.cell, {timeout: WAIT});
  assert.equal(errorLines.length, 1, `one error line: ${errorLines.join(' | ')}`);
  assert.match(errorLines[0], /keeps its progress in memory only/);
  await refused.close();
});

// A new build served replaces the one the service worker keeps: its cache is named after the build.
test('a new build served is the one played after the next visits', async () => {
  const dir = mkdtempSync(join(tmpdir(), 'spinward-page-'));
  cpSync(page_dir, dir, {recursive: true});
  const site = await serve(dir, 0);
  const at = `http://127.0.0.1:${site.address().port}/`;
  const visitor = await browser.newContext();
  const p = await visitor.newPage();
  const caches = () => p.evaluate(() => window.caches.keys());
  try {
    await p.goto(at);
    await p.evaluate(() => navigator.serviceWorker.ready);
    const [old] = await caches();
    assert.match(old, /^spinward-/);
    // The next build: another page text and another cache name.
    writeFileSync(join(dir, 'index.html'), readFileSync(join(dir, 'index.html'), 'utf8').replace('<title>Spinward', '<title>Spinward next'));
    writeFileSync(join(dir, 'sw.js'), readFileSync(join(dir, 'sw.js'), 'utf8').replace(old, old + '-next'));
    await p.reload();
    const end = Date.now() + WAIT;
    while ((await caches()).join() !== old + '-next') {
      assert.ok(Date.now() < end, `the new cache did not replace ${old}: ${await caches()}`);
      await p.waitForTimeout(250);
    }
    await p.reload();
    assert.equal(await p.title(), 'Spinward next');
  } finally {
    await visitor.close();
    site.close();
    rmSync(dir, {recursive: true, force: true});
  }
});
