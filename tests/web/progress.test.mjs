// A new player's way through the web build, by touch on a phone's portrait screen in Debian's
// Chromium: a level won, progress kept in the browser, the game offline.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  useBrowser, withPage, waitForScene, tapNodeInto, playLevel, winLevel, servePackedSite,
} from './harness.mjs';

const shared = useBrowser();

// Our own server at the root, and a plain static host serving the packed site under a
// sub-path, .wasm as the program's own type or as plain bytes: what works on one must work on all.
const HOSTS = [
  { name: 'served at the root', serve: null },
  { name: 'unpacked under /games/quilmore/ of python3 -m http.server', serve: () => servePackedSite() },
  { name: 'the same with .wasm as application/octet-stream',
    serve: () => servePackedSite({ wasmType: 'application/octet-stream' }) },
];

// The whole way of a new player: touches through the menus, a win saved in localStorage,
// progress kept across a reload, and the service worker starting the game with the server gone.
async function newPlayer({ page, server }) {
  await page.goto(server.url);
  const inLevel = await playLevel(page, 1);
  assert.equal(inLevel.state.levelbgnumber, 1);
  const won = await winLevel(page, 1);
  assert.equal(won.state.findobject, 7);
  assert.equal(await page.evaluate(() => localStorage.getItem(window.quilmore.storePrefix + 'LevelnumberString')), '2');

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
}

for (const host of HOSTS) {
  test(`level 1 won by touch opens level 2 after a reload, and the game starts offline (${host.name})`,
    { skip: shared.skip }, () => withPage(shared, newPlayer, { serve: host.serve }));
}

