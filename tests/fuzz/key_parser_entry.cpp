#include <string>
#include <string_view>
#include <vector>

#include "entries.hpp"
#include "frontends/shared/key_bindings.hpp"
#include "frontends/terminal/key_parser.hpp"

namespace wh::fuzz {
namespace {

bool knownKey(const Key& key) {
  if (key == keys::kEsc || key == keys::kEnter || key == keys::kBackspace || key == keys::kUp ||
      key == keys::kDown || key == keys::kLeft || key == keys::kRight || key == keys::kHome)
    return true;
  // The keys only a binding gives a meaning: Tab and the function keys.
  if (key == keyboard::kTab) return true;
  for (int n = 1; n <= 12; ++n)
    if (key == keyboard::functionKey(n)) return true;
  return key.size() == 1 && key[0] >= ' ' && key[0] < 127;
}

}  // namespace

// The first byte of each read says how many bytes follow in it (low 4 bits) and how long
// after the last read it comes (high 4 bits, in steps of 10 ms).
void keyParser(const std::uint8_t* data, std::size_t size) {
  terminal::KeyParser split;
  std::vector<Key> splitKeys;
  std::string all;
  double now = 0.0;
  std::size_t at = 0;
  while (at < size) {
    const std::uint8_t head = data[at++];
    const std::size_t length = head & 15u;
    now += 0.010 * (head >> 4);
    const std::string_view bytes(reinterpret_cast<const char*>(data) + at,
                                 std::min(length, size - at));
    at += bytes.size();
    all += bytes;
    split.feed(bytes, now, splitKeys);
    if (const auto deadline = split.deadline()) FUZZ_CHECK(*deadline > now - 1e-9);
  }
  split.expire(now + 1.0, splitKeys);
  FUZZ_CHECK(!split.deadline().has_value());
  for (const Key& key : splitKeys) FUZZ_CHECK(knownKey(key));

  // All at once, and one byte a read, with no time passing: the same keys either way.
  terminal::KeyParser whole, bytewise;
  std::vector<Key> wholeKeys, bytewiseKeys;
  whole.feed(all, 0.0, wholeKeys);
  for (const char c : all) bytewise.feed(std::string_view(&c, 1), 0.0, bytewiseKeys);
  whole.expire(1.0, wholeKeys);
  bytewise.expire(1.0, bytewiseKeys);
  FUZZ_CHECK(wholeKeys == bytewiseKeys);
  FUZZ_CHECK(wholeKeys.size() <= all.size());
  for (const Key& key : wholeKeys) FUZZ_CHECK(knownKey(key));
}

}  // namespace wh::fuzz
