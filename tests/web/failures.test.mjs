// The page when it cannot draw or fetch what the game needs, on a phone's portrait screen in
// Debian's Chromium: it says so where the player looks, waits, and goes on once it can.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  useBrowser, withPage, waitForDump, waitForScene, tapNodeInto, winLevel, tapNode, showsText, screenshotPixels,
  meanColour, colourDistance, layouts,
} from './harness.mjs';

const shared = useBrowser();
const withoutWebGL = useBrowser(['--disable-webgl']);

// The Retry button's face, under its dark label.
const RETRY_COLOUR = [0xf2, 0xb1, 0x34];

// The browser's own console line for a fetch a test made fail.
const FAILED_FETCH = /^Failed to load resource/;

// Guards the page left dark (only the sound button) when the browser cannot draw: the message
// says what is wrong and what to try, in the loader's place, and the sound button is gone.
test('without WebGL the page says the browser cannot draw and what to try', { skip: withoutWebGL.skip }, async () => {
  await withPage(withoutWebGL, async ({ page, server }) => {
    await page.goto(server.url);
    await page.waitForSelector('#trouble-what', { state: 'visible', timeout: 15000 });
    assert.match(await page.innerText('#trouble-what'), /cannot draw in this browser/);
    assert.match(await page.innerText('#trouble-advice'), /hardware acceleration.*another browser/);
    assert.equal(await page.isVisible('#retry'), false, 'nothing to retry');
    assert.equal(await page.isVisible('#sound'), false);
    // Still there once the game would have drawn its first frame.
    await page.waitForFunction(() => window.quilmore.timings().firstFrame !== null);
    assert.ok(await showsText(page, '#trouble-what'), 'the message is drawn');
    assert.ok(await showsText(page, '#trouble-advice'), 'the advice is drawn');
  }, { allowedErrors: [/^WebPlatform: this browser cannot draw with WebGL$/] });
});

// Guards the loader's bar left full for ever when the program or its first package does not
// come: the page says loading failed and offers Retry; Retry, or the browser coming back
// online, fetches it again and the game starts.
const LOAD_CASES = [
  { name: 'the program\'s script', pattern: '**/quilmore.js', recover: 'retry' },
  { name: 'the program', pattern: '**/quilmore.wasm', recover: 'retry' },
  { name: 'the first package', pattern: '**/packages/first.pack', recover: 'online' },
];
for (const { name, pattern, recover } of LOAD_CASES) {
  test(`${name} not fetched: loading failed, then ${recover === 'retry' ? 'Retry' : 'back online'} starts the game`, { skip: shared.skip }, async () => {
    await withPage(shared, async ({ page, server, context }) => {
      await context.route(pattern, (route) => route.abort('connectionfailed'));
      await page.goto(server.url);
      await page.waitForSelector('#trouble-what', { state: 'visible', timeout: 15000 });
      assert.match(await page.innerText('#trouble-what'), /could not be loaded/);
      assert.match(await page.innerText('#trouble-advice'), /connection/);
      assert.ok(await showsText(page, '#trouble-what'), 'the message is drawn');
      const button = await page.locator('#retry').boundingBox();
      const drawn = meanColour(await screenshotPixels(page), { left: button.x, top: button.y, right: button.x + button.width, bottom: button.y + button.height });
      assert.ok(colourDistance(drawn, RETRY_COLOUR) < 60, `the Retry button is drawn (${drawn})`);
      await context.unroute(pattern);
      if (recover === 'retry') {
        await page.tap('#retry');
      } else {
        await context.setOffline(true);
        await context.setOffline(false);
      }
      await waitForScene(page, 'Devive_Vavive_Daririd', 30000);
      assert.equal(await page.isVisible('#trouble'), false);
    }, { allowedErrors: [FAILED_FETCH] });
  });
}

// Taps level 1's box on level select until the page's waiting veil is up, and the veil says a
// connection is needed.
async function pickLevelWithoutPicture(page) {
  for (let attempt = 0; attempt < 10 && await page.isHidden('#waiting'); attempt++) {
    await tapNode(page, 'levelBoxes[1]');
    await page.waitForTimeout(1000);
  }
  await page.waitForSelector('#waiting:not([hidden])', { timeout: 1000 });
  await page.waitForSelector('#connection-needed', { state: 'visible', timeout: 15000 });
}

// Guards a level started black with its clock running when its picture cannot be fetched: the
// wait stays on screen and says a connection is needed, the game stands still and hears no
// touch, the back key leads back to level select, and once the connection is back the level
// starts with its picture and can be won.
test('offline after the first frame: a level waits for its picture, then plays once online', { skip: shared.skip }, async () => {
  let online = true;
  let release;
  const offlineNow = new Promise((resolve) => { release = resolve; });
  await withPage(shared, async ({ page, server, context }) => {
    await page.goto(server.url);
    await waitForScene(page, 'Devive_Vavive_Daririd');
    // Every package in (they come in the moments after the first frame), no level picture.
    await page.waitForFunction((levels) => window.quilmore.filesArriving() === levels, layouts().length);
    await context.setOffline(true);
    online = false;
    release();

    await tapNodeInto(page, 'playButton', 'MainScene');
    await tapNodeInto(page, 'playButton', 'ChapterScene');
    await tapNodeInto(page, 'chapterCards[1]', 'Chaptel1LevelScene');
    await pickLevelWithoutPicture(page);
    assert.match(await page.innerText('#waiting'), /Loading the picture…[\s\S]*needs a connection/);
    assert.ok(await showsText(page, '#connection-needed'), 'the message is drawn');
    const held = await waitForDump(page, 'level select held', (d) => d.scene === 'Chaptel1LevelScene');
    await tapNode(page, 'backButton');
    await page.waitForTimeout(1500);
    const still = await waitForDump(page, 'the game', () => true);
    assert.equal(still.t, held.t, 'the game went on while it waited');
    assert.equal(still.scene, 'Chaptel1LevelScene', 'a touch got through while it waited');

    // Back: level select again, and the level can be picked again.
    await page.keyboard.press('Escape');
    await page.waitForSelector('#waiting', { state: 'hidden', timeout: 5000 });
    const back = await waitForDump(page, 'level select running', (d) => d.scene === 'Chaptel1LevelScene' && d.t > held.t);
    assert.equal(back.scene, 'Chaptel1LevelScene');

    await pickLevelWithoutPicture(page);
    await context.setOffline(false);
    online = true;
    const level = await waitForDump(page, 'level 1 running', (d) => d.scene === 'SimpleLevel', 60000);
    const picture = level.nodes.find((n) => n.name === 'levelbg');
    assert.equal(picture.file, 'Level_01.png');
    assert.ok(picture.box[2] > 0 && picture.box[3] > 0, 'the picture has its size');
    assert.equal(await page.isHidden('#waiting'), true);
    await page.waitForTimeout(700);
    await winLevel(page, 1);
  }, {
    // The level pictures are held until the page is offline, so none is in before then.
    prepare: (context) => context.route('**/levels/**', async (route) => {
      await offlineNow;
      if (online) await route.continue();
      else await route.abort('internetdisconnected');
    }),
    allowedErrors: [FAILED_FETCH],
  });
});
