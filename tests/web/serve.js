// A static server for the page's folder on 127.0.0.1 and a free port, and Debian's chromium
// started headless on a fresh profile: what the browser test and the benchmark share.
'use strict';
const { spawn } = require('child_process');
const fs = require('fs');
const http = require('http');
const net = require('net');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

const kTypes = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                 '.webmanifest': 'application/manifest+json', '.png': 'image/png' };

function servePage(dir) {
  const server = http.createServer((request, response) => {
    let name = new URL(request.url, 'http://127.0.0.1').pathname;
    if (name.endsWith('/')) name += 'index.html';
    const file = path.join(dir, path.normalize(name));
    if (!file.startsWith(dir)) {
      response.writeHead(403).end();
      return;
    }
    fs.readFile(file, (error, data) => {
      if (error) {
        response.writeHead(404).end();
        return;
      }
      response.writeHead(200, { 'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream' });
      response.end(data);
    });
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => resolve({ server, url: `http://127.0.0.1:${server.address().port}/` }));
  });
}

// A port no program listens on now, from the system.
function freePort() {
  return new Promise((resolve, reject) => {
    const probe = net.createServer();
    probe.on('error', reject);
    probe.listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

// A TCP relay on a free port of its own to the server on `port` that counts every byte the
// server sends (headers and bodies): what a browser's visit transfers.
function countingRelay(port) {
  const counted = { bytes: 0 };
  const relay = net.createServer((client) => {
    const server = net.connect(port, '127.0.0.1');
    server.on('data', (data) => { counted.bytes += data.length; });
    client.pipe(server).pipe(client);
    for (const [a, b] of [[client, server], [server, client]]) a.on('error', () => b.destroy());
  });
  return new Promise((resolve) => {
    relay.listen(0, '127.0.0.1', () => resolve({ relay, counted, url: `http://127.0.0.1:${relay.address().port}/` }));
  });
}

// The page's files in `dir` and their bytes, as scripts/serve-page serves them.
function pageFiles(dir) {
  const files = {};
  for (const name of fs.readdirSync(dir, { recursive: true })) {
    const file = path.join(dir, name);
    if (fs.statSync(file).isFile() && !name.startsWith('.')) files[name] = fs.statSync(file).size;
  }
  return files;
}

async function startChromium() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'walkerhunt-chromium-'));
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  // Noting the stacks at the page's waits (page_helpers.js) needs each frame named as it is: the
  // engine's inlining of one wasm function into another may name a frame after the wrong one.
  if (process.env.WH_WAIT_FRAMES) args.push('--js-flags=--no-wasm-inlining');
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,  // --headless
    userDataDir: profile,
    args,
  });
  const close = async () => {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return { browser, close };
}

// A fresh browser's first visit to the page in `dir` served by scripts/serve-page, through a
// counting relay: every byte the server sent until the page is at its prompt and the service
// worker has kept every file, beside the bytes of the page's files.
async function firstVisit(dir) {
  const port = await freePort();
  const server = spawn('python3', [path.join(__dirname, '../../scripts/serve-page'), dir, String(port)],
                       { stdio: ['ignore', 'pipe', 'inherit'] });
  await new Promise((resolve, reject) => {
    server.stdout.on('data', (data) => { if (/open http/.test(data)) resolve(); });
    server.on('exit', (code) => reject(new Error('scripts/serve-page ended with ' + code)));
  });
  const { relay, counted, url } = await countingRelay(port);
  const chromium = await startChromium();
  try {
    const page = await chromium.browser.newPage();
    await page.goto(url);
    const wait = { timeout: 60000, polling: 20 };
    await page.waitForFunction(() => window.walkerhuntState && window.walkerhuntState().atPrompt, wait);
    await page.waitForFunction(async () => {
      const names = (await caches.keys()).filter((name) => name.startsWith('walkerhunt-page-'));
      return names.length === 1 && (await (await caches.open(names[0])).keys()).length === 10 &&
             navigator.serviceWorker.controller !== null;
    }, wait);
    const files = Object.values(pageFiles(dir)).reduce((a, b) => a + b, 0);
    return { bytes: counted.bytes, files, ratio: counted.bytes / files };
  } finally {
    await chromium.close();
    relay.close();
    server.kill('SIGTERM');
  }
}

module.exports = { firstVisit,  servePage, startChromium, freePort, countingRelay, pageFiles };
