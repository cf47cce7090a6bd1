// The web build without browser storage, by touch on a phone's portrait screen in Debian's
// Chromium, and the back key during play.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  useBrowser, withPage, layouts, waitForDump, hasNode, tapDesign, tapNodeUntil, playLevel,
} from './harness.mjs';

const shared = useBrowser();

// Storage that throws at every use, as private modes and blocked storage do.
function refuseStorage(context) {
  return context.addInitScript(() => {
    const refuse = () => { throw new DOMException('storage is blocked', 'SecurityError'); };
    for (const name of ['getItem', 'setItem', 'removeItem', 'key', 'clear']) Storage.prototype[name] = refuse;
    Object.defineProperty(Storage.prototype, 'length', { get: refuse });
  });
}

// Guards play without storage (private mode, blocked storage): defaults, one console line,
// and the game goes on; Escape and the browser's back as the back key during play; and a
// turn to landscape re-fitting the game into a centred 3:4 box.
test('with localStorage throwing the game plays; Escape and the browser back open the exit pop-up; landscape is a 3:4 box', { skip: shared.skip }, () => withPage(shared, async ({ page, seen, server }) => {
  await page.goto(server.url);
  await playLevel(page, 1);
  const difference = layouts()[0].differences[0];
  await tapDesign(page, difference.a[0], difference.a[1]);
  await waitForDump(page, 'a find', (d) => d.state.findobject === 1);

  await page.keyboard.press('Escape');
  const paused = await waitForDump(page, 'the exit pop-up', (d) => hasNode(d, 'Exit_PopUp_Ad_View'));
  assert.equal(paused.state.open_check, 1);
  await tapNodeUntil(page, 'noButton', 'the pop-up closed', (d) => d.state.open_check === 0);
  await page.goBack();
  await waitForDump(page, 'the exit pop-up again', (d) => d.state.open_check === 1 && hasNode(d, 'Exit_PopUp_Ad_View'));

  // Turned to landscape, the game stands in a centred 3:4 box, drawn at the new size.
  await page.setViewportSize({ width: 915, height: 412 });
  await page.waitForFunction(() => {
    const canvas = document.getElementById('game');
    return Math.abs(canvas.width / canvas.height - 0.75) < 0.01;
  });
  const box = await page.locator('#game').boundingBox();
  assert.ok(Math.abs(box.width / box.height - 0.75) < 0.01, `a 3:4 box, not ${box.width}x${box.height}`);
  assert.ok(Math.abs(box.x + box.width / 2 - 915 / 2) < 1, 'centred');
  const storageLines = seen.lines.filter((line) => line.includes('browser storage'));
  assert.equal(storageLines.length, 1, storageLines.join('\n'));
}, { prepare: refuseStorage }));
