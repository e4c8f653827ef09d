// The page's time to its first frame, over several visits: cold ones (a new browser profile,
// nothing kept) and warm ones (the same profile reloaded, the service worker serving every file),
// the median of each and where the time goes. With --base DIR, another build's page is measured
// too, visit for visit in turn with this one, so both see the same machine load. On demand:
//   cd tests/web && node first-frame.mjs [--runs N] [--base DIR]   (after cmake --build --preset web)
import {writeFileSync} from 'node:fs';
import {dirname, join} from 'node:path';
import {fileURLToPath} from 'node:url';
import {PHONE, launch} from './chromium.mjs';
import {serve} from './serve.mjs';

const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const pageDir = process.env.SPINWARD_PAGE || join(root, 'build', 'web', 'page');
const option = (name) => (process.argv.indexOf(name) > 0 ? process.argv[process.argv.indexOf(name) + 1] : undefined);
const runs = Number(option('--runs') ?? 7);
const baseDir = option('--base');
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

const pages = [{name: 'this', dir: pageDir}, ...(baseDir ? [{name: 'base', dir: baseDir}] : [])];
const browser = await launch();
for (const p of pages) {
  p.server = await serve(p.dir, 0);
  p.url = `http://127.0.0.1:${p.server.address().port}/`;
  p.cold = [];
  p.warm = [];
}
try {
  for (let i = 0; i < runs; ++i) {
    // In turn, the first of each pair alternating, so neither always comes first.
    for (const p of i % 2 ? [...pages].reverse() : pages) {
      const context = await browser.newContext(PHONE);
      const page = await context.newPage();
      p.cold.push(await visit(page, () => page.goto(p.url)));
      await page.evaluate(() => navigator.serviceWorker.ready);
      p.warm.push(await visit(page, () => page.reload()));
      await context.close();
    }
  }
} finally {
  await browser.close();
  for (const p of pages) p.server.close();
}
const report = {runs, pages: pages.map((p) => ({name: p.name, dir: p.dir, cold: summary(p.cold), warm: summary(p.warm),
                                              coldVisits: p.cold, warmVisits: p.warm}))};
writeFileSync(join(pageDir, '..', 'first-frame.json'), JSON.stringify(report, null, 2) + '\n');
for (const p of report.pages)
  for (const kind of ['cold', 'warm'])
    console.log(`${p.name} ${kind}: median of ${runs} ${JSON.stringify(p[kind])} ms; first frames ` +
                p[`${kind}Visits`].map((v) => Math.round(v.firstFrame)).join(' '));
