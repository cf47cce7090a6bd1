// The web build's figures on a phone's portrait screen in Debian's Chromium: bytes of each
// served file (raw and on the wire), bytes on the wire before the first frame, time from
// navigation to the first frame (cold, median of 5 or QUILMORE_RUNS), time until every level picture is in,
// and the frame interval while a level is played at rest, tapped and zoomed in (median and 99th
// percentile; against the reference site's, visited in turn, when given).
// With a reference site (another build's site folder) its cold visits alternate with ours in
// the same run and the first frame is also given against it.
// Run after building the site:  node bench/web/figures.mjs [REFERENCE_SITE]   (not part of ./test)
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { PHONE, site, startServer, launch, playLevel, layouts, tapDesign } from '../../tests/web/harness.mjs';

const RUNS = Number(process.env.QUILMORE_RUNS) || 5;
const referenceSite = process.argv[2] || null;
// References the figures are printed against: the lightest web peer's bytes before its first
// frame, and our own navigation to first frame before the page was split for the splash.
const PEER_BYTES = 645 * 1024;
const FIRST_FRAME_BEFORE_MS = 421;

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

function percentile(values, p) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.ceil((p / 100) * sorted.length) - 1)];
}

function siteFiles() {
  return readFileSync(path.join(site, '..', 'site-sizes.txt'), 'utf8').trim().split('\n').slice(1);
}

// What the splash alone needs on the wire: the page, its code and the first package (bodies
// only): the least the bytes before the first frame can be.
function splashOnlyBytes() {
  const needed = /^(index\.html|.*\.js|quilmore\.wasm|.*\.css|first\.pack)$/;
  return siteFiles().map((line) => line.split('\t')).filter(([name]) => needed.test(path.basename(name)) && !/sw\.js$/.test(name))
    .reduce((sum, [, , wire]) => sum + Number(wire), 0);
}

function printFiles() {
  const lines = siteFiles();
  let raw = 0;
  let wire = 0;
  console.log('file\traw\twire');
  for (const line of lines) {
    const [name, r, w] = line.split('\t');
    raw += Number(r);
    wire += Number(w);
    console.log(`${name}\t${r}\t${w}`);
  }
  console.log(`all ${lines.length} files\t${raw}\t${wire}`);
}

// One cold visit: a fresh profile, so nothing comes from a cache or the service worker. The
// bytes before the first frame are those of the requests made before it (resource timing:
// body as sent plus headers).
async function coldVisit(browser, url) {
  const context = await browser.newContext(PHONE);
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => window.quilmore.timings().firstFrame !== null, null, { timeout: 30000 });
  await page.waitForFunction(() => window.quilmore.timings().allPictures !== null, null, { timeout: 60000 });
  const figures = await page.evaluate(() => {
    const timings = window.quilmore.timings();
    const entries = performance.getEntriesByType('navigation').concat(performance.getEntriesByType('resource'));
    const before = entries.filter((e) => e.startTime < timings.firstFrame);
    return {
      firstFrame: timings.firstFrame,
      allPictures: timings.allPictures,
      wireBeforeFirstFrame: before.reduce((sum, e) => sum + e.transferSize, 0),
      filesBeforeFirstFrame: before.map((e) => e.name.replace(location.origin, '')),
    };
  });
  await context.close();
  return figures;
}

// Level 1 in play for about 5 s: left at rest, tapped (its differences found one by one), or
// zoomed in 4x (four presses of +) and left.
const SITUATIONS = {
  'at rest': async () => {},
  tapping: async (page) => {
    for (const difference of layouts()[0].differences.slice(0, 5)) {
      await tapDesign(page, difference.a[0], difference.a[1]);
      await page.waitForTimeout(700);
    }
  },
  'zoomed 4x': async (page) => {
    for (let i = 0; i < 4; i++) await page.keyboard.press('+');
    await page.waitForTimeout(800);
  },
};

async function frameIntervals(browser, url, situation) {
  const context = await browser.newContext(PHONE);
  const page = await context.newPage();
  await page.goto(url);
  await playLevel(page, 1);
  await page.waitForTimeout(1000);
  const before = (await page.evaluate(() => window.quilmore.frameIntervals())).length;
  await SITUATIONS[situation](page);
  await page.waitForTimeout(5000);
  const intervals = (await page.evaluate(() => window.quilmore.frameIntervals())).slice(before);
  await context.close();
  return intervals;
}

function range(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return `${sorted[0].toFixed(2)}-${sorted[sorted.length - 1].toFixed(2)}`;
}

printFiles();
const server = await startServer();
const reference = referenceSite ? await startServer(0, referenceSite) : null;
const browser = await launch();
try {
  const visits = [];
  const referenceVisits = [];
  for (let i = 0; i < RUNS; i++) {
    visits.push(await coldVisit(browser, server.url));
    if (reference) referenceVisits.push(await coldVisit(browser, reference.url));
  }
  const firstFrame = median(visits.map((v) => v.firstFrame));
  console.log(`first frame after navigation, cold, median of ${RUNS}: ${firstFrame.toFixed(0)} ms`
    + ` = ${(firstFrame / FIRST_FRAME_BEFORE_MS).toFixed(2)}x the ${FIRST_FRAME_BEFORE_MS} ms before`
    + ` (runs: ${visits.map((v) => v.firstFrame.toFixed(0)).join(', ')})`);
  if (reference) {
    const theirs = median(referenceVisits.map((v) => v.firstFrame));
    console.log(`the reference site's first frame, cold, median of ${RUNS}: ${theirs.toFixed(0)} ms; ours`
      + ` = ${(firstFrame / theirs).toFixed(2)}x (its runs: ${referenceVisits.map((v) => v.firstFrame.toFixed(0)).join(', ')};`
      + ` its bytes before the first frame, median: ${median(referenceVisits.map((v) => v.wireBeforeFirstFrame))})`);
  }
  const wire = median(visits.map((v) => v.wireBeforeFirstFrame));
  console.log(`bytes on the wire before the first frame (headers included), median: ${wire}`
    + ` = ${(wire / PEER_BYTES).toFixed(2)}x the lightest peer's 645 KB`
    + ` = ${(wire / splashOnlyBytes()).toFixed(2)}x the splash-only bytes (${splashOnlyBytes()})`
    + ` (${visits[0].filesBeforeFirstFrame.join(' ')})`);
  console.log(`every level picture in after navigation, median of ${RUNS}: ${median(visits.map((v) => v.allPictures)).toFixed(0)} ms`);
  // Each situation a few times (none with QUILMORE_PLAY_RUNS=0), ours and the reference's in turn:
  // medians of the runs' medians.
  const playRuns = process.env.QUILMORE_PLAY_RUNS === undefined ? 3 : Number(process.env.QUILMORE_PLAY_RUNS);
  for (const situation of playRuns > 0 ? Object.keys(SITUATIONS) : []) {
    const sites = reference ? [['ours', server.url], ['reference', reference.url]] : [['ours', server.url]];
    const runs = Object.fromEntries(sites.map(([name]) => [name, { medians: [], p99s: [] }]));
    for (let i = 0; i < playRuns; i++) {
      for (const [name, url] of sites) {
        const intervals = await frameIntervals(browser, url, situation);
        runs[name].medians.push(median(intervals));
        runs[name].p99s.push(percentile(intervals, 99));
      }
    }
    for (const [name] of sites) {
      const r = runs[name];
      console.log(`frame interval playing level 1, ${situation}, ${name} (${playRuns} runs): median`
        + ` ${median(r.medians).toFixed(2)} ms (${range(r.medians)}), 99th percentile ${median(r.p99s).toFixed(2)} ms (${range(r.p99s)})`);
    }
    if (reference) {
      console.log(`frame interval playing level 1, ${situation}: ours against the reference's, median`
        + ` ${(median(runs.ours.medians) / median(runs.reference.medians)).toFixed(2)}x`);
    }
  }
} finally {
  await browser.close();
  await server.stop();
  if (reference) await reference.stop();
}
