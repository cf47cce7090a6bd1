// The web build played as a player plays it: by touch on a phone's portrait screen in
// Debian's Chromium, with the page's own server.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import {
  PHONE, checkSetUp, layouts, startServer, launch, watchConsole, dump, waitForDump, waitForScene,
  hasNode, tapDesign, tapNodeInto, playLevel,
} from './harness.mjs';

const missing = checkSetUp();
let browser;

before(async () => {
  if (!missing) browser = await launch();
});

after(async () => {
  if (browser) await browser.close();
});

async function winLevel(page, level) {
  for (const difference of layouts()[level - 1].differences) {
    await tapDesign(page, difference.a[0], difference.a[1]);
    await page.waitForTimeout(300);
  }
  return waitForDump(page, 'the level-complete overlay', (d) => hasNode(d, 'LevelComplate'));
}

// Guards the whole way of a new player: touches through the menus, a win saved in
// localStorage, progress kept across a reload, and the service worker starting the game
// with the server gone.
test('level 1 won by touch opens level 2 after a reload, and the game starts offline', { skip: missing || false }, async () => {
  const server = await startServer();
  const context = await browser.newContext(PHONE);
  const page = await context.newPage();
  const seen = watchConsole(page);
  try {
    await page.goto(server.url);
    const inLevel = await playLevel(page, 1);
    assert.equal(inLevel.state.levelbgnumber, 1);
    const won = await winLevel(page, 1);
    assert.equal(won.state.findobject, 7);
    assert.equal(await page.evaluate(() => localStorage.getItem('quilmore.LevelnumberString')), '2');

    await page.reload();
    const level2 = await playLevel(page, 2);
    assert.equal(level2.state.locknumber, 2);
    assert.equal(level2.state.levelbgnumber, 2);
    assert.ok(level2.nodes.some((n) => n.name === 'levelbg' && n.file === 'Level_02.png' && n.box[2] > 0),
      'level 2 shows its picture');

    // Everything kept by the service worker: the game starts with the server gone.
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    await server.stop();
    await page.reload();
    await waitForScene(page, 'Devive_Vavive_Daririd');
    await page.waitForFunction(() => window.quilmore.timings().firstFrame !== null);
    await tapNodeInto(page, 'playButton', 'MainScene');
    assert.deepEqual(seen.errors, [], seen.lines.join('\n'));
  } finally {
    await context.close();
    await server.stop();
  }
});

// Guards play without storage (private mode, blocked storage): defaults, one console line,
// and the game goes on; and the Escape key as the back key during play.
test('with localStorage throwing the game plays, and Escape opens the exit pop-up', { skip: missing || false }, async () => {
  const server = await startServer();
  const context = await browser.newContext(PHONE);
  await context.addInitScript(() => {
    const refuse = () => { throw new DOMException('storage is blocked', 'SecurityError'); };
    for (const name of ['getItem', 'setItem', 'removeItem', 'key', 'clear']) Storage.prototype[name] = refuse;
    Object.defineProperty(Storage.prototype, 'length', { get: refuse });
  });
  const page = await context.newPage();
  const seen = watchConsole(page);
  try {
    await page.goto(server.url);
    await playLevel(page, 1);
    const difference = layouts()[0].differences[0];
    await tapDesign(page, difference.a[0], difference.a[1]);
    await waitForDump(page, 'a find', (d) => d.state.findobject === 1);

    await page.keyboard.press('Escape');
    const paused = await waitForDump(page, 'the exit pop-up', (d) => hasNode(d, 'Exit_PopUp_Ad_View'));
    assert.equal(paused.state.open_check, 1);
    const storageLines = seen.lines.filter((line) => line.includes('browser storage'));
    assert.equal(storageLines.length, 1, storageLines.join('\n'));
    assert.deepEqual(seen.errors, [], seen.lines.join('\n'));
  } finally {
    await context.close();
    await server.stop();
  }
});
