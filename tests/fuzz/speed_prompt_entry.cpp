#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "entries.hpp"
#include "machine/number_parse.hpp"
#include "machine/services.hpp"
#include "support/typing_front_end.hpp"

namespace wh::fuzz {
namespace {

// Keys from bytes: code 0 takes the next byte as its scan code; every other byte is a
// one-character key.
std::vector<Key> keysFrom(const std::uint8_t* data, std::size_t size) {
  std::vector<Key> keys;
  for (std::size_t at = 0; at < size; ++at) {
    const char c = static_cast<char>(data[at]);
    if (c == '\0' && at + 1 < size) {
      keys.push_back(Key{'\0', static_cast<char>(data[++at])});
    } else {
      keys.push_back(Key(1, c));
    }
  }
  return keys;
}

// The line as the player sees it after these keys: printable characters up to 255,
// Backspace or Left removes the last, Esc all of them, anything else changes nothing.
std::string lineAfter(const std::vector<Key>& typed) {
  std::string line;
  for (const Key& key : typed) {
    if (key == keys::kBackspace || key == keys::kLeft) {
      if (!line.empty()) line.pop_back();
    } else if (key == keys::kEsc) {
      line.clear();
    } else if (key.size() == 1 && key[0] >= ' ' && key[0] < 127 && line.size() < kInputLineLength) {
      line += key[0];
    }
  }
  return line;
}

}  // namespace

void speedPrompt(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return;
  // The first byte places the prompt: some rows down, some text before it, so that the line
  // also meets the right edge and the bottom of the screen, where the rows scroll.
  const int rows = data[0] % 32;
  const int column = (data[0] / 32) * 6;
  // Once the bytes run out, Enter.
  test::TypingFrontEnd frontEnd(keysFrom(data + 1, size - 1));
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
  // The prompt took every key typed and stopped at the first Enter.
  FUZZ_CHECK(frontEnd.refused == 0);
  FUZZ_CHECK(!frontEnd.typedKeys.empty() && frontEnd.typedKeys.back() == keys::kEnter);
  const auto expected = leadingNumber(lineAfter(frontEnd.typedKeys));
  FUZZ_CHECK(faulted == !expected.has_value());
  if (expected) FUZZ_CHECK(std::memcmp(&value, &*expected, sizeof value) == 0);

  const TextCursor cursor = services.cursor();
  FUZZ_CHECK(cursor.row >= 1 && cursor.row <= kTextRows);
  FUZZ_CHECK(cursor.column >= 1 && cursor.column <= kTextColumns + 1);
  for (const std::uint8_t pixel : services.framebuffer().pixels) FUZZ_CHECK(pixel < 16);
}

}  // namespace wh::fuzz
