// Key names for scripts, recordings and traces, and the keyboard buffer.
#include <algorithm>
#include <array>
#include <charconv>
#include <utility>

#include "machine/keys.hpp"

namespace wh {
namespace {

const std::array<std::pair<std::string_view, const Key*>, 8> kNamedKeys = {{
    {"esc", &keys::kEsc},
    {"space", &keys::kSpace},
    {"up", &keys::kUp},
    {"down", &keys::kDown},
    {"left", &keys::kLeft},
    {"right", &keys::kRight},
    {"enter", &keys::kEnter},
    {"backspace", &keys::kBackspace},
}};

bool printableName(unsigned char c) { return c > ' ' && c < 127; }

// Keys the game never asks for still get a name, so that a recording reads back whole:
// "codeN" for another one-character key, "scanN" for code 0 and another scan code.
std::optional<Key> numberedKey(std::string_view name, std::string_view prefix, bool extended) {
  if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) return std::nullopt;
  const std::string_view digits = name.substr(prefix.size());
  unsigned value = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc() || end != digits.data() + digits.size() || value > 255) return std::nullopt;
  const char c = static_cast<char>(value);
  return extended ? Key{'\0', c} : Key(1, c);
}

}  // namespace

std::optional<Key> keyFromName(std::string_view name) {
  for (const auto& [keyName, key] : kNamedKeys)
    if (name == keyName) return *key;
  if (name.size() == 1 && printableName(static_cast<unsigned char>(name[0]))) return Key(name);
  if (auto key = numberedKey(name, "code", false)) return key;
  return numberedKey(name, "scan", true);
}

std::string keyName(const Key& key) {
  if (key.empty()) return "";
  for (const auto& [name, named] : kNamedKeys)
    if (key == *named) return std::string(name);
  if (key.size() == 1 && printableName(static_cast<unsigned char>(key[0]))) return key;
  if (key.size() == 1) return "code" + std::to_string(static_cast<unsigned char>(key[0]));
  if (key.size() == 2 && key[0] == '\0')
    return "scan" + std::to_string(static_cast<unsigned char>(key[1]));
  // Not a key the keyboard makes; name its first character rather than lose it.
  return "code" + std::to_string(static_cast<unsigned char>(key[0]));
}

bool KeyBuffer::push(const Key& key) {
  if (key.empty() || keys_.size() >= kCapacity) return false;
  keys_.push_back(key);
  return true;
}

bool KeyBuffer::pushRepeat(const Key& key) {
  if (std::find(keys_.begin(), keys_.end(), key) != keys_.end()) return false;
  return push(key);
}

Key KeyBuffer::take() {
  if (keys_.empty()) return "";
  Key key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

}  // namespace wh
