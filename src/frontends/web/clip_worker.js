// The page's clips, made beside the game: the page posts the recording so far and the seconds
// wanted, and hears back the GIF's bytes and the polls it holds, or why there is none.
'use strict';
var Module = {};
const ready = new Promise(function (resolve) { Module.onRuntimeInitialized = resolve; });
importScripts('walkerhunt-clip.js');

onmessage = function (event) {
  ready.then(function () {
    const { recording, seconds } = event.data;
    const length = Module.lengthBytesUTF8(recording) + 1;
    const text = Module._malloc(length);
    Module.stringToUTF8(recording, text, length);
    const size = Module._walkerhunt_clip(text, seconds);
    Module._free(text);
    if (size === 0) {
      postMessage({ problem: Module.UTF8ToString(Module._walkerhunt_clip_problem()) });
      return;
    }
    const at = Module._walkerhunt_clip_bytes();
    const bytes = Module.HEAPU8.slice(at, at + size);
    postMessage({ bytes: bytes, from: Module._walkerhunt_clip_from(), to: Module._walkerhunt_clip_to() }, [bytes.buffer]);
  });
};
