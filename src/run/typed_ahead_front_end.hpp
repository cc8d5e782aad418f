#pragma once
// The last game's answer typed again at the speed prompt: its characters go into the key
// buffer before anything from the keyboard, as if the player had typed them, so that Enter
// alone repeats it and Backspace or Esc changes it.
#include <string>
#include <utility>

#include "run/wrapping_front_end.hpp"

namespace wh {

class TypedAheadFrontEnd final : public WrappingFrontEnd {
 public:
  TypedAheadFrontEnd(FrontEnd& inner, std::string text) : WrappingFrontEnd(inner), text_(std::move(text)) {}

  void pumpEvents(KeyBuffer& keys) override {
    if (!typeAhead(keys)) WrappingFrontEnd::pumpEvents(keys);
  }
  void waitForInput(KeyBuffer& keys) override {
    if (!typeAhead(keys)) WrappingFrontEnd::waitForInput(keys);
  }

 private:
  // Types what the buffer takes; true while the text was still being typed, so that the
  // keyboard's keys wait behind it.
  bool typeAhead(KeyBuffer& keys) {
    if (next_ >= text_.size()) return false;
    while (next_ < text_.size() && keys.size() < KeyBuffer::kCapacity) keys.push(Key(1, text_[next_++]));
    return true;
  }

  std::string text_;
  std::size_t next_ = 0;
};

}  // namespace wh
