// The page played with a mouse on a desktop screen in Debian's Chromium: a double-click on a
// difference is one find, not a find and then a wrong tap on the marker it just showed.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  DESIGN, useBrowser, withPage, waitForDump, playLevel, hasNode, layouts,
} from './harness.mjs';

const shared = useBrowser();
// A landscape desktop window; the menus are passed by touch, the level is played by mouse.
const DESKTOP = { viewport: { width: 1280, height: 800 }, hasTouch: true };

async function pointAt(page, design) {
  const box = await page.locator('#game').boundingBox();
  return { x: box.x + (design[0] / DESIGN.width) * box.width, y: box.y + (1 - design[1] / DESIGN.height) * box.height };
}

// Guards the fold of a double-click's second press, and that a click of its own (well after
// the first) still counts: the late click on a found difference costs its life, the six
// double-clicks cost none.
test('level 1 double-clicked with the mouse is won, and a late second click is a tap of its own', { skip: shared.skip }, () => withPage(shared, async ({ page, server }) => {
  await page.goto(server.url);
  await playLevel(page, 1);
  const [first, ...rest] = layouts()[0].differences;
  const firstPoint = await pointAt(page, first.a);
  await page.mouse.click(firstPoint.x, firstPoint.y);
  await waitForDump(page, 'the first find', (d) => d.state.findobject === 1);
  await page.waitForTimeout(1000);
  await page.mouse.click(firstPoint.x, firstPoint.y);
  await waitForDump(page, 'a life lost', (d) => d.state.healthmanage === 2);

  for (const difference of rest) {
    const point = await pointAt(page, difference.a);
    await page.mouse.dblclick(point.x, point.y, { delay: 40 });
    await page.waitForTimeout(300);
  }
  const won = await waitForDump(page, 'the level-complete overlay', (d) => hasNode(d, 'LevelComplate'));
  assert.equal(won.state.findobject, 7);
  assert.equal(won.state.healthmanage, 2);
}, { device: DESKTOP }));
