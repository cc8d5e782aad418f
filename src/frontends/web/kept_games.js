// The page's kept games (emscripten's --pre-js, before page.js): when the player ticks "Keep
// my games", every game played is kept in the browser's storage as its recording; the game
// (web_main.cpp) then removes those no longer kept, the last 50 and the best 10 at each speed
// staying, by the same rule as the native game's folder. "Kept games", in the tools' row,
// watches any of them. Each entry is read by the program's own reader (kept_reading.cpp), as
// the native game reads a file of its folder: one it refuses, or one under a key that is no
// game's number, is set aside under walkerhunt-damaged-..., as a damaged file is renamed. The
// page only stores and lists: what a game came to, its time and its speed are the reader's
// words.
(function () {
  'use strict';
  const kChoice = 'walkerhunt-keep';       // "yes" while the player keeps games
  const kPrefix = 'walkerhunt-game-';      // then the game's number, from 1
  const kDamaged = 'walkerhunt-damaged-';  // an entry set aside, by its key's end
  // A game's number: digits with no leading zero, few enough to count on exactly.
  const kNumber = /^[1-9][0-9]{0,14}$/;
  const kWords = 128;                      // room for the reader's words

  // What the program's reader says of a recording: the list's words for it and whether a game
  // was played in it; null when it is no kept game.
  function readKept(text) {
    if (typeof text !== 'string') return null;
    const length = lengthBytesUTF8(text);
    const into = _malloc(length + 1 + kWords);
    if (!into) return null;
    try {
      stringToUTF8(text, into, length + 1);
      const read = _wh_read_kept(into, length, into + length + 1, kWords);
      return read ? { words: UTF8ToString(into + length + 1), played: read === 1 } : null;
    } finally {
      _free(into);
    }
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

    // Sets the entry under `key` aside: the next free walkerhunt-damaged- name, never one
    // already taken.
    function setAside(key) {
      const value = storage.getItem(key);
      let name = kDamaged + key.slice(kPrefix.length);
      for (let n = 2; storage.getItem(name) !== null; ++n) name = kDamaged + key.slice(kPrefix.length) + '.' + n;
      storage.setItem(name, value);
      storage.removeItem(key);
    }

    // Every kept game, oldest first; a damaged one is set aside, and the note says so.
    function games() {
      const found = [];
      const damaged = [];
      for (let i = 0; i < storage.length; ++i) {
        const key = storage.key(i);
        if (!key || !key.startsWith(kPrefix)) continue;
        const digits = key.slice(kPrefix.length);
        let game = null;
        try {
          game = JSON.parse(storage.getItem(key));
        } catch (e) { /* damaged */ }
        const read = kNumber.test(digits) && game && typeof game.date === 'number' ? readKept(game.text) : null;
        if (!read) {
          damaged.push(key);
          continue;
        }
        found.push({ number: Number(digits), date: game.date, text: game.text, words: read.words });
      }
      let setAsideCount = 0;
      for (const key of damaged) {
        try {
          setAside(key);
          ++setAsideCount;
        } catch (e) { /* the storage is full: it stays where it is, unread */ }
      }
      if (damaged.length)
        say(damaged.length === 1 ? 'A kept game was damaged and has been set aside.'
                                 : damaged.length + ' kept games were damaged and have been set aside.');
      if (setAsideCount < damaged.length) say('A damaged kept game could not be set aside: the browser\'s storage is full.');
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
          when.toLocaleTimeString([], { hour: '2-digit', minute: '2-digit' }) + '  ' + game.words;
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
      // Left at the prompt: no game was played.
      const read = readKept(text);
      if (!read || !read.played) return null;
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
      // The list, as the storage now holds it: once the game has started, and after each game.
      show: show,
    };
  };
})();
