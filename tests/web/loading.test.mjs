// The web build's files arriving while the game runs: a level held back until its picture is
// in, on a phone's portrait screen in Debian's Chromium.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { PHONE, useBrowser, startServer, watchConsole, waitForDump, playLevel } from './harness.mjs';

const shared = useBrowser();

// Guards the hold on a scene change: with level 1's picture still on its way the level does
// not start (the page shows its progress instead) and, once the picture is in, it starts
// showing it.
test('a level waits for its picture, then starts with it', { skip: shared.skip }, async () => {
  const server = await startServer();
  const context = await shared.browser.newContext(PHONE);
  let release;
  const released = new Promise((resolve) => { release = resolve; });
  await context.route('**/levels/Level_01.png', async (route) => {
    await released;
    await route.continue();
  });
  const page = await context.newPage();
  const seen = watchConsole(page);
  try {
    await page.goto(server.url);
    const playing = playLevel(page, 1);
    await page.waitForSelector('#waiting:not([hidden])', { timeout: 30000 });
    const held = await waitForDump(page, 'the level select held', (d) => d.scene === 'Chaptel1LevelScene');
    assert.equal(held.state.levelbgnumber, 1);
    release();
    const level = await playing;
    const picture = level.nodes.find((n) => n.name === 'levelbg');
    assert.equal(picture.file, 'Level_01.png');
    assert.ok(picture.box[2] > 0 && picture.box[3] > 0, 'the picture has its size');
    assert.equal(await page.isHidden('#waiting'), true);
    assert.deepEqual(seen.errors, [], seen.lines.join('\n'));
  } finally {
    release();
    await context.close();
    await server.stop();
  }
});
