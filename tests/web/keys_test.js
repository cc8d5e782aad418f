// The page's Keys panel in headless chromium: fire rebound to x and left to a by pressing the
// new keys, a key of another action refused, fire on a gamepad's Y by pressing it, the choice shown on the touch buttons and kept
// over a reload; a game played with them, whose recording holds the game's keys and replays
// natively to the same trace as the same game with today's keys; the defaults back; the panel
// on a phone, every control on the screen and large enough to touch.
// Usage: node keys_test.js PAGE_DIR WALKERHUNT
'use strict';
const assert = require('assert/strict');
const { kWait, runPageTest, openPage, keysIn, stubGamepad, promptShown, afterPolls,
        nativeTrace: native } = require('./page_helpers');

const [pageDir, walkerhunt] = process.argv.slice(2);
const note = (page) => page.$eval('#keys-note', (e) => e.textContent);
const keysOf = (page, action) => page.$eval(`#keys-list button[data-action=${action}]`, (e) => e.textContent);
const nativeTrace = (work, name, script) => native(walkerhunt, work, name, script);

async function openPanel(page) {
  await page.click('#keys summary');
  await page.waitForSelector('#keys-list button[data-action=fire]');
}
// Presses the button of `action`, then `key`: the panel's note after.
async function rebind(page, action, key) {
  await page.click(`#keys-list button[data-action=${action}]`);
  assert.equal(await keysOf(page, action), 'press a key');
  await page.keyboard.press(key);
  return note(page);
}
async function rebindAndPlay(chromium, url, work) {
  const { page, problems } = await openPage(chromium, url + '?trace&frame-log');
  await promptShown(page);
  await openPanel(page);
  assert.equal(await keysOf(page, 'fire'), 'Space');
  assert.equal(await keysOf(page, 'pause'), 'P, Pause');
  assert.equal(await rebind(page, 'fire', 'x'), 'fire: X');
  assert.equal(await rebind(page, 'left', 'a'), 'left: A');
  // The game says the keys back: the panel and the touch buttons show them.
  await page.waitForFunction(() => document.querySelector('#keys-list button[data-action=left]').textContent === 'A', kWait);
  assert.equal(await keysOf(page, 'fire'), 'X');
  assert.equal(await page.$eval('.pad button[aria-label=fire]', (e) => e.title), 'fire: X');
  // A key of another action, and one that is the page's own, are refused: the panel waits on.
  assert.equal(await rebind(page, 'end', 'x'), 'X is bound to fire already');
  await page.keyboard.press('F11');
  assert.equal(await note(page), 'F11 is the page\'s own');
  assert.equal(await keysOf(page, 'end'), 'press a key');
  await page.click('#keys-list button[data-action=end]');  // no new key after all
  assert.equal(await keysOf(page, 'end'), 'Esc');
  assert.equal(await page.evaluate(() => localStorage.getItem('walkerhunt-keys')), 'left = A\nfire = X\n');
  await page.click('#keys summary');

  // A game with them, one key at a time: the freed Space and Left do nothing.
  await page.keyboard.type('0.5');
  await page.keyboard.press('Enter');
  await afterPolls(page, 2);
  for (const key of ['a', 'Space', 'ArrowLeft', 'a', 'x']) {
    await page.keyboard.press(key);
    await afterPolls(page, 3);
  }
  await page.keyboard.press('Escape');
  await page.waitForFunction(() => window.walkerhuntState().ended, kWait);
  const recording = await page.evaluate(() => window.walkerhuntReplay());
  const keys = keysIn(recording).map(([, name]) => name);
  assert.deepEqual(keys, ['left', 'left', 'space', 'esc'], `the recording's keys: ${keys}`);
  const trace = await page.evaluate(() => window.walkerhuntTrace());
  assert.equal(nativeTrace(work, 'rebound', recording), trace, 'the recording replays natively to the page\'s trace');
  const defaults = recording.replace(/^(key \d+) a$/gm, '$1 left').replace(/^(key \d+) x$/gm, '$1 space');
  assert.equal(nativeTrace(work, 'defaults', defaults), trace, 'the same game with today\'s keys');
  console.log(`keys test: x and a played as fire and left, ${keys.length} keys taken, the native trace matched`);

  // Kept over a reload; then the defaults back.
  await page.reload();
  await promptShown(page);
  await openPanel(page);
  assert.equal(await keysOf(page, 'fire'), 'X');
  await page.click('#keys-default');
  await page.waitForFunction(() => document.querySelector('#keys-list button[data-action=fire]').textContent === 'Space', kWait);
  assert.equal(await keysOf(page, 'left'), 'Left');
  assert.equal(await page.evaluate(() => localStorage.getItem('walkerhunt-keys')), null);
  assert.deepEqual(problems, []);
  console.log('keys test: kept over a reload, and the defaults back');
  await page.close();
}

// A gamepad's button rebound by pressing it (a stubbed gamepad): fire on Y, which then fires
// while A no longer does; a button of another action refused.
async function padRebind(chromium, url) {
  const { page, problems } = await openPage(chromium, url + '?frame-log');
  const { button } = await stubGamepad(page);
  await promptShown(page);
  await openPanel(page);
  const padOf = (action) => page.$eval(`#keys-list button[data-pad=${action}]`, (e) => e.textContent);
  assert.equal(await padOf('fire'), 'A, B');
  assert.equal(await padOf('pause'), '-');
  await page.click('#keys-list button[data-pad=fire]');
  assert.equal(await padOf('fire'), 'press a button');
  await button(3, true);
  await page.waitForFunction(() => document.getElementById('keys-note').textContent === 'fire: Y on the gamepad', kWait);
  await button(3, false);
  assert.equal(await padOf('fire'), 'Y');
  await page.click('#keys-list button[data-pad=end]');
  await button(3, true);
  await page.waitForFunction(() => document.getElementById('keys-note').textContent === 'Y is bound to fire already', kWait);
  await button(3, false);
  await page.click('#keys-list button[data-pad=end]');  // no new button after all
  assert.equal(await padOf('end'), 'Start, Back');
  assert.equal(await page.evaluate(() => localStorage.getItem('walkerhunt-keys')), 'pad-fire = y\n');
  await page.click('#keys summary');

  await page.keyboard.type('0.5');
  await page.keyboard.press('Enter');
  await afterPolls(page, 2);
  for (const index of [0, 3]) {  // A, then Y
    await button(index, true);
    await afterPolls(page, 3);
    await button(index, false);
    await afterPolls(page, 3);
  }
  await button(9, true);  // Start ends, as before
  await page.waitForFunction(() => window.walkerhuntState().ended, kWait);
  const recording = await page.evaluate(() => window.walkerhuntReplay());
  const keys = keysIn(recording).map(([, name]) => name);
  assert.deepEqual(keys, ['space', 'esc'], `the recording's keys: ${keys}`);
  assert.deepEqual(problems, []);
  await page.evaluate(() => localStorage.removeItem('walkerhunt-keys'));
  console.log('keys test: a gamepad button rebound by pressing it');
  await page.close();
}

// A phone, upright: the open panel and its buttons on the screen and large enough to touch.
async function onAPhone(chromium, url) {
  const { page } = await openPage(chromium, url + '?frame-log',
                                  { width: 393, height: 851, isMobile: true, hasTouch: true, deviceScaleFactor: 2.75 });
  await promptShown(page);
  await page.tap('#keys summary');
  await page.waitForSelector('#keys-list button[data-action=fire]');
  await page.$eval('#keys', (e) => e.scrollIntoView());
  const boxes = await page.$$eval('#keys-list button', (all) => all.map((e) => {
    const r = e.getBoundingClientRect();
    return { name: e.dataset.action || e.dataset.pad || e.id, left: r.left, right: r.right, width: r.width, height: r.height };
  }));
  assert.equal(boxes.length, 15);
  for (const b of boxes) {
    assert.ok(b.left >= 0 && b.right <= 393.5, `${b.name} lies across the phone's screen (${JSON.stringify(b)})`);
    assert.ok(b.width >= 40 && b.height >= 32, `${b.name} is large enough to touch (${JSON.stringify(b)})`);
  }
  await page.tap('#keys-list button[data-action=fire]');
  assert.equal(await keysOf(page, 'fire'), 'press a key');
  await page.tap('#keys-list button[data-action=fire]');
  assert.equal(await keysOf(page, 'fire'), 'Space');
  console.log('keys test: the panel fits a phone');
  await page.close();
}

runPageTest('keys test', pageDir, async function (chromium, url, work) {
  await rebindAndPlay(chromium, url, work);
  await padRebind(chromium, url);
  await onAPhone(chromium, url);
});
