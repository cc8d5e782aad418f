// The page's features beyond the keys, in headless chromium: crisp rows at 960x720, fullscreen,
// a (stubbed) gamepad, the click's audio asleep while silent, the touch layout of a phone in
// both orientations and the speed answered by touch, watching a replay file and its keys, a
// game shared as a link and watched from it (the same trace as the native replay), damaged
// links, and the page installable and playing offline.
// Usage: node features_test.js PAGE_DIR WALKERHUNT
'use strict';
const assert = require('assert/strict');
const { execFileSync } = require('child_process');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { servePage } = require('./serve');
const { movingGame } = require('./games');

const { kWait, runPageTest, state, openPage, keysTaken, stubGamepad, promptShown, afterPolls,
        nativeTrace: native } = require('./page_helpers');
// A wait behind a million polls played unseen: 16 s on a quiet machine, longer beside other work.
const kMillionWait = { timeout: 120000, polling: 50 };

const [pageDir, walkerhunt] = process.argv.slice(2);
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const nativeTrace = (work, name, script) => native(walkerhunt, work, name, script);
async function startGame(page, speed) {
  await promptShown(page);
  await page.keyboard.press('Escape');
  await page.keyboard.type(speed);
  await page.keyboard.press('Enter');
  await afterPolls(page, 2);
}

// Crisp: at 960x720 every row of the 320x200 screen is 3.6 device rows of its colour, a solid
// block with at most one blended row at each edge, never 3 and 4 rows by turns.
async function crispRows(chromium, url) {
  const { page, problems } = await openPage(chromium, url + '?frame-log', { width: 960, height: 720 });
  // The tools' row below the picture: the page that much taller, for a picture of 960x720.
  const below = await page.evaluate(() => document.getElementById('tools').getBoundingClientRect().height);
  await page.setViewport({ width: 960, height: 720 + Math.ceil(below) });
  await page.waitForFunction(() => document.getElementById('view').width === 960, kWait);
  await startGame(page, '1');
  const found = await page.evaluate(() => {
    const view = document.getElementById('view');
    const screen = document.getElementById('screen').getContext('2d').getImageData(0, 0, 320, 200).data;
    const shown = view.getContext('2d').getImageData(0, 0, view.width, view.height).data;
    const green = (x, y) => screen[(y * 320 + x) * 4 + 1] === 0xaa && screen[(y * 320 + x) * 4] === 0;
    const rows = [];
    // Lone green rows: green at (x, y), black two rows above and below.
    for (let y = 2; y < 198 && rows.length < 24; ++y) {
      for (let x = 0; x < 320; x += 7) {
        if (!green(x, y)) continue;
        if ([y - 2, y - 1, y + 1, y + 2].some((r) => screen[(r * 320 + x) * 4 + 1] !== 0)) continue;
        const column = x * 3 + 1;
        const first = Math.floor((y - 1) * 3.6), last = Math.ceil((y + 2) * 3.6);
        let weight = 0, blended = 0;
        for (let r = first; r < Math.min(last, view.height); ++r) {
          const g = shown[(r * view.width + column) * 4 + 1];
          weight += g / 0xaa;
          if (g !== 0 && g !== 0xaa) ++blended;
        }
        rows.push({ x, y, weight, blended });
        break;
      }
    }
    return { rows, width: view.width, height: view.height };
  });
  assert.deepEqual([found.width, found.height], [960, 720], 'the picture fills 960x720 at 4:3');
  assert.ok(found.rows.length >= 5, `lone green rows found (${found.rows.length})`);
  for (const row of found.rows) {
    assert.ok(Math.abs(row.weight - 3.6) < 0.1, `row ${row.y} at column ${row.x} is ${row.weight.toFixed(2)} rows tall, not 3.6`);
    assert.ok(row.blended <= 2, `row ${row.y} at column ${row.x} has ${row.blended} blended rows`);
  }
  console.log(`features test: ${found.rows.length} rows 3.6 device rows tall at 960x720`);

  // Fullscreen: F11, a double-click on the picture and the button, each keeping the shape.
  const fullscreen = () => page.evaluate(() => {
    const box = document.getElementById('view').getBoundingClientRect();
    return { on: document.fullscreenElement !== null, ratio: box.width / box.height };
  });
  const waitFullscreen = (on) => page.waitForFunction((o) => (document.fullscreenElement !== null) === o, kWait, on);
  await page.keyboard.press('F11');
  await waitFullscreen(true);
  assert.ok(Math.abs((await fullscreen()).ratio - 4 / 3) < 0.01, 'the picture keeps 4:3 in fullscreen');
  await page.keyboard.press('F11');
  await waitFullscreen(false);
  const frame = await page.$('#view');
  await frame.click({ count: 2 });
  await waitFullscreen(true);
  await page.click('#fullscreen');
  await waitFullscreen(false);
  assert.ok(Math.abs((await fullscreen()).ratio - 4 / 3) < 0.01, 'and out of it');
  assert.equal((await state(page)).ended, false, 'F11 and the double-click never reach the game');
  assert.deepEqual(problems, []);
  await page.close();
}

// A gamepad, stubbed: the d-pad held repeats like a key (a key a frame at most, none after the
// release), the stick moves, A fires, Start quits.
async function gamepad(chromium, url) {
  const { page, problems } = await openPage(chromium, url + '?frame-log');
  const { button, axis } = await stubGamepad(page);
  await startGame(page, '0.5');

  const from = (await state(page)).polls;
  await button(12, true);  // up: out of the walker's reach
  await sleep(1500);
  await button(12, false);
  const releasedAt = (await state(page)).polls;
  await afterPolls(page, 6);
  const ups = (await keysTaken(page)).filter(([poll, name]) => name === 'up' && poll > from);
  assert.ok(ups.length >= 5 && ups.length <= releasedAt - from + 1, `the held d-pad repeats, a key a frame at most (${ups.length} in ${releasedAt - from} frames)`);
  assert.ok(ups.filter(([poll]) => poll > releasedAt).length <= 1, 'and stops at the release');

  await axis(0, 0.8);
  await afterPolls(page, 3);
  await axis(0, 0);
  await button(0, true);
  await afterPolls(page, 2);
  await button(0, false);
  const names = (await keysTaken(page)).map(([, name]) => name);
  assert.ok(names.includes('right'), 'the stick moves the craft');
  assert.ok(names.includes('space'), 'A fires');
  await afterPolls(page, 2);
  await button(9, true);
  await page.waitForFunction(() => window.walkerhuntState().ended, kWait);
  assert.match((await state(page)).message, /^You left the battle/, 'Start quits');
  assert.deepEqual(problems, []);
  console.log(`features test: the gamepad's held d-pad gave ${ups.length} keys in ${releasedAt - from} frames`);
  await page.close();
}

// The click's audio: made by the first key, asleep a few seconds after the last tone has ended
// (a running context keeps the browser's audio output busy), awake again for the next tone,
// which the game asks for from a timer, outside any key's handling.
async function tonesRest(chromium, url) {
  const page = await chromium.browser.newPage();
  const problems = [];
  page.on('pageerror', (error) => problems.push(error.message));
  await page.evaluateOnNewDocument(() => {
    const Real = window.AudioContext;
    window.AudioContext = class extends Real {
      constructor(options) {
        super(options);
        window.pageAudio = this;
      }
    };
  });
  await page.goto(url + '?frame-log');
  assert.equal(await page.evaluate(() => window.pageAudio), undefined, 'no audio before a key');
  await startGame(page, '1');
  for (let i = 0; i < 8; ++i) await page.keyboard.press('ArrowUp');  // out of the walker's reach
  assert.equal(await page.evaluate(() => window.pageAudio.state), 'running', 'the first key makes it');
  const audioIs = (wanted) => page.waitForFunction((w) => window.pageAudio.state === w, kWait, wanted);
  await audioIs('suspended');
  const asleep = await page.evaluate(() => window.pageAudio.currentTime);
  await page.evaluate(() => setTimeout(() => Module.walkerhuntPage.tone(100, 0.0017), 0));
  await page.waitForFunction((t) => window.pageAudio.state === 'running' && window.pageAudio.currentTime > t + 0.05,
                             kWait, asleep);
  await audioIs('suspended');
  assert.equal((await state(page)).ended, false, 'the game plays on');
  assert.deepEqual(problems, []);
  console.log('features test: the audio sleeps while silent and wakes for a tone');
  await page.close();
}

// A phone, both ways up: the picture and every control each in a place of its own, all on the
// screen; the speed prompt answered by touch.
async function touchLayout(chromium, url) {
  for (const [width, height] of [[393, 851], [851, 393]]) {
    const { page, problems } = await openPage(chromium, url + '?frame-log',
      { width, height, isMobile: true, hasTouch: true, deviceScaleFactor: 2.75 });
    await promptShown(page);
    // The share link's box too, as it shows once a game is shared.
    await page.evaluate(() => { document.getElementById('share-link').hidden = false; });
    const boxes = await page.evaluate(() => {
      const items = [document.getElementById('view'), ...document.querySelectorAll('button, #share-link')];
      return items.filter((e) => getComputedStyle(e).display !== 'none').map((e) => {
        const r = e.getBoundingClientRect();
        return { name: e.id || e.getAttribute('aria-label') || e.textContent, left: r.left, top: r.top, right: r.right, bottom: r.bottom };
      });
    });
    assert.ok(await page.evaluate(() => matchMedia('(pointer: coarse)').matches), 'the phone has a coarse pointer');
    assert.ok(boxes.length >= 16, `the picture and the controls are shown (${boxes.map((b) => b.name).join(', ')})`);
    for (const b of boxes) {
      assert.ok(b.left >= 0 && b.top >= 0 && b.right <= width + 0.5 && b.bottom <= height + 0.5,
                `${b.name} lies on the ${width}x${height} screen (${JSON.stringify(b)})`);
      assert.ok(b.name === 'view' || (b.right - b.left >= 40 && b.bottom - b.top >= 36), `${b.name} is large enough to touch`);
    }
    for (let i = 0; i < boxes.length; ++i) {
      for (let j = i + 1; j < boxes.length; ++j) {
        const a = boxes[i], b = boxes[j];
        const overlap = a.left < b.right - 0.5 && b.left < a.right - 0.5 && a.top < b.bottom - 0.5 && b.top < a.bottom - 0.5;
        assert.ok(!overlap, `${a.name} and ${b.name} overlap at ${width}x${height}`);
      }
    }
    const view = boxes.find((b) => b.name === 'view');
    assert.ok(Math.abs((view.right - view.left) / (view.bottom - view.top) - 4 / 3) < 0.01, 'the picture at 4:3');
    await page.evaluate(() => { document.getElementById('share-link').hidden = true; });

    // Half speed by touch; then the touch arrow moves the craft.
    await page.tap('#speeds [data-speed="0.5"]');
    await afterPolls(page, 2);
    assert.match(await page.evaluate(() => window.walkerhuntReplay()), /^speed 0\.5$/m, 'the 0.5 button answers the prompt');
    await page.tap('#arrows [aria-label=left]');
    await afterPolls(page, 2);
    assert.ok((await keysTaken(page)).some(([, name]) => name === 'left'), 'the touch arrow moves the craft');
    // Held, the up arrow repeats like a key: a key a frame at most, none after the release.
    const up = await page.$eval('#arrows [aria-label=up]', (e) => {
      const r = e.getBoundingClientRect();
      return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
    });
    const from = (await state(page)).polls;
    await page.touchscreen.touchStart(up.x, up.y);
    await sleep(1500);
    await page.touchscreen.touchEnd();
    const releasedAt = (await state(page)).polls;
    await afterPolls(page, 6);
    const ups = (await keysTaken(page)).filter(([poll, name]) => name === 'up' && poll > from);
    assert.ok(ups.length >= 5 && ups.length <= releasedAt - from + 1,
              `the held touch arrow repeats, a key a frame at most (${ups.length} in ${releasedAt - from} frames)`);
    assert.ok(ups.filter(([poll]) => poll > releasedAt).length <= 1, 'and stops at the release');
    assert.deepEqual(problems, []);
    console.log(`features test: ${boxes.length} boxes apart at ${width}x${height}`);
    await page.close();
  }
}

// A replay file watched: opened with the button's file input, played at its pace, with the
// trace of the native replay of the same file.
async function watchFile(chromium, url, work) {
  const script = 'speed 4\nclock 1234.5\nkey 5 left\nkey 6 left\nkey 9 space\nkey 30 right\nkey 60 esc\n';
  const expected = nativeTrace(work, 'watched', script);
  const { page, problems } = await openPage(chromium, url + '?trace&frame-log');
  await promptShown(page);
  const input = await page.$('#open-file');
  await input.uploadFile(path.join(work, 'watched.script'));
  // Written by hand, with no polls or end line: its length found first, and shown.
  await page.waitForFunction(() => /^walkerhunt - frame \d+ of 60 - 1x$/.test(document.title), kWait);
  await page.waitForFunction(() => window.walkerhuntState().ended && /^Replay: /.test(window.walkerhuntState().message), kWait);
  assert.match((await state(page)).message, /^Replay: You left the battle/);
  assert.equal(await page.evaluate(() => window.walkerhuntTrace()), expected, "the watched file's trace is the native replay's");

  // A file that is no replay says so in one line, and a key plays on.
  fs.writeFileSync(path.join(work, 'bad.script'), 'speed 1\nkey x up\n');
  await input.uploadFile(path.join(work, 'bad.script'));
  await page.waitForFunction(() => /^This replay cannot be watched: line 2: /.test(window.walkerhuntState().message), kWait);
  await page.keyboard.press('x');
  await promptShown(page);
  assert.deepEqual(problems, []);
  await page.close();
}

// A replay watched under its keys, as in the window and the terminal: Space pauses (no poll
// is taken), Right and Left step with the frame in the title and the same picture back, Space
// plays on, Up doubles the rate, Home starts over; played on so to its end, the trace is still
// the native replay's. Watched again, Esc ends the watching with the end screen.
async function watchControls(chromium, url, work) {
  // The golden game's first 300 frames, out of the bolts' way.
  const golden = fs.readFileSync(path.join(__dirname, '../game/golden/victory.script'), 'utf8');
  const lines = golden.split('\n').filter((line) => /^(speed|clock) /.test(line) ||
                                           (/^key \d+ /.test(line) && Number(line.split(' ')[1]) <= 300));
  const script = [...lines, 'polls 300', ''].join('\n');
  const expected = nativeTrace(work, 'controls', script);
  const { page, problems } = await openPage(chromium, url + '?trace&frame-log');
  await promptShown(page);
  const input = await page.$('#open-file');
  await input.uploadFile(path.join(work, 'controls.script'));
  const titled = (pattern) => page.waitForFunction((p) => new RegExp(p).test(document.title), kWait, pattern);
  const frameOf = async () => Number((await page.title()).match(/frame (\d+) of/)[1]);
  const picture = () => page.evaluate(() => Array.from(
    document.getElementById('screen').getContext('2d').getImageData(0, 0, 320, 200).data).join());
  await page.waitForFunction(() => /frame ([2-9]\d|\d{3}) of \d+ - 1x$/.test(document.title), kWait);
  const total = Number((await page.title()).match(/of (\d+)/)[1]);

  await page.keyboard.press('Space');
  await titled(' - 1x - paused$');
  const pausedAt = await frameOf();
  const before = { polls: (await state(page)).polls, picture: await picture() };
  await sleep(400);  // long enough for several frames, had the game gone on
  assert.equal((await state(page)).polls, before.polls, 'no frame goes by while paused');
  for (let i = 0; i < 5; ++i) await page.keyboard.press('ArrowRight');
  await titled(`^walkerhunt - frame ${pausedAt + 5} of ${total} - 1x - paused$`);
  for (let i = 0; i < 5; ++i) await page.keyboard.press('ArrowLeft');
  await titled(`^walkerhunt - frame ${pausedAt} of ${total} - 1x - paused$`);
  assert.equal(await picture(), before.picture, 'five Rights then five Lefts show the very same picture');

  await page.keyboard.press('Space');
  await titled(' - 1x$');
  await afterPolls(page, 5);  // Space plays on
  await page.keyboard.press('ArrowUp');
  await titled(' - 2x$');
  const playedTo = await frameOf();
  await page.keyboard.press('Home');
  await page.waitForFunction((n) => Number(document.title.match(/frame (\d+) of/)[1]) < n, kWait, playedTo);
  assert.match(await page.title(), / - 2x$/, 'the rate outlasts starting over');
  await page.keyboard.press('ArrowUp');
  await page.keyboard.press('ArrowUp');
  await titled(' - 8x$');
  await page.waitForFunction(() => window.walkerhuntState().ended, kWait);
  assert.match((await state(page)).message, /^Replay: You left the battle/);
  assert.equal(await page.evaluate(() => window.walkerhuntTrace()), expected, 'started over, the trace is the native replay\'s');
  assert.equal(await page.title(), 'walkerhunt', 'the status goes with the watching');

  await input.uploadFile(path.join(work, 'controls.script'));
  await page.waitForFunction(() => /frame ([1-9]\d) of/.test(document.title), kWait);
  await page.keyboard.press('Escape');
  await page.waitForFunction(() => window.walkerhuntState().ended, kWait);
  assert.match((await state(page)).message, /^Replay: Watching stopped, Kills: \d+, Recorded: [a-zA-Z ]+, \d+ kills?$/,
               'Esc stops the watching, and the end says what the recorded game came to');
  assert.ok((await state(page)).polls < total, 'before the replay\'s end');
  assert.equal(await page.title(), 'walkerhunt');
  assert.deepEqual(problems, []);
  console.log(`features test: a replay of ${total} frames paused at ${pausedAt}, stepped on and back`);
  await page.close();
}

// The victory screen says how to leave it: the page's title says "Esc: end" all through it,
// after the replay's place, which goes on, and no longer once Esc has ended it. Watched from the golden game's recording without its
// last keys (and faster: the speed changes the pause alone), ended at 20,000 polls: its
// length is found by playing it unseen, and a million polls of that (linkLimits) take seconds.
async function victoryNote(chromium, url, work) {
  const golden = fs.readFileSync(path.join(__dirname, '../game/golden/victory.script'), 'utf8');
  const script = golden.split('\n').filter((line) => !/^key 13[78][0-9] /.test(line))
    .map((line) => (line === 'speed 1' ? 'speed 50' : line)).join('\n') + '\npolls 20000\n';
  fs.writeFileSync(path.join(work, 'victory.script'), script);
  const { page, problems } = await openPage(chromium, url + '?frame-log');
  await promptShown(page);
  const input = await page.$('#open-file');
  await input.uploadFile(path.join(work, 'victory.script'));
  const victoryTitle = /^walkerhunt - frame (\d+) of 20000 - 1x - Esc: end$/;
  await page.waitForFunction((p) => new RegExp(p).test(document.title), kWait, victoryTitle.source);
  const first = Number((await page.title()).match(victoryTitle)[1]);
  await page.waitForFunction((p, n) => {
    const m = document.title.match(new RegExp(p));
    return m && Number(m[1]) > n;
  }, kWait, victoryTitle.source, first);
  await page.keyboard.press('Escape');
  await page.waitForFunction(() => window.walkerhuntState().ended, kWait);
  assert.equal(await page.title(), 'walkerhunt', 'the note outlived the victory screen');
  assert.deepEqual(problems, []);
  await page.close();
}

// A game shared as a link, and watched from it with no server's help; a damaged link.
async function shareLink(chromium, url, work) {
  // The Share button's link carries the game exactly.
  const { page, problems } = await openPage(chromium, url + '?frame-log');
  await startGame(page, '2');
  for (const key of ['ArrowLeft', 'ArrowLeft', 'Space', 'ArrowRight', 'ArrowUp']) {
    await page.keyboard.press(key);
    await afterPolls(page, 2);
  }
  await page.keyboard.press('Escape');
  await page.waitForFunction(() => window.walkerhuntState().ended, kWait);
  await page.click('#share');
  await page.waitForFunction(() => document.getElementById('share-link').value !== '', kWait);
  const link = await page.$eval('#share-link', (e) => e.value);
  assert.ok(link.startsWith(url + '?frame-log#replay='), `the link is the page's own (${link.slice(0, 80)})`);
  const recording = await page.evaluate(() => window.walkerhuntReplay());
  assert.match(recording, /\nend esc kills \d+ frames \d+\n$/, 'the recording ends with its end line');
  assert.equal(await page.evaluate((l) => window.walkerhuntLink.decode(l.split('#replay=')[1]), link), recording,
               'the link carries the recording byte for byte');

  // Two minutes of moving and firing fit in 4 KiB; watched from its link, the game's trace is the
  // native replay's.
  const game = movingGame(2400);
  const fragment = await page.evaluate((text) => window.walkerhuntLink.encode(text), game);
  const address = `${url}?trace#replay=${fragment}`;
  console.log(`features test: a 2-minute game's link is ${address.length} bytes`);
  assert.ok(address.length <= 4096, `a 2-minute game's link is ${address.length} bytes`);
  const short = 'speed 3\nclock 50000\nkey 4 right\nkey 4 space\nkey 20 left\nkey 21 left\nkey 50 esc\n';
  const shortFragment = await page.evaluate((text) => window.walkerhuntLink.encode(text), short);
  const watcher = await chromium.browser.newPage();
  const watcherProblems = [];
  watcher.on('pageerror', (error) => watcherProblems.push(error.message));
  await watcher.goto(`${url}?trace#replay=${shortFragment}`);
  await watcher.waitForFunction(() => window.walkerhuntState().ended, kWait);
  assert.match((await state(watcher)).message, /^Replay: /, 'the link opens watching its game');
  assert.equal(await watcher.evaluate(() => window.walkerhuntTrace()), nativeTrace(work, 'linked', short),
               "the linked game's trace is the native replay's");

  // Damaged and cut links: one clear line, and the page plays on.
  for (const bad of [fragment.slice(0, fragment.length >> 1), fragment.slice(0, 40) + 'AAAA' + fragment.slice(44), '%%%', '']) {
    await watcher.goto('about:blank');
    await watcher.goto(`${url}?frame-log#replay=${bad}`);
    await watcher.waitForFunction(() => !document.getElementById('notice').hidden, kWait);
    assert.match(await watcher.$eval('#notice', (e) => e.textContent), /^This link's game cannot be watched: the link is damaged or incomplete\.$/);
    await promptShown(watcher);
  }
  assert.deepEqual(problems, []);
  assert.deepEqual(watcherProblems, []);
  await watcher.close();
  await page.close();
}

// On a desktop at 1920x1080 the picture is centred (its left and right margins equal) and the
// tools' row, the kept games' list and the Keys panel, closed and open, lie below it: their boxes apart from
// the picture's, and in a screenshot the picture black below the prompt's line, as the game
// draws it there, with nothing of the page's over it.
async function desktopLayout(chromium, url, work) {
  const { page, problems } = await openPage(chromium, url + '?frame-log', { width: 1920, height: 1080 });
  await promptShown(page);
  await page.evaluate(() => {
    localStorage.setItem('walkerhunt-keep', 'yes');
    for (let n = 1; n <= 12; ++n)
      localStorage.setItem('walkerhunt-game-' + n, JSON.stringify({ date: Date.UTC(2026, 11, 1),
        text: 'speed 1\nclock 0\npolls 200\nend esc kills 1 frames 200\n' }));
  });
  await page.reload();
  await promptShown(page);
  await page.waitForFunction(() => document.querySelectorAll('#kept-list button').length === 12, kWait);
  for (const open of [false, true, 'keys']) {
    if (open === true) await page.click('#kept summary');
    if (open === 'keys') await page.click('#keys summary');
    await page.waitForFunction(() => {  // the picture settled in the place the row leaves
      const view = document.getElementById('view').getBoundingClientRect();
      const tools = document.getElementById('tools').getBoundingClientRect();
      return Math.abs(view.bottom - tools.top) < 1 || view.bottom < tools.top;
    }, kWait);
    await sleep(200);
    const boxes = await page.evaluate(() => {
      const items = [document.getElementById('view'), ...document.querySelectorAll('#tools button, #tools label, #tools summary, #kept-list, #keys-list')];
      return items.filter((e) => e.checkVisibility()).map((e) => {
        const r = e.getBoundingClientRect();
        return { name: e.id || e.textContent.slice(0, 20), left: r.left, top: r.top, right: r.right, bottom: r.bottom };
      });
    });
    const view = boxes[0];
    const margins = [view.left, 1920 - view.right];
    assert.ok(Math.abs(margins[0] - margins[1]) <= 2, `the picture is centred (margins ${margins.join(' and ')})`);
    assert.ok(Math.abs((view.right - view.left) / (view.bottom - view.top) - 4 / 3) < 0.01, 'the picture at 4:3');
    const shown = { false: 'nothing open', true: 'the kept games open', keys: 'the keys too' }[open];
    assert.ok(view.bottom - view.top >= (open ? 400 : 1000), `the picture as large as the row leaves (${view.bottom - view.top} px tall)`);
    for (const b of boxes.slice(1)) {
      const overlap = b.left < view.right - 0.5 && view.left < b.right - 0.5 && b.top < view.bottom - 0.5 && view.top < b.bottom - 0.5;
      assert.ok(!overlap, `${b.name} lies over the picture (${JSON.stringify(b)})`);
      assert.ok(b.left >= 0 && b.right <= 1920.5 && b.bottom <= 1080.5, `${b.name} lies on the page (${JSON.stringify(b)})`);
    }
    // The screenshot: below the prompt's line (its first 14 of 200 rows) the picture is black.
    const shot = path.join(work, `desktop-${open}.png`);
    await page.screenshot({ path: shot });
    const [left, top, right, bottom] = [Math.ceil(view.left) + 1, Math.ceil(view.top + (view.bottom - view.top) * 14 / 200),
                                        Math.floor(view.right) - 1, Math.floor(view.bottom) - 1];
    const pixels = execFileSync('convert', [shot, '-crop', `${right - left}x${bottom - top}+${left}+${top}`, '+repage', 'gray:-'],
                                { maxBuffer: 1 << 26 });
    const lit = pixels.reduce((count, value) => count + (value > 8 ? 1 : 0), 0);
    assert.equal(lit, 0, `nothing over the picture in the screenshot (${lit} lit pixels, ${shown})`);
    console.log(`features test: at 1920x1080, ${shown}: margins ${margins.map((m) => m.toFixed(1)).join(' and ')}, ` +
                `the picture ${(view.bottom - view.top).toFixed(0)} px tall, nothing over it`);
  }
  await page.evaluate(() => localStorage.clear());
  assert.deepEqual(problems, []);
  await page.close();
}

// A link's fragment made of recording lines as the page packs them (share_link.js): a format
// byte, then numbers, deflated (zlib) and in base64url.
function packedLink(bytes) {
  return zlib.deflateSync(Buffer.concat([Buffer.from([1]), bytes])).toString('base64url');
}
function lineBytes(text) {
  const body = Buffer.from(text);
  const number = [];
  for (let value = body.length * 2 + 1; ; value = Math.floor(value / 128)) {
    number.push(value >= 128 ? value % 128 + 128 : value);
    if (value < 128) break;
  }
  return Buffer.concat([Buffer.from(number), body]);
}

// Links past what a replay can be: each is refused in one line, or watched, with the page never
// stopped for long (no task in the browser's long-task record near the seconds a whole decode
// or a whole game played at once took) and still playing after. The bomb inflates to 64 MiB, the
// long line is 100,000 bytes, the many keys make 40 MB of text, `polls 1000000` is watched and
// one poll more is longer than a game can be. Then a game whose victory never ends, its length
// found at the limit (a million polls played unseen, in slices, the title saying so), and a
// file of a key at each of a million polls (14 MB), read and played unseen in slices too.
async function linkLimits(chromium, url, work) {
  const { page, problems } = await openPage(chromium, url + '?frame-log');
  await promptShown(page);
  await page.evaluate(() => {
    window.longestTask = 0;
    new PerformanceObserver((list) => {
      for (const entry of list.getEntries()) window.longestTask = Math.max(window.longestTask, entry.duration);
    }).observe({ type: 'longtask' });
  });
  const refused = [
    ['a link bomb', packedLink(Buffer.alloc(64 << 20, 1)), 'it is larger than a replay can be (16 MiB)'],
    ['a long line', packedLink(Buffer.concat([lineBytes('speed 1'), lineBytes('#'.repeat(100000))])),
     'it has a line longer than 4096 bytes'],
    ['many keys', packedLink(Buffer.concat([lineBytes('speed 1'), Buffer.alloc(4000000, 2)])),
     'it is larger than a replay can be (16 MiB)'],
  ];
  for (const [what, fragment, reason] of refused) {
    await page.evaluate((f) => { document.getElementById('notice').hidden = true; location.hash = '#replay=' + f; }, fragment);
    await page.waitForFunction(() => !document.getElementById('notice').hidden, kWait);
    assert.equal(await page.$eval('#notice', (e) => e.textContent), `This link's game cannot be watched: ${reason}.`, what);
    console.log(`features test: ${what} (${fragment.length} bytes of link) refused`);
  }
  assert.equal((await state(page)).atPrompt, true, 'the page plays on at its prompt');

  const long = (polls) => packedLink(Buffer.concat(['speed 1', 'clock 0', `polls ${polls}`].map(lineBytes)));
  await page.evaluate((f) => { location.hash = '#replay=' + f; }, long(1000001));
  await page.waitForFunction(() => window.walkerhuntState().ended, kWait);
  assert.equal((await state(page)).message, 'This replay cannot be watched: it is longer than a game can be (1000000 frames)');
  await page.evaluate((f) => { location.hash = '#replay=' + f; }, long(1000000));
  // As long as a game can be: its million polls are played unseen first, seconds on a loaded machine.
  await page.waitForFunction(() => /^Replay: /.test(window.walkerhuntState().message), kMillionWait);
  // The golden game without its last keys: the victory's loop never ends, so its length is
  // found at the limit, a million polls played unseen in slices, the title saying so meanwhile.
  const golden = fs.readFileSync(path.join(__dirname, '../game/golden/victory.script'), 'utf8');
  fs.writeFileSync(path.join(work, 'endless.script'), golden.split('\n').filter((line) => !/^key 13[78][0-9] /.test(line) &&
                   !/^(polls|end) /.test(line)).join('\n'));
  await (await page.$('#open-file')).uploadFile(path.join(work, 'endless.script'));
  await page.waitForFunction(() => document.title === 'walkerhunt - reading the replay', kWait);
  await sleep(2000);
  const keys = ['speed 1'];
  for (let poll = 1; poll <= 1000000; ++poll) keys.push(`key ${poll} ${poll % 2 ? 'left' : 'right'}`);
  fs.writeFileSync(path.join(work, 'million.script'), keys.join('\n') + '\n');
  await (await page.$('#open-file')).uploadFile(path.join(work, 'million.script'));
  await sleep(3000);  // read, then its length being found
  const longest = await page.evaluate(() => window.longestTask);
  console.log(`features test: the longest task while links were refused and a game's length found: ${longest.toFixed(0)} ms`);
  // A frame is 50 ms; a loaded machine may stretch one slice of 8 ms, never to seconds.
  assert.ok(longest < 150, `the page stopped for ${longest} ms at once`);
  assert.deepEqual(problems, []);
  await page.close();
}

// Installable and offline: the manifest and its icons without a fault Chromium finds, and once
// the service worker has kept the files, a reload with the server gone still plays.
async function installAndOffline(chromium, dir) {
  const { server, url } = await servePage(dir);
  const { page, problems } = await openPage(chromium, url + '?frame-log');
  await promptShown(page);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, kWait);
  await page.waitForFunction(async () => {
    const names = (await caches.keys()).filter((name) => name.startsWith('walkerhunt-page-'));
    return names.length === 1 && (await (await caches.open(names[0])).keys()).length === 10;
  }, kWait);
  const session = await page.target().createCDPSession();
  const { installabilityErrors } = await session.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors, [], 'chromium finds the page installable');
  const manifest = await session.send('Page.getAppManifest');
  assert.deepEqual(manifest.errors, [], 'the manifest has no errors');
  assert.match(manifest.data, /"display": "standalone"/);

  server.close();
  server.closeAllConnections();
  await assert.rejects(fetch(url), 'the server is gone');
  await page.reload();
  await promptShown(page);
  await page.keyboard.press('Enter');
  await afterPolls(page, 5);
  assert.equal((await state(page)).ended, false, 'the page plays offline');
  assert.deepEqual(problems, []);
  console.log('features test: installable, and plays offline');
  await page.close();
}

// Save clip: the last 10 seconds as a GIF, made beside the game, which plays on meanwhile, and
// downloaded; byte for byte what the native --clip makes of the game's recording, and
// ImageMagick reads it as a picture a poll.
async function clipSaved(chromium, url, work) {
  const { page, problems } = await openPage(chromium, url + '?frame-log');
  const downloads = path.join(work, 'downloads');
  fs.mkdirSync(downloads);
  const cdp = await page.target().createCDPSession();
  await cdp.send('Page.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  await startGame(page, '1');
  for (let step = 0; step < 7; step++) {
    await page.keyboard.press('ArrowUp');
    await afterPolls(page, 1);
  }
  await afterPolls(page, 60);
  await page.click('#clip');
  const asked = (await state(page)).polls;
  await page.waitForFunction(() => window.walkerhuntLastClip, kWait);
  const made = await page.evaluate(() => ({ from: window.walkerhuntLastClip.from, to: window.walkerhuntLastClip.to,
                                            bytes: Array.from(window.walkerhuntLastClip.bytes) }));
  assert.equal(made.from, 1, 'a game shorter than 10 seconds is clipped whole');
  assert.ok(made.to >= asked - 1 && made.to <= asked + 5, `the clip ends where it was asked (${made.to}, ${asked})`);
  await afterPolls(page, 5);
  const file = path.join(work, 'clip.script');
  fs.writeFileSync(file, await page.evaluate(() => window.walkerhuntReplay()));
  const native = path.join(work, 'native.gif');
  execFileSync(walkerhunt, ['--headless', '--script', file, '--clip', `${made.from}-${made.to}:${native}`]);
  const bytes = Buffer.from(made.bytes);
  assert.ok(bytes.equals(fs.readFileSync(native)), "the page's clip is the native --clip of its recording");
  const saved = path.join(downloads, 'walkerhunt-clip.gif');
  for (let i = 0; i < 100 && !fs.existsSync(saved); i++) await sleep(100);
  assert.ok(fs.existsSync(saved) && fs.readFileSync(saved).equals(bytes), 'the clip is downloaded');
  const frames = execFileSync('identify', ['-format', '%W×%H %T\n', saved], { encoding: 'utf8' }).trim().split('\n');
  assert.equal(frames.length, made.to - made.from + 1, 'a picture a poll');
  assert.ok(frames.every((f) => f === '640×400 5'), 'each 640x400 for 5 hundredths: ' + frames[0]);
  assert.deepEqual(problems, []);
  console.log(`features test: Save clip of polls ${made.from}-${made.to}, ${bytes.length} bytes, the native clip's`);
  await page.close();
}

runPageTest('features test', pageDir, async function (chromium, url, work) {
  await crispRows(chromium, url);
  await gamepad(chromium, url);
  await tonesRest(chromium, url);
  await touchLayout(chromium, url);
  await desktopLayout(chromium, url, work);
  await watchFile(chromium, url, work);
  await watchControls(chromium, url, work);
  await victoryNote(chromium, url, work);
  await shareLink(chromium, url, work);
  await linkLimits(chromium, url, work);
  await clipSaved(chromium, url, work);
  await installAndOffline(chromium, path.resolve(pageDir));
});
