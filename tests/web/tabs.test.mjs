// Two tabs of the game in one browser, as a returning player opens them: each tab's saves merge
// with the other's, and a tab hears the other's saves before its next screen.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  useBrowser, withPage, watchConsole, waitForDump, tapNodeInto, playLevel, winLevel, hasNode,
} from './harness.mjs';

const shared = useBrowser();

// The saved values under the game's prefix, as numbers.
function saved(page) {
  return page.evaluate(() => {
    const values = {};
    for (let i = 0; i < localStorage.length; i++) {
      const key = localStorage.key(i);
      if (key.startsWith(window.quilmore.storePrefix)) values[key.substring(window.quilmore.storePrefix.length)] = Number(localStorage.getItem(key));
    }
    return values;
  });
}

// The tab the player plays in is the one in front: the browser gives a tab behind another
// a frame about once a second, and the game's clock plays at most a quarter of a second a
// frame, so a tab behind plays too slowly to be played.
async function toFront(page) {
  await page.bringToFront();
  return page;
}

// Opens the game with that level open in a fresh store, and a second tab beside it (in front).
async function twoTabs({ page, server, context }, level) {
  await page.goto(server.url);
  await page.waitForFunction(() => window.quilmore && window.quilmore.storePrefix);
  await page.evaluate((open) => localStorage.setItem(window.quilmore.storePrefix + 'LevelnumberString', String(open)), level);
  await page.reload();
  const other = await context.newPage();
  const otherSeen = watchConsole(other);
  await other.goto(server.url);
  return { other, otherSeen };
}

// Catches a tab writing back its own old snapshot over the other's progress: both tabs enter a
// level, A wins level 3, then B wins level 2; the open level, A's stars and both tabs' hint
// awards all stay.
test('a win in each of two tabs keeps both tabs\' progress and counts both hint awards', { skip: shared.skip }, () => withPage(shared, async (session) => {
  const { other, otherSeen } = await twoTabs(session, 3);
  await playLevel(await toFront(session.page), 3);
  await playLevel(await toFront(other), 2);
  await winLevel(await toFront(session.page), 3);
  const afterA = await saved(session.page);
  assert.equal(afterA.LevelnumberString, 4);
  assert.equal(afterA.HintScore, 8);
  assert.ok(afterA.LevelStars_3 >= 1, JSON.stringify(afterA));
  await winLevel(await toFront(other), 2);
  const afterB = await saved(other);
  assert.equal(afterB.LevelnumberString, 4);
  assert.equal(afterB.HintScore, 10);
  assert.equal(afterB.LevelStars_3, afterA.LevelStars_3);
  assert.ok(afterB.LevelStars_2 >= 1, JSON.stringify(afterB));
  assert.deepEqual(otherSeen.errors, [], otherSeen.lines.join('\n'));
}));

// Catches a tab showing stale progress: B waits on the main menu while A wins level 15, and
// B's chapter select then shows chapter 2 open without B having saved anything.
test('a tab\'s next screen shows what the other tab saved', { skip: shared.skip }, () => withPage(shared, async (session) => {
  const { other, otherSeen } = await twoTabs(session, 15);
  await waitForDump(other, 'the splash', (d) => d.scene === 'Devive_Vavive_Daririd');
  await tapNodeInto(other, 'playButton', 'MainScene');
  await playLevel(await toFront(session.page), 15);
  await winLevel(session.page, 15);
  assert.equal((await saved(session.page)).LevelnumberString, 16);
  const chapters = await tapNodeInto(await toFront(other), 'playButton', 'ChapterScene');
  assert.equal(chapters.state.locknumber, 16);
  assert.ok(!hasNode(chapters, 'chapterLocks[2]'), 'chapter 2 shows no padlock');
  assert.deepEqual(otherSeen.errors, [], otherSeen.lines.join('\n'));
}));
