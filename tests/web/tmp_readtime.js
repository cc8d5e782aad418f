'use strict';
const fs = require('fs'); const path = require('path');
const { runPageTest, openPage, promptShown } = require('./page_helpers');
const W = { timeout: 200000, polling: 10 };
runPageTest('readtime', process.argv[2], async function (chromium, url, work) {
  const golden = fs.readFileSync(path.join(__dirname, '../game/golden/victory.script'), 'utf8');
  fs.writeFileSync(path.join(work, 'endless.script'), golden.split('\n').filter((l) => !/^key 13[78][0-9] /.test(l)).join('\n'));
  const keys = ['speed 1'];
  for (let poll = 1; poll <= 1000000; ++poll) keys.push(`key ${poll} ${poll % 2 ? 'left' : 'right'}`);
  fs.writeFileSync(path.join(work, 'million.script'), keys.join('\n') + '\n');
  for (const name of ['endless', 'endless', 'endless']) {
    const { page } = await openPage(chromium, url);
    await promptShown(page).catch(() => {});
    await page.waitForFunction(() => window.walkerhuntState().atPrompt, W);
    const t = Date.now();
    await (await page.$('#open-file')).uploadFile(path.join(work, name + '.script'));
    await page.waitForFunction(() => document.title === 'walkerhunt - reading the replay', W);
    await page.waitForFunction(() => /frame \d+ of/.test(document.title), W);
    console.log(name, Date.now() - t, 'ms');
    await page.close();
  }
});
