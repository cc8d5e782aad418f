// The page around the game (emscripten's --pre-js): keys, touch and gamepads, the picture
// scaled onto the canvas, fullscreen, the click (tones.js), the end state, watching a replay
// from a file or a link, sharing a game as a link, and the texts the page keeps. Everything the
// game calls is Module.walkerhuntPage.
(function () {
  'use strict';
  const params = new URLSearchParams(window.location.search);
  const byId = (id) => document.getElementById(id);
  const screen = byId('screen');      // the game's 320x200 picture, as it is
  const screenContext = screen.getContext('2d', { alpha: false });
  const view = byId('view');          // the picture the player sees
  const endState = byId('end');
  const endMessage = byId('end-message');
  const endRecord = byId('end-record');
  const notice = byId('notice');
  const saveButton = byId('save');
  const clipButton = byId('clip');
  const shareButton = byId('share');
  const shareLink = byId('share-link');
  const speeds = byId('speeds');

  // Key codes: a character's code, or 256 + a scan code, or 512 for the pause button, or
  // kWatch when a replay waits to be watched; kRepeat added for a held key's repeat, kDirect for
  // a touch button's or a gamepad's key, which is the game's own and not the keyboard's (the
  // player's bindings are for the keyboard). The game decides what each one does.
  const kRepeat = 1024;
  const kWatch = 2048;
  const kDirect = 4096;
  const typed = [];
  const kKeyBuffer = 64;        // the game keeps 15 itself; this only bounds a stalled page
  const texts = { recording: '', trace: '' };
  let polls = 0;
  let cutShort = '';            // the lines that end the recording of a game cut short now
  let ended = false;
  let atPrompt = false;
  const tones = Module.walkerhuntTones();
  let focused = true;           // away only once the focus has gone
  let wakeGame = null;          // ends the game's wait early: something happened
  let watchText = null;         // a replay to watch, once the game has stopped for it
  let lastKeyTime = 0;          // when the key taken last came

  // The Pause key and F1 to F10 have scan codes of their own, which only a binding gives a
  // meaning (F11 and F12 are the page's and the browser's).
  const scanCodes = { ArrowUp: 72, ArrowDown: 80, ArrowLeft: 75, ArrowRight: 77, Home: 71, Pause: 197 };
  for (let n = 1; n <= 10; ++n) scanCodes['F' + n] = 58 + n;
  const named = { Escape: 27, Enter: 13, Backspace: 8, ' ': 32, Tab: 9 };
  const keysPanel = Module.walkerhuntKeys;

  function codeOf(event) {
    if (event.ctrlKey || event.altKey || event.metaKey) return -1;
    // Tab and the function keys stay the browser's unless the player bound them.
    if ((event.key === 'Tab' || /^F\d+$/.test(event.key)) && !keysPanel.bound(event.key)) return -1;
    if (event.key in scanCodes) return 256 + scanCodes[event.key];
    if (event.key in named) return named[event.key];
    if (event.key.length === 1 && event.key.charCodeAt(0) >= 32 && event.key.charCodeAt(0) < 127)
      return event.key.charCodeAt(0);
    return -1;
  }

  function woken() {
    if (wakeGame) wakeGame();
  }

  // `time`: when the key came, on the page's clock (an event's timeStamp); now by default.
  function type(code, repeat, time) {
    if (ended && repeat) return;  // a held key does not start the next game
    if (code !== kWatch) notice.hidden = true;
    if (typed.length < kKeyBuffer) typed.push({ code: repeat ? code + kRepeat : code, time: time || performance.now() });
    woken();
  }

  // One clear line over the picture: a link or a file that cannot be watched.
  function say(text) {
    notice.textContent = text;
    notice.hidden = false;
  }

  // The player looked away: the tab in the background or the browser minimised (hidden), or
  // the focus gone to another window. The game pauses until both are over.
  document.addEventListener('visibilitychange', woken);
  window.addEventListener('blur', function () { focused = false; woken(); });
  window.addEventListener('focus', function () { focused = true; woken(); });

  // ---- The picture, scaled as the window scales it (sharp_scaler.js).
  const showPicture = Module.walkerhuntScaler(screen, view);

  // The canvas takes the device pixels of the place the page gives it, so that the browser
  // does not scale it again; a canvas resized is cleared, and drawn again once the game has
  // drawn anything (the black of a canvas new is all there is before).
  let drawn = false;
  function fitView() {
    const box = view.getBoundingClientRect();
    const ratio = window.devicePixelRatio || 1;
    const width = Math.max(1, Math.round(box.width * ratio));
    const height = Math.max(1, Math.round(box.height * ratio));
    if (view.width === width && view.height === height) return;
    view.width = width;
    view.height = height;
    if (drawn) showPicture();
  }
  new ResizeObserver(fitView).observe(view);

  // On a desktop the tools' row (with the kept games' list when it is open) lies below the
  // picture, which takes the height left: --below follows the row's own.
  const tools = byId('tools');
  new ResizeObserver(function () {
    const below = matchMedia('(pointer: coarse)').matches ? 0 : tools.getBoundingClientRect().height;
    document.documentElement.style.setProperty('--below', below + 'px');
  }).observe(tools);

  // ---- Fullscreen: F11, a double-click on the picture, or the button. The page keeps the
  // picture's shape in any size.
  function toggleFullscreen() {
    const done = document.fullscreenElement ? document.exitFullscreen()
                                            : document.documentElement.requestFullscreen();
    if (done) done.catch(function () { /* refused: the page stays as it is */ });
  }
  byId('frame').addEventListener('dblclick', toggleFullscreen);
  byId('fullscreen').addEventListener('click', function (event) {
    toggleFullscreen();
    event.currentTarget.blur();
  });

  window.addEventListener('keydown', function (event) {
    if (event.key === 'F11' && !event.ctrlKey && !event.altKey && !event.metaKey) {
      event.preventDefault();
      if (!event.repeat) toggleFullscreen();
      return;
    }
    if (event.target === shareLink) return;  // the link is there to be selected and copied
    const code = codeOf(event);
    if (code < 0) return;
    event.preventDefault();  // arrows and Space never scroll, Backspace never goes back
    tones.wake();
    type(code, event.repeat, event.timeStamp);
  });

  // ---- Held directions, from a gamepad or a touch button: a direction types its key when it
  // is first held, and repeats after 250 ms about 30 times a second, like a held key.
  const kHoldDelay = 250, kHoldPeriod = 1000 / 30;
  const kDirections = [256 + 72, 256 + 80, 256 + 75, 256 + 77];  // up, down, left, right
  function DirectionRepeat() {
    this.held = 0;
    this.due = [0, 0, 0, 0];
  }
  DirectionRepeat.prototype.hold = function (held, now) {
    for (let bit = 0; bit < 4; ++bit) {
      const mask = 1 << bit;
      if ((held & mask) && !(this.held & mask)) {
        tones.wake();
        type(kDirections[bit] | kDirect, false);
        this.due[bit] = now + kHoldDelay;
      }
    }
    this.held = held & 15;
  };
  DirectionRepeat.prototype.repeat = function (now) {
    for (let bit = 0; bit < 4; ++bit) {
      if (!(this.held & (1 << bit)) || now < this.due[bit]) continue;
      type(kDirections[bit] | kDirect, true);
      this.due[bit] += kHoldPeriod;
      if (this.due[bit] <= now) this.due[bit] = now + kHoldPeriod;
    }
  };

  // ---- Gamepads (the standard mapping): the buttons of each action as the Keys panel has
  // them (by default the d-pad moves the craft, A or B fires, Start or Back quits), and the
  // left stick moves it. The stick counts as pushed past 0.37 and stays so until it falls back
  // inside 0.27, so that a stick resting near the edge does not type a stream of presses.
  const kStickPress = 12000 / 32767, kStickRelease = 9000 / 32767;
  const padRepeat = new DirectionRepeat();
  let padPressed = { fire: false, quit: false, pause: false };
  let stick = 0;
  let padPolling = false;

  function axisDirections(value, negative, positive) {
    const side = value < 0 ? negative : positive;
    const magnitude = Math.abs(value);
    return magnitude > kStickPress || ((stick & side) && magnitude > kStickRelease) ? side : 0;
  }

  function pollPads() {
    const pads = Array.from((navigator.getGamepads && navigator.getGamepads()) || []).filter(Boolean);
    const buttons = keysPanel.padButtons();
    const pressed = (pad, action) => buttons[action].some((i) => !!(pad.buttons[i] && pad.buttons[i].pressed));
    let held = 0, nextStick = 0, fire = false, quit = false, pause = false;
    for (const pad of pads) {
      held |= (pressed(pad, 'up') ? 1 : 0) | (pressed(pad, 'down') ? 2 : 0) |
              (pressed(pad, 'left') ? 4 : 0) | (pressed(pad, 'right') ? 8 : 0);
      const x = pad.axes[0] || 0, y = pad.axes[1] || 0;
      nextStick |= axisDirections(x, 4, 8) | axisDirections(y, 1, 2);
      fire = fire || pressed(pad, 'fire');
      quit = quit || pressed(pad, 'end');
      pause = pause || pressed(pad, 'pause');
    }
    stick = nextStick;
    const now = performance.now();
    padRepeat.hold(held | stick, now);
    padRepeat.repeat(now);
    if (fire && !padPressed.fire) { tones.wake(); type(32 | kDirect, false); }
    if (quit && !padPressed.quit) type(27 | kDirect, false);
    if (pause && !padPressed.pause) type(512 | kDirect, false);  // as the pause button
    padPressed = { fire, quit, pause };
    if (pads.length) {
      requestAnimationFrame(pollPads);
    } else {
      padPolling = false;
      padRepeat.hold(0, now);
    }
  }
  function padConnected() {
    if (padPolling) return;
    padPolling = true;
    requestAnimationFrame(pollPads);
  }
  // Once the game has started (afterStart below): listening for gamepads starts the browser's
  // gamepad service, which holds the page a few milliseconds. A pad the browser had shown
  // before is polled at once.
  function listenForPads() {
    window.addEventListener('gamepadconnected', padConnected);
    if (Array.from((navigator.getGamepads && navigator.getGamepads()) || []).some(Boolean)) padConnected();
  }

  // ---- Touch: the buttons send the same keys; a held arrow repeats like a held key.
  document.body.addEventListener('pointerdown', function (event) {
    if (event.pointerType === 'touch') document.body.classList.add('touch');
  }, { capture: true });
  const touchRepeat = new DirectionRepeat();
  let touchTimer = null;
  function touchHeld(held) {
    touchRepeat.hold(held, performance.now());
    clearInterval(touchTimer);
    touchTimer = held ? setInterval(function () { touchRepeat.repeat(performance.now()); }, 10) : null;
  }
  for (const button of document.querySelectorAll('.pad button[data-key]')) {
    const code = Number(button.dataset.key);
    const direction = kDirections.indexOf(code);
    button.addEventListener('pointerdown', function (event) {
      event.preventDefault();
      tones.wake();
      if (direction >= 0) touchHeld(touchRepeat.held | 1 << direction);
      else type(code | kDirect, false);
    });
    if (direction >= 0) {
      for (const up of ['pointerup', 'pointercancel', 'pointerleave'])
        button.addEventListener(up, function () { touchHeld(touchRepeat.held & ~(1 << direction)); });
    }
  }
  // The speed prompt answered by touch: the line cleared, the answer typed and Enter.
  for (const button of speeds.querySelectorAll('button[data-speed]')) {
    button.addEventListener('click', function () {
      if (!atPrompt) return;
      type(27 | kDirect, false);
      for (const c of button.dataset.speed) type(c.charCodeAt(0) | kDirect, false);
      type(13 | kDirect, false);
    });
  }
  endState.addEventListener('pointerdown', function () { type(13 | kDirect, false); });

  // ---- Saving, sharing and watching games.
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

  // A clip of the last 10 seconds, made in a worker of its own (clip_worker.js) from the
  // recording so far, so that the game never waits for it, and downloaded as a GIF.
  const kClipSeconds = 10;
  let clipWorker = null;
  function download(blob, name) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 1000);
  }
  clipButton.addEventListener('click', function () {
    clipButton.blur();
    if (clipButton.dataset.making) return;
    clipButton.dataset.making = '1';
    clipButton.textContent = 'Making clip...';
    if (!clipWorker) clipWorker = new Worker('clip_worker.js');
    clipWorker.onmessage = function (event) {
      delete clipButton.dataset.making;
      clipButton.textContent = 'Save clip';
      const made = event.data;
      if (made.problem) {
        say('No clip: ' + made.problem);
        return;
      }
      window.walkerhuntLastClip = { from: made.from, to: made.to, bytes: made.bytes };
      download(new Blob([made.bytes], { type: 'image/gif' }), 'walkerhunt-clip.gif');
    };
    clipWorker.postMessage({ recording: replayText(), seconds: kClipSeconds });
  });

  // The game stops, whatever it is doing, and the next one watches `text` (a string, or a
  // file's bytes).
  function watch(text) {
    watchText = text;
    type(kWatch, false);
  }

  // The games kept in the browser's storage, when the player asks (kept_games.js).
  const keeping = Module.walkerhuntKeeping(watch);

  const link = Module.walkerhuntLink;
  shareButton.addEventListener('click', function () {
    shareButton.blur();
    link.encode(replayText()).then(function (fragment) {
      const address = location.href.split('#')[0] + '#replay=' + fragment;
      shareLink.value = address;
      shareLink.hidden = false;
      shareLink.select();
      if (navigator.clipboard) navigator.clipboard.writeText(address).catch(function () { /* not allowed here */ });
    }).catch(function (error) {
      say('The game could not be made into a link: ' + error.message);
    });
  });

  // A link's game: read before the first game starts, so that the page opens watching it.
  function watchLink(onDone) {
    const fragment = location.hash.startsWith('#replay=') ? location.hash.slice(8) : null;
    if (fragment === null) {
      onDone();
      return;
    }
    link.decode(fragment).then(function (text) {
      watch(text);
    }).catch(function (error) {
      say('This link\'s game cannot be watched: ' +
          (error.tooLarge ? error.message : 'the link is damaged or incomplete') + '.');
    }).finally(onDone);
  }
  window.addEventListener('hashchange', function () { watchLink(function () {}); });

  const openFile = byId('open-file');
  byId('open').addEventListener('click', function (event) {
    event.currentTarget.blur();
    openFile.click();
  });
  function watchFile(file) {
    if (!file) return;
    if (file.size > 16 * 1024 * 1024) {
      say('This file cannot be watched: it is larger than a replay can be (16 MiB).');
      return;
    }
    // Its bytes as they are: the program reads them as it reads a file.
    file.arrayBuffer().then(function (bytes) { watch(new Uint8Array(bytes)); },
                            function () { say('This file cannot be read.'); });
  }
  openFile.addEventListener('change', function () {
    watchFile(openFile.files[0]);
    openFile.value = '';
  });
  document.addEventListener('dragover', function (event) {
    event.preventDefault();
    document.body.classList.add('drop');
  });
  document.addEventListener('dragleave', function () { document.body.classList.remove('drop'); });
  document.addEventListener('drop', function (event) {
    event.preventDefault();
    document.body.classList.remove('drop');
    watchFile(event.dataTransfer && event.dataTransfer.files[0]);
  });

  // ---- What the prompt does not need, once the game has first given the browser its turn and
  // the browser is idle: the list of the kept games, each read by the program, the gamepads,
  // and the offline copy, whose service worker fetches every file of the page again to keep it
  // for when there is no network.
  let afterStart = function () {
    keeping.show();
    listenForPads();
    if ('serviceWorker' in navigator && !params.has('no-offline'))
      navigator.serviceWorker.register('service-worker.js').catch(function () { /* served without it */ });
  };
  function firstTurn() {
    if (!afterStart) return;
    if (window.requestIdleCallback) requestIdleCallback(afterStart, { timeout: 1000 });
    else setTimeout(afterStart, 100);
    afterStart = null;
  }

  // The frame log's lines, in order. A show line is timed when the browser next paints, at its
  // next animation frame: the moment the player sees the picture. The lines after it wait for
  // it; a page that paints nothing (hidden) has it timed a quarter of a second on.
  const frameLog = [];
  window.walkerhuntFrameLog = frameLog;
  const heldLines = [];  // a show line first, then what came after it
  function shownNow() {
    frameLog.push('show ' + (performance.now() / 1000).toFixed(6) + ' ' + heldLines[0].split(' ')[2]);
    let next = 1;
    while (next < heldLines.length && !heldLines[next].startsWith('show ')) frameLog.push(heldLines[next++]);
    heldLines.splice(0, next);
    if (heldLines.length) untilPainted();
  }
  function untilPainted() {
    let done = false;
    const once = function () {
      if (done) return;
      done = true;
      shownNow();
    };
    requestAnimationFrame(once);
    setTimeout(once, 250);
  }
  function logLine(line) {
    if (!heldLines.length && !line.startsWith('show ')) {
      frameLog.push(line);
      return;
    }
    heldLines.push(line);
    if (heldLines.length === 1) untilPainted();
  }
  window.walkerhuntReplay = replayText;
  window.walkerhuntTrace = function () { return texts.trace; };
  window.walkerhuntState = function () {
    return { ended: ended, polls: polls, message: endMessage.textContent, atPrompt: atPrompt };
  };
  window.walkerhuntLink = link;

  // The program's standard output is its frame log, a line at a time.
  Module.print = logLine;
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    addRunDependency('walkerhunt-link');
    watchLink(function () { removeRunDependency('walkerhunt-link'); });
  });
  Module.printErr = function (text) { console.error(text); };

  const kTimerFloor = 4;  // ms: what a timer set from a timer waits at least
  // Runs `then` in a turn of its own, as soon as the browser has done what waits.
  const turns = new MessageChannel();
  const turnsWaiting = [];
  turns.port1.onmessage = function () { turnsWaiting.shift()(); };
  function afterMessage(then) {
    turnsWaiting.push(then);
    turns.port2.postMessage(null);
  }

  const image = new ImageData(320, 200);
  Module.walkerhuntPage = {
    takeKey: function () {
      if (!typed.length) return -1;
      const key = typed.shift();
      lastKeyTime = key.time;
      return key.code;
    },
    keyTime: function () { return lastKeyTime; },
    // Forgets the keys typed, but not a replay that waits to be watched.
    dropKeys: function () {
      typed.length = 0;
      if (watchText !== null) type(kWatch, false);
    },
    attention: function () { return (document.hidden ? 1 : 0) | (focused ? 0 : 2); },
    // The game's wait: `milliseconds`, or until a key, a touch or a change of attention; less
    // than one, only the browser's turn. A timer set from a timer waits at least 4 ms after a
    // few rounds, which would hold a replay watched fast to 250 frames a second: a shorter one
    // is set from a message's turn.
    wait: function (milliseconds) {
      firstTurn();
      return new Promise(function (resolve) {
        let timer = null;
        let over = false;
        function done() {
          if (over) return;
          over = true;
          clearTimeout(timer);
          wakeGame = null;
          resolve();
        }
        wakeGame = done;
        if (milliseconds >= kTimerFloor) {
          timer = setTimeout(done, milliseconds);
          return;
        }
        afterMessage(function () {
          if (over) return;
          if (milliseconds < 1) done();
          else timer = setTimeout(done, milliseconds);
        });
      });
    },
    note: function (text) { document.title = text ? 'walkerhunt - ' + text : 'walkerhunt'; },
    draw: function (pointer) {
      image.data.set(HEAPU8.subarray(pointer, pointer + 320 * 200 * 4));
      screenContext.putImageData(image, 0, 0);
      showPicture();
      drawn = true;
    },
    tone: tones.play,
    polled: function (poll, lines) {
      polls = poll;
      cutShort = lines;
      if (!atPrompt) return;  // the page changes once a game, at its first poll
      atPrompt = false;
      speeds.classList.add('idle');
      saveButton.disabled = false;
      clipButton.disabled = false;
      shareButton.disabled = false;
    },
    // `record`: the player's best and the games played, a line each, when games are kept.
    ended: function (message, record) {
      ended = true;
      this.kept = null;
      keeping.show();
      endMessage.textContent = message;
      endRecord.textContent = record;
      endRecord.hidden = !record;
      endState.hidden = false;
    },
    // The game just played, kept when the player keeps games: the number of games kept then,
    // in `kept`, or -1 when it was not kept.
    keep: function () {
      this.kept = keeping.keep(texts.recording);
      return this.kept ? this.kept.length : -1;
    },
    kept: null,
    forget: function (number) { keeping.forget(number); },
    started: function () {
      ended = false;
      polls = 0;
      cutShort = '';
      atPrompt = true;
      speeds.classList.remove('idle');
      saveButton.disabled = true;
      clipButton.disabled = true;
      shareButton.disabled = true;
      shareLink.hidden = true;
      endState.hidden = true;
    },
    // The replay waiting to be watched, taken once; null when there is none.
    takeWatch: function () {
      const text = watchText;
      watchText = null;
      for (let i = typed.length - 1; i >= 0; --i) if (typed[i].code === kWatch) typed.splice(i, 1);
      return text;
    },
    text: function (channel, text) {
      texts[channel] = text === null ? '' : texts[channel] + text;
    },
    asks: function (what) { return params.has(what); },
  };
})();
