// Measures the page in headless chromium at speed 1: the pace and the frame period's
// deviation from 50 ms (the page's own frame log), the CPU of the whole browser beside a
// bare page that only puts a 320x200 image on a canvas 20 times a second, the size of the
// .wasm and .js, and the time from page load to the speed prompt.
// Usage: node bench_page.js PAGE_DIR [SECONDS]
'use strict';
const fs = require('fs');
const path = require('path');
const { servePage, startChromium } = require('../../tests/web/serve');

const [pageDir, secondsText] = process.argv.slice(2);
const seconds = Number(secondsText || 20);
const kClockTicks = 100;  // USER_HZ

// The bare page: the same canvas, shown the same way, given a fresh picture every 50 ms.
const kBarePage = `<!DOCTYPE html><html><head><style>
html, body { margin: 0; height: 100%; background: #000; overflow: hidden; }
body { display: flex; align-items: center; justify-content: center; }
canvas { width: min(100vw, calc(100vh * 4 / 3)); height: min(75vw, 100vh); image-rendering: pixelated; }
</style></head><body><canvas id="screen" width="320" height="200"></canvas><script>
const context = document.getElementById('screen').getContext('2d', { alpha: false });
const image = new ImageData(320, 200);
const pixels = new Uint32Array(image.data.buffer);
let frame = 0;
setInterval(() => {
  pixels.fill(0xff000000);
  for (let x = 0; x < 320; ++x) pixels[(91 + (x + frame) % 100) * 320 + x] = 0xff00aa00;
  context.putImageData(image, 0, 0);
  ++frame;
}, 50);
</script></body></html>`;

function treeCpuSeconds(root) {
  const children = new Map();
  const times = new Map();
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const fields = fs.readFileSync(`/proc/${entry}/stat`, 'utf8').split(') ')[1].split(' ');
      const pid = Number(entry), parent = Number(fields[1]);
      times.set(pid, (Number(fields[11]) + Number(fields[12])) / kClockTicks);
      if (!children.has(parent)) children.set(parent, []);
      children.get(parent).push(pid);
    } catch (error) {
      // gone meanwhile
    }
  }
  let total = 0;
  const stack = [root];
  while (stack.length) {
    const pid = stack.pop();
    total += times.get(pid) || 0;
    stack.push(...(children.get(pid) || []));
  }
  return total;
}

async function cpuOver(chromium, page, span) {
  await new Promise((r) => setTimeout(r, 1000));  // past the page's start
  const pid = chromium.browser.process().pid;
  const before = treeCpuSeconds(pid), start = Date.now();
  await new Promise((r) => setTimeout(r, span * 1000));
  return (treeCpuSeconds(pid) - before) / ((Date.now() - start) / 1000);
}

function percentile(values, p) {
  const ordered = [...values].sort((a, b) => a - b);
  const k = (ordered.length - 1) * p / 100, lo = Math.floor(k), hi = Math.min(lo + 1, ordered.length - 1);
  return ordered[lo] + (ordered[hi] - ordered[lo]) * (k - lo);
}

async function measureGame(url) {
  const chromium = await startChromium();
  try {
    const page = await chromium.browser.newPage();
    await page.setViewport({ width: 960, height: 720 });
    await page.goto(url + '?frame-log');
    await page.waitForFunction(() => window.walkerhuntFrameLog.some((l) => l.startsWith('wait')), { timeout: 30000 });
    const prompt = await page.evaluate(() => Number(window.walkerhuntFrameLog.find((l) => l.startsWith('wait')).split(' ')[1]));
    await page.keyboard.press('Enter');
    for (let i = 0; i < 8; ++i) await page.keyboard.press('ArrowUp');  // parked where nothing hits
    const cpu = await cpuOver(chromium, page, seconds);
    const log = await page.evaluate(() => window.walkerhuntFrameLog.slice());
    const ended = await page.evaluate(() => window.walkerhuntState().ended);
    const frames = log.filter((l) => l.startsWith('frame ')).map((l) => Number(l.split(' ')[1]));
    const used = frames.slice(20);  // past the start and the parking
    const periods = used.slice(1).map((t, i) => t - used[i]);
    const deviations = periods.map((p) => Math.abs(p - 0.05) * 1000);
    return {
      prompt, cpu, ended,
      framesPerSecond: (used.length - 1) / (used[used.length - 1] - used[0]),
      p50: percentile(deviations, 50), p99: percentile(deviations, 99),
      shows: log.filter((l) => l.startsWith('show ')).length / (used[used.length - 1] - frames[0]),
    };
  } finally {
    await chromium.close();
  }
}

async function measureBare() {
  const chromium = await startChromium();
  try {
    const page = await chromium.browser.newPage();
    await page.setViewport({ width: 960, height: 720 });
    await page.setContent(kBarePage);
    return await cpuOver(chromium, page, seconds);
  } finally {
    await chromium.close();
  }
}

async function main() {
  const dir = path.resolve(pageDir);
  const { server, url } = await servePage(dir);
  try {
    const game = await measureGame(url);
    const bare = await measureBare();
    const size = (name) => fs.statSync(path.join(dir, name)).size;
    const kib = (n) => (n / 1024).toFixed(0) + ' KiB';
    console.log(`page, ${seconds} s at speed 1 in a 960x720 viewport of headless chromium${game.ended ? ' (the game ended early!)' : ''}`);
    console.log(`  frames a second           ${game.framesPerSecond.toFixed(2)} (pace ${((game.framesPerSecond / 20 - 1) * 100).toFixed(2)}%)`);
    console.log(`  period off 50 ms p50/p99  ${game.p50.toFixed(2)} / ${game.p99.toFixed(2)} ms`);
    console.log(`  pictures to the canvas    ${game.shows.toFixed(1)} a second`);
    console.log(`  CPU, all of chromium      ${game.cpu.toFixed(3)} of a core; bare canvas page ${bare.toFixed(3)}; ratio ${(game.cpu / bare).toFixed(2)}`);
    console.log(`  size                      walkerhunt.wasm ${kib(size('walkerhunt.wasm'))}, walkerhunt.js ${kib(size('walkerhunt.js'))}, index.html ${kib(size('index.html'))}`);
    console.log(`  page load to the prompt   ${(game.prompt * 1000).toFixed(0)} ms`);
  } finally {
    server.close();
  }
}

main().catch((error) => {
  console.error('bench-web: ' + (error.message || error));
  process.exit(1);
});
