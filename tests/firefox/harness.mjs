// Debian's firefox-esr in an X window of its own (Xvfb: headless Firefox draws no WebGL),
// driven by puppeteer-core over WebDriver BiDi, on a page the size of a phone held upright.
import { spawn } from 'node:child_process';
import { existsSync } from 'node:fs';
import { before, after } from 'node:test';
import puppeteer from 'puppeteer-core';
import {
  site, startServer, designToPage, dump, visibleNode, waitForDump as waitForDumpIn,
} from '../web/site.mjs';

const firefoxPath = process.env.QUILMORE_FIREFOX || '/usr/bin/firefox-esr';
export const VIEWPORT = { width: 412, height: 915 };

function checkSetUp() {
  if (!existsSync(firefoxPath)) return `no Firefox at ${firefoxPath}`;
  if (!existsSync('/usr/bin/Xvfb')) return 'no Xvfb';
  if (!existsSync(`${site}/index.html`)) return `no web site in ${site} (build it first)`;
  return null;
}

// An X server on a free display; resolves with its name and a stop().
function startDisplay() {
  return new Promise((resolve, reject) => {
    const xvfb = spawn('Xvfb', ['-displayfd', '1', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'],
      { stdio: ['ignore', 'pipe', 'ignore'] });
    xvfb.on('error', reject);
    xvfb.stdout.once('data', (text) => resolve({ name: `:${String(text).trim()}`, stop: () => xvfb.kill() }));
  });
}

export function launchFirefox(display, prefs = {}) {
  return puppeteer.launch({
    browser: 'firefox', executablePath: firefoxPath, headless: false, defaultViewport: VIEWPORT,
    env: { ...process.env, DISPLAY: display.name }, extraPrefsFirefox: prefs,
  });
}

// One X display and one Firefox for the tests of a file; skip is the reason to skip them.
export function useFirefox() {
  const missing = checkSetUp();
  const shared = { browser: null, display: null, skip: missing || false };
  before(async () => {
    if (missing) return;
    shared.display = await startDisplay();
    shared.browser = await launchFirefox(shared.display);
  });
  after(async () => {
    if (shared.browser) await shared.browser.close();
    if (shared.display) shared.display.stop();
  });
  return shared;
}

// A test's page in a fresh browser context of browser, on the site served from root; the body
// gets { page, server, seen }, seen.errors being the page's console errors.
export async function withPage(browser, body, { root = site } = {}) {
  const server = await startServer(0, root);
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    const seen = { errors: [] };
    page.on('console', (message) => { if (message.type() === 'error') seen.errors.push(message.text()); });
    page.on('pageerror', (error) => seen.errors.push(`uncaught: ${error.message}`));
    return await body({ page, server, seen });
  } finally {
    await context.close();
    await server.stop();
  }
}

export const pause = (ms) => new Promise((resolve) => { setTimeout(resolve, ms); });

// Polls until check() (run in the page) is true; a page starting again meanwhile is asked again.
export async function waitInPage(page, what, check, timeout = 60000) {
  const end = Date.now() + timeout;
  while (Date.now() < end) {
    if (await page.evaluate(check).catch(() => false)) return;
    await pause(200);
  }
  throw new Error(`timed out waiting for ${what}`);
}

// The Firefox tests wait longer for the game than the Chromium ones.
export const waitForDump = (page, what, check, timeout = 20000) => waitForDumpIn(page, what, check, timeout);
export const waitForScene = (page, scene, timeout) => waitForDump(page, `scene ${scene}`, (d) => d.scene === scene, timeout);
export { dump, visibleNode };

// A mouse click at a design point.
export async function clickDesign(page, x, y) {
  const canvas = await (await page.$('#game')).boundingBox();
  const at = designToPage(canvas, x, y);
  await page.mouse.click(at.x, at.y);
}

// The node's centre is inside the design frame (it may still be sliding in).
function onScreen(d, name) {
  const node = visibleNode(d, name);
  if (!node) return false;
  const [left, bottom, width, height] = node.box;
  const x = left + width / 2;
  const y = bottom + height / 2;
  return x > 0 && x < 768 && y > 0 && y < 1024;
}

// Clicks a button until the scene is the one it leads to.
export async function clickInto(page, name, scene) {
  for (let attempt = 0; attempt < 20; attempt++) {
    const now = await waitForDump(page, `node ${name} on the screen or scene ${scene}`, (d) => d.scene === scene || onScreen(d, name));
    if (now.scene === scene) return now;
    const [left, bottom, width, height] = visibleNode(now, name).box;
    await clickDesign(page, left + width / 2, bottom + height / 2);
    try {
      return await waitForScene(page, scene, 700);
    } catch (notYet) {
      // clicked before it answered; again
    }
  }
  throw new Error(`clicking ${name} never led to ${scene}`);
}

// Whether the element is shown, and its text.
export function shownText(page, selector) {
  return page.evaluate((s) => {
    const element = document.querySelector(s);
    return element && element.getClientRects().length && getComputedStyle(element).visibility !== 'hidden'
      ? element.innerText : null;
  }, selector);
}

export async function waitForText(page, selector, timeout = 20000) {
  const end = Date.now() + timeout;
  while (Date.now() < end) {
    const text = await shownText(page, selector);
    if (text) return text;
    await pause(100);
  }
  throw new Error(`${selector} never shown`);
}
