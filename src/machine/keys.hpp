#pragma once
// Keys as the game sees them: "" for none, one character, or code 0 followed by a scan code.
#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

namespace wh {

using Key = std::string;

namespace keys {
inline const Key kEsc = "\x1b";
inline const Key kSpace = " ";
inline const Key kEnter = "\r";
inline const Key kBackspace = "\b";
inline const Key kUp = std::string("\0H", 2);     // scan code 72
inline const Key kDown = std::string("\0P", 2);   // scan code 80
inline const Key kLeft = std::string("\0K", 2);   // scan code 75
inline const Key kRight = std::string("\0M", 2);  // scan code 77
inline const Key kHome = std::string("\0G", 2);   // scan code 71
}  // namespace keys

// The names used by scripts, recordings and traces: esc, space, up, down, left, right,
// enter, backspace, or the one printable character itself. "" names no key.
std::optional<Key> keyFromName(std::string_view name);
std::string keyName(const Key& key);

// Typed keys wait here in order. Like the classic PC keyboard buffer it holds at most 15;
// a key that comes on top of a full buffer is dropped, so held keys never run on for seconds.
class KeyBuffer {
 public:
  static constexpr std::size_t kCapacity = 15;

  bool push(const Key& key);  // false when the buffer was full and the key was dropped
  // A held key's repeat: it enters only while no earlier copy of the same key still waits,
  // so a held key never queues up ahead of the game (false when it was dropped).
  bool pushRepeat(const Key& key);
  Key take();                 // the oldest key, or "" when none waits
  bool empty() const { return keys_.empty(); }
  std::size_t size() const { return keys_.size(); }
  void clear() { keys_.clear(); }

 private:
  std::deque<Key> keys_;
};

}  // namespace wh
