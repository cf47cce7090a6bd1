// The page's WebGL context lost and given back in the middle of a level, as a phone's browser
// does at a pause or a GPU reset, in Debian's Chromium.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { DESIGN, useBrowser, withPage, waitForDump, playLevel, dump, tapDesign } from './harness.mjs';

const shared = useBrowser();

// The upper copy of the level's picture as the page shows it, in CSS pixels, kept clear of its
// edges (linear filtering) and of the markers of differences found (none are found here).
async function pictureClip(page, level) {
  const node = level.nodes.filter((n) => n.name === 'levelbg' && n.visible).pop();
  assert.ok(node, 'the level shows its picture');
  const [left, bottom, width, height] = node.box;
  const box = await page.locator('#game').boundingBox();
  const sx = box.width / DESIGN.width;
  const sy = box.height / DESIGN.height;
  const top = DESIGN.height - (bottom + height);
  return { x: box.x + (left + 8) * sx, y: box.y + (top + 8) * sy, width: (width - 16) * sx, height: (height / 2 - 16) * sy };
}

function shot(page, clip) {
  return page.screenshot({ clip, animations: 'disabled' });
}

// Guards the rebuild of every GPU object, and that play stops while nothing can be seen: while
// the context is gone nothing of the picture is drawn, the game's time and the level's clock
// stand still and a tap on the dark screen costs no life; once the browser gives the context
// back the level shows exactly what it showed before, and the clock goes on from where it was.
test('a WebGL context lost in the middle of a level holds the level until it is restored, then draws it again', { skip: shared.skip }, () => withPage(shared, async ({ page, server }) => {
  await page.goto(server.url);
  const level = await playLevel(page, 1);
  const clip = await pictureClip(page, level);
  const before = await shot(page, clip);

  await page.evaluate(() => {
    const gl = document.getElementById('game').getContext('webgl');
    window.loseContextForTest = gl.getExtension('WEBGL_lose_context');
    window.loseContextForTest.loseContext();
  });
  await page.waitForFunction(() => document.getElementById('game').getContext('webgl').isContextLost());
  const lost = await shot(page, clip);
  assert.notDeepEqual(lost, before, 'the lost context still shows the picture');
  const held = await dump(page);
  await tapDesign(page, 300, 700);  // on no difference: a wrong tap, were it heard
  await page.waitForTimeout(2000);
  const stillHeld = await dump(page);
  assert.equal(stillHeld.t, held.t, 'the game played on without a context');
  assert.equal(stillHeld.level.second, held.level.second, "the level's clock ran without a context");
  assert.equal(stillHeld.state.healthmanage, 3, 'a tap on the dark screen cost a life');

  await page.evaluate(() => window.loseContextForTest.restoreContext());
  await page.waitForFunction(() => !document.getElementById('game').getContext('webgl').isContextLost());
  const after = await waitForDump(page, 'the clock going on', (d) => d.t > held.t + 0.5);
  assert.equal(after.scene, 'SimpleLevel');
  assert.deepEqual(await shot(page, clip), before, 'the picture after the restore differs from before');
}));
