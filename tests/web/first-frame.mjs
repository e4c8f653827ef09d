// The page's time to its first frame, over several visits: cold ones (a new browser profile,
// nothing kept) and warm ones (the same profile reloaded, the service worker serving every file),
// the median of each and where the time goes. On demand, not in CI:
//   cd tests/web && node first-frame.mjs [--runs N]      (after cmake --build --preset web)
import {writeFileSync} from 'node:fs';
import {dirname, join} from 'node:path';
import {fileURLToPath} from 'node:url';
import {PHONE, launch} from './chromium.mjs';
import {serve} from './serve.mjs';

const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const pageDir = process.env.SPINWARD_PAGE || join(root, 'build', 'web', 'page');
const at = process.argv.indexOf('--runs');
const runs = at > 0 ? Number(process.argv[at + 1]) : 7;
if (!Number.isInteger(runs) || runs < 1) {
  console.error('first-frame: --runs needs a whole number above 0');
  process.exit(2);
}

// Milliseconds since the page was opened: the wasm and the content fetched, the runtime ready
// (wasm compiled, content in its file system), the first frame drawn.
async function visit(page, open) {
  await open();
  await page.waitForFunction(() => window.spinwardFirstFrameMs, null, {timeout: 180_000});
  return page.evaluate(() => {
    const fetched = (file) => performance.getEntriesByType('resource').find((e) => e.name.endsWith(file))?.responseEnd;
    const mark = performance.getEntriesByName('spinward:runtime')[0];
    return {wasm: fetched('spinward.wasm'), data: fetched('spinward.data'), runtime: mark?.startTime,
            firstFrame: window.spinwardFirstFrameMs};
  });
}

const median = (values) => {
  const v = values.filter((x) => x !== undefined).sort((a, b) => a - b);
  return v.length ? Math.round(v.length % 2 ? v[(v.length - 1) / 2] : (v[v.length / 2 - 1] + v[v.length / 2]) / 2) : null;
};
const summary = (visits) => Object.fromEntries(Object.keys(visits[0]).map((k) => [k, median(visits.map((v) => v[k]))]));

const server = await serve(pageDir, 0);
const url = `http://127.0.0.1:${server.address().port}/`;
const browser = await launch();
const cold = [], warm = [];
try {
  for (let i = 0; i < runs; ++i) {
    const context = await browser.newContext(PHONE);
    const page = await context.newPage();
    cold.push(await visit(page, () => page.goto(url)));
    await page.evaluate(() => navigator.serviceWorker.ready);
    warm.push(await visit(page, () => page.reload()));
    await context.close();
  }
} finally {
  await browser.close();
  server.close();
}
const report = {runs, cold: summary(cold), warm: summary(warm), coldVisits: cold, warmVisits: warm};
writeFileSync(join(pageDir, '..', 'first-frame.json'), JSON.stringify(report, null, 2) + '\n');
for (const kind of ['cold', 'warm'])
  console.log(`${kind}: median of ${runs}: ${JSON.stringify(report[kind])} ms; first frames ` +
              (kind === 'cold' ? cold : warm).map((v) => Math.round(v.firstFrame)).join(' '));
