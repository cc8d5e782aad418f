#include "system/text_sink.hpp"

namespace wh {

BlockSink::BlockSink(std::size_t hold) : hold_(hold) { held_.reserve(hold); }

void BlockSink::write(std::string_view text) {
  // Whole blocks go out, so that a file is written a block at a time at block boundaries.
  while (held_.size() + text.size() >= hold_) {
    if (held_.empty()) {
      const std::size_t whole = text.size() / hold_ * hold_;
      writeOut(text.substr(0, whole));
      text.remove_prefix(whole);
      break;
    }
    const std::size_t room = hold_ - held_.size();
    held_.append(text.substr(0, room));
    text.remove_prefix(room);
    flush();
  }
  held_.append(text);
}

void BlockSink::flush() {
  if (held_.empty()) return;
  try {
    writeOut(held_);
  } catch (...) {
    held_.clear();
    throw;
  }
  held_.clear();
}

}  // namespace wh
