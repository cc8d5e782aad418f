// What a browser test of the page does every time: the page served and chromium started for a
// run of checks, a work folder beside, and waits on the page's own state.
'use strict';
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { servePage, startChromium } = require('./serve');

const kWait = { timeout: 20000, polling: 20 };

// Each page the browser opens notes the wasm functions on the stack whenever the game waits
// (by index: the served page has no names), into `frames`: what tests/web/never_waits.py holds
// against the functions left out of ASYNCIFY's instrumenting.
function noteWaitStacks(browser, frames) {
  const newPage = browser.newPage.bind(browser);
  browser.newPage = async (...args) => {
    const page = await newPage(...args);
    await page.exposeFunction('walkerhuntWaitFrames', (indices) => indices.forEach((i) => frames.add(i)));
    await page.evaluateOnNewDocument(() => {
      Error.stackTraceLimit = 1000;
      const seen = new Set();
      const note = () => {
        const fresh = [];
        for (const m of new Error().stack.matchAll(/wasm-function\[(\d+)\]/g))
          if (!seen.has(m[1])) seen.add(m[1]), fresh.push(m[1]);
        if (fresh.length) window.walkerhuntWaitFrames(fresh);
      };
      // The page's Module, whichever script makes it, has its wait wrapped once it is given.
      const watch = (module) => {
        if (!module || Object.getOwnPropertyDescriptor(module, 'walkerhuntPage')) return;
        let api;
        Object.defineProperty(module, 'walkerhuntPage', {
          configurable: true, enumerable: true, get: () => api,
          set: (value) => {
            const wait = value.wait;
            value.wait = function () { note(); return wait.apply(this, arguments); };
            api = value;
          },
        });
      };
      let module;
      Object.defineProperty(window, 'Module', {
        configurable: true, get: () => module, set: (value) => { watch(value); module = value; },
      });
    });
    return page;
  };
}

// Runs `checks(chromium, url, work)` on the page in PAGE_DIR; says "NAME: passed", or the
// failure and exit status 1. With WH_WAIT_FRAMES set, adds the functions found on the stack at
// the page's waits to that file, one index a line.
function runPageTest(name, pageDir, checks) {
  (async function () {
    const { server, url } = await servePage(path.resolve(pageDir));
    const chromium = await startChromium();
    const frames = new Set();
    if (process.env.WH_WAIT_FRAMES) noteWaitStacks(chromium.browser, frames);
    const work = fs.mkdtempSync(path.join(os.tmpdir(), 'walkerhunt-' + name.replace(/ /g, '-') + '-'));
    try {
      await checks(chromium, url, work);
      if (process.env.WH_WAIT_FRAMES)
        fs.appendFileSync(process.env.WH_WAIT_FRAMES, [...frames].map((i) => i + '\n').join(''));
      console.log(name + ': passed');
    } finally {
      await chromium.close();
      server.close();
      fs.rmSync(work, { recursive: true, force: true });
    }
  })().catch((error) => {
    console.error(name + ': ' + (error.stack || error));
    process.exit(1);
  });
}

const state = (page) => page.evaluate(() => window.walkerhuntState());

// A new page at `url`, 800x600 unless `viewport` says otherwise, and the errors it throws.
async function openPage(chromium, url, viewport) {
  const page = await chromium.browser.newPage();
  const problems = [];
  page.on('pageerror', (error) => problems.push(error.message));
  await page.setViewport(viewport || { width: 800, height: 600 });
  await page.goto(url);
  return { page, problems };
}

// The keys a recording's text holds: [poll, name] pairs.
const keysIn = (recording) => [...recording.matchAll(/^key (\d+) (\S+)$/gm)].map((m) => [Number(m[1]), m[2]]);

// The keys the game took, from its recording.
async function keysTaken(page) {
  return keysIn(await page.evaluate(() => window.walkerhuntReplay()));
}

// A standard gamepad, stubbed and connected: its buttons pressed and its axes moved by hand.
async function stubGamepad(page) {
  await page.evaluate(() => {
    const pad = { id: 'stub', index: 0, connected: true, mapping: 'standard', axes: [0, 0, 0, 0],
                  buttons: Array.from({ length: 17 }, () => ({ pressed: false, value: 0 })) };
    window.stubPad = pad;
    navigator.getGamepads = () => [pad];
    window.dispatchEvent(new Event('gamepadconnected'));
  });
  return {
    button: (index, pressed) => page.evaluate((i, p) => { window.stubPad.buttons[i] = { pressed: p, value: p ? 1 : 0 }; }, index, pressed),
    axis: (index, value) => page.evaluate((i, v) => { window.stubPad.axes[i] = v; }, index, value),
  };
}

// The speed prompt waits for a key (the page opened with ?frame-log).
async function promptShown(page) {
  await page.waitForFunction(() => window.walkerhuntState().atPrompt &&
                             window.walkerhuntFrameLog.some((l) => l.startsWith('wait')), kWait);
}

async function afterPolls(page, count) {
  const start = (await state(page)).polls;
  await page.waitForFunction((p) => window.walkerhuntState().polls >= p, kWait, start + count);
}

// The trace of `script` played by the native program, as NAME.script and NAME.jsonl in `work`.
function nativeTrace(walkerhunt, work, name, script) {
  const file = path.join(work, name + '.script');
  fs.writeFileSync(file, script);
  execFileSync(walkerhunt, ['--headless', '--script', file, '--trace', path.join(work, name + '.jsonl')]);
  return fs.readFileSync(path.join(work, name + '.jsonl'), 'utf8');
}

module.exports = { kWait, runPageTest, state, openPage, keysIn, keysTaken, stubGamepad, promptShown,
                   afterPolls, nativeTrace };
