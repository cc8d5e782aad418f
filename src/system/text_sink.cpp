#include "system/text_sink.hpp"

namespace wh {

BlockSink::BlockSink(std::size_t hold) : hold_(hold) { held_.reserve(hold); }

void BlockSink::write(std::string_view text) {
  if (held_.size() + text.size() <= hold_) {
    held_.append(text);
    return;
  }
  flush();
  if (text.size() < hold_)
    held_.append(text);
  else
    writeOut(text);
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
