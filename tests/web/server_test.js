// The page's server and its caching, in headless chromium: `./scripts/play --web --port N`
// serves with no-cache and an ETag, is reused when started again, names --port when another
// program has the port, and kept games survive a restart (one address, one storage); a rebuilt
// page comes whole on the next reload, the service worker's cache replaced whole; a first visit
// transfers little more than the page's files.
// Usage: node server_test.js PAGE_DIR
'use strict';
const assert = require('assert/strict');
const { execFileSync, spawn } = require('child_process');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const { startChromium, freePort, firstVisit } = require('./serve');

const [pageDir] = process.argv.slice(2);
const repo = path.resolve(__dirname, '../..');
const kWait = { timeout: 30000, polling: 20 };
const kServerWait = 120000;  // ms: the build before serving is only checked, but under load

// `command` with `args`, until it prints its address (resolves to the child) or ends first
// (rejects with what it said).
function startServer(command, args) {
  const child = spawn(command, args, { stdio: ['ignore', 'pipe', 'pipe'] });
  let out = '', err = '';
  child.stderr.on('data', (data) => { err += data; });
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error(`no address from ${command} in time: ${err}`)), kServerWait);
    child.stdout.on('data', (data) => {
      out += data;
      if (/open http:\/\/127\.0\.0\.1:\d+\//.test(out)) {
        clearTimeout(timer);
        resolve(child);
      }
    });
    child.on('exit', (code) => {
      clearTimeout(timer);
      reject(Object.assign(new Error(`${command} ended with ${code}: ${out}${err}`), { code, out, err }));
    });
  });
}

function stopServer(child) {
  return new Promise((resolve) => {
    child.on('exit', resolve);
    child.kill('SIGTERM');
  });
}

// Runs to its end: its status and what it said.
function run(command, args) {
  return new Promise((resolve) => {
    const child = spawn(command, args, { stdio: ['ignore', 'pipe', 'pipe'] });
    let out = '', err = '';
    child.stdout.on('data', (data) => { out += data; });
    child.stderr.on('data', (data) => { err += data; });
    child.on('exit', (code) => resolve({ code, out, err }));
  });
}

function get(url, headers = {}) {
  return new Promise((resolve, reject) => {
    http.get(url, { headers }, (response) => {
      response.resume();
      response.on('end', () => resolve(response));
    }).on('error', reject);
  });
}

async function playAndLeave(page) {
  await page.waitForFunction(() => window.walkerhuntState().atPrompt &&
                             window.walkerhuntFrameLog.some((l) => l.startsWith('wait')), kWait);
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => window.walkerhuntState().polls >= 5, kWait);
  await page.keyboard.press('Escape');
  await page.waitForFunction(() => window.walkerhuntState().ended, kWait);
}

const listed = (page) => page.$$eval('#kept-list button', (buttons) => buttons.map((b) => b.textContent));

// The README's command: the port asked for, its caching headers, a second start reusing it,
// and a game kept before a restart still listed after it.
async function oneAddress(chromium) {
  const port = await freePort();
  const url = `http://127.0.0.1:${port}/`;
  let server = await startServer(path.join(repo, 'scripts/play'), ['--web', '--port', String(port)]);
  try {
    const first = await get(url);
    assert.equal(first.statusCode, 200);
    assert.equal(first.headers['cache-control'], 'no-cache');
    assert.match(first.headers.etag, /^"[0-9a-f]+-[0-9a-f]+"$/);
    const again = await get(url, { 'If-None-Match': first.headers.etag });
    assert.equal(again.statusCode, 304, 'a file the browser has comes back as a bare 304');

    const second = await run(path.join(repo, 'scripts/play'), ['--web', '--port', String(port)]);
    assert.equal(second.code, 0, second.err);
    assert.equal(second.out, `walkerhunt: the page is already served at ${url} (by walkerhunt started before; open it in a browser)\n`);
    assert.doesNotMatch(second.err, /first build|jobserver/, 'a build done before says nothing');

    const page = await chromium.browser.newPage();
    await page.goto(url + '?frame-log');
    await page.click('#keep');
    await playAndLeave(page);
    assert.equal((await listed(page)).length, 1);
    await page.close();

    await stopServer(server);
    server = await startServer(path.join(repo, 'scripts/play'), ['--web', '--port', String(port)]);
    const after = await chromium.browser.newPage();
    await after.goto(url);
    await after.waitForFunction(() => document.querySelectorAll('#kept-list button').length > 0, kWait);
    assert.equal((await listed(after)).length, 1, 'the game kept before the restart is listed');
    assert.equal(await after.$eval('#keep', (e) => e.checked), true, 'and the choice remembered');
    await after.close();
  } finally {
    await stopServer(server);
  }
  console.log('server test: one address, kept games survive a restart');
}

// A port another program listens on: one line naming the option, status 1.
async function portTaken() {
  const other = http.createServer((request, response) => response.end('not walkerhunt'));
  await new Promise((resolve) => other.listen(0, '127.0.0.1', resolve));
  const port = other.address().port;
  try {
    const taken = await run(path.join(repo, 'scripts/play'), ['--web', '--port', String(port)]);
    assert.equal(taken.code, 1);
    assert.equal(taken.err, `walkerhunt: port ${port} is taken by another program: choose another with --port N\n`);
    const bad = await run(path.join(repo, 'scripts/play'), ['--web', '--port', '99999']);
    assert.deepEqual([bad.code, bad.err], [2, 'walkerhunt: --port 99999 is no port (1 to 65535)\n']);
  } finally {
    other.close();
  }
}

// A page served and kept by its service worker, then rebuilt with every file changed: the next
// reload has every file new, and the worker's cache holds only the new build, whole.
async function rebuiltWhole(chromium, work) {
  const copy = path.join(work, 'page');
  fs.cpSync(pageDir, copy, { recursive: true });
  const port = await freePort();
  const url = `http://127.0.0.1:${port}/`;
  const server = await startServer('python3', [path.join(repo, 'scripts/serve-page'), copy, String(port)]);
  const page = await chromium.browser.newPage();
  try {
    await page.goto(url);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, kWait);
    const before = await page.evaluate(() => caches.keys());

    // The change: a mark in the page and the program, a custom section at the wasm's end,
    // a byte more in the manifest and the icons (past a PNG's end); then the build's last step.
    fs.appendFileSync(path.join(copy, 'index.html'), '<!-- rebuilt -->\n');
    fs.appendFileSync(path.join(copy, 'walkerhunt.js'), '\nwindow.walkerhuntRebuilt = true;\n');
    fs.appendFileSync(path.join(copy, 'walkerhunt.wasm'), Buffer.from([0, 5, 4, 0x6d, 0x61, 0x72, 0x6b]));
    for (const name of ['walkerhunt.webmanifest', 'icons/walkerhunt-64.png', 'icons/walkerhunt-192.png', 'icons/walkerhunt-512.png',
                        'clip_worker.js', 'walkerhunt-clip.js'])
      fs.appendFileSync(path.join(copy, name), '\n');
    fs.appendFileSync(path.join(copy, 'walkerhunt-clip.wasm'), Buffer.from([0, 5, 4, 0x6d, 0x61, 0x72, 0x6b]));
    execFileSync('cmake', [`-DSOURCE=${path.join(repo, 'src/frontends/web/service-worker.js')}`, `-DPAGE=${copy}`,
                           '-P', path.join(repo, 'src/frontends/web/stamp_service_worker.cmake')]);

    await page.reload();
    await page.waitForFunction(() => window.walkerhuntRebuilt === true && window.walkerhuntState().atPrompt, kWait);
    assert.match(await page.content(), /<!-- rebuilt -->/);
    // What the page loaded, by its sizes in the browser's resource timing: the new build's.
    const loaded = await page.evaluate(() => [...performance.getEntriesByType('navigation'),
                                              ...performance.getEntriesByType('resource')]
      .map((entry) => [new URL(entry.name).pathname, entry.encodedBodySize]));
    for (const [name, size] of loaded)
      assert.equal(size, fs.statSync(path.join(copy, name === '/' ? 'index.html' : name)).size, `${name} is the new build's`);
    assert.ok(loaded.some(([name]) => name === '/walkerhunt.wasm'), 'the program loaded afresh');

    const kept = () => page.evaluate(async () => {
      const names = await caches.keys();
      const files = {};
      for (const name of names) {
        const cache = await caches.open(name);
        for (const request of await cache.keys())
          files[new URL(request.url).pathname] = (await (await cache.match(request)).arrayBuffer()).byteLength;
      }
      return { names, files };
    });
    await page.waitForFunction((old) => caches.keys().then((names) => names.length === 1 && names[0] !== old[0]), kWait, before);
    const { names, files } = await kept();
    assert.notDeepEqual(names, before, 'a cache of its own for the new build');
    const sizes = {};
    for (const name of ['index.html', 'walkerhunt.js', 'walkerhunt.wasm', 'walkerhunt.webmanifest',
                        'icons/walkerhunt-64.png', 'icons/walkerhunt-192.png', 'icons/walkerhunt-512.png',
                        'clip_worker.js', 'walkerhunt-clip.js', 'walkerhunt-clip.wasm'])
      sizes[name === 'index.html' ? '/' : '/' + name] = fs.statSync(path.join(copy, name)).size;
    assert.deepEqual(files, sizes, 'the cache holds the new build whole');
  } finally {
    await page.close();
    await stopServer(server);
  }
  console.log('server test: a rebuilt page comes whole, its cache replaced whole');
}

async function main() {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'walkerhunt-server-'));
  const chromium = await startChromium();
  try {
    await oneAddress(chromium);
    await portTaken();
    await rebuiltWhole(chromium, work);
  } finally {
    await chromium.close();
    fs.rmSync(work, { recursive: true, force: true });
  }
  // A fresh browser's first visit: the page's files and little more.
  const visit = await firstVisit(path.resolve(pageDir));
  console.log(`server test: a first visit transfers ${visit.bytes} bytes for ${visit.files} bytes of files (${visit.ratio.toFixed(3)}x)`);
  assert.ok(visit.ratio <= 1.1, 'a first visit transfers at most 1.1 times the files');
  console.log('server test: passed');
}

main().catch((error) => {
  console.error('server test: ' + (error.stack || error));
  process.exit(1);
});
