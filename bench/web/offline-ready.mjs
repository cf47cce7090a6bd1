// How soon a first visit over a slow link is ready to play offline: a cold visit through a
// link of QUILMORE_LINK_KBIT kbit/s (1600 unless told) shared by every request, the page's
// and the service worker's alike, each answer also held QUILMORE_LINK_DELAY_MS (150) first;
// printed: the first frame, every level picture in the page, and every level picture kept by
// the service worker, in seconds from navigation, and the bytes that crossed the link.
// Run after building the site:  node bench/web/offline-ready.mjs   (not part of ./test)
import http from 'node:http';
import { readdirSync } from 'node:fs';
import path from 'node:path';
import { PHONE, site as siteFolder, startServer, launch } from '../../tests/web/harness.mjs';

const RATE = (Number(process.env.QUILMORE_LINK_KBIT) || 1600) * 1000 / 8;
const DELAY_MS = Number(process.env.QUILMORE_LINK_DELAY_MS) || 150;

const sleep = (ms) => new Promise((resolve) => { setTimeout(resolve, ms); });

// A proxy in front of the site whose answers all share one slow link.
function slowLink(target) {
  let freeAt = Date.now();
  let bytes = 0;
  // The moment a chunk of this many bytes has crossed the link, after those queued before it.
  const send = (length) => {
    freeAt = Math.max(freeAt, Date.now()) + (length / RATE) * 1000;
    bytes += length;
    return freeAt - Date.now();
  };
  const server = http.createServer((request, response) => {
    const upstream = http.request(`${target}${request.url.slice(1)}`, { method: request.method, headers: request.headers }, async (answer) => {
      await sleep(DELAY_MS);
      response.writeHead(answer.statusCode, answer.headers);
      for await (const chunk of answer) {
        await sleep(send(chunk.length));
        response.write(chunk);
      }
      response.end();
    });
    request.pipe(upstream);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve({
    url: `http://127.0.0.1:${server.address().port}/`,
    bytes: () => bytes,
    stop: () => new Promise((done) => { server.closeAllConnections(); server.close(done); }),
  })));
}

const site = await startServer();
const link = await slowLink(site.url);
const browser = await launch();
try {
  const context = await browser.newContext(PHONE);
  const page = await context.newPage();
  await page.goto(link.url);
  // Every level picture in one of the service worker's caches, polled from the page.
  let keptAt = null;
  while (keptAt === null) {
    keptAt = await page.evaluate(async (levelCount) => {
      for (const name of await caches.keys()) {
        const urls = (await (await caches.open(name)).keys()).map((request) => request.url);
        if (urls.filter((url) => /\/levels\//.test(url)).length === levelCount) return performance.now();
      }
      return null;
    }, readdirSync(path.join(siteFolder, 'levels')).filter((name) => name.endsWith('.png')).length);
    await sleep(250);
  }
  const { firstFrame, allPictures } = await page.evaluate(() => window.quilmore.timings());
  const seconds = (ms) => (ms === null ? 'never' : (ms / 1000).toFixed(1));
  console.log(`link\t${RATE * 8 / 1000} kbit/s, ${DELAY_MS} ms per answer`);
  console.log(`first frame\t${seconds(firstFrame)} s`);
  console.log(`every level picture in the page\t${seconds(allPictures)} s`);
  console.log(`every level picture kept offline\t${seconds(keptAt)} s`);
  console.log(`bytes over the link\t${link.bytes()}`);
  await context.close();
} finally {
  await browser.close();
  await link.stop();
  await site.stop();
}
