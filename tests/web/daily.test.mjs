// Today's puzzle in the web build, by touch on a phone's portrait screen in Debian's Chromium:
// its pools fetched only when its button is first tapped, the puzzle won, the result shared to
// the clipboard, the day opened again offline; and the main menu with its button at every frame
// the page is shown in, with and without ads, nothing of the menu moved or covered.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import {
  useBrowser, withPage, waitForDump, waitForScene, tapNode, tapNodeInto, tapNodeUntil, tapDesign, hasNode,
  visibleNode, repo, PHONE,
} from './harness.mjs';

const shared = useBrowser();
const shots = path.join(repo, 'build-web', 'screenshots');

const SHARE_LINE = /^Quilmore (\d{4}-\d\d-\d\d) [\u2605\u2606]{3} \d:\d\d$/;

function boxesMeet(a, b) {
  return a[0] < b[0] + b[2] && b[0] < a[0] + a[2] && a[1] < b[1] + b[3] && b[1] < a[1] + a[3];
}

// Guards the whole of a player's day: no pool bytes before the button, the pools then, a win by
// touch, the share line on the clipboard, and the won day's result with the server gone.
test('today\'s puzzle fetches its pools when asked, is won by touch, shares its line and opens offline', { skip: shared.skip }, () => withPage(shared, async ({ page, server, context }) => {
  await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: server.url });
  const asked = [];
  page.on('request', (request) => { if (request.url().includes('/packages/daily-')) asked.push(request.url()); });
  await page.goto(server.url);
  await waitForScene(page, 'Devive_Vavive_Daririd');
  await tapNodeInto(page, 'playButton', 'MainScene');
  // Offline play needs the service worker in charge before the pools come.
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 60000 });
  await page.waitForTimeout(1500);
  assert.deepEqual(asked, [], 'the pools were fetched before the button was tapped');

  const day = await tapNodeInto(page, 'dailyButton', 'DailyScene');
  assert.equal(asked.length, 1, 'the pools come in one package');
  const date = visibleNode(day, 'dateLabel').text;
  const level = await tapNodeInto(page, 'dailyPlayButton', 'SimpleLevel');
  await page.waitForTimeout(700);
  await waitForDump(page, 'the puzzle to open', (d) => d.state.levelscenevar === 0);
  assert.equal(level.level.daily.date, date);
  assert.ok(level.nodes.some((n) => n.name === 'levelbg' && n.file === `Daily_${date}.png`), 'the composed picture shows');
  for (let i = 1; i <= 7; i++) {
    const [left, bottom, width, height] = level.nodes.find((n) => n.name === `Mark_Icon_Up[${i}]`).box;
    await tapDesign(page, left + width / 2, bottom + height / 2);
    await page.waitForTimeout(300);
  }
  await waitForDump(page, 'the level-complete overlay', (d) => hasNode(d, 'LevelComplate'));
  assert.equal(await page.evaluate(() => localStorage.getItem(window.quilmore.storePrefix + 'DailyLast')), date.replaceAll('-', ''));
  assert.equal(await page.evaluate(() => localStorage.getItem(window.quilmore.storePrefix + 'DailyStreak')), '1');

  // The panel pops up: the button answers once it is in place.
  let copied = '';
  for (let attempt = 0; attempt < 20 && !copied; attempt++) {
    await tapNode(page, 'shareButton');
    await page.waitForTimeout(500);
    copied = await page.evaluate(() => navigator.clipboard.readText());
  }
  assert.match(copied, SHARE_LINE);
  assert.equal(copied.match(SHARE_LINE)[1], date);

  await server.stop();
  await page.reload();
  await waitForScene(page, 'Devive_Vavive_Daririd');
  await tapNodeInto(page, 'playButton', 'MainScene');
  const again = await tapNodeUntil(page, 'dailyButton', 'the day\'s result', (d) => d.scene === 'DailyScene' && hasNode(d, 'shareButton'));
  assert.ok(!hasNode(again, 'dailyPlayButton'), 'a won day offers no new puzzle');
}));

// The main menu at the phone's screen and at 768 x 1024 and 1080 x 1920, without and with ads:
// the button stands clear of every other node of the menu and inside the frame. The screenshots
// stay in build-web/screenshots.
test('the main menu shows the daily button clear of everything, at every frame, with and without ads', { skip: shared.skip }, async () => {
  mkdirSync(shots, { recursive: true });
  const frames = {
    phone: PHONE,
    '768x1024': { viewport: { width: 768, height: 1024 }, hasTouch: true },
    '1080x1920': { viewport: { width: 1080, height: 1920 }, hasTouch: true },
  };
  for (const [frame, device] of Object.entries(frames)) {
    for (const ads of [false, true]) {
      await withPage(shared, async ({ page, server }) => {
        await page.goto(server.url + (ads ? '?ads=1' : ''));
        await waitForScene(page, 'Devive_Vavive_Daririd');
        await tapNodeInto(page, 'playButton', 'MainScene');
        await page.waitForTimeout(2500);
        const menu = await waitForDump(page, 'the menu at rest', (d) => hasNode(d, 'dailyButton'));
        writeFileSync(path.join(shots, `main-menu-${frame}${ads ? '-ads' : ''}.png`), await page.screenshot());
        const button = visibleNode(menu, 'dailyButton').box;
        assert.ok(button[0] >= 0 && button[1] >= 0 && button[0] + button[2] <= 768 && button[1] + button[3] <= 1024, frame);
        for (const name of ['playButton', 'moreGamesButton', 'title', 'iconFrame']) {
          const other = visibleNode(menu, name);
          if (other) assert.ok(!boxesMeet(button, other.box), `${frame}${ads ? ' with ads' : ''}: the button meets ${name}`);
        }
      }, { device });
    }
  }
});
