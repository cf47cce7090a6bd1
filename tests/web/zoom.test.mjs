// Pinch to zoom on a phone's portrait screen in Debian's Chromium: two fingers through the
// DevTools protocol's touch events, as a touch screen gives them. The picture zooms, the page
// itself neither zooms nor scrolls, and a tap on the magnified picture finds a small difference.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  DESIGN, useBrowser, withPage, dump, waitForDump, playLevel, layouts, tapDesign,
} from './harness.mjs';

const shared = useBrowser();
const UPPER_MIDDLE = { x: 384, y: 720 };
const COPY_OFFSET = 418;

// Every level open, as a player who has come that far.
function openEveryLevel(context) {
  return context.addInitScript(() => {
    if (!localStorage.getItem('quilmore.LevelnumberString')) localStorage.setItem('quilmore.LevelnumberString', '50');
  });
}

async function cssPoint(page, x, y) {
  const box = await page.locator('#game').boundingBox();
  return { x: box.x + (x / DESIGN.width) * box.width, y: box.y + (1 - y / DESIGN.height) * box.height };
}

// Two fingers part vertically about a design point, from gap to gap * factor each side.
async function pinch(page, cdp, about, gap, factor) {
  const points = async (spread) => [
    { ...(await cssPoint(page, about.x, about.y - spread)), id: 1 },
    { ...(await cssPoint(page, about.x, about.y + spread)), id: 2 },
  ];
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: (await points(gap)).slice(0, 1) });
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: await points(gap) });
  const steps = 10;
  for (let k = 1; k <= steps; k++) {
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: await points(gap * (1 + (factor - 1) * k / steps)) });
    await page.waitForTimeout(20);
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await page.waitForTimeout(100);
}

// Where a design point of the scene is shown now, in the window of the copy it lies in.
function shownAt(zoom, point) {
  const [scale, cx, cy] = zoom;
  const lower = point.y < 511;
  const middle = lower ? { x: UPPER_MIDDLE.x, y: UPPER_MIDDLE.y - COPY_OFFSET } : UPPER_MIDDLE;
  const centre = lower ? { x: cx, y: cy - COPY_OFFSET } : { x: cx, y: cy };
  return { x: middle.x + (point.x - centre.x) * scale, y: middle.y + (point.y - centre.y) * scale };
}

async function pageStaysPut(page) {
  const view = await page.evaluate(() => ({
    scale: window.visualViewport.scale, x: window.scrollX, y: window.scrollY,
    offsetX: window.visualViewport.offsetLeft, offsetY: window.visualViewport.offsetTop,
  }));
  assert.deepEqual(view, { scale: 1, x: 0, y: 0, offsetX: 0, offsetY: 0 }, 'the page itself zoomed or scrolled');
}

// Guards the reason zoom exists: level 41's smallest difference found on a phone after a pinch,
// the pinch costing nothing, the level won with all three lives.
test('a pinch zooms level 41 about its smallest difference, a tap finds it, the level is won with three lives', { skip: shared.skip }, () => withPage(shared, async ({ page, server, context }) => {
  await page.goto(server.url);
  await playLevel(page, 41);
  const cdp = await context.newCDPSession(page);
  const differences = layouts()[40].differences;
  const six = { x: differences[5].a[0], y: differences[5].a[1] };

  await pinch(page, cdp, six, 50, 3);
  const zoomed = await dump(page);
  assert.ok(Math.abs(zoomed.level.zoom[0] - 3) < 0.05, `zoom ${zoomed.level.zoom}`);
  assert.equal(zoomed.state.healthmanage, 3, 'the pinch cost a life');
  assert.equal(zoomed.state.findobject, 0);
  await pageStaysPut(page);

  // Inside the marker, 30 points left of its middle: shown 90 to the left at 3x.
  const target = shownAt(zoomed.level.zoom, { x: six.x - 30, y: six.y });
  await tapDesign(page, target.x, target.y);
  const found = await waitForDump(page, 'difference 6 found', (d) => d.state.findobject === 1);
  assert.ok(found.nodes.some((n) => n.name === 'Mark_Icon_Up[6]' && n.visible));
  assert.equal(found.state.healthmanage, 3);

  // Pinched back to 1x, the rest found where the table puts them.
  await pinch(page, cdp, UPPER_MIDDLE, 150, 1 / 3);
  assert.equal((await dump(page)).level.zoom[0], 1);
  // A finger of a pinch that lands on a difference finds it, as any touch does: only the
  // ones still hidden are tapped.
  for (const [i, difference] of differences.entries()) {
    const now = await dump(page);
    if (now.nodes.some((n) => n.name === `Mark_Icon_Up[${i + 1}]` && n.visible)) continue;
    await tapDesign(page, difference.a[0], difference.a[1]);
    await page.waitForTimeout(300);
  }
  const won = await waitForDump(page, 'the level-complete overlay', (d) => d.nodes.some((n) => n.name === 'LevelComplate'));
  assert.equal(won.state.healthmanage, 3);
  assert.equal(won.level.zoom[0], 1, 'the overlay shows the level at 1x');
  await pageStaysPut(page);
}, { prepare: openEveryLevel }));

// The figure the zoom is for: at 4x the narrowest difference of the fifty levels on this
// screen (level 20's fourth, 17 design points wide, and a design point is 0.54 CSS pixels
// across here) spans at least 32 CSS pixels, measured in the page's own pixels as the two
// windows show it.
test('at 4x the narrowest difference of the fifty levels spans at least 32 CSS pixels', { skip: shared.skip }, () => withPage(shared, async ({ page, server, context }) => {
  await page.goto(server.url);
  await playLevel(page, 20);
  const cdp = await context.newCDPSession(page);
  const fourth = layouts()[19].differences[3];
  const about = { x: fourth.a[0], y: fourth.a[1] };
  // Fingers just clear of its marker box (38 each way), parted 4.5 times as far: held at 4x.
  await pinch(page, cdp, about, 40, 4.5);
  const pinched = await dump(page);
  const zoom = pinched.level.zoom;
  assert.equal(zoom[0], 4);
  assert.equal(pinched.state.findobject, 0, 'nothing found: no burst or marker in the measure');

  // The upper copy's window against the lower one's, pixel by pixel, in CSS pixels, over the
  // difference's marker box as magnified (76 design points across at 1x), inside the frame.
  const shown = shownAt(zoom, about);
  const reach = 38 * 4;
  const upper = await cssPoint(page, Math.max(shown.x - reach, 8), Math.min(shown.y + reach, 917));
  const right = await cssPoint(page, Math.min(shown.x + reach, 760), Math.max(shown.y - reach, 523));
  const lower = await cssPoint(page, Math.max(shown.x - reach, 8), Math.min(shown.y + reach, 917) - COPY_OFFSET);
  const shot = await page.screenshot({ scale: 'css' });
  // Decoded on a blank page, which no content policy keeps from reading a data address.
  const blank = await context.newPage();
  const span = await blank.evaluate(async ({ png, upper, lower, right }) => {
    const bitmap = await createImageBitmap(await (await fetch(`data:image/png;base64,${png}`)).blob());
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const g = canvas.getContext('2d');
    g.drawImage(bitmap, 0, 0);
    const pixels = g.getImageData(0, 0, bitmap.width, bitmap.height).data;
    const at = (x, y) => (Math.round(y) * bitmap.width + Math.round(x)) * 4;
    let x0 = Infinity, y0 = Infinity, x1 = -Infinity, y1 = -Infinity;
    for (let y = upper.y; y < right.y; y++) {
      for (let x = upper.x; x < right.x; x++) {
        const a = at(x, y), b = at(x, y - upper.y + lower.y);
        const d = (pixels[a] - pixels[b]) ** 2 + (pixels[a + 1] - pixels[b + 1]) ** 2 + (pixels[a + 2] - pixels[b + 2]) ** 2;
        if (d >= 40 * 40) {
          x0 = Math.min(x0, x); x1 = Math.max(x1, x); y0 = Math.min(y0, y); y1 = Math.max(y1, y);
        }
      }
    }
    return { width: x1 - x0 + 1, height: y1 - y0 + 1 };
  }, { png: shot.toString('base64'), upper, lower, right });
  console.log(`level 20's fourth difference at 4x: ${span.width} x ${span.height} CSS px`);
  assert.ok(Math.min(span.width, span.height) >= 32, `${span.width} x ${span.height} CSS px`);
  await pageStaysPut(page);
}, { prepare: openEveryLevel }));
