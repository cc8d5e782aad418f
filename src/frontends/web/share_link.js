// A recording carried in a link's fragment (#replay=...), with no server: its lines, the keys
// as short codes and their polls as differences from the key before, deflated by the
// browser's CompressionStream (zlib, whose checksum catches a damaged link) and written in
// base64url. Every line comes back byte for byte; a key line of another form, and every other
// line, travels as its text.
//   encoded: a format byte (1), then one unsigned LEB128 number a line:
//     even: a key, (difference << 3 | the key's code) << 1
//     odd:  the line's text, (its length in UTF-8 bytes) << 1 | 1, followed by the bytes
Module.walkerhuntLink = (function () {
  'use strict';
  const kFormat = 1;
  const kKeyNames = ['esc', 'space', 'up', 'down', 'left', 'right', 'enter', 'backspace'];
  const kKeyLine = /^key ([1-9][0-9]{0,14}) ([a-z]+)$/;

  function pushNumber(bytes, value) {
    while (value >= 128) {
      bytes.push(value % 128 + 128);
      value = Math.floor(value / 128);
    }
    bytes.push(value);
  }

  function pack(text) {
    const bytes = [kFormat];
    const utf8 = new TextEncoder();
    let lastPoll = 0;
    for (const line of text.split('\n')) {
      const key = kKeyLine.exec(line);
      const code = key ? kKeyNames.indexOf(key[2]) : -1;
      const poll = key ? Number(key[1]) : 0;
      if (code >= 0 && poll >= lastPoll) {
        pushNumber(bytes, ((poll - lastPoll) * 8 + code) * 2);
        lastPoll = poll;
      } else {
        const lineBytes = utf8.encode(line);
        pushNumber(bytes, lineBytes.length * 2 + 1);
        for (const b of lineBytes) bytes.push(b);
      }
    }
    return new Uint8Array(bytes);
  }

  // A link carries at most what a replay file may hold: its inflated bytes and the text they
  // make are each stopped at 16 MiB, and a line at 4096 bytes, as the program's reader stops a
  // file; long work gives the browser its turn every few milliseconds.
  const kMaxBytes = 16 * 1024 * 1024;
  const kMaxLine = 4096;
  const kSlice = 8;  // ms of work between the browser's turns

  function tooLarge(what) {
    const error = new Error(what);
    error.tooLarge = true;
    return error;
  }

  const turn = () => new Promise((resolve) => setTimeout(resolve, 0));

  async function unpack(bytes) {
    if (bytes[0] !== kFormat) throw new Error('not a walkerhunt link');
    const utf8 = new TextDecoder('utf-8', { fatal: true });
    let at = 1;
    function number() {
      let value = 0, scale = 1;
      for (;;) {
        if (at >= bytes.length || scale > 2 ** 49) throw new Error('cut short');
        const b = bytes[at++];
        value += (b % 128) * scale;
        if (b < 128) return value;
        scale *= 128;
      }
    }
    const lines = [];
    let textBytes = 0;
    let lastPoll = 0;
    let sliceStart = performance.now();
    while (at < bytes.length) {
      const value = number();
      let line;
      if (value % 2 === 1) {
        const length = (value - 1) / 2;
        if (length > kMaxLine) throw tooLarge('it has a line longer than ' + kMaxLine + ' bytes');
        if (at + length > bytes.length) throw new Error('cut short');
        line = utf8.decode(bytes.subarray(at, at + length));
        at += length;
        textBytes += length + 1;
      } else {
        const key = value / 2;
        lastPoll += Math.floor(key / 8);
        line = 'key ' + lastPoll + ' ' + kKeyNames[key % 8];
        textBytes += line.length + 1;
      }
      if (textBytes > kMaxBytes) throw tooLarge('it is larger than a replay can be (16 MiB)');
      lines.push(line);
      if ((lines.length & 1023) === 0 && performance.now() - sliceStart > kSlice) {
        await turn();
        sliceStart = performance.now();
      }
    }
    return lines.join('\n');
  }

  // The bytes `stream` makes of `bytes`, stopped once they pass `limit`. The bytes go in a
  // kilobyte at a time, as the output is read: deflate makes at most about a megabyte of one,
  // so that no step of the browser's takes long and nothing is made past the limit.
  const kPiece = 1024;
  async function through(stream, bytes, limit = Infinity) {
    let fed = 0;
    const pieces = new ReadableStream({
      pull(controller) {
        if (fed >= bytes.length) {
          controller.close();
          return;
        }
        controller.enqueue(bytes.slice(fed, fed + kPiece));
        fed += kPiece;
      },
    }, { highWaterMark: 0 });
    const reader = pieces.pipeThrough(stream).getReader();
    const chunks = [];
    let length = 0;
    let sliceStart = performance.now();
    for (;;) {
      // The stream's steps follow one another without the browser's turn between them.
      if (performance.now() - sliceStart > kSlice) {
        await turn();
        sliceStart = performance.now();
      }
      const { done, value } = await reader.read();
      if (done) break;
      length += value.length;
      if (length > limit) {
        reader.cancel().catch(function () { /* stopped: nothing more to read */ });
        throw tooLarge('it is larger than a replay can be (16 MiB)');
      }
      chunks.push(value);
    }
    const out = new Uint8Array(length);
    let at = 0;
    for (const chunk of chunks) {
      out.set(chunk, at);
      at += chunk.length;
    }
    return out;
  }

  function toBase64Url(bytes) {
    let binary = '';
    for (let i = 0; i < bytes.length; i += 0x8000)
      binary += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(binary).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
  }

  function fromBase64Url(text) {
    if (!/^[A-Za-z0-9_-]*$/.test(text)) throw new Error('not base64url');
    const binary = atob(text.replace(/-/g, '+').replace(/_/g, '/'));
    const bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
    return bytes;
  }

  return {
    // The recording's text as a fragment, and back; decode rejects a damaged or cut link, and
    // one that would make more than a replay can be with `tooLarge` set.
    encode: async function (text) {
      return toBase64Url(await through(new CompressionStream('deflate'), pack(text)));
    },
    decode: async function (fragment) {
      return unpack(await through(new DecompressionStream('deflate'), fromBase64Url(fragment), kMaxBytes));
    },
  };
})();
