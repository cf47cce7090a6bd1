// The pictures' wire encodings against today's PNG: bytes and the browser's decode time of
// each picture as generated, recompressed losslessly with zopflipng, and as lossless WebP,
// for the splash's pictures (the first package) and the level pictures. Needs Debian's zopfli
// and webp packages.
// Run after building the host assets:  node bench/web/picture-encodings.mjs [ASSETS_DIR]
import { execFile } from 'node:child_process';
import { mkdtempSync, readdirSync, readFileSync, rmSync, statSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { promisify } from 'node:util';
import { PHONE, repo, launch } from '../../tests/web/harness.mjs';

const run = promisify(execFile);
const assets = process.argv[2] || path.join(repo, 'build-test/assets');
const DECODES = 7;
const JOBS = 4;

const SETS = {
  splash: /^(Loding_Screen_.*|play|loading_more_games_button)\.png$/,
  levels: /^Level_\d\d\.png$/,
};

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// Runs the tasks JOBS at a time.
async function pooled(tasks) {
  const results = new Array(tasks.length);
  let next = 0;
  await Promise.all(Array.from({ length: JOBS }, async () => {
    while (next < tasks.length) {
      const i = next++;
      results[i] = await tasks[i]();
    }
  }));
  return results;
}

async function encode(name, work) {
  const source = path.join(assets, name);
  const zopfli = path.join(work, name);
  const webp = path.join(work, name.replace(/\.png$/, '.webp'));
  const started = process.hrtime.bigint();
  await run('zopflipng', ['-y', source, zopfli]);
  const zopfliSeconds = Number(process.hrtime.bigint() - started) / 1e9;
  await run('cwebp', ['-quiet', '-lossless', '-exact', '-z', '9', source, '-o', webp]);
  return { name, files: { png: source, zopfli, webp }, zopfliSeconds };
}

// Median milliseconds for the browser to decode the bytes into a bitmap.
async function decodeMs(page, bytes, type) {
  return page.evaluate(async ({ data, kind, times }) => {
    const blob = new Blob([Uint8Array.from(atob(data), (c) => c.charCodeAt(0))], { type: kind });
    const spans = [];
    for (let i = 0; i < times; i++) {
      const start = performance.now();
      const bitmap = await createImageBitmap(blob, { premultiplyAlpha: 'none', colorSpaceConversion: 'none' });
      spans.push(performance.now() - start);
      bitmap.close();
    }
    return spans.sort((a, b) => a - b)[Math.floor(spans.length / 2)];
  }, { data: bytes.toString('base64'), kind: type, times: DECODES });
}

const work = mkdtempSync(path.join(os.tmpdir(), 'quilmore-encodings-'));
const browser = await launch();
try {
  const page = await (await browser.newContext(PHONE)).newPage();
  await page.goto('about:blank');
  const names = readdirSync(assets).filter((name) => Object.values(SETS).some((set) => set.test(name)));
  const encoded = await pooled(names.map((name) => () => encode(name, work)));
  for (const [setName, set] of Object.entries(SETS)) {
    const totals = { png: [0, 0], zopfli: [0, 0], webp: [0, 0] };
    let zopfliSeconds = 0;
    let zopfliSmaller = 0;
    for (const picture of encoded.filter((e) => set.test(e.name))) {
      zopfliSeconds += picture.zopfliSeconds;
      for (const [kind, file] of Object.entries(picture.files)) {
        const bytes = readFileSync(file);
        totals[kind][0] += statSync(file).size;
        totals[kind][1] += await decodeMs(page, bytes, kind === 'webp' ? 'image/webp' : 'image/png');
      }
      if (statSync(picture.files.zopfli).size < statSync(picture.files.png).size) zopfliSmaller += 1;
    }
    const [pngBytes, pngMs] = totals.png;
    const count = encoded.filter((e) => set.test(e.name)).length;
    console.log(`${setName} (${count} pictures): PNG as generated ${pngBytes} B, decode ${pngMs.toFixed(1)} ms`);
    for (const kind of ['zopfli', 'webp']) {
      const [bytes, ms] = totals[kind];
      console.log(`  ${kind === 'zopfli' ? 'zopflipng' : 'lossless WebP'}: ${bytes} B = ${(bytes / pngBytes).toFixed(3)}x,`
        + ` decode ${ms.toFixed(1)} ms = ${(ms / pngMs).toFixed(2)}x`);
    }
    console.log(`  zopflipng smaller for ${zopfliSmaller} of ${count}, ${zopfliSeconds.toFixed(1)} s of encoding (one core each)`);
  }
} finally {
  await browser.close();
  rmSync(work, { recursive: true, force: true });
}
