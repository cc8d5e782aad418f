// Scripted games for the browser test and the benchmark: a player moving and firing throughout,
// written as a recording is (speed, clock, keys by poll, the poll it stops at).
'use strict';

// `polls` frames at speed 1: the craft sweeps left and right in runs of a few frames, now and
// then up or down, and fires every dozen frames or so. The same game for the same `seed`.
function movingGame(polls, seed = 1) {
  let state = seed >>> 0;
  const next = (n) => {
    state = (Math.imul(state, 1103515245) + 12345) >>> 0;
    return (state >>> 16) % n;
  };
  const lines = ['# walkerhunt recording; a player moving and firing throughout', 'speed 1', 'clock 43200'];
  const moves = ['left', 'right', 'left', 'right', 'up', 'down'];
  let move = 'left', runLeft = 0, nextShot = 5;
  for (let poll = 2; poll <= polls; ++poll) {
    if (runLeft-- <= 0) {
      move = moves[next(moves.length)];
      runLeft = 3 + next(10);
    }
    if (next(10) < 7) lines.push(`key ${poll} ${move}`);
    if (poll >= nextShot) {
      lines.push(`key ${poll} space`);
      nextShot = poll + 8 + next(10);
    }
  }
  lines.push(`polls ${polls}`);
  return lines.join('\n') + '\n';
}

module.exports = { movingGame };
