// The page on a phone held upright, by touch in Debian's Chromium: the sound toggle clear of
// every button, the house ads drawn into the game's canvas, and "More Games" without ads.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  DESIGN, useBrowser, withPage, layouts, waitForDump, waitForScene, hasNode, visibleNode,
  designToPage, tapDesign, tapNodeInto, tapNodeUntil, playLevel, winLevel, screenshotPixels, meanColour,
  colourDistance, pageRect, tapMoreGamesClose,
} from './harness.mjs';

const shared = useBrowser();

// What a player taps: the game's buttons, the level boxes, the chapter cards and the hint
// bulb. A modal's backdrop over the whole frame is not aimed at, so it is left out.
const BUTTON = /(button|Button)(\[\d+\])?$|^levelBoxes\[|^chapterCards\[|^Hint_Bulb$/;
const wholeFrame = (box) => box[2] >= DESIGN.width && box[3] >= DESIGN.height;

function buttonBoxes(d) {
  return d.nodes.filter((n) => n.visible && BUTTON.test(n.name) && !wholeFrame(n.box) && n.box[2] > 0 && n.box[3] > 0)
    .map((n) => ({ name: n.name, box: n.box }));
}

// Every box the buttons take over a second once the screen is ready (buttons pulse, panels
// finish sliding in), each button's boxes joined into one.
async function buttonsOverASecond(page, what, ready) {
  await waitForDump(page, what, ready);
  await page.waitForTimeout(800);
  const joined = new Map();
  for (let sample = 0; sample < 5; sample++) {
    const d = await waitForDump(page, what, ready);
    for (const { name, box: [left, bottom, width, height] } of buttonBoxes(d)) {
      const was = joined.get(name);
      const [l, b, r, t] = was ? [Math.min(was[0], left), Math.min(was[1], bottom),
        Math.max(was[0] + was[2], left + width), Math.max(was[1] + was[3], bottom + height)]
        : [left, bottom, left + width, bottom + height];
      joined.set(name, [l, b, r - l, t - b]);
    }
    await page.waitForTimeout(250);
  }
  return [...joined].map(([name, box]) => ({ name, box }));
}

// Every point of a 5 x 5 grid inside every button's box that reaches the sound toggle.
async function pointsOnToggle(page, buttons) {
  const canvas = await page.locator('#game').boundingBox();
  const points = [];
  for (const { name, box: [left, bottom, width, height] } of buttons) {
    for (let i = 0; i < 5; i++) {
      for (let j = 0; j < 5; j++) {
        points.push({ name, ...designToPage(canvas, left + (i + 0.5) * width / 5, bottom + (j + 0.5) * height / 5) });
      }
    }
  }
  return page.evaluate((all) => all.filter((p) => {
    const element = document.elementFromPoint(p.x, p.y);
    return element !== null && element.id === 'sound';
  }).map((p) => `${p.name} at ${Math.round(p.x)},${Math.round(p.y)}`), points);
}

// Guards the toggle's place: at least 44 px square, covering no part of the game, on every
// screen and overlay a player meets no point of any button reaches it, and it is there to be
// tapped.
test('no button of any screen or overlay is under the sound toggle', { skip: shared.skip }, () => withPage(shared, async ({ page, server }) => {
  const checked = [];
  const check = async (what, ready) => {
    const buttons = await buttonsOverASecond(page, what, ready);
    assert.ok(buttons.length > 0, `${what} has buttons`);
    assert.deepEqual(await pointsOnToggle(page, buttons), [], `${what}: buttons under the toggle`);
    checked.push(what);
  };
  await page.goto(server.url);
  const toggle = await page.locator('#sound').boundingBox();
  assert.ok(toggle && toggle.y >= 0, 'the toggle is on the screen');
  assert.ok(toggle.width >= 44 && toggle.height >= 44, `a toggle a finger can hit, not ${toggle.width} x ${toggle.height}`);
  // Nothing of the game lies under it.
  const canvas = await page.locator('#game').boundingBox();
  const apart = toggle.y + toggle.height <= canvas.y || toggle.x + toggle.width <= canvas.x
    || canvas.x + canvas.width <= toggle.x;
  assert.ok(apart, `the toggle ${JSON.stringify(toggle)} covers the game ${JSON.stringify(canvas)}`);
  assert.equal(await page.evaluate(({ x, y }) => document.elementFromPoint(x, y).id,
    { x: toggle.x + toggle.width / 2, y: toggle.y + toggle.height / 2 }), 'sound', 'nothing covers the toggle');

  await check('the splash', (d) => d.scene === 'Devive_Vavive_Daririd' && hasNode(d, 'playButton')
    && visibleNode(d, 'playButton').box[1] >= 0);
  await tapNodeInto(page, 'playButton', 'MainScene');
  await check('the main menu', (d) => d.scene === 'MainScene');
  await tapNodeInto(page, 'playButton', 'ChapterScene');
  await check('the chapters', (d) => d.scene === 'ChapterScene');
  await tapNodeInto(page, 'chapterCards[1]', 'Chaptel1LevelScene');
  await check('the level select', (d) => d.scene === 'Chaptel1LevelScene' && hasNode(d, 'levelBoxes[1]'));
  await tapNodeInto(page, 'levelBoxes[1]', 'SimpleLevel');
  await page.waitForTimeout(700);
  await check('play', (d) => d.scene === 'SimpleLevel' && d.state.levelscenevar === 0);

  await tapNodeUntil(page, 'Pause_Button', 'the pause panel', (d) => hasNode(d, 'Retry_Button'));
  await check('the pause panel', (d) => hasNode(d, 'Retry_Button'));
  await tapNodeUntil(page, 'Retry_Button', 'play again', (d) => !hasNode(d, 'Retry_Button'));
  await page.keyboard.press('Escape');
  await check('the exit pop-up', (d) => hasNode(d, 'noButton'));
  await tapNodeUntil(page, 'noButton', 'the pop-up closed', (d) => d.state.open_check === 0);

  await winLevel(page, 1);
  await check('level complete', (d) => hasNode(d, 'nextButton'));
  await tapNodeInto(page, 'nextButton', 'loading_screen');
  await check('the loading screen', (d) => d.scene === 'loading_screen');
  await waitForDump(page, 'level 2', (d) => d.scene === 'SimpleLevel' && d.state.levelbgnumber === 2, 30000);
  await page.waitForTimeout(1200);
  // Three taps on the picture far from every difference of level 2 cost its three lives.
  const differences = layouts()[1].differences;
  const far = [[120, 560], [384, 700], [650, 860], [120, 860], [650, 560]].filter(([x, y]) =>
    differences.every((f) => Math.hypot(f.a[0] - x, f.a[1] - y) > 90 && Math.hypot(f.b[0] - x, f.b[1] - y) > 90));
  for (const [x, y] of far) {
    if (hasNode(await waitForDump(page, 'play', () => true), 'retryButton')) break;
    await tapDesign(page, x, y);
    await page.waitForTimeout(600);
  }
  await check('level failed', (d) => hasNode(d, 'retryButton'));
  assert.equal(checked.length, 10);
}));

// Guards the ads inside the game's canvas: with ?ads=1 nothing of the page stands over the
// game, so a screenshot shows the play screen's bottom bar where the dump puts it, the same
// as the canvas alone, and the banner is drawn into the canvas at the top of the frame.
test('with ?ads=1 the house ads are drawn in the canvas and the bottom bar shows where the dump puts it', { skip: shared.skip }, () => withPage(shared, async ({ page, server }) => {
  await page.goto(`${server.url}?ads=1`);
  const level = await playLevel(page, 1);
  const canvas = await page.locator('#game').boundingBox();
  const shown = await screenshotPixels(page);
  // Everything but the canvas hidden: what the game itself drew.
  await page.evaluate(() => {
    for (const element of document.querySelectorAll('body *')) {
      if (element.id !== 'game' && !element.contains(document.getElementById('game'))) element.style.visibility = 'hidden';
    }
  });
  const drawn = await screenshotPixels(page);
  for (const name of ['Life_Heart_Back_Part[1]', 'Life_Heart_Back_Part[3]', 'Level_Box']) {
    const rect = pageRect(canvas, visibleNode(level, name).box);
    assert.ok(rect.bottom <= canvas.y + canvas.height && rect.top >= canvas.y, `${name} is on the screen`);
    const [a, b] = [meanColour(shown, rect), meanColour(drawn, rect)];
    assert.ok(colourDistance(a, b) < 4, `${name} on the screen ${a} is the canvas's ${b}`);
  }
  const heart = meanColour(shown, pageRect(canvas, visibleNode(level, 'Life_Heart_Front_Part[2]').box));
  assert.ok(heart[0] > heart[1] + 40 && heart[0] > heart[2] + 40, `a red heart, not ${heart}`);
  // The banner: the game leaves the strip above its squeezed screen to it, and it is drawn
  // there, in the canvas (nothing is drawn there without it).
  const top = visibleNode(level, 'Panel_Up_Side').box;
  assert.ok(top[1] + top[3] < DESIGN.height, 'the play screen leaves room for the banner');
  const strip = meanColour(drawn, { left: canvas.x, right: canvas.x + canvas.width, top: canvas.y, bottom: canvas.y + 8 });
  assert.ok(colourDistance(strip, [0, 0, 0]) > 30, `the banner is drawn in the strip, not ${strip}`);
}));

// Guards "More Games" without ads: it opens our more-games page over the game, which takes
// the touches until its close button closes it.
test('without ads, More Games opens the house more-games page, which closes on its button', { skip: shared.skip }, () => withPage(shared, async ({ page, server }) => {
  await page.goto(server.url);
  await waitForScene(page, 'Devive_Vavive_Daririd');
  await tapNodeInto(page, 'playButton', 'MainScene');
  await page.waitForTimeout(1500);
  const menu = await waitForDump(page, 'the menu in place', (d) => visibleNode(d, 'moreGamesButton').box[1] >= 0);
  const canvas = await page.locator('#game').boundingBox();
  const play = pageRect(canvas, visibleNode(menu, 'playButton').box);
  const before = meanColour(await screenshotPixels(page), play);
  const more = visibleNode(menu, 'moreGamesButton').box;
  await tapDesign(page, more[0] + more[2] / 2, more[1] + more[3] / 2);
  await page.waitForTimeout(500);
  const open = meanColour(await screenshotPixels(page), play);
  assert.ok(colourDistance(before, open) > 30, `the page covers the Play button (${before} then ${open})`);
  const [pl, pb, pw, ph] = visibleNode(menu, 'playButton').box;
  await tapDesign(page, pl + pw / 2, pb + ph / 2);
  await page.waitForTimeout(800);
  assert.equal((await waitForDump(page, 'the menu', () => true)).scene, 'MainScene', 'the open page took the tap');
  await tapMoreGamesClose(page);
  await page.waitForTimeout(500);
  const closed = meanColour(await screenshotPixels(page), play);
  // The Play button pulses: the menu again is near what it was, far from the page.
  assert.ok(colourDistance(before, closed) < colourDistance(before, open) / 3, `the menu again, not ${closed}`);
  await tapNodeInto(page, 'playButton', 'ChapterScene');
}));
