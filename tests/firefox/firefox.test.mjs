// The core of the browser tests in a second engine, Debian's firefox-esr in an X window: a level
// won by mouse, progress kept across a reload, a start with the host gone, and the page's
// answers when it cannot draw or fetch what the game needs.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, renameSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { site, layouts } from '../web/site.mjs';
import {
  useFirefox, launchFirefox, withPage, waitForDump, waitForScene, visibleNode, clickDesign, clickInto, waitForText,
  shownText, pause, waitInPage,
} from './harness.mjs';

const shared = useFirefox();

async function toLevelSelect(page) {
  await waitForScene(page, 'Devive_Vavive_Daririd');
  await clickInto(page, 'playButton', 'MainScene');
  await clickInto(page, 'playButton', 'ChapterScene');
  await clickInto(page, 'chapterCards[1]', 'Chaptel1LevelScene');
}

async function winLevelOne(page) {
  await pause(700);
  await waitForDump(page, 'the level to open', (d) => d.state.levelscenevar === 0);
  for (const difference of layouts()[0].differences) {
    await clickDesign(page, difference.a[0], difference.a[1]);
    await pause(300);
  }
  return waitForDump(page, 'the level-complete overlay', (d) => visibleNode(d, 'LevelComplate'));
}

// A copy of the site with one file taken out; put() puts it back.
function siteWithout(file) {
  const root = mkdtempSync(path.join(os.tmpdir(), 'quilmore-firefox-'));
  cpSync(site, root, { recursive: true });
  const away = path.join(root, `${file.replace(/\//g, '_')}.away`);
  renameSync(path.join(root, file), away);
  for (const twin of [`${file}.gz`]) rmSync(path.join(root, twin), { force: true });
  return { root, put: () => renameSync(away, path.join(root, file)), remove: () => rmSync(root, { recursive: true, force: true }) };
}

// Guards play in a second engine: clicks reach the game at the right design points and the
// progress the win saved is read again after a reload.
test('level 1 won by mouse, and a reload keeps the progress', { skip: shared.skip }, async () => {
  await withPage(shared.browser, async ({ page, server, seen }) => {
    await page.goto(server.url);
    await toLevelSelect(page);
    await clickInto(page, 'levelBoxes[1]', 'SimpleLevel');
    await winLevelOne(page);
    const key = await page.evaluate(() => `${window.quilmore.storePrefix}LevelnumberString`);
    assert.equal(await page.evaluate((k) => localStorage.getItem(k), key), '2');
    await page.reload();
    await toLevelSelect(page);
    const select = await waitForDump(page, 'level select', (d) => d.scene === 'Chaptel1LevelScene');
    assert.equal(visibleNode(select, 'lockOverlays[2]'), null, 'level 2 is open after the reload');
    assert.equal(await page.evaluate((k) => localStorage.getItem(k), key), '2');
    assert.deepEqual(seen.errors, []);
  });
});

// Guards offline play: once a visit has kept the whole build, the game starts and shows a
// level's picture with the host gone.
test('after a visit the game starts with the host gone', { skip: shared.skip }, async () => {
  await withPage(shared.browser, async ({ page, server, seen }) => {
    await page.goto(server.url);
    await waitForScene(page, 'Devive_Vavive_Daririd');
    await waitInPage(page, 'the build kept', () => navigator.serviceWorker.controller !== null);
    // The page fetches the level pictures through the worker in the moments after; the host goes
    // once none is on its way, as a reload would otherwise cut those fetches off mid-answer.
    await waitInPage(page, 'every file in', () => window.quilmore.filesArriving() === 0);
    await server.stop();
    await page.reload();
    await toLevelSelect(page);
    await clickInto(page, 'levelBoxes[1]', 'SimpleLevel');
    const level = await waitForDump(page, 'level 1', (d) => d.scene === 'SimpleLevel');
    const picture = level.nodes.find((n) => n.name === 'levelbg');
    assert.equal(picture.file, 'Level_01.png');
    assert.ok(picture.box[2] > 0 && picture.box[3] > 0, 'the picture has its size');
    assert.deepEqual(seen.errors.filter((e) => !/NetworkError|fetch/i.test(e)), []);
  });
});

// Guards the loader left full for ever when the host lacks the program: the page says loading
// failed, and Retry starts the game once the program is there.
test('the program not served: loading failed, and Retry starts the game', { skip: shared.skip }, async () => {
  const copy = siteWithout('quilmore.wasm');
  try {
    await withPage(shared.browser, async ({ page, server }) => {
      await page.goto(server.url);
      assert.match(await waitForText(page, '#trouble-what'), /could not be loaded/);
      copy.put();
      await page.click('#retry');
      await waitForScene(page, 'Devive_Vavive_Daririd', 30000);
      assert.equal(await shownText(page, '#trouble'), null);
    }, { root: copy.root });
  } finally {
    copy.remove();
  }
});

// Guards a level started black when its picture cannot be fetched: the wait stays and says a
// connection is needed, and the level starts with its picture once it can be fetched.
test('a level whose picture is not served waits for it, then starts', { skip: shared.skip }, async () => {
  const copy = siteWithout('levels/Level_01.png');
  try {
    await withPage(shared.browser, async ({ page, server }) => {
      await page.goto(server.url);
      await toLevelSelect(page);
      const select = await waitForDump(page, 'level select', (d) => visibleNode(d, 'levelBoxes[1]'));
      const [left, bottom, width, height] = visibleNode(select, 'levelBoxes[1]').box;
      await clickDesign(page, left + width / 2, bottom + height / 2);
      assert.match(await waitForText(page, '#connection-needed', 30000), /needs a connection/);
      const held = await waitForDump(page, 'the game', () => true);
      await pause(1000);
      assert.equal((await waitForDump(page, 'the game', () => true)).t, held.t, 'the game went on while it waited');
      copy.put();
      const level = await waitForDump(page, 'level 1', (d) => d.scene === 'SimpleLevel', 60000);
      assert.equal(level.nodes.find((n) => n.name === 'levelbg').file, 'Level_01.png');
      assert.equal(await shownText(page, '#waiting'), null);
    }, { root: copy.root });
  } finally {
    copy.remove();
  }
});

// Guards the dark page without WebGL in this engine too.
test('without WebGL the page says the browser cannot draw', { skip: shared.skip }, async () => {
  const browser = await launchFirefox(shared.display, { 'webgl.disabled': true });
  try {
    await withPage(browser, async ({ page, server }) => {
      await page.goto(server.url);
      assert.match(await waitForText(page, '#trouble-what'), /cannot draw in this browser/);
      assert.match(await shownText(page, '#trouble-advice'), /hardware acceleration/);
    });
  } finally {
    await browser.close();
  }
});
