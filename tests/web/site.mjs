// What every browser's tests share, whatever drives the browser: the site and its server, the
// level layouts, and design points (768 x 1024, origin bottom left) on the page.
import { spawn, execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readdirSync, rmSync } from 'node:fs';
import assert from 'node:assert/strict';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
export const repo = path.resolve(here, '../..');
export const site = process.env.QUILMORE_SITE || path.join(repo, 'build-web/site');
const simPath = process.env.QUILMORE_SIM || path.join(repo, 'build-test/tools/sim/quilmore-sim');

export const DESIGN = { width: 768, height: 1024 };
// The level layout table as quilmore-sim prints it.
export function layouts() {
  return JSON.parse(execFileSync(simPath, ['--layouts'], { encoding: 'utf8' })).levels;
}

// Starts tools/web/serve.py on a free port; resolves with its address and a stop().
export function startServer(port = 0, root = site) {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', [path.join(repo, 'tools/web/serve.py'), '--root', root, '--port', String(port)],
      { stdio: ['ignore', 'pipe', process.env.DBG_SERVER ? 'inherit' : 'inherit'] });
    let exited = false;
    server.on('exit', () => { exited = true; });
    server.on('error', reject);
    server.stdout.setEncoding('utf8');
    server.stdout.on('data', (text) => {
      const found = text.match(/http:\/\/[0-9.]+:(\d+)\//);
      if (found) {
        resolve({
          url: found[0],
          port: Number(found[1]),
          stop: () => new Promise((done) => {
            if (exited) return done();
            server.once('exit', done);
            server.kill();
          }),
        });
      }
    });
  });
}

// The site as a player's host has it: the archive web-build.sh packs, unpacked under
// /games/quilmore/ of a folder that `python3 -m http.server` serves with its own types and no
// header of ours (with wasmType, .wasm goes as that type, as some hosts send it). Resolves as
// startServer does, its url the game's folder.
const OTHER_WASM_TYPE = `import functools, http.server, sys
http.server.SimpleHTTPRequestHandler.extensions_map['.wasm'] = sys.argv[2]
handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=sys.argv[1])
http.server.test(handler, port=0, bind='127.0.0.1')`;

export function servePackedSite({ wasmType = null } = {}) {
  const archive = readdirSync(path.dirname(site)).find((name) => /^quilmore-site-.*\.tar\.gz$/.test(name));
  assert.ok(archive, `no site archive beside ${site} (tools/scripts/web-build.sh packs it)`);
  const host = mkdtempSync(path.join(os.tmpdir(), 'quilmore-host-'));
  mkdirSync(path.join(host, 'games'));
  execFileSync('tar', ['-C', path.join(host, 'games'), '-xzf', path.join(path.dirname(site), archive)]);
  return new Promise((resolve, reject) => {
    const args = wasmType ? ['-u', '-c', OTHER_WASM_TYPE, host, wasmType]
      : ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1', '--directory', host];
    const server = spawn('python3', args, { stdio: ['ignore', 'pipe', 'ignore'] });
    let exited = false;
    server.on('exit', () => { exited = true; });
    server.on('error', reject);
    server.stdout.setEncoding('utf8');
    server.stdout.on('data', (text) => {
      const found = text.match(/port (\d+)/);
      if (found) {
        resolve({
          url: `http://127.0.0.1:${found[1]}/games/quilmore/`,
          port: Number(found[1]),
          stop: () => new Promise((done) => {
            const gone = () => { rmSync(host, { recursive: true, force: true }); done(); };
            if (exited) return gone();
            server.once('exit', gone);
            server.kill();
          }),
        });
      }
    });
  });
}

// A design point's place on the page, in CSS pixels, through the canvas as the page lays it out.
export function designToPage(canvasBox, x, y) {
  return { x: canvasBox.x + (x / DESIGN.width) * canvasBox.width, y: canvasBox.y + (1 - y / DESIGN.height) * canvasBox.height };
}

// The game's dump of what is on the screen (null before the game is up), through any driver's page.
export function dump(page) {
  return page.evaluate(() => (window.quilmore ? window.quilmore.dump() : null));
}

// Polls the dump until check(dump) holds.
export async function waitForDump(page, what, check, timeout = 15000) {
  const end = Date.now() + timeout;
  let last = null;
  while (Date.now() < end) {
    last = await dump(page);
    if (last && check(last)) return last;
    await new Promise((resolve) => { setTimeout(resolve, 100); });
  }
  throw new Error(`timed out waiting for ${what}; last scene ${last ? last.scene : 'none'}`);
}

export function waitForScene(page, scene, timeout) {
  return waitForDump(page, `scene ${scene}`, (d) => d.scene === scene, timeout);
}

// The top-most visible node of that name in a dump, or null.
export function visibleNode(d, name) {
  const nodes = d.nodes.filter((n) => n.name === name && n.visible);
  return nodes.length ? nodes[nodes.length - 1] : null;
}
