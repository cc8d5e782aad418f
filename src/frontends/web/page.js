// The page around the game (emscripten's --pre-js): keys, the canvas, the click, the end
// state, and the texts the page keeps. Everything the game calls is Module.walkerhuntPage.
(function () {
  'use strict';
  const params = new URLSearchParams(window.location.search);
  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d', { alpha: false });
  const endState = document.getElementById('end');
  const endMessage = document.getElementById('end-message');
  const saveButton = document.getElementById('save');
  const touch = document.getElementById('touch');

  // Key codes: a character's code, or 256 + a scan code, or kPause for the Pause key and the
  // pause button; kRepeat added for a held key's repeat. The game decides what each one does.
  const kPause = 512;
  const kRepeat = 1024;
  const typed = [];
  const kKeyBuffer = 64;        // the game keeps 15 itself; this only bounds a stalled page
  const texts = { recording: '', trace: '' };
  let polls = 0;
  let cutShort = '';            // the lines that end the recording of a game cut short now
  let ended = false;
  let audio = null;
  let nextTone = 0;
  let focused = true;           // away only once the focus has gone
  let wakeGame = null;          // ends the game's wait early: something happened

  const scanCodes = { ArrowUp: 72, ArrowDown: 80, ArrowLeft: 75, ArrowRight: 77 };
  const named = { Escape: 27, Enter: 13, Backspace: 8, ' ': 32 };

  function codeOf(event) {
    if (event.ctrlKey || event.altKey || event.metaKey) return -1;
    if (event.key in scanCodes) return 256 + scanCodes[event.key];
    if (event.key === 'Pause') return kPause;
    if (event.key in named) return named[event.key];
    if (event.key.length === 1 && event.key.charCodeAt(0) >= 32 && event.key.charCodeAt(0) < 127)
      return event.key.charCodeAt(0);
    return -1;
  }

  function wakeAudio() {
    try {
      if (!audio) audio = new (window.AudioContext || window.webkitAudioContext)();
      if (audio.state === 'suspended') audio.resume();
    } catch (e) {
      audio = null;  // no sound on this page
    }
  }

  function woken() {
    if (wakeGame) wakeGame();
  }

  function type(code, repeat) {
    if (ended && repeat) return;  // a held key does not start the next game
    if (typed.length < kKeyBuffer) typed.push(repeat ? code + kRepeat : code);
    woken();
  }

  // The player looked away: the tab in the background or the browser minimised (hidden), or
  // the focus gone to another window. The game pauses until both are over.
  document.addEventListener('visibilitychange', woken);
  window.addEventListener('blur', function () { focused = false; woken(); });
  window.addEventListener('focus', function () { focused = true; woken(); });

  window.addEventListener('keydown', function (event) {
    const code = codeOf(event);
    if (code < 0) return;
    event.preventDefault();  // arrows and Space never scroll, Backspace never goes back
    wakeAudio();
    type(code, event.repeat);
  });

  // Touch: the buttons under the picture send the same keys.
  if (touch) {
    for (const button of touch.querySelectorAll('button[data-key]')) {
      button.addEventListener('pointerdown', function (event) {
        event.preventDefault();
        wakeAudio();
        type(Number(button.dataset.key), false);
      });
    }
  }

  function replayText() {
    let text = texts.recording;
    // A game still going ends its replay at the poll it has reached, as a run cut short.
    if (!ended) text += cutShort + '\n';
    return text;
  }

  saveButton.addEventListener('click', function () {
    const blob = new Blob([replayText()], { type: 'text/plain' });
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = 'walkerhunt-replay.script';
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 1000);
    saveButton.blur();
  });

  window.walkerhuntFrameLog = [];
  window.walkerhuntReplay = replayText;
  window.walkerhuntTrace = function () { return texts.trace; };
  window.walkerhuntState = function () { return { ended: ended, polls: polls, message: endMessage.textContent }; };

  let logLine = '';
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.createDevice('/dev', 'walkerhunt-frame-log', null, function (byte) {
      if (byte === null || byte === undefined) return;
      if (byte === 10) {
        window.walkerhuntFrameLog.push(logLine);
        logLine = '';
      } else {
        logLine += String.fromCharCode(byte);
      }
    });
  });
  Module.printErr = function (text) { console.error(text); };

  const image = new ImageData(320, 200);
  Module.walkerhuntPage = {
    takeKey: function () { return typed.length ? typed.shift() : -1; },
    dropKeys: function () { typed.length = 0; },
    attention: function () { return (document.hidden ? 1 : 0) | (focused ? 0 : 2); },
    // The game's wait: `milliseconds`, or until a key, a touch or a change of attention.
    wait: function (milliseconds) {
      return new Promise(function (resolve) {
        const timer = setTimeout(done, milliseconds);
        function done() {
          clearTimeout(timer);
          wakeGame = null;
          resolve();
        }
        wakeGame = done;
      });
    },
    draw: function (pointer) {
      image.data.set(HEAPU8.subarray(pointer, pointer + 320 * 200 * 4));
      context.putImageData(image, 0, 0);
    },
    tone: function (frequency, seconds) {
      if (!audio || audio.state !== 'running') return;
      const start = Math.max(audio.currentTime, nextTone);
      nextTone = start + seconds;
      const oscillator = audio.createOscillator();
      const gain = audio.createGain();
      oscillator.type = 'square';
      oscillator.frequency.value = frequency;
      gain.gain.value = 0.15;
      oscillator.connect(gain).connect(audio.destination);
      oscillator.start(start);
      oscillator.stop(nextTone);
    },
    polled: function (poll, lines) {
      polls = poll;
      cutShort = lines;
      saveButton.disabled = false;
    },
    ended: function (message) {
      ended = true;
      endMessage.textContent = message;
      endState.hidden = false;
    },
    started: function () {
      ended = false;
      polls = 0;
      cutShort = '';
      saveButton.disabled = true;
      endState.hidden = true;
    },
    text: function (channel, text) {
      texts[channel] = text === null ? '' : texts[channel] + text;
    },
    asks: function (what) { return params.has(what); },
  };
})();
