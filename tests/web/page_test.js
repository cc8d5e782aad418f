// The page in headless chromium: the prompt answered, the picture read from the canvas, the
// craft moved and fired, the end state, and the page's saved replay played by the native
// program to the same trace. Usage: node page_test.js PAGE_DIR WALKERHUNT
'use strict';
const assert = require('assert/strict');
const { execFileSync, spawnSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { servePage, startChromium } = require('./serve');

const [pageDir, walkerhunt] = process.argv.slice(2);
const kGreen = [0x00, 0xaa, 0x00];
const kWait = { timeout: 15000, polling: 20 };

// The canvas as rows of booleans: is this pixel the game's green?
async function greenPixels(page) {
  const flat = await page.evaluate((green) => {
    const data = document.getElementById('screen').getContext('2d').getImageData(0, 0, 320, 200).data;
    let text = '';
    for (let i = 0; i < data.length; i += 4)
      text += data[i] === green[0] && data[i + 1] === green[1] && data[i + 2] === green[2] ? '1' : '0';
    return text;
  }, kGreen);
  return (x, y) => flat[y * 320 + x] === '1';
}

function countIn(green, x0, x1, y0, y1) {
  let n = 0;
  for (let y = y0; y <= y1; ++y) for (let x = x0; x <= x1; ++x) if (green(x, y)) ++n;
  return n;
}

// The middle column of the craft's green, below its top bar.
function craftCentre(green) {
  let sum = 0, n = 0;
  for (let y = 104; y < 200; ++y)
    for (let x = 0; x < 320; ++x)
      if (green(x, y)) { sum += x; ++n; }
  assert.ok(n > 100, `the craft is drawn below the horizon (${n} green pixels)`);
  return sum / n;
}

// The native program's trace of a saved replay, as lines.
function replayTrace(work, name, script) {
  fs.writeFileSync(path.join(work, name + '.script'), script);
  execFileSync(walkerhunt, ['--headless', '--script', path.join(work, name + '.script'),
                            '--trace', path.join(work, name + '.jsonl')]);
  return fs.readFileSync(path.join(work, name + '.jsonl'), 'utf8').trimEnd().split('\n');
}

const state = (page) => page.evaluate(() => window.walkerhuntState());
async function afterPolls(page, count) {
  const start = (await state(page)).polls;
  await page.waitForFunction((p) => window.walkerhuntState().polls >= p, kWait, start + count);
}
async function promptShown(page, waits) {
  await page.waitForFunction((n) => window.walkerhuntFrameLog.filter((l) => l.startsWith('wait')).length > n,
                             kWait, waits);
}

async function main() {
  const { server, url } = await servePage(path.resolve(pageDir));
  const chromium = await startChromium();
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'walkerhunt-page-'));
  try {
    const page = await chromium.browser.newPage();
    const problems = [];
    page.on('pageerror', (error) => problems.push(error.message));
    page.on('requestfailed', (request) => problems.push('request failed: ' + request.url()));
    await page.setViewport({ width: 800, height: 600 });
    await page.goto(url + '?trace&frame-log');

    // The prompt, typed into with a slip put right.
    await promptShown(page, 0);
    const prompt = await greenPixels(page);
    assert.equal(countIn(prompt, 0, 319, 0, 199), 0, 'the prompt is white on black, nothing green yet');
    await page.keyboard.type('7');
    await page.keyboard.press('Backspace');
    await page.keyboard.type('1');
    await page.keyboard.press('Enter');
    await afterPolls(page, 3);

    // The picture of play, where everything belongs.
    let green = await greenPixels(page);
    assert.equal(countIn(green, 0, 319, 91, 91), 320, 'the horizon fills row 91');
    for (const [x, y] of [[1, 1], [101, 1], [1, 3], [101, 3], [50, 1], [50, 3]])
      assert.ok(green(x, y), `the shield gauge's outline at (${x}, ${y})`);
    const home = craftCentre(green);
    assert.ok(Math.abs(home - 159) < 4, `the craft starts in the middle (column ${home})`);
    // Left of the walker, between the horizon and the craft's top, only the laser can be.
    const laserArea = (g) => countIn(g, 0, 150, 93, 101);
    assert.equal(laserArea(green), 0, 'no laser before Space');

    // Arrows move the craft; keys the game takes never scroll the page.
    for (let i = 0; i < 4; ++i) await page.keyboard.press('ArrowLeft');
    await afterPolls(page, 6);
    green = await greenPixels(page);
    const moved = craftCentre(green);
    assert.ok(moved < home - 15, `four Lefts move the craft left (from column ${home} to ${moved})`);
    const prevented = await page.evaluate(() => ['ArrowDown', 'ArrowUp'].map((key) => {
      const event = new KeyboardEvent('keydown', { key, bubbles: true, cancelable: true });
      window.dispatchEvent(event);
      return event.defaultPrevented;
    }));
    assert.deepEqual(prevented, [true, true], 'the page keeps the arrows from scrolling');

    // Space fires: the beam reaches from the guns toward the horizon, above the craft's top
    // after a dozen frames of its twenty.
    await afterPolls(page, 3);
    await page.keyboard.press('Space');
    await afterPolls(page, 12);
    green = await greenPixels(page);
    assert.ok(laserArea(green) > 0, 'the laser shows after Space');

    // A replay saved mid-game stops where the game stood.
    const midGame = await page.evaluate(() => window.walkerhuntReplay());
    assert.match(midGame, /\npolls \d+\n$/, 'a game still going is saved with its polls line');

    // Esc ends the game; the page says so and keeps the picture.
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => window.walkerhuntState().ended, kWait);
    assert.match((await state(page)).message, /^You left the battle, Kills: \d+$/);
    assert.equal(await page.$eval('#end', (e) => !e.hidden && getComputedStyle(e).display !== 'none'), true,
                 'the end state is shown');
    assert.ok(countIn(await greenPixels(page), 0, 319, 91, 91) > 0, 'the last picture stays under it');

    // The saved replay, played natively, gives the frames the page played.
    const replay = await page.evaluate(() => window.walkerhuntReplay());
    assert.match(replay, /^speed 1$/m, 'Backspace took the 7 back');
    const pageTrace = await page.evaluate(() => window.walkerhuntTrace());
    const pageLines = pageTrace.trimEnd().split('\n');
    const replayLines = replayTrace(work, 'replay', replay);
    assert.ok(pageLines.length > 20, `the page traced its frames (${pageLines.length} lines)`);
    const differs = pageLines.findIndex((line, i) => line !== replayLines[i]);
    assert.equal(differs, -1, `the replay's trace line ${differs + 1} differs from the page's`);
    assert.equal(replayLines.length, pageLines.length, 'the replay traced as many lines as the page');

    const midLines = replayTrace(work, 'mid', midGame);
    assert.ok(midLines.length > 20 && midLines.length < pageLines.length, `the mid-game replay is shorter (${midLines.length})`);
    assert.deepEqual(midLines, pageLines.slice(0, midLines.length), "the mid-game replay traces the page's first frames");

    // A key plays again; a fault's line shows on the page, and its replay faults the same way.
    const waits = (await page.evaluate(() => window.walkerhuntFrameLog)).filter((l) => l.startsWith('wait')).length;
    await page.keyboard.press('x');
    await page.waitForFunction(() => !window.walkerhuntState().ended, kWait);
    await promptShown(page, waits);
    await page.keyboard.type('1e-35');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => window.walkerhuntState().ended, kWait);
    const fault = (await state(page)).message;
    assert.match(fault, /^Error 6 in /, 'a fault ends the game with its line');
    fs.writeFileSync(path.join(work, 'fault.script'), await page.evaluate(() => window.walkerhuntReplay()));
    const native = spawnSync(walkerhunt, ['--headless', '--script', path.join(work, 'fault.script')], { encoding: 'utf8' });
    assert.equal(native.status, 1, 'the fault replays natively');
    assert.equal(native.stderr.trim(), fault, 'with the same line');

    assert.deepEqual(problems, [], 'the page loads everything and throws nothing');
    console.log(`page test: passed (${pageLines.length} traced lines matched the native replay)`);
  } finally {
    await chromium.close();
    server.close();
    fs.rmSync(work, { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.error('page test: ' + (error.message || error));
  process.exit(1);
});
