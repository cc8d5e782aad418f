// The page in headless chromium: the prompt answered, the picture read from the canvas, the
// craft moved and fired, the end state, the page's saved replays played by the native program
// to the same trace; then a held arrow, the pause (P, the pause button, a hidden tab, the
// focus gone) and play again with the last answer typed. Usage: node page_test.js PAGE_DIR WALKERHUNT
'use strict';
const assert = require('assert/strict');
const { execFileSync, spawnSync } = require('child_process');
const fs = require('fs');
const path = require('path');
const { runPageTest, keysTaken } = require('./page_helpers');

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
const frameCount = (page) => page.evaluate(() => window.walkerhuntFrameLog.filter((l) => l.startsWith('frame')).length);
const waitCount = (page) => page.evaluate(() => window.walkerhuntFrameLog.filter((l) => l.startsWith('wait')).length);
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// "Paused" is white over the middle of the picture, where the game itself draws only green.
function showsPaused() {
  const data = document.getElementById('screen').getContext('2d').getImageData(136, 96, 48, 8).data;
  let white = 0;
  for (let i = 0; i < data.length; i += 4) if (data[i] === 255 && data[i + 1] === 255 && data[i + 2] === 255) ++white;
  return white > 20;
}

// The game holds still with "Paused" shown: no frame begins and no key is polled meanwhile.
async function expectPaused(page, how) {
  await page.waitForFunction(showsPaused, kWait).catch(async (error) => {
    const log = await page.evaluate(() => window.walkerhuntFrameLog.slice(-4).join('; '));
    throw new Error(`no "Paused" when ${how}: ${error.message} (${JSON.stringify(await state(page))}, ${log})`);
  });
  const before = [await frameCount(page), (await state(page)).polls];
  await sleep(700);
  assert.deepEqual([await frameCount(page), (await state(page)).polls], before, `no frames while ${how}`);
}
async function expectPlaying(page, how) {
  const before = await frameCount(page);
  await page.waitForFunction((n) => window.walkerhuntFrameLog.filter((l) => l.startsWith('frame')).length > n + 3,
                             kWait, before);
  assert.equal(await page.evaluate(showsPaused), false, `"Paused" gone ${how}`);
}

// A held arrow, the pauses and Esc from a pause, in a game under way.
async function heldKeysAndPauses(page) {
  // A held Up, its repeats 50 a second against the game's 10 frames, is taken at most once a
  // frame and stops as it is let go: at most one Up was still waiting at the release. (Up: a
  // craft at the top is out of the walker's reach, so that it survives the pauses' tests.)
  const heldFrom = (await state(page)).polls;
  await page.keyboard.down('ArrowUp');
  for (let t = 0; t < 75; ++t) {
    await sleep(20);
    await page.keyboard.down('ArrowUp');  // a repeat: the key is down already
  }
  await page.keyboard.up('ArrowUp');
  const releasedAt = (await state(page)).polls;
  await afterPolls(page, 10);
  const ups = (await keysTaken(page)).filter(([poll, name]) => name === 'up' && poll > heldFrom);
  const late = ups.filter(([poll]) => poll > releasedAt).length;
  console.log(`page test: a held Up gave ${ups.length} keys in ${releasedAt - heldFrom} frames, ${late} after the release`);
  assert.ok(ups.length >= 5, `the held Up repeats (${ups.length} keys)`);
  assert.ok(ups.length <= releasedAt - heldFrom + 1, 'at most a key a frame');
  assert.ok(late <= 1, `${late} Ups were taken after the release`);

  // P pauses and P or Pause resumes; so does the pause button; so does looking away, with the
  // tab hidden or the focus gone, until the player is back.
  await page.keyboard.press('p');
  await expectPaused(page, 'paused by P');
  await page.keyboard.press('Pause');
  await expectPlaying(page, 'after Pause');
  await page.keyboard.press('P');
  await expectPaused(page, 'paused by Shift+P');
  await page.keyboard.press('p');
  await expectPlaying(page, 'after P again');
  const pauseButton = () => page.$eval('#actions button[aria-label=pause]', (button) =>
    button.dispatchEvent(new PointerEvent('pointerdown', { bubbles: true, cancelable: true })));
  await pauseButton();
  await expectPaused(page, 'paused by the pause button');
  await pauseButton();
  await expectPlaying(page, 'after the pause button again');
  const hideTab = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await hideTab(true);
  await expectPaused(page, 'the tab is hidden');
  await hideTab(false);
  await expectPlaying(page, 'when the tab is shown again');
  await page.evaluate(() => window.dispatchEvent(new Event('blur')));
  await expectPaused(page, 'the page has no focus');
  await page.evaluate(() => window.dispatchEvent(new Event('focus')));
  await expectPlaying(page, 'with the focus back');
  assert.deepEqual((await keysTaken(page)).filter(([, name]) => name.toLowerCase() === 'p'), [],
                   'P never reaches the game in play');

  // Esc from a pause ends the game at once.
  await page.keyboard.press('p');
  await expectPaused(page, 'paused before Esc');
  await page.keyboard.press('Escape');
  await page.waitForFunction(() => window.walkerhuntState().ended, kWait);
  assert.match((await state(page)).message, /^You left the battle/);
}

// Plays again with a key; the prompt comes with the last answer typed.
async function playAgain(page) {
  const waits = await waitCount(page);
  await page.keyboard.press('x');
  await page.waitForFunction(() => !window.walkerhuntState().ended, kWait);
  await promptShown(page, waits);
}

async function promptShown(page, waits) {
  await page.waitForFunction((n) => window.walkerhuntFrameLog.filter((l) => l.startsWith('wait')).length > n,
                             kWait, waits);
}

runPageTest('page test', pageDir, async function (chromium, url, work) {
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

  // A replay saved mid-game stops where the game stood, a recording of a run cut short.
  const midGame = await page.evaluate(() => window.walkerhuntReplay());
  const formatLine = /^# walkerhunt recording 2; /;
  assert.match(midGame, formatLine, 'a saved replay begins with its format line');
  assert.match(midGame, /\npolls \d+\nend cut kills \d+ frames \d+\n$/,
               'a game still going is saved with its polls line and a cut end');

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
  assert.match(replay, formatLine, 'the saved replay begins with its format line');
  const frames = (await page.evaluate(() => window.walkerhuntTrace())).match(/"event":"frame"/g).length;
  assert.match(replay, new RegExp(`\nend esc kills \\d+ frames ${frames}\n$`),
               'the saved replay ends with how the game ended');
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

  // A key plays again with the last answer typed: Enter alone repeats it.
  await playAgain(page);
  await page.keyboard.press('Enter');
  await afterPolls(page, 2);
  assert.match(await page.evaluate(() => window.walkerhuntReplay()), /^speed 1$/m,
               'Enter alone plays again at the last speed');
  await page.keyboard.press('Escape');
  await page.waitForFunction(() => window.walkerhuntState().ended, kWait);

  // Held keys and the pauses in a game at half speed (Esc clears the answer typed), slow
  // enough for the walker to leave the craft alone a while. Should the walker win all the
  // same before the keys are through, another game tries again.
  let waiting = false;  // a game waits at its prompt already
  for (let attempt = 1; ; ++attempt) {
    if (!waiting) await playAgain(page);
    await page.keyboard.press('Escape');  // at the prompt: clears the line
    await page.keyboard.type('0.5');
    await page.keyboard.press('Enter');
    await afterPolls(page, 2);
    try {
      await heldKeysAndPauses(page);
      break;
    } catch (error) {
      // The message stays from the last game that ended; a key of the test's may have
      // started the next.
      const now = await state(page);
      if (attempt === 4 || !/^Your craft was destroyed/.test(now.message)) throw error;
      waiting = !now.ended;
      console.log(`page test: the walker won before the keys were through (${error.message}); again`);
      await page.evaluate(() => {  // the player back, should the game have ended with them away
        Object.defineProperty(document, 'hidden', { configurable: true, get: () => false });
        window.dispatchEvent(new Event('focus'));
      });
    }
  }

  // A fault's line shows on the page, and its replay faults the same way: 0.5, typed already,
  // typed on into 0.5e-35.
  await playAgain(page);
  await page.keyboard.type('e-35');
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => window.walkerhuntState().ended, kWait);
  const fault = (await state(page)).message;
  assert.match(fault, /^Error 6 in /, 'a fault ends the game with its line');
  const faultReplay = await page.evaluate(() => window.walkerhuntReplay());
  assert.match(faultReplay, /^speed 0\.5e-35$/m, 'the last answer was typed at the prompt');
  assert.ok(faultReplay.endsWith('\nend fault kills 0 frames 1\n'), `the fault's replay ends so: ${faultReplay.slice(-40)}`);
  fs.writeFileSync(path.join(work, 'fault.script'), faultReplay);
  const native = spawnSync(walkerhunt, ['--headless', '--script', path.join(work, 'fault.script')], { encoding: 'utf8' });
  assert.equal(native.status, 1, 'the fault replays natively');
  assert.equal(native.stderr.trim(), fault, 'with the same line');

  assert.deepEqual(problems, [], 'the page loads everything and throws nothing');
  console.log(`page test: ${pageLines.length} traced lines matched the native replay`);
});
