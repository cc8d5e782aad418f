// The page's tones (emscripten's --pre-js, before page.js): square waves through Web Audio,
// queued one behind another. A browser allows sound once the player has pressed something, so
// the first key or touch makes the audio context. A running context keeps the browser's audio
// output busy even while it is silent (a few hundredths of a core in Chromium, more than the
// game itself), so the context sleeps a few seconds after the last tone has ended and wakes
// for the next one, which then sounds as soon as the output is back.
// Module.walkerhuntTones() gives { wake, play }.
Module.walkerhuntTones = function () {
  'use strict';
  const kRest = 3;        // seconds of silence before the context sleeps
  const kVolume = 0.15;
  let audio = null;
  let nextTone = 0;       // when the last tone queued ends, on the context's clock
  let resting = false;    // asleep because it was silent, not held by the browser
  let restTimer = null;

  // The context sleeps kRest seconds after the tones queued have ended, unless one comes first.
  function restAfterTones() {
    clearTimeout(restTimer);
    const left = Math.max(0, nextTone - audio.currentTime) + kRest;
    restTimer = setTimeout(function () {
      if (audio.state !== 'running') return;
      resting = true;
      audio.suspend().catch(function () { /* it plays on */ });
    }, left * 1000);
  }

  return {
    // A key or a touch: the context made, or let run again when the browser held it.
    wake: function () {
      try {
        if (!audio) {
          audio = new (window.AudioContext || window.webkitAudioContext)();
        } else if (audio.state === 'suspended' && !resting) {
          audio.resume().catch(function () { /* still held */ });
        } else {
          return;
        }
        restAfterTones();
      } catch (e) {
        audio = null;  // no sound on this page
      }
    },
    // Queues a tone of `frequency` hertz for `seconds` behind those still to sound; none before
    // the player has pressed anything.
    play: function (frequency, seconds) {
      if (!audio) return;
      if (resting) {
        resting = false;
        audio.resume().catch(function () { /* held: the tone waits with it */ });
      } else if (audio.state !== 'running') {
        return;
      }
      const start = Math.max(audio.currentTime, nextTone);
      nextTone = start + seconds;
      const oscillator = audio.createOscillator();
      const gain = audio.createGain();
      oscillator.type = 'square';
      oscillator.frequency.value = frequency;
      gain.gain.value = kVolume;
      oscillator.connect(gain).connect(audio.destination);
      oscillator.start(start);
      oscillator.stop(nextTone);
      restAfterTones();
    },
  };
};
