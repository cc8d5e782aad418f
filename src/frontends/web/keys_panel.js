// The page's Keys panel (emscripten's --pre-js, before page.js): each of the game's actions
// with its keys and its gamepad buttons, rebound by pressing the new key or button, kept in
// the browser's storage, and a way back to the defaults. The game reads the keys
// (Module.walkerhuntKeys.stored, as lines "ACTION = KEY") and says back the keys each action
// has (show), which the panel and the touch buttons' titles then show; the page's gamepads
// take their buttons from padButtons (lines "pad-ACTION = BUTTON" in the same storage, by
// SDL's names, as pad-ACTION in the settings file). Everything it owns is
// Module.walkerhuntKeys; the panel (its summary in the page's tools) builds its rows when opened.
(function () {
  'use strict';
  const kStorage = 'walkerhunt-keys';
  const kActions = ['left', 'right', 'up', 'down', 'fire', 'end', 'pause'];
  const kNamed = { ArrowUp: 'Up', ArrowDown: 'Down', ArrowLeft: 'Left', ArrowRight: 'Right', ' ': 'Space',
                   Enter: 'Enter', Tab: 'Tab', Backspace: 'Backspace', Escape: 'Esc', Pause: 'Pause' };
  const kPageOwn = ['F11', 'F12'];  // fullscreen, and the browser's
  // A gamepad's buttons by SDL's names, as the Gamepad API's standard mapping numbers them
  // (its triggers are no buttons to SDL), and what each action has by default.
  const kPadButtons = { a: 0, b: 1, x: 2, y: 3, leftshoulder: 4, rightshoulder: 5, back: 8, start: 9,
                        leftstick: 10, rightstick: 11, dpup: 12, dpdown: 13, dpleft: 14, dpright: 15, guide: 16 };
  const kPadShown = { a: 'A', b: 'B', x: 'X', y: 'Y', back: 'Back', start: 'Start', guide: 'Guide' };
  const kPadDefaults = { left: ['dpleft'], right: ['dpright'], up: ['dpup'], down: ['dpdown'], fire: ['a', 'b'],
                         end: ['start', 'back'], pause: [] };

  let memory = null;  // the choice when the storage cannot keep it
  let version = 0;
  let bound = {};      // action: the keys the game says it has, as shown
  let capturing = null;  // the action waiting for its new key
  let capturingPad = null;  // the action waiting for its new button

  function readStored() {
    try {
      const text = window.localStorage.getItem(kStorage);
      return text === null ? (memory || '') : text;
    } catch (error) {
      return memory || '';
    }
  }
  function chosen() {
    const choice = {};
    for (const line of readStored().split('\n')) {
      const at = line.indexOf('=');
      if (at < 0) continue;
      const action = line.slice(0, at).trim();
      if (kActions.includes(action.replace(/^pad-/, ''))) choice[action] = line.slice(at + 1).trim();
    }
    return choice;
  }
  function store(choice) {
    const names = kActions.concat(kActions.map((a) => 'pad-' + a));
    const text = names.filter((a) => a in choice).map((a) => a + ' = ' + choice[a] + '\n').join('');
    memory = text;
    try {
      if (text) window.localStorage.setItem(kStorage, text);
      else window.localStorage.removeItem(kStorage);
    } catch (error) { /* kept for this visit only */ }
    ++version;
  }

  // The key's name in the game's list, or null for a key it has none for.
  function nameOf(event) {
    if (event.key in kNamed) return kNamed[event.key];
    if (/^F([1-9]|1[0-2])$/.test(event.key)) return event.key;
    if (/^[a-zA-Z0-9]$/.test(event.key)) return event.key.toUpperCase();
    return null;
  }
  function holder(name) {
    for (const action of kActions)
      if ((bound[action] || []).some((key) => key.toUpperCase() === name.toUpperCase())) return action;
    return null;
  }

  // Each action's gamepad buttons by name: the player's, else the defaults no other action took.
  function padBound() {
    const choice = chosen();
    let taken = [];
    for (const action of kActions)
      if (('pad-' + action) in choice) taken = taken.concat(choice['pad-' + action].split(',').map((b) => b.trim()));
    const pad = {};
    for (const action of kActions) {
      const own = choice['pad-' + action];
      pad[action] = own !== undefined ? own.split(',').map((b) => b.trim()).filter((b) => b in kPadButtons)
                                      : kPadDefaults[action].filter((b) => !taken.includes(b));
    }
    return pad;
  }
  function padHolder(name) {
    const pad = padBound();
    for (const action of kActions) if (pad[action].includes(name)) return action;
    return null;
  }
  const padShown = (name) => kPadShown[name] || name;

  // The new button: the first the gamepads press that they did not press when asked.
  function pressedButtons() {
    const pressed = new Set();
    for (const pad of Array.from((navigator.getGamepads && navigator.getGamepads()) || []).filter(Boolean))
      pad.buttons.forEach((button, index) => { if (button && button.pressed) pressed.add(index); });
    return pressed;
  }
  function awaitButton() {
    const before = pressedButtons();
    function look() {
      if (capturingPad === null) return;
      const now = pressedButtons();
      for (const index of before) if (!now.has(index)) before.delete(index);
      const name = Object.keys(kPadButtons).find((n) => now.has(kPadButtons[n]) && !before.has(kPadButtons[n]));
      if (name === undefined) {
        requestAnimationFrame(look);
        return;
      }
      before.add(kPadButtons[name]);
      const other = padHolder(name);
      if (other !== null && other !== capturingPad) {
        say(padShown(name) + ' is bound to ' + other + ' already');
        requestAnimationFrame(look);
        return;
      }
      const choice = chosen();
      choice['pad-' + capturingPad] = name;
      say(capturingPad + ': ' + padShown(name) + ' on the gamepad');
      capturingPad = null;
      store(choice);
      refresh();
    }
    requestAnimationFrame(look);
  }

  // ---- The panel, in the page's tools (index.html, with its style).
  const panel = document.getElementById('keys');
  const list = panel.querySelector('#keys-list');
  // The rows exist only while the panel is open, so that a closed one takes no place at all.
  let buttons = {};
  let padButtons = {};
  let note = null;
  function say(text) { if (note) note.textContent = text; }
  function build() {
    buttons = {};
    for (const heading of ['', 'keyboard', 'gamepad']) {
      const cell = document.createElement('span');
      cell.textContent = heading;
      list.append(cell);
    }
    for (const action of kActions) {
      const label = document.createElement('span');
      label.textContent = action;
      const button = document.createElement('button');
      button.dataset.action = action;
      button.title = 'Press, then press the new key for ' + action;
      button.addEventListener('click', function () {
        capturing = capturing === action ? null : action;
        capturingPad = null;
        say(capturing ? 'Press the new key for ' + action : '');
        refresh();
        button.blur();  // the key pressed next is the new one, never the button's click
      });
      buttons[action] = button;
      const pad = document.createElement('button');
      pad.dataset.pad = action;
      pad.title = 'Press, then press the new gamepad button for ' + action;
      pad.addEventListener('click', function () {
        capturing = null;
        capturingPad = capturingPad === action ? null : action;
        say(capturingPad ? 'Press the new gamepad button for ' + action : '');
        refresh();
        pad.blur();
        if (capturingPad) awaitButton();
      });
      padButtons[action] = pad;
      list.append(label, button, pad);
    }
    const reset = document.createElement('button');
    reset.id = 'keys-default';
    reset.textContent = 'Default keys';
    reset.addEventListener('click', function () {
      capturing = null;
      capturingPad = null;
      store({});
      say('The default keys');
      reset.blur();
    });
    note = document.createElement('p');
    note.id = 'keys-note';
    note.setAttribute('role', 'status');
    list.append(reset, document.createElement('span'), document.createElement('span'), note);
    refresh();
  }
  panel.addEventListener('toggle', function () {
    capturing = null;
    capturingPad = null;
    list.textContent = '';
    note = null;
    buttons = {};
    padButtons = {};
    if (panel.open) build();
  });

  function refresh() {
    for (const action of Object.keys(buttons))
      buttons[action].textContent = capturing === action ? 'press a key' : (bound[action] || []).join(', ') || '-';
    const pad = padBound();
    for (const action of Object.keys(padButtons))
      padButtons[action].textContent = capturingPad === action ? 'press a button' : pad[action].map(padShown).join(', ') || '-';
    // The touch buttons say which keys do what they do.
    const touch = { up: 'up', left: 'left', right: 'right', down: 'down', fire: 'fire', quit: 'end', pause: 'pause' };
    for (const label of Object.keys(touch)) {
      const action = touch[label];
      const button = document.querySelector('.pad button[aria-label=' + label + ']');
      if (button && bound[action]) button.title = action + ': ' + bound[action].join(', ');
    }
    const quit = document.querySelector('.pad button[aria-label=quit]');
    if (quit && bound.end && bound.end.length) quit.textContent = bound.end[0];
  }

  // The new key, before the page's own keys see it.
  window.addEventListener('keydown', function (event) {
    if (capturing === null || event.ctrlKey || event.altKey || event.metaKey) return;
    event.preventDefault();
    event.stopImmediatePropagation();
    const name = nameOf(event);
    if (name === null) {
      say('That key cannot be bound: a letter, a digit, an arrow, Space, Enter, Tab, Backspace, Esc, ' +
          'Pause or F1 to F10');
      return;
    }
    if (kPageOwn.includes(name)) {
      say(name + ' is the page\'s own');
      return;
    }
    const other = holder(name);
    if (other !== null && other !== capturing) {
      say(name + ' is bound to ' + other + ' already');
      return;
    }
    const choice = chosen();
    choice[capturing] = name;
    say(capturing + ': ' + name);
    capturing = null;
    store(choice);
    refresh();
  }, { capture: true });

  Module.walkerhuntKeys = {
    version: function () { return version; },
    stored: readStored,
    // What the game says each action has now: "ACTION = KEY, KEY" a line.
    show: function (text) {
      bound = {};
      for (const line of text.split('\n')) {
        const at = line.indexOf('=');
        if (at < 0) continue;
        const keys = line.slice(at + 1).trim();
        bound[line.slice(0, at).trim()] = keys ? keys.split(',').map((k) => k.trim()) : [];
      }
      refresh();
    },
    // Whether a key of the page's keyboard (by its name) is bound to an action: Tab and the
    // function keys are the browser's unless they are.
    bound: function (name) { return holder(name) !== null; },
    // Each action's gamepad buttons, by the standard mapping's numbers; none while the panel
    // waits for a new one, so that pressing it does nothing else.
    padButtons: function () {
      const pad = padBound();
      const buttons = {};
      for (const action of kActions) buttons[action] = capturingPad !== null ? [] : pad[action].map((b) => kPadButtons[b]);
      return buttons;
    },
    nameOf: nameOf,
  };
})();
