/*
 * Appends timestamps to an optional file; a null file_ means logging is off, after an empty path,
 * a failed open or close().
 */
#include "platform/sdl/frame_log.hpp"

#include <iostream>

namespace wh::sdl {

FrameLog::FrameLog(const std::string& path) {
  if (path.empty()) return;
  file_ = std::fopen(path.c_str(), "a");
  if (!file_) std::cerr << "walkerhunt: cannot open the frame log " << path << '\n';
}

FrameLog::~FrameLog() { close(); }

void FrameLog::frame(double monotonicSeconds) {
  if (file_) std::fprintf(file_, "%.6f\n", monotonicSeconds);
}

void FrameLog::close() {
  if (file_) std::fclose(file_);
  // Lets the destructor follow an explicit close() without closing twice.
  file_ = nullptr;
}

}  // namespace wh::sdl
