// A returning player gets a new build of the web site: the game starts at once from the kept
// build, the page asks for a newer one once the game is up, and the new one, fetched whole in
// the background, runs from the next start.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { repo, site as builtSite, useBrowser, withPage, waitForScene } from './harness.mjs';

const shared = useBrowser();
const program = process.env.QUILMORE_PROGRAM || path.join(repo, 'build-web/app/web/quilmore');
const assets = process.env.QUILMORE_HOST_ASSETS || path.join(repo, 'build-test/assets');

// The storage prefix the build reads from the application's names.
const storePrefix = readFileSync(path.join(repo, 'app/AppNames.h'), 'utf8').match(/kAppStorePrefix = "([^"]+)"/)[1];

// The site built from a page folder, as the build does, with the build's cache of recompressed
// files.
function buildSite(pageFolder, out) {
  execFileSync('python3', [path.join(repo, 'tools/web/build_site.py'), '--program', program, '--page', pageFolder,
    '--assets', assets, '--out', out, '--store-prefix', storePrefix,
    '--cache', path.join(builtSite, '..', 'site-cache')], { stdio: 'ignore' });
  return readFileSync(path.join(out, 'sw.js'), 'utf8').match(/quilmore-[0-9a-f]+/)[0];
}

async function visit(page, url) {
  await page.goto(url);
  await waitForScene(page, 'Devive_Vavive_Daririd');
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
}

// Polls until a new build, installed whole, waits beside the running one.
async function waitForWaitingBuild(page, timeout = 30000) {
  const end = Date.now() + timeout;
  while (!(await page.evaluate(async () => (await navigator.serviceWorker.getRegistration()).waiting !== null))) {
    if (Date.now() > end) throw new Error('no new build waits after a return');
    await page.waitForTimeout(100);
  }
}

// The moments the page asked its service worker to look for a new build, in the page's clock.
function recordUpdateChecks() {
  const update = ServiceWorkerRegistration.prototype.update;
  window.updateChecks = [];
  ServiceWorkerRegistration.prototype.update = function lookingForUpdate(...args) {
    window.updateChecks.push(performance.now());
    return update.apply(this, args);
  };
}

// Guards the update: a first visit keeps build A; the site is rebuilt with a new title (B);
// the first return runs A, started without looking for B first, and fetches B whole
// meanwhile; the second return runs B, and only B's files are kept.
test('a rebuilt site reaches a returning player on the next start, never holding the first frame', { skip: shared.skip }, async () => {
  const work = mkdtempSync(path.join(os.tmpdir(), 'quilmore-update-'));
  const pageFolder = path.join(work, 'page');
  const site = path.join(work, 'site');
  cpSync(path.join(repo, 'app/web/page'), pageFolder, { recursive: true });
  cpSync(path.join(repo, 'app/web/packages.txt'), path.join(work, 'packages.txt'));
  try {
    buildSite(pageFolder, site);
    await withPage(shared, async ({ page: first, server, reopen }) => {
      await visit(first, server.url);
      assert.equal(await first.title(), 'Quilmore');

      const index = path.join(pageFolder, 'index.html');
      writeFileSync(index, readFileSync(index, 'utf8').replace('<title>Quilmore</title>', '<title>Quilmore, new build</title>'));
      const newCache = buildSite(pageFolder, site);

      // A return is the page opened again after it was closed, as a returning player does.
      const firstReturn = await reopen();
      await visit(firstReturn, server.url);
      assert.equal(await firstReturn.title(), 'Quilmore', 'the kept build runs');
      // The new worker, fetched and installed with all of build B, waits for the next start.
      await waitForWaitingBuild(firstReturn);
      const { firstFrame, checks } = await firstReturn.evaluate(() => ({
        firstFrame: window.quilmore.timings().firstFrame, checks: window.updateChecks,
      }));
      assert.ok(checks.length > 0, 'the page looked for a new build');
      assert.ok(checks.every((at) => at >= firstFrame), `looked for a new build before the first frame (${firstFrame} ms; ${checks})`);
      assert.equal(await firstReturn.title(), 'Quilmore', 'the running game is left alone');

      const secondReturn = await reopen();
      await secondReturn.goto(server.url);
      await secondReturn.waitForFunction(() => document.title === 'Quilmore, new build', null, { timeout: 15000 });
      await waitForScene(secondReturn, 'Devive_Vavive_Daririd');
      assert.deepEqual(await secondReturn.evaluate(() => caches.keys()), [`${newCache} ${server.url}`], 'only the new build is kept');
    }, { root: site, prepare: (context) => context.addInitScript(recordUpdateChecks) });
  } finally {
    rmSync(work, { recursive: true, force: true });
  }
});
