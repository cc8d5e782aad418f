/*
 * Passes the pictures of one range of polls to a GIF and settles when the last one ends.
 */
#include "run/clip_capture.hpp"

#include <algorithm>

namespace wh {

void ClipCapture::see(std::int64_t poll, const Framebuffer& picture, double seconds) {
  // Comes before the range test, which returns for this poll.
  if (poll == to_ + 1) end_ = seconds;
  if (poll < from_ || poll > to_) return;
  if (started()) lastLength_ = seconds - last_;
  last_ = seconds;
  gif_.add(picture, seconds);
}

std::string ClipCapture::finish(double seconds) {
  return gif_.finish(end_ ? *end_ : std::max(seconds, last_ + lastLength_));
}

}  // namespace wh
