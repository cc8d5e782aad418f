#include "frontends/web/web_front_end.hpp"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

#include "frontends/shared/paced_front_end.hpp"
#include "machine/program_end.hpp"
#include "frontends/web/page.hpp"

namespace wh::web {
namespace {

constexpr double kRefreshInterval = 1.0 / 60.0;
// The longest wait, also one with no deadline: the page's keys and attention wake it sooner.
constexpr double kLongestWait = 1.0;

// The player's keys as the page keeps them: an action's line the page's panel never wrote
// (storage changed by hand) leaves that action as it was. F11 and F12 are the page's own.
KeyBindings bindingsOfPage() {
  KeyBindings bindings;
  const std::string stored = pageBindings();
  std::string_view text = stored;
  while (!text.empty()) {
    const auto end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    const auto equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    std::string_view name = line.substr(0, equals);
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    if (const auto action = actionNamed(name)) bindings.bind(*action, line.substr(equals + 1));
  }
  const std::array<Key, 2> browsers = {keyboard::functionKey(11), keyboard::functionKey(12)};
  bindings.forgetUnseen(browsers, "the page");  // which the panel never takes: nothing to say
  return bindings;
}

// Tells the page the keys of every action.
void showBindings(const KeyBindings& bindings) {
  std::string lines;
  for (const Action action : kActions)
    lines += std::string(actionName(action)) + " = " + bindings.shownOf(action) + "\n";
  showBindingsOnPage(lines);
}

// The palette as the canvas's RGBA bytes, read as one little-endian word.
constexpr std::array<std::uint32_t, 16> canvasPalette() {
  std::array<std::uint32_t, 16> words{};
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::uint32_t rgb = kPalette[i];
    words[i] = 0xff000000u | (rgb & 0xffu) << 16 | (rgb & 0xff00u) | (rgb >> 16 & 0xffu);
  }
  return words;
}

// A watched replay's frame and rate (sayStatus) goes in the page's title, behind the player's
// notes.
class WebFrontEnd final : public PacedFrontEnd {
 public:
  explicit WebFrontEnd(const std::string& frameLog)
      : PacedFrontEnd(Pace{.refreshPeriod = kRefreshInterval}, frameLog) {
    rebind();
  }

  void startTone(int frequency, double seconds) override { playOnPage(frequency, seconds); }
  // Frames run unseen give the browser its turn every few milliseconds, so that the page
  // never stops for longer than a frame.
  void busy() override { turns_.give(); }

 private:
  // The page's tones play on by themselves; the canvas keeps the last picture.
  void finishDisplay() override {
    if (!note_.empty()) noteOnPage("");  // the game's note goes with it
    note_.clear();
  }

  // The page's own clock (performance.now); the time of day comes from its Date.
  double now() override { return emscripten_get_now() / 1000.0; }

  void takeInput(KeyBuffer& keys) override {
    const PageAttention attention = pageAttention();
    setHidden(attention.hidden);
    setFocused(attention.focused);
    if (pageBindingsChanged()) rebind();
    while (const std::optional<PageKey> key = takePageKey()) {
      // A replay to watch stops the game as closing the window would.
      if (key->watch) throw ProgramEnd{Ending::Closed};
      const auto press = key->repeat ? Press::Repeated : Press::Typed;
      if (key->pause) pauseKey();
      else if (key->direct) enterGameKey(key->key, press, keys, key->arrived);
      else enter(key->key, press, keys, key->arrived);
    }
  }

  void rebind() {
    bindKeys(bindingsOfPage());
    showBindings(bindings());
  }

  // Gives the browser its turn until `wake`, or until something happens on the page; keys
  // typed meanwhile wait there for takeInput.
  void waitForEvents(double wake, KeyBuffer&) override {
    const double left = std::isfinite(wake) ? std::clamp(wake - now(), 0.0, kLongestWait) : kLongestWait;
    // Whole milliseconds, rounded up: a wake a little early would only wait again. Less than
    // one is the browser's turn alone, so that a replay watched fast keeps its pace.
    waitOnPage(left < 0.001 ? left : std::ceil(left * 1000.0) / 1000.0);
    turns_.given();
  }

  std::optional<std::size_t> show(const Framebuffer& picture) override {
    if (std::string note = noteAndStatus(); note != note_) {
      note_ = std::move(note);
      noteOnPage(note_);
    }
    if (shownOnce_ && picture == shown_) return std::nullopt;
    shown_ = picture;
    shownOnce_ = true;
    static constexpr std::array<std::uint32_t, 16> kWords = canvasPalette();
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
      const std::uint32_t word = kWords[picture.pixels[i] & 15];
      std::memcpy(&rgba_[i * 4], &word, sizeof word);
    }
    drawOnCanvas(rgba_.data());
    return rgba_.size();
  }

  Framebuffer shown_{};
  bool shownOnce_ = false;
  BrowserTurns turns_;
  std::string note_;  // the player's note as the page's title says it
  std::array<std::uint8_t, kScreenWidth * kScreenHeight * 4> rgba_{};
};

}  // namespace

std::unique_ptr<FrontEnd> makeFrontEnd(const std::string& frameLog) {
  return std::make_unique<WebFrontEnd>(frameLog);
}

}  // namespace wh::web
