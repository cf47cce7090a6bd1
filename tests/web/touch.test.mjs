// Touches as people make them on a phone, in Debian's Chromium: a quick double tap is one tap,
// and a thumb resting on the bottom bar leaves another finger's taps to the game.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { useBrowser, withPage, waitForDump, playLevel, designToPage, dump, layouts } from './harness.mjs';

const shared = useBrowser();

async function onPage(page, x, y) {
  return designToPage(await page.locator('#game').boundingBox(), x, y);
}

// Guards the fold of a double tap: on a difference it is one find and costs nothing (not a find
// and a miss on the marker just shown), on nothing it costs one life, not two.
test('a quick double tap is one tap, on a difference and on nothing', { skip: shared.skip }, () => withPage(shared, async ({ page, server }) => {
  await page.goto(server.url);
  await playLevel(page, 1);
  const [first] = layouts()[0].differences;
  const difference = await onPage(page, first.a[0], first.a[1]);
  await page.touchscreen.tap(difference.x, difference.y);
  await page.touchscreen.tap(difference.x + 1, difference.y);
  await waitForDump(page, 'the find', (d) => d.state.findobject === 1);
  await page.waitForTimeout(600);
  assert.equal((await dump(page)).state.healthmanage, 3, 'the second tap of a double tap cost a life');

  const nothing = await onPage(page, 300, 700);
  await page.touchscreen.tap(nothing.x, nothing.y);
  await page.touchscreen.tap(nothing.x, nothing.y + 1);
  await waitForDump(page, 'the miss', (d) => d.state.healthmanage === 2);
  await page.waitForTimeout(600);
  assert.equal((await dump(page)).state.healthmanage, 2, 'a double tap on nothing cost two lives');
}));

// Guards a resting thumb that swallowed every tap of another finger: with it down on the
// bottom bar, a second finger's tap on a difference finds it.
test('a thumb resting on the bottom bar leaves another finger\'s tap to the game', { skip: shared.skip }, () => withPage(shared, async ({ page, server }) => {
  await page.goto(server.url);
  await playLevel(page, 1);
  const [first] = layouts()[0].differences;
  const thumb = { ...(await onPage(page, 384, 12)), id: 1 };
  const finger = { ...(await onPage(page, first.a[0], first.a[1])), id: 2 };
  const cdp = await page.context().newCDPSession(page);
  // Each event lists the points down after it: the finger goes down and lifts beside the thumb.
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [thumb] });
  await page.waitForTimeout(300);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [thumb, finger] });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [thumb] });
  await waitForDump(page, 'the find beside the resting thumb', (d) => d.state.findobject === 1, 5000);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  assert.equal((await dump(page)).state.healthmanage, 3);
}));
