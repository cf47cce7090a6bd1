// What the browser tests share: the site's server, Debian's Chromium on a phone's portrait
// screen, the game's dump, and taps at design points (768 x 1024, origin bottom left).
import { existsSync } from 'node:fs';
import { inflateSync } from 'node:zlib';
import path from 'node:path';
import assert from 'node:assert/strict';
import { before, after } from 'node:test';
import { chromium } from 'playwright-core';

import { site, designToPage, layouts, startServer, waitForDump, waitForScene, visibleNode } from './site.mjs';

export {
  repo, site, DESIGN, layouts, startServer, servePackedSite, designToPage, dump, waitForDump, waitForScene, visibleNode,
} from './site.mjs';

const chromiumPath = process.env.QUILMORE_CHROMIUM || '/usr/bin/chromium';

// A phone held upright: 412 x 915 CSS pixels at a device pixel ratio of 2.625, by touch.
export const PHONE = { viewport: { width: 412, height: 915 }, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true };

export function checkSetUp() {
  if (!existsSync(chromiumPath)) return `no Chromium at ${chromiumPath}`;
  if (!existsSync(path.join(site, 'index.html'))) return `no web site in ${site} (build it first)`;
  return null;
}

export async function launch(extraArgs = []) {
  const args = process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [];
  return chromium.launch({ executablePath: chromiumPath, args: args.concat(extraArgs) });
}

// Every console error and uncaught exception of the page, and its console lines.
export function watchConsole(page) {
  const seen = { errors: [], lines: [] };
  page.on('console', (message) => {
    seen.lines.push(`${message.type()}: ${message.text()}`);
    if (message.type() === 'error') seen.errors.push(message.text());
  });
  page.on('pageerror', (error) => seen.errors.push(`uncaught: ${error.message}`));
  page.on('requestfailed', (request) => seen.lines.push(`failed: ${request.url()} ${request.failure().errorText}`));
  page.on('response', (response) => {
    if (response.status() >= 400) seen.lines.push(`status ${response.status()}: ${response.url()}`);
  });
  return seen;
}

export function hasNode(d, name) {
  return visibleNode(d, name) !== null;
}

// A tap by touch at a design point.
export async function tapDesign(page, x, y) {
  const at = designToPage(await page.locator('#game').boundingBox(), x, y);
  await page.touchscreen.tap(at.x, at.y);
}

// The page as the player sees it, in CSS pixels: { width, height, rgba }.
export async function screenshotPixels(page) {
  return decodePng(await page.screenshot({ scale: 'css' }));
}

// An 8-bit RGB or RGBA PNG, as screenshots are, into RGBA pixels.
function decodePng(png) {
  const width = png.readUInt32BE(16);
  const height = png.readUInt32BE(20);
  const channels = { 2: 3, 6: 4 }[png[25]];
  if (png[24] !== 8 || !channels || png[28] !== 0) throw new Error('not an 8-bit RGB(A) PNG');
  const parts = [];
  for (let at = 8; at < png.length;) {
    const length = png.readUInt32BE(at);
    if (png.toString('latin1', at + 4, at + 8) === 'IDAT') parts.push(png.subarray(at + 8, at + 8 + length));
    at += 12 + length;
  }
  const packed = inflateSync(Buffer.concat(parts));
  const stride = width * channels;
  const rows = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y++) {
    const filter = packed[y * (stride + 1)];
    const line = packed.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; i++) {
      const left = i >= channels ? rows[y * stride + i - channels] : 0;
      const up = y > 0 ? rows[(y - 1) * stride + i] : 0;
      const upLeft = y > 0 && i >= channels ? rows[(y - 1) * stride + i - channels] : 0;
      const p = left + up - upLeft;
      const nearest = Math.abs(p - left) <= Math.abs(p - up) && Math.abs(p - left) <= Math.abs(p - upLeft) ? left
        : Math.abs(p - up) <= Math.abs(p - upLeft) ? up : upLeft;
      const predicted = [0, left, up, (left + up) >> 1, nearest][filter];
      rows[y * stride + i] = (line[i] + predicted) & 0xff;
    }
  }
  const rgba = Buffer.alloc(width * height * 4, 255);
  for (let i = 0; i < width * height; i++) rows.copy(rgba, i * 4, i * channels, i * channels + Math.min(channels, 4));
  return { width, height, rgba };
}

// The mean RGB of a rectangle of a screenshot, in CSS pixels.
export function meanColour(shot, rect) {
  const sum = [0, 0, 0];
  let count = 0;
  for (let y = Math.max(0, Math.floor(rect.top)); y < Math.min(shot.height, Math.ceil(rect.bottom)); y++) {
    for (let x = Math.max(0, Math.floor(rect.left)); x < Math.min(shot.width, Math.ceil(rect.right)); x++) {
      for (let c = 0; c < 3; c++) sum[c] += shot.rgba[(y * shot.width + x) * 4 + c];
      count += 1;
    }
  }
  return sum.map((v) => v / Math.max(count, 1));
}

// The largest difference of one channel.
export const colourDistance = (a, b) => Math.max(...a.map((v, i) => Math.abs(v - b[i])));

// A node's box on the page, as a rectangle in CSS pixels.
export function pageRect(canvas, box) {
  const [left, bottom, width, height] = box;
  const topLeft = designToPage(canvas, left, bottom + height);
  const bottomRight = designToPage(canvas, left + width, bottom);
  return { left: topLeft.x, top: topLeft.y, right: bottomRight.x, bottom: bottomRight.y };
}

// True when the element is on the screen and light text is drawn over its box (the page's
// texts are light on a dark ground), in a screenshot.
export async function showsText(page, selector) {
  const box = await page.locator(selector).boundingBox();
  if (!box || box.width < 1 || box.height < 1) return false;
  const shot = await screenshotPixels(page);
  let light = 0;
  let all = 0;
  for (let y = Math.floor(box.y); y < Math.min(shot.height, box.y + box.height); y++) {
    for (let x = Math.floor(box.x); x < Math.min(shot.width, box.x + box.width); x++) {
      const at = (y * shot.width + x) * 4;
      if (shot.rgba[at] + shot.rgba[at + 1] + shot.rgba[at + 2] > 3 * 160) light += 1;
      all += 1;
    }
  }
  return light > all * 0.02;
}

// Taps the more-games page's close button: a disc at (700, 68) of the 768 x 1024 page
// picture, fitted to the canvas's width.
export async function tapMoreGamesClose(page) {
  const canvas = await page.locator('#game').boundingBox();
  const pageHeight = canvas.width * 1024 / 768;
  const pageTop = canvas.y + (canvas.height - pageHeight) / 2;
  await page.touchscreen.tap(canvas.x + canvas.width * 700 / 768, pageTop + pageHeight * 68 / 1024);
}

// Taps the centre of the top-most visible node of that name once it is there and settled.
export async function tapNode(page, name) {
  const d = await waitForDump(page, `node ${name}`, (dd) => hasNode(dd, name));
  const [left, bottom, width, height] = visibleNode(d, name).box;
  await tapDesign(page, left + width / 2, bottom + height / 2);
}

// Taps a button until what it does has happened (it may still be moving into place, or what
// it does may come late, as a scene change held for its pictures does).
export async function tapNodeUntil(page, name, what, check) {
  for (let attempt = 0; attempt < 20; attempt++) {
    const now = await waitForDump(page, `node ${name} or ${what}`, (d) => check(d) || hasNode(d, name));
    if (check(now)) return now;
    const [left, bottom, width, height] = visibleNode(now, name).box;
    await tapDesign(page, left + width / 2, bottom + height / 2);
    try {
      return await waitForDump(page, what, check, 700);
    } catch (notYet) {
      // tapped before it answered touches; again
    }
  }
  throw new Error(`tapping ${name} never led to ${what}`);
}

export function tapNodeInto(page, name, scene) {
  return tapNodeUntil(page, name, `scene ${scene}`, (d) => d.scene === scene);
}

// From a fresh start through the splash and the menus into a level's play scene (the level
// must be open).
export async function playLevel(page, level) {
  const chapter = level <= 15 ? 1 : level <= 30 ? 2 : 3;
  await waitForScene(page, 'Devive_Vavive_Daririd');
  await tapNodeInto(page, 'playButton', 'MainScene');
  await tapNodeInto(page, 'playButton', 'ChapterScene');
  await tapNodeInto(page, `chapterCards[${chapter}]`, 'Chaptel1LevelScene');
  await tapNodeInto(page, `levelBoxes[${level}]`, 'SimpleLevel');
  // Touches on the picture count once the level opens, half a second after it is set up.
  await page.waitForTimeout(700);
  return waitForDump(page, 'the level to open', (d) => d.state.levelscenevar === 0);
}

// Wins the level running now by tapping its differences in the upper copy.
export async function winLevel(page, level) {
  for (const difference of layouts()[level - 1].differences) {
    await tapDesign(page, difference.a[0], difference.a[1]);
    await page.waitForTimeout(300);
  }
  return waitForDump(page, 'the level-complete overlay', (d) => hasNode(d, 'LevelComplate'));
}

// One browser for the tests of a file, started with these arguments; skip is the reason to
// skip them, or false.
export function useBrowser(args = []) {
  const missing = checkSetUp();
  const shared = { browser: null, skip: missing || false };
  before(async () => {
    if (!missing) shared.browser = await launch(args);
  });
  after(async () => {
    if (shared.browser) await shared.browser.close();
  });
  return shared;
}

// A test's page: the site served (from root, or by serve() when given), a fresh context of the file's browser (device:
// a phone unless told; prepare(context) runs before the page opens, for routes and init
// scripts), a page with its console watched. The body gets { page, seen, server, context,
// reopen }; reopen() closes the page and opens a new one, as a returning player does. Once
// the body is done the page has logged no error but those matching allowedErrors (the
// browser's own lines about fetches a test made fail); then, pass or fail, all of it is closed.
export async function withPage(shared, body, { device = PHONE, root = site, prepare = null, serve = null, allowedErrors = [] } = {}) {
  const server = await (serve ? serve() : startServer(0, root));
  const context = await shared.browser.newContext(device);
  const session = { page: null, seen: null, server, context };
  session.reopen = async () => {
    if (session.page) await session.page.close();
    session.page = await context.newPage();
    session.seen = watchConsole(session.page);
    return session.page;
  };
  try {
    if (prepare) await prepare(context);
    await session.reopen();
    const result = await body(session);
    const errors = session.seen.errors.filter((text) => !allowedErrors.some((allowed) => allowed.test(text)));
    assert.deepEqual(errors, [], session.seen.lines.join('\n'));
    return result;
  } finally {
    await context.close();
    await server.stop();
  }
}
