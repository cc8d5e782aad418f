// The page's kept games, in headless chromium: nothing kept until the player asks, and the
// choice remembered; a game played and left appears in the list, its end says the best and the
// games played, and it is watched from the list with the native replay's trace; the last 50 and
// the best 10 at each speed over stored fixtures, with a damaged one removed in one line, and
// the best at each speed said at the end; each row as the program reads its recording (a speed
// with a D exponent, a time too long to show); a full storage says so in one line and plays on.
// Usage: node kept_games_test.js PAGE_DIR WALKERHUNT
'use strict';
const assert = require('assert/strict');
const { kWait, runPageTest, openPage: newPage, nativeTrace: native } = require('./page_helpers');

const [pageDir, walkerhunt] = process.argv.slice(2);
const kPrefix = 'walkerhunt-game-';

const storedGames = (page) => page.evaluate((prefix) =>
  Object.keys(localStorage).filter((key) => key.startsWith(prefix))
    .map((key) => Number(key.slice(prefix.length))).sort((a, b) => a - b), kPrefix);
const listed = (page) => page.$$eval('#kept-list button', (buttons) => buttons.map((b) => b.textContent));
const noteText = (page) => page.$eval('#kept-note', (e) => (e.hidden ? '' : e.textContent));
// The end's lines under the game's own: the player's best and the games played.
const recordText = (page) => page.$eval('#end-record', (e) => (e.hidden ? null : e.textContent));

async function openPage(chromium, url) {
  const { page, problems } = await newPage(chromium, url);
  // The program is running, its kept games read: what a test stores now is read on the reload.
  await page.waitForFunction(() => window.walkerhuntState().atPrompt, kWait);
  return { page, problems };
}

// From the prompt: a game at `speed` (the prompt's default, 1, when empty), a few moves, then
// Esc; returns its recording.
async function playAndLeave(page, speed = '') {
  await page.waitForFunction(() => window.walkerhuntState().atPrompt &&
                             window.walkerhuntFrameLog.some((l) => l.startsWith('wait')), kWait);
  if (speed) await page.keyboard.type(speed);
  await page.keyboard.press('Enter');
  for (const key of ['ArrowLeft', 'Space', 'ArrowRight', 'Escape']) {
    const polls = (await page.evaluate(() => window.walkerhuntState())).polls;
    await page.waitForFunction((p) => window.walkerhuntState().polls >= p + 2, kWait, polls);
    await page.keyboard.press(key);
  }
  await page.waitForFunction(() => window.walkerhuntState().ended, kWait);
  return page.evaluate(() => window.walkerhuntReplay());
}

async function nextGame(page) {
  await page.keyboard.press('x');
  await page.waitForFunction(() => !window.walkerhuntState().ended, kWait);
}

const nativeTrace = (work, text) => native(walkerhunt, work, 'kept', text);

async function keptAndWatched(chromium, url, work) {
  const { page, problems } = await openPage(chromium, url + '?trace&frame-log');
  assert.equal(await page.$eval('#keep', (e) => e.checked), false, 'keeping is off at first');
  await playAndLeave(page);
  assert.deepEqual(await storedGames(page), [], 'with keeping off nothing is kept');
  assert.equal(await recordText(page), null, 'nor a best said');
  assert.deepEqual(await listed(page), []);
  assert.equal(await page.evaluate(() => localStorage.length), 0, 'nor anything else stored');

  await page.click('#keep');
  await page.reload();
  assert.equal(await page.$eval('#keep', (e) => e.checked), true, 'the choice is remembered');
  const recording = await playAndLeave(page);
  const [, kills, frames] = recording.match(/\nend esc kills (\d+) frames (\d+)\n$/).map(Number);
  const seconds = Math.round(frames / 20);
  assert.equal(await recordText(page), `Best: ${kills} kills in 0:${String(seconds).padStart(2, '0')} at speed 1\nGames played: 1`,
               'the end says the best at the speed and the games played');
  assert.match(await page.$eval('#end', (e) => e.innerText), /^You left the battle, Kills: \d+\n+Best: .*\nGames played: 1\n/,
               "below the game's own lines");
  assert.deepEqual(await storedGames(page), [1]);
  const rows = await listed(page);
  assert.equal(rows.length, 1);
  assert.match(rows[0], /Left {2}0 kills {2}0:0\d at speed 1$/);
  assert.equal(await page.evaluate((key) => JSON.parse(localStorage.getItem(key)).text, kPrefix + 1), recording,
               'the game is kept as the recording Save replay gives');

  await page.click('#kept summary');
  await page.click('#kept-list button');
  await page.waitForFunction(() => window.walkerhuntState().ended && /^Replay: /.test(window.walkerhuntState().message), kWait);
  assert.equal(await page.evaluate(() => window.walkerhuntTrace()), nativeTrace(work, recording),
               "the kept game's trace is the native replay's");
  assert.deepEqual(await storedGames(page), [1], 'a game watched is not kept again');
  assert.equal(await recordText(page), null, 'and ends with no best said');

  await page.click('#keep');
  await page.reload();
  assert.equal(await page.$eval('#keep', (e) => e.checked), false, 'turned off, and remembered so');
  assert.deepEqual(problems, []);
  await page.close();
}

// Games 1 to 60 (2 damaged), then one played: the last 50 stay (12 to 61), and the best 10
// at each speed. At speed 1 the victories in the fewest frames: 1 (400), 6 (450), then 11, 13
// to 20 at 500 frames with the earliest first, so that 5 (600) goes, and 7 (3 kills) after
// them all. At speed 2 the most kills, then the most frames: 9 (2 kills, 60), 3 (2 kills, 50),
// 21 to 28 (1 kill, 100), so that 10 (1 kill, 10) and 4 (999 frames, no kill) go.
async function fiftyAndTen(chromium, url) {
  const { page, problems } = await openPage(chromium, url + '?frame-log');
  const fixtures = {};
  const game = (speed, how, kills, frames) =>
    JSON.stringify({ date: Date.UTC(2026, 11, 1), text: `speed ${speed}\nclock 0\npolls ${frames}\nend ${how} kills ${kills} frames ${frames}\n` });
  for (let n = 1; n <= 60; ++n) fixtures[kPrefix + n] = game(1, 'esc', 3, 200);
  for (let n = 13; n <= 20; ++n) fixtures[kPrefix + n] = game(1, 'victory', 1, 500);
  for (let n = 21; n <= 28; ++n) fixtures[kPrefix + n] = game(2, 'esc', 1, 100);
  Object.assign(fixtures, {
    [kPrefix + 1]: game(1, 'victory', 5, 400), [kPrefix + 5]: game(1, 'victory', 4, 600),
    [kPrefix + 6]: game(1, 'victory', 2, 450), [kPrefix + 11]: game(1, 'victory', 2, 500),
    [kPrefix + 7]: game(1, 'esc', 3, 300), [kPrefix + 8]: game(1, 'cut', 3, 200),
    [kPrefix + 3]: game(2, 'breakup', 2, 50), [kPrefix + 9]: game(2, 'esc', 2, 60),
    [kPrefix + 4]: game(2, 'esc', 0, 999), [kPrefix + 10]: game(2, 'cut', 1, 10),
    [kPrefix + 2]: JSON.stringify({ date: 1, text: 'speed 1\nkey 3 up\n' }),
  });
  await page.evaluate((entries) => {
    localStorage.clear();
    for (const [key, value] of Object.entries(entries)) localStorage.setItem(key, value);
    localStorage.setItem('walkerhunt-keep', 'yes');
  }, fixtures);
  await page.reload();
  await page.waitForFunction(() => document.querySelectorAll('#kept-list button').length > 0, kWait);
  assert.equal(await noteText(page), 'A kept game was damaged and has been set aside.');
  assert.equal((await listed(page)).length, 59);
  await playAndLeave(page);
  const expected = [1, 3, 6, 9, 11];
  for (let n = 12; n <= 61; ++n) expected.push(n);
  assert.deepEqual(await storedGames(page), expected);
  const rows = await listed(page);
  assert.equal(rows.length, expected.length);
  assert.match(rows[rows.length - 1], /Victory {2}5 kills {2}0:20 at speed 1$/, 'the oldest last');
  assert.match(rows.findLast((row) => / at speed 2$/.test(row)), /Destroyed {2}2 kills {2}0:01 at speed 2$/);
  assert.equal(await recordText(page), 'Best: 5 kills in 0:20 at speed 1\nGames played: 61',
               'at speed 1 the victory in the fewest frames, and the games played');

  // A game at speed 2, where no game was won: the most kills, then the most frames survived
  // (9 before 3); and 12 goes, neither among the last 50 nor among the best.
  await nextGame(page);
  await playAndLeave(page, '2');
  assert.equal(await recordText(page), 'Best: 2 kills in 0:02 at speed 2\nGames played: 62');
  assert.deepEqual(await storedGames(page), [1, 3, 6, 9, 11, ...expected.slice(expected.indexOf(13)), 62]);
  assert.deepEqual(problems, []);
  await page.close();
}

// Tampered storage: keys that are no game's number, and entries the program's reader refuses
// though they end as a recording does, are set aside (never counted, listed or numbered on
// from), each under a name of its own; the games around them keep their numbers.
async function tamperedStorage(chromium, url) {
  const { page, problems } = await openPage(chromium, url + '?frame-log');
  const game = (text) => JSON.stringify({ date: Date.UTC(2026, 11, 1), text });
  const good = game('speed 1\nclock 0\npolls 200\nend esc kills 1 frames 200\n');
  const tampered = {
    [kPrefix + '9007199254740993']: good,   // past what a number holds exactly
    [kPrefix + '1e3']: good,
    [kPrefix + '0x10']: good,
    [kPrefix + '007']: good,
    [kPrefix + '']: good,
    [kPrefix + '5']: game('speed 1\nwhat is this\nend victory kills 5 frames 400\n'),  // refused by the reader
    [kPrefix + '6']: game('speed 1\nkey 3 up\n'),                                         // no end line
    [kPrefix + '8']: '{"date":',                                                            // no JSON
  };
  await page.evaluate((entries, good, prefix) => {
    localStorage.clear();
    localStorage.setItem('walkerhunt-keep', 'yes');
    localStorage.setItem(prefix + '3', good);
    localStorage.setItem(prefix + '4', good);
    localStorage.setItem('walkerhunt-damaged-5', 'set aside before');
    for (const [key, value] of Object.entries(entries)) localStorage.setItem(key, value);
  }, tampered, good, kPrefix);
  await page.reload();
  await page.waitForFunction(() => document.querySelectorAll('#kept-list button').length > 0, kWait);
  assert.equal(await noteText(page), '8 kept games were damaged and have been set aside.');
  assert.deepEqual(await storedGames(page), [3, 4], 'only the games the reader takes stay under their keys');
  const aside = await page.evaluate(() => Object.keys(localStorage).filter((k) => k.startsWith('walkerhunt-damaged-')).sort());
  assert.deepEqual(aside, ['walkerhunt-damaged-', 'walkerhunt-damaged-007', 'walkerhunt-damaged-0x10', 'walkerhunt-damaged-1e3',
                           'walkerhunt-damaged-5', 'walkerhunt-damaged-5.2', 'walkerhunt-damaged-6', 'walkerhunt-damaged-8',
                           'walkerhunt-damaged-9007199254740993']);
  assert.equal(await page.evaluate(() => localStorage.getItem('walkerhunt-damaged-5')), 'set aside before', 'never replaced');
  assert.deepEqual((await listed(page)).map((row) => row.replace(/^.*? {2}/, '')),
                   ['Left  1 kills  0:10 at speed 1', 'Left  1 kills  0:10 at speed 1']);
  await playAndLeave(page);
  assert.deepEqual(await storedGames(page), [3, 4, 5], 'the next game is numbered on from the last good one');
  assert.match(await recordText(page), /\nGames played: 5$/, "counted by the newest game's number, never a set-aside key's");
  assert.deepEqual(problems, []);
  await page.close();
}

// The list says of each game what the program reads in its recording: a speed with a D
// exponent is 20, not the 2 a float's reading in the page would take; a speed near 0 makes a
// time too long to mean anything.
async function listedAsTheProgramReads(chromium, url) {
  const { page, problems } = await openPage(chromium, url + '?frame-log');
  const game = (text) => JSON.stringify({ date: Date.UTC(2026, 11, 1), text });
  await page.evaluate((entries, prefix) => {
    localStorage.clear();
    localStorage.setItem('walkerhunt-keep', 'yes');
    entries.forEach((text, i) => localStorage.setItem(prefix + (i + 1), text));
  }, [game('speed 2d1\nclock 0\npolls 800\nend victory kills 5 frames 800\n'),
      game('speed 1d-6\nclock 0\npolls 90\nend breakup kills 0 frames 90\n'),
      game('speed 1\nclock 0\npolls 200\nend cut kills 0 frames 200\n')], kPrefix);
  await page.reload();
  await page.waitForFunction(() => document.querySelectorAll('#kept-list button').length > 0, kWait);
  assert.deepEqual((await listed(page)).map((row) => row.replace(/^.*? {2}/, '')),
                   ['Cut short  0 kills  0:10 at speed 1', 'Destroyed  0 kills  over 99 hours at speed 1e-06',
                    'Victory  5 kills  0:02 at speed 20']);
  assert.deepEqual(await storedGames(page), [1, 2, 3]);
  assert.deepEqual(problems, []);
  await page.close();
}

// Storage that refuses every write: one line, and the page plays on.
async function storageFull(chromium, url) {
  const { page, problems } = await openPage(chromium, url + '?frame-log');
  await page.evaluate(() => { localStorage.clear(); localStorage.setItem('walkerhunt-keep', 'yes'); });
  await page.evaluateOnNewDocument(() => {
    Storage.prototype.setItem = function () { throw new DOMException('The quota has been exceeded.', 'QuotaExceededError'); };
  });
  await page.reload();
  await playAndLeave(page);
  assert.equal(await noteText(page), "The game was not kept: the browser's storage is full or not allowed.");
  assert.deepEqual(await storedGames(page), []);
  await nextGame(page);
  assert.deepEqual(problems, []);
  await page.close();
}

runPageTest('kept games test', pageDir, async function (chromium, url, work) {
  await keptAndWatched(chromium, url, work);
  await fiftyAndTen(chromium, url);
  await tamperedStorage(chromium, url);
  await listedAsTheProgramReads(chromium, url);
  await storageFull(chromium, url);
});
