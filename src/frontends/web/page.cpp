// The calls into page.js, which keeps everything it owns under Module.walkerhuntPage.
#include "frontends/web/page.hpp"

#include <emscripten.h>

#include <string>
#include <vector>

namespace {

// NOLINTBEGIN: emscripten's macros define the JavaScript side of each call.
EM_JS(int, wh_take_key, (), { return Module.walkerhuntPage.takeKey(); });
EM_JS(double, wh_key_time, (), { return Module.walkerhuntPage.keyTime(); });
EM_JS(void, wh_drop_keys, (), { Module.walkerhuntPage.dropKeys(); });
// Also notes the version of the bindings measured here, which wh_bindings_changed compares with
// later. The copy has to follow with no wh_wait between, or the stored text could change and no
// longer match this length.
EM_JS(int, wh_bindings_length, (), {
  Module.walkerhuntPage.bindingsTaken = Module.walkerhuntKeys.version();
  return lengthBytesUTF8(Module.walkerhuntKeys.stored());
});
EM_JS(void, wh_bindings_copy, (char* into, int size), { stringToUTF8(Module.walkerhuntKeys.stored(), into, size); });
EM_JS(int, wh_bindings_changed, (), {
  return Module.walkerhuntKeys.version() !== Module.walkerhuntPage.bindingsTaken ? 1 : 0;
});
// Texts cross as an address and a byte count, since a string_view need not end in a NUL;
// UTF8ToString stops at that count, or sooner at a NUL inside the text.
EM_JS(void, wh_show_bindings, (const char* text, int length), {
  Module.walkerhuntKeys.show(UTF8ToString(text, length));
});
EM_JS(int, wh_attention, (), { return Module.walkerhuntPage.attention(); });
// The one call here that suspends the C++ code: the browser runs its events until the promise
// settles, so what the page holds may have changed on return.
EM_ASYNC_JS(void, wh_wait, (double milliseconds), { await Module.walkerhuntPage.wait(milliseconds); });
EM_JS(void, wh_draw, (const std::uint8_t* rgba), { Module.walkerhuntPage.draw(rgba); });
EM_JS(void, wh_tone, (int frequency, double seconds), { Module.walkerhuntPage.tone(frequency, seconds); });
EM_JS(void, wh_polled, (double poll, const char* cutShort, int length), {
  Module.walkerhuntPage.polled(poll, UTF8ToString(cutShort, length));
});
EM_JS(void, wh_ended, (const char* text, int length, const char* record, int recordLength), {
  Module.walkerhuntPage.ended(UTF8ToString(text, length), UTF8ToString(record, recordLength));
});
EM_JS(int, wh_keep, (), { return Module.walkerhuntPage.keep(); });
// The index is valid below the count wh_keep returned, so wh_keep comes first.
EM_JS(double, wh_kept_number, (int i), { return Module.walkerhuntPage.kept[i].number; });
EM_JS(int, wh_kept_length, (int i), { return lengthBytesUTF8(Module.walkerhuntPage.kept[i].text); });
EM_JS(void, wh_kept_copy, (int i, char* into, int size), {
  stringToUTF8(Module.walkerhuntPage.kept[i].text, into, size);
});
EM_JS(void, wh_forget_kept, (double number), { Module.walkerhuntPage.forget(number); });
EM_JS(void, wh_started, (), { Module.walkerhuntPage.started(); });
EM_JS(void, wh_note, (const char* text, int length), {
  Module.walkerhuntPage.note(UTF8ToString(text, length));
});
EM_JS(void, wh_text, (const char* channel, int channelLength, const char* text, int length, int clear), {
  Module.walkerhuntPage.text(UTF8ToString(channel, channelLength), clear ? null : UTF8ToString(text, length));
});
EM_JS(int, wh_asks, (const char* what, int length), {
  return Module.walkerhuntPage.asks(UTF8ToString(what, length)) ? 1 : 0;
});
// A replay's bytes go in as a file's came, or as the browser's own encoder makes them of a
// text: megabytes in a few milliseconds.
EM_JS(int, wh_watch_length, (), {
  const text = Module.walkerhuntPage.takeWatch();
  if (text === null) return -1;
  Module.walkerhuntPage.watching = typeof text === 'string' ? new TextEncoder().encode(text) : text;
  return Module.walkerhuntPage.watching.length;
});
// Copies the bytes wh_watch_length left in `watching`, at most size - 1 of them so that the NUL
// fits, then lets them go: another copy needs another wh_watch_length first.
EM_JS(void, wh_watch_copy, (char* into, int size), {
  const bytes = Module.walkerhuntPage.watching;
  HEAPU8.set(bytes.subarray(0, size - 1), into);
  HEAPU8[into + Math.min(bytes.length, size - 1)] = 0;
  Module.walkerhuntPage.watching = null;
});
// NOLINTEND

int lengthOf(std::string_view text) { return static_cast<int>(text.size()); }

// A text of `length` UTF-8 bytes from the page, which `copy(into, size)` writes.
template <typename Copy>
std::string fromPage(int length, Copy copy) {
  std::string text(static_cast<std::size_t>(length) + 1, '\0');  // stringToUTF8 ends it with a NUL
  copy(text.data(), length + 1);
  text.resize(static_cast<std::size_t>(length));
  return text;
}

// A key travels as its character code, or 256 + its scan code; the pause button as 512; a
// held key's repeat with 1024 added; a touch button's or a gamepad's with 4096 added.
constexpr int kScanCodeBase = 256;
constexpr int kPauseCode = 512;
constexpr int kRepeatFlag = 1024;
// Stands for no key, so it is compared whole, once the two flags are taken off.
constexpr int kWatchCode = 2048;
constexpr int kDirectFlag = 4096;
// The longest the program works on before the browser has its turn: well inside a frame.
constexpr double kLongestWorkMs = 8.0;
// The page's attention, as bits.
constexpr int kHiddenBit = 1;
constexpr int kUnfocusedBit = 2;

}  // namespace

namespace wh::web {

std::optional<PageKey> takePageKey() {
  int code = wh_take_key();
  if (code < 0) return std::nullopt;
  PageKey key;
  // Asked only once a key has been taken; the page counts in milliseconds, PageKey in seconds.
  key.arrived = wh_key_time() / 1000.0;
  key.repeat = (code & kRepeatFlag) != 0;
  key.direct = (code & kDirectFlag) != 0;
  // The flags come off before the code is compared: scan code 72 held down arrives as 256 + 72 +
  // 1024 = 1352, leaves 328 here, and becomes a zero followed by 72.
  code &= ~(kRepeatFlag | kDirectFlag);
  // The two special codes are tested first, because 2048 and 512 also pass the scan code test
  // below.
  if (code == kWatchCode) key.watch = true;
  else if (code == kPauseCode) key.pause = true;
  else if (code >= kScanCodeBase) key.key = Key{'\0', static_cast<char>(code - kScanCodeBase)};
  else key.key = Key(1, static_cast<char>(code));
  return key;
}

PageAttention pageAttention() {
  const int bits = wh_attention();
  // The second bit means focus is missing, hence the reversed test: 0 is a page both visible and
  // focused.
  return PageAttention{(bits & kHiddenBit) != 0, (bits & kUnfocusedBit) == 0};
}

std::string pageBindings() {
  // The length is an argument, so it is taken before fromPage makes the buffer and copies.
  return fromPage(wh_bindings_length(), wh_bindings_copy);
}

bool pageBindingsChanged() { return wh_bindings_changed() != 0; }

void showBindingsOnPage(std::string_view lines) { wh_show_bindings(lines.data(), lengthOf(lines)); }

void waitOnPage(double seconds) { wh_wait(seconds * 1000.0); }

// Cheap to call often: until 8 ms have passed since last_ it only reads the clock. After that it
// waits for zero seconds, which still lets the browser run.
void BrowserTurns::give() {
  if (emscripten_get_now() - last_ < kLongestWorkMs) return;
  waitOnPage(0.0);
  // Stamped after the wait, so that the browser's own time does not count as the program's work.
  given();
}

void BrowserTurns::given() { last_ = emscripten_get_now(); }

void dropPageKeys() { wh_drop_keys(); }
void drawOnCanvas(const std::uint8_t* rgba) { wh_draw(rgba); }
void playOnPage(int frequency, double seconds) { wh_tone(frequency, seconds); }
void pollTaken(std::int64_t poll, std::string_view cutShort) {
  // JavaScript takes the count as a double, exact up to 2^53.
  wh_polled(static_cast<double>(poll), cutShort.data(), lengthOf(cutShort));
}
void endedOnPage(std::string_view message, std::string_view record) {
  wh_ended(message.data(), lengthOf(message), record.data(), lengthOf(record));
}

std::optional<std::vector<PageKeptGame>> keepOnPage() {
  const int count = wh_keep();
  // A negative count means the game was not kept, which differs from zero, an empty list.
  if (count < 0) return std::nullopt;
  std::vector<PageKeptGame> games(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    PageKeptGame& game = games[static_cast<std::size_t>(i)];
    game.number = static_cast<std::int64_t>(wh_kept_number(i));
    // fromPage hands over only the buffer and its size, so the lambda adds which game is meant.
    game.text = fromPage(wh_kept_length(i), [i](char* into, int size) { wh_kept_copy(i, into, size); });
  }
  return games;
}

void forgetKeptOnPage(std::int64_t number) { wh_forget_kept(static_cast<double>(number)); }
void startedOnPage() { wh_started(); }
void noteOnPage(std::string_view note) { wh_note(note.data(), lengthOf(note)); }

void clearPageText(std::string_view channel) {
  // With the clear flag set the null pointer is never read: the page gets a JavaScript null, which
  // an empty text added below is not.
  wh_text(channel.data(), lengthOf(channel), nullptr, 0, 1);
}

void addPageText(std::string_view channel, std::string_view text) {
  wh_text(channel.data(), lengthOf(channel), text.data(), lengthOf(text), 0);
}

std::optional<std::string> takeWatchedGame() {
  const int length = wh_watch_length();
  // -1 says no replay waits; a replay of no bytes has length 0 and comes back as an empty string.
  if (length < 0) return std::nullopt;
  return fromPage(length, wh_watch_copy);
}

bool pageAsks(std::string_view what) { return wh_asks(what.data(), lengthOf(what)) != 0; }

}  // namespace wh::web
