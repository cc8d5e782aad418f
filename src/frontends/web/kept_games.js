// The page's kept games (emscripten's --pre-js, before page.js): when the player ticks "Keep
// my games", every game played is kept in the browser's storage as its recording; the game
// (web_main.cpp) then removes those no longer kept, the last 50 and the best 10 at each speed
// staying, by the same rule as the native game's folder. The list below the tools watches any
// of them. What a game came to is read from its recording's end line.
(function () {
  'use strict';
  const kChoice = 'walkerhunt-keep';       // "yes" while the player keeps games
  const kPrefix = 'walkerhunt-game-';      // then the game's number, from 1
  const kFramesPerSecond = 20;             // at speed 1
  const kEnd = /^end (esc|breakup|victory|cut|fault) kills (\d+) frames (\d+)$/;
  const kEndings = { esc: 'Left', breakup: 'Destroyed', victory: 'Victory', cut: 'Cut short', fault: 'Fault' };

  // What a recording came to, or null when it is none: its last line must be a whole end line.
  function resultOf(text) {
    if (typeof text !== 'string' || !text.endsWith('\n')) return null;
    const lines = text.slice(0, -1).split(/\r?\n/);
    const end = kEnd.exec(lines[lines.length - 1]);
    if (!end) return null;
    const speedLine = lines.find((line) => line.startsWith('speed '));
    const speed = speedLine ? parseFloat(speedLine.slice(6)) : 1;
    const polls = lines.find((line) => /^polls \d+$/.test(line));
    return { how: end[1], won: end[1] === 'victory', kills: Number(end[2]), frames: Number(end[3]),
             speed: speed > 0 || speed < 0 ? speed : 1,  // as start-up takes it
             polls: polls ? Number(polls.slice(6)) : null };
  }

  function minutes(result) {
    const seconds = Math.round(Math.abs(result.frames / (kFramesPerSecond * result.speed)));
    return Math.floor(seconds / 60) + ':' + String(seconds % 60).padStart(2, '0');
  }

  // `watch(text)`: the page's own watching of a replay. Returns what page.js calls.
  Module.walkerhuntKeeping = function (watch) {
    const byId = (id) => document.getElementById(id);
    const choice = byId('keep');
    const list = byId('kept-list');
    const note = byId('kept-note');
    let storage = null;
    try {
      storage = window.localStorage;
    } catch (e) { /* no storage on this page: keeping says so when asked */ }

    function say(text) {
      note.textContent = text;
      note.hidden = !text;
    }

    // Every kept game, oldest first; a damaged one is removed, and the note says so.
    function games() {
      const found = [];
      const damaged = [];
      for (let i = 0; i < storage.length; ++i) {
        const key = storage.key(i);
        if (!key || !key.startsWith(kPrefix)) continue;
        const number = Number(key.slice(kPrefix.length));
        let game = null;
        try {
          game = JSON.parse(storage.getItem(key));
        } catch (e) { /* damaged */ }
        const result = game && resultOf(game.text);
        if (!Number.isInteger(number) || number < 1 || !result || typeof game.date !== 'number') {
          damaged.push(key);
          continue;
        }
        found.push({ number, date: game.date, text: game.text, result });
      }
      for (const key of damaged) storage.removeItem(key);
      if (damaged.length)
        say(damaged.length === 1 ? 'A kept game was damaged and has been removed.'
                                 : damaged.length + ' kept games were damaged and have been removed.');
      return found.sort((a, b) => a.number - b.number);
    }

    function show() {
      list.textContent = '';
      if (!storage) return;
      for (const game of games().reverse()) {
        const item = document.createElement('li');
        const button = document.createElement('button');
        const when = new Date(game.date);
        button.textContent = when.toLocaleDateString() + ' ' +
          when.toLocaleTimeString([], { hour: '2-digit', minute: '2-digit' }) + '  ' +
          kEndings[game.result.how] + '  ' + game.result.kills + ' kills  ' + minutes(game.result) +
          ' at speed ' + game.result.speed;
        button.dataset.number = game.number;
        button.title = 'Watch this game';
        button.addEventListener('click', function () {
          button.blur();
          watch(game.text);
        });
        item.appendChild(button);
        list.appendChild(item);
      }
    }

    // Keeps the recording `text` as the next game: returns every game kept then, oldest
    // first, as { number, text }; null when it was not kept.
    function keep(text) {
      const result = resultOf(text);
      if (!result || result.polls === 0) return null;  // left at the prompt: no game was played
      try {
        if (!storage) throw new Error('no storage');
        const kept = games();
        const number = kept.length ? kept[kept.length - 1].number + 1 : 1;
        storage.setItem(kPrefix + number, JSON.stringify({ date: Date.now(), text }));
        kept.push({ number, text });
        if (note.textContent.startsWith('The game was not kept')) say('');
        return kept.map((game) => ({ number: game.number, text: game.text }));
      } catch (e) {
        say('The game was not kept: the browser\'s storage is full or not allowed.');
        return null;
      }
    }

    function remembered() {
      try {
        return storage !== null && storage.getItem(kChoice) === 'yes';
      } catch (e) {
        return false;
      }
    }

    choice.checked = remembered();
    choice.addEventListener('change', function () {
      choice.blur();
      try {
        if (!storage) throw new Error('no storage');
        if (choice.checked) storage.setItem(kChoice, 'yes');
        else storage.removeItem(kChoice);
      } catch (e) {
        say('The choice could not be remembered: the browser\'s storage is full or not allowed.');
      }
    });
    show();

    return {
      // A game the player played has ended with this recording: kept when the player keeps
      // games (keep above), else null.
      keep: function (text) { return choice.checked ? keep(text) : null; },
      // A game no longer kept.
      forget: function (number) {
        try {
          storage.removeItem(kPrefix + number);
        } catch (e) { /* gone with the storage */ }
      },
      // The list again, as the storage now holds it.
      show: show,
    };
  };
})();
