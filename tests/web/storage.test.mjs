// The web build without browser storage, by touch on a phone's portrait screen in Debian's
// Chromium, and the back key during play.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  useBrowser, withPage, layouts, waitForDump, hasNode, tapDesign, tapNode, tapNodeUntil, playLevel,
  screenshotPixels, designToPage,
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

// The notice's cream text in a screenshot: its pixels across the canvas in the notice's band
// (design y 830 to 965, below the top bar), and those in the strips along the canvas's two sides.
async function noticePixels(page) {
  const canvas = await page.locator('#game').boundingBox();
  const shot = await screenshotPixels(page);
  const top = designToPage(canvas, 0, 965).y;
  const bottom = designToPage(canvas, 0, 830).y;
  const strip = canvas.width * 16 / 768;
  const found = { inside: 0, atTheSides: 0, rows: 0 };
  for (let y = Math.floor(top); y < Math.ceil(bottom); y++) {
    let lit = false;
    for (let x = Math.floor(canvas.x); x < Math.ceil(canvas.x + canvas.width); x++) {
      const at = (y * shot.width + x) * 4;
      const [r, g, b] = [shot.rgba[at], shot.rgba[at + 1], shot.rgba[at + 2]];
      if (Math.abs(r - 255) > 10 || Math.abs(g - 246) > 10 || Math.abs(b - 214) > 10) continue;
      lit = true;
      if (x < canvas.x + strip || x >= canvas.x + canvas.width - strip) found.atTheSides += 1;
      else found.inside += 1;
    }
    found.rows += lit ? 1 : 0;
  }
  return found;
}

// Catches storage that cannot be written going unsaid on the page, a notice where saving works,
// and a notice of empty boxes or one running past the canvas's edges: a hint's save in a level,
// with storage refusing and with storage working.
for (const c of [{ name: 'storage that refuses', prepare: refuseStorage, notice: true },
  { name: 'storage that works', prepare: null, notice: false }]) {
  test(`with ${c.name} the notice that progress cannot be saved is ${c.notice ? '' : 'not '}shown`, { skip: shared.skip }, () => withPage(shared, async ({ page, server }) => {
    await page.goto(server.url);
    await playLevel(page, 1);
    await tapNode(page, 'Hint_Bulb');
    await waitForDump(page, 'the hint spent', (d) => d.state.hintCurrentValue === 5);
    await page.waitForTimeout(600);
    const shown = await noticePixels(page);
    assert.equal(shown.atTheSides, 0, JSON.stringify(shown));
    if (c.notice) {
      assert.ok(shown.inside > 150 && shown.rows > 15, JSON.stringify(shown));
    } else {
      assert.ok(shown.inside < 30, JSON.stringify(shown));
    }
    // Play goes on: a difference is still found.
    const difference = layouts()[0].differences[0];
    await tapDesign(page, difference.a[0], difference.a[1]);
    await waitForDump(page, 'a find', (d) => d.state.findobject >= 1);
  }, { prepare: c.prepare }));
}
