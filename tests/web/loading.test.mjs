// The web build's files arriving while the game runs, on a phone's portrait screen in Debian's
// Chromium: the more-games page and a level each held back until their pictures are in.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  useBrowser, withPage, waitForDump, waitForScene, visibleNode, tapDesign, playLevel, screenshotPixels, meanColour,
  colourDistance, pageRect, tapMoreGamesClose, winLevel,
} from './harness.mjs';

const shared = useBrowser();

// Holds the files matching each pattern until its release() is called.
function heldFiles(patterns) {
  const held = new Map(patterns.map((pattern) => {
    let release;
    const released = new Promise((resolve) => { release = resolve; });
    return [pattern, { released, release }];
  }));
  return {
    release: (pattern) => held.get(pattern).release(),
    releaseAll: () => held.forEach((file) => file.release()),
    prepare: (context) => Promise.all([...held].map(([pattern, file]) => context.route(pattern, async (route) => {
      await file.released;
      await route.continue();
    }))),
  };
}

// The game's clock over half a second: the same while the game is held.
async function clockMoves(page) {
  const before = (await waitForDump(page, 'the game', () => true)).t;
  await page.waitForTimeout(500);
  return (await waitForDump(page, 'the game', () => true)).t !== before;
}

// What the game draws, without the page's waiting veil over it.
async function drawnPixels(page) {
  await page.evaluate(() => { document.getElementById('waiting').style.visibility = 'hidden'; });
  const shot = await screenshotPixels(page);
  await page.evaluate(() => { document.getElementById('waiting').style.visibility = ''; });
  return shot;
}

// The mean colour the game draws over a rectangle.
async function drawnColour(page, rect) {
  return meanColour(await drawnPixels(page), rect);
}

// The share of a rectangle's pixels that differ clearly between two screenshots: a picture
// drawn over another, whatever their mean colours.
function changedShare(a, b, rect) {
  let changed = 0;
  let count = 0;
  for (let y = Math.ceil(rect.top); y < Math.floor(rect.bottom); y++) {
    for (let x = Math.ceil(rect.left); x < Math.floor(rect.right); x++) {
      const at = (y * a.width + x) * 4;
      const distance = Math.max(...[0, 1, 2].map((c) => Math.abs(a.rgba[at + c] - b.rgba[at + c])));
      changed += distance > 40 ? 1 : 0;
      count += 1;
    }
  }
  return changed / Math.max(count, 1);
}

// Guards the hold while a picture is late: with the house ads' package on its way, More Games
// on the splash holds the game (the page shows its progress, nothing of the more-games page is
// drawn) until the package is in, then shows the page, under which the game stays held until
// it closes; with level 1's picture on its way the
// level does not start and, once the picture is in, it starts showing it.
test('the more-games page and a level each wait for their pictures, then show them', { skip: shared.skip }, async () => {
  const held = heldFiles(['**/packages/house.pack', '**/levels/Level_01.png']);
  await withPage(shared, async ({ page, server }) => {
    try {
      await page.goto(server.url);
      await waitForScene(page, 'Devive_Vavive_Daririd');
      const splash = await waitForDump(page, 'the splash\'s buttons in place', (d) => visibleNode(d, 'moreGamesButton')
        && visibleNode(d, 'moreGamesButton').box[1] >= 0 && visibleNode(d, 'playButton').box[1] >= 0);
      await page.waitForTimeout(1200);
      const canvas = await page.locator('#game').boundingBox();
      // The title, in the middle of the frame, where the more-games page stands once open.
      const middle = pageRect(canvas, visibleNode(splash, 'title').box);
      const beforeShot = await drawnPixels(page);
      const before = meanColour(beforeShot, middle);
      const more = visibleNode(splash, 'moreGamesButton').box;
      await tapDesign(page, more[0] + more[2] / 2, more[1] + more[3] / 2);
      await page.waitForSelector('#waiting:not([hidden])', { timeout: 5000 });
      assert.equal(await clockMoves(page), false, 'the game went on without the page\'s picture');
      const waiting = await drawnColour(page, middle);
      assert.ok(colourDistance(before, waiting) < 10, `nothing of the page is drawn while it waits (${before} then ${waiting})`);

      held.release('**/packages/house.pack');
      await page.waitForSelector('#waiting', { state: 'hidden', timeout: 15000 });
      await page.waitForTimeout(300);
      const openShot = await drawnPixels(page);
      const open = meanColour(openShot, middle);
      const covered = changedShare(beforeShot, openShot, middle);
      assert.ok(covered > 0.5, `the page covers the title once in (${Math.round(covered * 100)} % of it changed)`);
      assert.equal(await clockMoves(page), false, 'the game played on under the page');
      await tapMoreGamesClose(page);
      await page.waitForTimeout(500);
      const closed = await drawnColour(page, middle);
      assert.ok(colourDistance(before, closed) < colourDistance(before, open) / 3, `the splash again, not ${closed}`);
      assert.equal(await clockMoves(page), true, 'the game is still held once the page closed');

      const playing = playLevel(page, 1);
      await page.waitForSelector('#waiting:not([hidden])', { timeout: 30000 });
      const heldLevel = await waitForDump(page, 'the level select held', (d) => d.scene === 'Chaptel1LevelScene');
      assert.equal(heldLevel.state.levelbgnumber, 1);
      held.release('**/levels/Level_01.png');
      const level = await playing;
      const picture = level.nodes.find((n) => n.name === 'levelbg');
      assert.equal(picture.file, 'Level_01.png');
      assert.ok(picture.box[2] > 0 && picture.box[3] > 0, 'the picture has its size');
      assert.equal(await page.isHidden('#waiting'), true);
    } finally {
      held.releaseAll();
    }
  }, { prepare: held.prepare });
});

// Guards the splash's start with the rest of it late: its first frame comes from the first
// package and the program's first part alone, and the splash holds there while either the rest
// of its pictures and font or the program's second part is still on its way; once both are in,
// it plays with every piece (the bar, the count in the game's font, both buttons with their
// pictures), and nothing ever called for the second part before it was in.
test('the splash draws its first frame before the rest of it is in, then plays whole', { skip: shared.skip }, async () => {
  const held = heldFiles(['**/packages/splash.pack', '**/quilmore.deferred.wasm']);
  await withPage(shared, async ({ page, seen, server }) => {
    try {
      await page.goto(server.url);
      await page.waitForFunction(() => window.quilmore.timings().firstFrame !== null, null, { timeout: 30000 });
      await page.waitForTimeout(500);
      held.release('**/packages/splash.pack');
      await page.waitForTimeout(500);
      assert.equal(await page.evaluate(() => window.quilmore.dump()), null, 'the game answered before it was whole');
      assert.equal(await page.isHidden('#waiting'), true, 'the first frame is shown as it is, not as a wait');
      held.release('**/quilmore.deferred.wasm');
      const start = await waitForScene(page, 'Devive_Vavive_Daririd');
      assert.ok(start.t < 0.5, `the splash played on while it waited (at ${start.t} s once whole)`);
      const sized = (d, name) => visibleNode(d, name) && visibleNode(d, name).box[2] > 0 && visibleNode(d, name).box[3] > 0;
      const counting = await waitForDump(page, 'the count shown', (d) => sized(d, 'percentLabel')
        && /^[0-9]+$/.test(visibleNode(d, 'percentLabel').text) && sized(d, 'progressBack'), 15000);
      assert.equal(visibleNode(counting, 'progressBack').file, 'Loding_Screen_Progress_2.png');
      const buttons = await waitForDump(page, 'the buttons in', (d) => sized(d, 'playButton') && sized(d, 'moreGamesButton')
        && visibleNode(d, 'playButton').box[1] >= 0, 15000);
      assert.equal(visibleNode(buttons, 'playButton').file, 'play.png');
      assert.equal(visibleNode(buttons, 'moreGamesButton').file, 'loading_more_games_button.png');
      assert.deepEqual(seen.lines.filter((line) => /placeholder function called/.test(line)), []);
    } finally {
      held.releaseAll();
    }
  }, { prepare: held.prepare });
});

// Guards the program split in two from the other side: from the splash through the menus into
// level 1 and its win, the game never calls for the second part of the program before the page
// has it in (the page would then have to fetch it at once, holding everything).
test('the game never calls for the second part of its program before it is in', { skip: shared.skip }, async () => {
  await withPage(shared, async ({ page, seen, server }) => {
    await page.goto(server.url);
    await playLevel(page, 1);
    await winLevel(page, 1);
    assert.deepEqual(seen.lines.filter((line) => /placeholder function called/.test(line)), []);
  });
});
