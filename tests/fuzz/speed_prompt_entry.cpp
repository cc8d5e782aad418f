#include <cmath>
#include <cstring>
#include <string>

#include "entries.hpp"
#include "machine/number_parse.hpp"
#include "machine/services.hpp"

namespace wh::fuzz {
namespace {

// Keys from bytes: code 0 takes the next byte as its scan code; every other byte is a
// one-character key. Once the bytes run out, Enter.
class TypingFrontEnd final : public FrontEnd {
 public:
  TypingFrontEnd(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  std::string line;  // what the line holds, by our own account of the editing
  std::size_t keysTyped = 0;

  void present(const Framebuffer&) override {}
  void pumpEvents(KeyBuffer&) override {}
  void waitForInput(KeyBuffer& keys) override {
    const Key key = next();
    FUZZ_CHECK(keys.push(key));
    ++keysTyped;
    // The line as the player sees it: printable characters up to 255, Backspace or Left
    // removes the last, Esc all of them, anything else changes nothing.
    if (key == keys::kBackspace || key == keys::kLeft) {
      if (!line.empty()) line.pop_back();
    } else if (key == keys::kEsc) {
      line.clear();
    } else if (key.size() == 1 && key[0] >= ' ' && key[0] < 127 && line.size() < kInputLineLength) {
      line += key[0];
    }
  }
  double monotonicSeconds() override { return 0.0; }
  void sleepUntil(double, KeyBuffer&) override {}
  std::int64_t ticksSinceMidnight() override { return 0; }
  void waitForNextTick(std::int64_t, KeyBuffer&) override {}
  void startTone(int, double) override {}
  void finish() override {}

  bool enterTyped() const { return enter_; }

 private:
  Key next() {
    if (at_ >= size_) {
      enter_ = true;
      return keys::kEnter;
    }
    const char c = static_cast<char>(data_[at_++]);
    if (c == '\0' && at_ < size_) return Key{'\0', static_cast<char>(data_[at_++])};
    if (c == keys::kEnter[0]) enter_ = true;
    return Key(1, c);
  }

  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
  bool enter_ = false;
};

}  // namespace

void speedPrompt(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return;
  // The first byte places the prompt: some rows down, some text before it, so that the line
  // also meets the right edge and the bottom of the screen, where the rows scroll.
  const int rows = data[0] % 32;
  const int column = (data[0] / 32) * 6;
  TypingFrontEnd frontEnd(data + 1, size - 1);
  Services services(frontEnd);
  services.setGraphicsMode(7);
  for (int i = 0; i < rows; ++i) services.newLine();
  services.printText(std::string(static_cast<std::size_t>(column), '.'));

  float value = 0.0f;
  bool faulted = false;
  try {
    value = services.inputNumber("Speed, 1 is default");
  } catch (const Fault& fault) {
    FUZZ_CHECK(fault.number == 6);
    faulted = true;
  }
  FUZZ_CHECK(frontEnd.enterTyped());

  const auto expected = leadingNumber(frontEnd.line);
  FUZZ_CHECK(faulted == !expected.has_value());
  if (expected) FUZZ_CHECK(std::memcmp(&value, &*expected, sizeof value) == 0);

  const TextCursor cursor = services.cursor();
  FUZZ_CHECK(cursor.row >= 1 && cursor.row <= kTextRows);
  FUZZ_CHECK(cursor.column >= 1 && cursor.column <= kTextColumns + 1);
  for (const std::uint8_t pixel : services.framebuffer().pixels) FUZZ_CHECK(pixel < 16);
}

}  // namespace wh::fuzz
