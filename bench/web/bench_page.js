// Measures the page in headless chromium at speed 1: the CPU of the whole browser while the
// page plays as a player has it, beside a bare page that only puts a 320x200 image on a canvas
// 20 times a second through the same scaling; then, in a page with its frame log, the pace and
// the frame period's deviation from 50 ms, the latency from a key to the picture of the frame
// that took it (the log's key and show lines) and the length of the links that share a
// 2-minute and a 10-minute game; the time from a fresh browser's navigation to the speed prompt
// waiting for a key (the log's wait line), over several loads, with when the script and the
// program's code had come and when the prompt's picture was shown; the time a watched
// replay takes to jump back near the end of a 12,000-frame game (10 minutes at speed 1), from
// the key to the picture of the frame jumped to; the size of the .wasm and .js (gzipped too);
// and what a fresh browser's first visit transfers from scripts/serve-page (a counting relay),
// beside the page's files.
// Usage: node bench_page.js PAGE_DIR [SECONDS]
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const { servePage, startChromium, firstVisit } = require('../../tests/web/serve');
const { movingGame } = require('../../tests/web/games');

const [pageDir, secondsText] = process.argv.slice(2);
const seconds = Number(secondsText || 20);
const kClockTicks = 100;  // USER_HZ

// The bare page: the same canvases, shown and scaled the same way (sharp_scaler.js), given a
// fresh picture every 50 ms.
function barePage(scaler) {
  return `<!DOCTYPE html><html><head><style>
html, body { margin: 0; height: 100%; background: #000; overflow: hidden; }
body { display: flex; align-items: center; justify-content: center; }
#view { width: min(100vw, calc(100vh * 4 / 3)); height: min(75vw, 100vh); display: block; }
#screen { display: none; }
</style></head><body><canvas id="view"></canvas><canvas id="screen" width="320" height="200"></canvas><script>
const Module = {};
${scaler}
const view = document.getElementById('view'), screen = document.getElementById('screen');
const box = view.getBoundingClientRect();
view.width = Math.round(box.width * devicePixelRatio);
view.height = Math.round(box.height * devicePixelRatio);
const show = Module.walkerhuntScaler(screen, view);
const context = screen.getContext('2d', { alpha: false });
const image = new ImageData(320, 200);
const pixels = new Uint32Array(image.data.buffer);
let frame = 0;
setInterval(() => {
  pixels.fill(0xff000000);
  for (let x = 0; x < 320; ++x) pixels[(91 + (x + frame) % 100) * 320 + x] = 0xff00aa00;
  context.putImageData(image, 0, 0);
  show();
  ++frame;
}, 50);
</script></body></html>`;
}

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

async function cpuOver(chromium, span) {
  await new Promise((r) => setTimeout(r, 1000));  // past the page's start
  const pid = chromium.browser.process().pid;
  const before = treeCpuSeconds(pid), start = performance.now();
  await new Promise((r) => setTimeout(r, span * 1000));
  return (treeCpuSeconds(pid) - before) / ((performance.now() - start) / 1000);
}

function percentile(values, p) {
  const ordered = [...values].sort((a, b) => a - b);
  const k = (ordered.length - 1) * p / 100, lo = Math.floor(k), hi = Math.min(lo + 1, ordered.length - 1);
  return ordered[lo] + (ordered[hi] - ordered[lo]) * (k - lo);
}

// A fresh page at 960x720, its game started at speed 1 and the craft parked where nothing hits.
async function startParked(chromium, address) {
  const page = await chromium.browser.newPage();
  await page.setViewport({ width: 960, height: 720 });
  await page.goto(address);
  await page.waitForFunction(() => window.walkerhuntState().atPrompt, { timeout: 30000 });
  await page.keyboard.press('Enter');
  for (let i = 0; i < 8; ++i) await page.keyboard.press('ArrowUp');
  return page;
}

// The CPU of the page as a player has it: no frame log, which only the measuring asks for.
async function measurePlayersPage(url) {
  const chromium = await startChromium();
  try {
    await startParked(chromium, url);
    return await cpuOver(chromium, seconds);
  } finally {
    await chromium.close();
  }
}

// The rest from the page's frame log, in a browser of its own: the same time parked, then
// the isolated keys.
async function measureLoggedPage(url) {
  const chromium = await startChromium();
  try {
    const page = await startParked(chromium, url + '?frame-log');
    await new Promise((r) => setTimeout(r, (1 + seconds) * 1000));
    // Isolated keys, 0.3 s apart plus a little more each time so that they come at every
    // moment of a frame: left and right by turns, so the craft stays where it is.
    const isolatedFrom = await page.evaluate(() => performance.now() / 1000);
    for (let i = 0; i < 40; ++i) {
      await new Promise((r) => setTimeout(r, 300 + (i * 7) % 50));
      await page.keyboard.press(i % 2 ? 'ArrowRight' : 'ArrowLeft');
    }
    await new Promise((r) => setTimeout(r, 300));
    const log = await page.evaluate(() => window.walkerhuntFrameLog.slice());
    const ended = await page.evaluate(() => window.walkerhuntState().ended);
    const frames = log.filter((l) => l.startsWith('frame ')).map((l) => Number(l.split(' ')[1]));
    const used = frames.slice(20);  // past the start and the parking
    const periods = used.slice(1).map((t, i) => t - used[i]);
    const deviations = periods.map((p) => Math.abs(p - 0.05) * 1000);
    // From each key's arrival to the first picture shown after the poll that took it.
    const latencies = [];
    log.forEach((line, i) => {
      if (!line.startsWith('key ') || Number(line.split(' ')[1]) < isolatedFrom) return;
      const shown = log.slice(i + 1).find((l) => l.startsWith('show '));
      if (shown) latencies.push((Number(shown.split(' ')[1]) - Number(line.split(' ')[1])) * 1000);
    });
    const tail = latencies;  // the isolated keys whose lines the log has written out
    const links = {};
    for (const minutes of [2, 10])
      links[minutes] = (await page.evaluate((text) => window.walkerhuntLink.encode(text), movingGame(minutes * 1200))).length + url.length + '#replay='.length;
    return {
      ended, links,
      keyMean: tail.reduce((a, b) => a + b, 0) / tail.length, keyMax: Math.max(...tail), keys: tail.length,
      framesPerSecond: (used.length - 1) / (used[used.length - 1] - used[0]),
      p50: percentile(deviations, 50), p99: percentile(deviations, 99),
      shows: log.filter((l) => l.startsWith('show ')).length / (used[used.length - 1] - frames[0]),
    };
  } finally {
    await chromium.close();
  }
}

// The jumps of a watched replay near frame 12,000 of a 12,000-frame game: the craft parked
// where nothing hits it, the walker striding and firing throughout. Recorded at speed 50, which
// changes only its pauses (its frames are those of the game at speed 1), so that watched at 8x
// it comes near its end in a few seconds. Paused there, Left steps one frame back (the
// recording played again unseen to it) and Space plays on from there (a new run, unseen to it);
// each from the key's event to the frame log's show line of the picture jumped to.
const kSeekFrames = 12000;
function parkedGame() {
  const lines = ['# walkerhunt recording; the craft parked where nothing hits it', 'speed 50', 'clock 43200'];
  for (let poll = 1; poll <= 8; ++poll) lines.push(`key ${poll} up`);
  lines.push(`polls ${kSeekFrames}`);
  return lines.join('\n') + '\n';
}

async function measureSeek(url) {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'walkerhunt-bench-seek-'));
  const chromium = await startChromium();
  try {
    const file = path.join(work, 'parked.script');
    fs.writeFileSync(file, parkedGame());
    const page = await chromium.browser.newPage();
    await page.setViewport({ width: 960, height: 720 });
    await page.goto(url + '?frame-log');
    await page.waitForFunction(() => window.walkerhuntFrameLog.some((l) => l.startsWith('wait')), { timeout: 30000 });
    await page.evaluate(() => {
      window.benchKeyTimes = [];
      window.addEventListener('keydown', (event) => window.benchKeyTimes.push(event.timeStamp / 1000));
    });
    const frameAtLeast = (frame) => page.waitForFunction((n) => {
      const m = document.title.match(/frame (\d+) of/);
      return m && Number(m[1]) >= n;
    }, { timeout: 60000, polling: 5 }, frame);
    const titled = (pattern) => page.waitForFunction((p) => new RegExp(p).test(document.title), { timeout: 60000 }, pattern);
    const press = async (key, times = 1) => { for (let i = 0; i < times; ++i) await page.keyboard.press(key); };
    await (await page.$('#open-file')).uploadFile(file);
    await frameAtLeast(1);
    await press('ArrowUp', 3);
    await frameAtLeast(kSeekFrames - 1000);
    await press('Space');
    await titled(' - paused$');
    await press('ArrowDown', 5);  // a quarter of the rate: near the end, slowly enough to pause
    await press('Space');
    await titled(' - 1/4x$');
    await frameAtLeast(kSeekFrames - 200);
    await press('Space');
    await titled(' - paused$');
    const frameOf = async () => Number((await page.title()).match(/frame (\d+) of/)[1]);
    const pausedAt = await frameOf();
    // From the key to the first picture shown after it.
    const jump = async (key) => {
      const keys = await page.evaluate(() => window.benchKeyTimes.length);
      await press(key);
      await page.waitForFunction((n) => window.benchKeyTimes.length > n, {}, keys);
      const keyTime = await page.evaluate(() => window.benchKeyTimes[window.benchKeyTimes.length - 1]);
      const shown = await page.waitForFunction((t) => window.walkerhuntFrameLog.find(
        (l) => l.startsWith('show ') && Number(l.split(' ')[1]) > t), { timeout: 60000, polling: 5 }, keyTime);
      return (Number((await shown.jsonValue()).split(' ')[1]) - keyTime) * 1000;
    };
    // The longest the page stopped at once meanwhile (chromium's long tasks, over 50 ms).
    await page.evaluate(() => {
      window.benchLongestTask = 0;
      new PerformanceObserver((list) => {
        for (const entry of list.getEntries()) window.benchLongestTask = Math.max(window.benchLongestTask, entry.duration);
      }).observe({ type: 'longtask' });
    });
    const back = [], on = [];
    for (let round = 0; round < 3; ++round) {
      const at = await frameOf();
      back.push(await jump('ArrowLeft'));
      back.push(await jump('ArrowLeft'));
      await titled(` frame ${at - 2} of ${kSeekFrames} - 1/4x - paused$`);
      on.push(await jump('Space'));
      await press('Space');
      await titled(' - paused$');
    }
    if (await page.evaluate(() => window.walkerhuntState().ended)) throw new Error('the watched game reached its end');
    const mean = (values) => values.reduce((a, b) => a + b, 0) / values.length;
    return { pausedAt, backMean: mean(back), backMax: Math.max(...back), onMean: mean(on), onMax: Math.max(...on),
             backs: back.length, ons: on.length, longestTask: await page.evaluate(() => window.benchLongestTask) };
  } finally {
    await chromium.close();
    fs.rmSync(work, { recursive: true, force: true });
  }
}

// Save clip, 10 s into a parked game: from the click to the clip's bytes back from its worker,
// and the frame period's deviation from 50 ms meanwhile and for a second after, beside the
// rest of the game.
async function measureClip(url) {
  const chromium = await startChromium();
  try {
    const page = await startParked(chromium, url + '?frame-log');
    await page.waitForFunction(() => window.walkerhuntState().polls >= 230, { timeout: 60000 });
    const clicked = await page.evaluate(() => {
      window.benchClipDone = null;
      const clicked = performance.now();
      const wait = () => { if (window.walkerhuntLastClip) window.benchClipDone = performance.now(); else setTimeout(wait, 1); };
      document.getElementById('clip').click();
      wait();
      return clicked;
    });
    await page.waitForFunction(() => window.benchClipDone !== null, { timeout: 60000, polling: 5 });
    const done = await page.evaluate(() => window.benchClipDone);
    await page.waitForFunction((t) => window.walkerhuntState().polls >= t, { timeout: 60000 }, 290);
    const log = await page.evaluate(() => window.walkerhuntFrameLog);
    const frames = log.filter((l) => l.startsWith('frame ')).map((l) => Number(l.split(' ')[1]) * 1000);
    const during = [], others = [];
    for (let i = 1; i < frames.length; ++i) {
      const off = Math.abs(frames[i] - frames[i - 1] - 50);
      (frames[i] >= clicked && frames[i] <= done + 1000 ? during : others).push(off);
    }
    const bytes = await page.evaluate(() => window.walkerhuntLastClip.bytes.length);
    return { ms: done - clicked, bytes, duringMax: Math.max(...during), during: during.length,
             othersP99: percentile(others, 99), othersMax: Math.max(...others) };
  } finally {
    await chromium.close();
  }
}

// From the navigation (the page's time origin) to the speed prompt waiting for a key, each in
// a fresh browser of its own, as a first visit: beside it, when walkerhunt.js and
// walkerhunt.wasm had come (resource timing) and when the prompt's picture was painted (the
// log's first show line). One load says little on a shared machine: the median and the range.
const kLoads = 7;
async function measureLoads(url) {
  const loads = [];
  for (let i = 0; i < kLoads; ++i) {
    const chromium = await startChromium();
    try {
      const page = await chromium.browser.newPage();
      await page.setViewport({ width: 960, height: 720 });
      await page.goto(url + '?frame-log');
      await page.waitForFunction(() => window.walkerhuntFrameLog.some((l) => l.startsWith('show ')) &&
                                 window.walkerhuntFrameLog.some((l) => l.startsWith('wait')), { timeout: 30000 });
      loads.push(await page.evaluate(() => {
        const at = (kind) => Number(window.walkerhuntFrameLog.find((l) => l.startsWith(kind)).split(' ')[1]) * 1000;
        const came = (name) => performance.getEntriesByType('resource').find((e) => e.name.endsWith('/' + name)).responseEnd;
        return { prompt: at('wait'), shown: at('show '), script: came('walkerhunt.js'), code: came('walkerhunt.wasm') };
      }));
    } finally {
      await chromium.close();
    }
  }
  const of = (key) => loads.map((load) => load[key]);
  return { median: (key) => percentile(of(key), 50), min: (key) => Math.min(...of(key)), max: (key) => Math.max(...of(key)) };
}

async function measureBare() {
  const chromium = await startChromium();
  try {
    const page = await chromium.browser.newPage();
    await page.setViewport({ width: 960, height: 720 });
    await page.setContent(barePage(fs.readFileSync(path.join(__dirname, '../../src/frontends/web/sharp_scaler.js'), 'utf8')));
    return await cpuOver(chromium, seconds);
  } finally {
    await chromium.close();
  }
}

async function main() {
  const dir = path.resolve(pageDir);
  const { server, url } = await servePage(dir);
  try {
    const cpu = await measurePlayersPage(url);
    const bare = await measureBare();
    const game = await measureLoggedPage(url);
    const seek = await measureSeek(url);
    const visit = await firstVisit(dir);
    const clip = await measureClip(url);
    const loads = await measureLoads(url);
    const size = (name) => fs.statSync(path.join(dir, name)).size;
    const kib = (n) => (n / 1024).toFixed(0) + ' KiB';
    // As gzip -9 packs them (zlib's own level 9 packs the .wasm a little worse).
    const gzipped = (name) => execFileSync('gzip', ['-9c', path.join(dir, name)], { maxBuffer: 1 << 26 }).length;
    console.log(`page, ${seconds} s at speed 1 in a 960x720 viewport of headless chromium${game.ended ? ' (the game ended early!)' : ''}`);
    console.log(`  frames a second           ${game.framesPerSecond.toFixed(2)} (pace ${((game.framesPerSecond / 20 - 1) * 100).toFixed(2)}%)`);
    console.log(`  period off 50 ms p50/p99  ${game.p50.toFixed(2)} / ${game.p99.toFixed(2)} ms`);
    console.log(`  pictures to the canvas    ${game.shows.toFixed(1)} a second`);
    console.log(`  CPU, all of chromium      ${cpu.toFixed(3)} of a core; bare canvas page ${bare.toFixed(3)}; ratio ${(cpu / bare).toFixed(2)}`);
    console.log(`  size                      walkerhunt.wasm ${kib(size('walkerhunt.wasm'))}, walkerhunt.js ${kib(size('walkerhunt.js'))}, index.html ${kib(size('index.html'))}`);
    const packed = { wasm: gzipped('walkerhunt.wasm'), js: gzipped('walkerhunt.js') };
    console.log(`  gzipped (gzip -9)         walkerhunt.wasm ${packed.wasm} + walkerhunt.js ${packed.js} = ${packed.wasm + packed.js} bytes (${((packed.wasm + packed.js) / 1024).toFixed(1)} KiB)`);
    const ms = (value) => value.toFixed(0);
    console.log(`  page load to the prompt   median ${ms(loads.median('prompt'))} ms (${ms(loads.min('prompt'))}-${ms(loads.max('prompt'))} in ${kLoads} fresh browsers); medians: walkerhunt.js come at ${ms(loads.median('script'))} ms, walkerhunt.wasm ${ms(loads.median('code'))} ms, the prompt's picture painted at ${ms(loads.median('shown'))} ms`);
    console.log(`  key to picture            mean ${game.keyMean.toFixed(1)} ms, max ${game.keyMax.toFixed(1)} ms (${game.keys} isolated keys)`);
    console.log(`  a shared game's link      2 minutes ${game.links[2]} bytes, 10 minutes ${game.links[10]} bytes`);
    console.log(`  a first visit transfers   ${visit.bytes} bytes for ${visit.files} bytes of files (${visit.ratio.toFixed(3)}x), the service worker's install included`);
    console.log(`  Save clip of 10 s         ${clip.ms.toFixed(0)} ms from the click to the GIF (${kib(clip.bytes)}); frames meanwhile off 50 ms at most ${clip.duringMax.toFixed(1)} ms (${clip.during}), otherwise p99 ${clip.othersP99.toFixed(1)}, max ${clip.othersMax.toFixed(1)} ms`);
    console.log(`  a jump back, watching     paused at frame ${seek.pausedAt} of ${kSeekFrames}, key to picture: Left mean ${seek.backMean.toFixed(0)} ms, max ${seek.backMax.toFixed(0)} ms (${seek.backs}); Space on from there mean ${seek.onMean.toFixed(0)} ms, max ${seek.onMax.toFixed(0)} ms (${seek.ons}); the longest the page stopped meanwhile ${seek.longestTask ? seek.longestTask.toFixed(0) + ' ms' : 'under 50 ms (no long task)'}`);
  } finally {
    server.close();
  }
}

main().catch((error) => {
  console.error('bench-web: ' + (error.message || error));
  process.exit(1);
});
