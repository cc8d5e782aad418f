// The calls into page.js, which keeps everything it owns under Module.walkerhuntPage.
#include "frontends/web/page.hpp"

#include <emscripten.h>

#include <string>

namespace {

// NOLINTBEGIN: emscripten's macros define the JavaScript side of each call.
EM_JS(int, wh_take_key, (), { return Module.walkerhuntPage.takeKey(); });
EM_JS(void, wh_drop_keys, (), { Module.walkerhuntPage.dropKeys(); });
EM_JS(void, wh_draw, (const std::uint8_t* rgba), { Module.walkerhuntPage.draw(rgba); });
EM_JS(void, wh_tone, (int frequency, double seconds), { Module.walkerhuntPage.tone(frequency, seconds); });
EM_JS(void, wh_polled, (double poll), { Module.walkerhuntPage.polled(poll); });
EM_JS(void, wh_ended, (const char* text, int length), {
  Module.walkerhuntPage.ended(UTF8ToString(text, length));
});
EM_JS(void, wh_started, (), { Module.walkerhuntPage.started(); });
EM_JS(void, wh_text, (const char* channel, int channelLength, const char* text, int length, int clear), {
  Module.walkerhuntPage.text(UTF8ToString(channel, channelLength), clear ? null : UTF8ToString(text, length));
});
EM_JS(int, wh_asks, (const char* what, int length), {
  return Module.walkerhuntPage.asks(UTF8ToString(what, length)) ? 1 : 0;
});
// NOLINTEND

int lengthOf(std::string_view text) { return static_cast<int>(text.size()); }

// Scan codes travel as 256 + the code; a key with a character code as that code.
constexpr int kScanCodeBase = 256;

}  // namespace

namespace wh::web {

std::optional<Key> takePageKey() {
  const int code = wh_take_key();
  if (code < 0) return std::nullopt;
  if (code >= kScanCodeBase) return Key{'\0', static_cast<char>(code - kScanCodeBase)};
  return Key(1, static_cast<char>(code));
}

void dropPageKeys() { wh_drop_keys(); }
void drawOnCanvas(const std::uint8_t* rgba) { wh_draw(rgba); }
void playOnPage(int frequency, double seconds) { wh_tone(frequency, seconds); }
void pollTaken(std::int64_t poll) { wh_polled(static_cast<double>(poll)); }
void endedOnPage(std::string_view message) { wh_ended(message.data(), lengthOf(message)); }
void startedOnPage() { wh_started(); }

void clearPageText(std::string_view channel) {
  wh_text(channel.data(), lengthOf(channel), nullptr, 0, 1);
}

void addPageText(std::string_view channel, std::string_view text) {
  wh_text(channel.data(), lengthOf(channel), text.data(), lengthOf(text), 0);
}

bool pageAsks(std::string_view what) { return wh_asks(what.data(), lengthOf(what)) != 0; }

}  // namespace wh::web
