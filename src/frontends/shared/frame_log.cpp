#include "frontends/shared/frame_log.hpp"

#include <iostream>

namespace wh {

FrameLog::FrameLog(const std::string& path) : path_(path) {
  if (path.empty()) return;
  file_ = std::fopen(path.c_str(), "w");
  if (file_ == nullptr) std::cerr << "walkerhunt: cannot open the frame log " << path << '\n';
}

FrameLog::~FrameLog() { close(); }

void FrameLog::wait(double seconds) {
  if (file_ == nullptr) return;
  // Rare, and watched as it happens; frames and shows go out in blocks.
  check(std::fprintf(file_, "wait %.6f\n", seconds) > 0 && std::fflush(file_) == 0);
}

void FrameLog::frame(double seconds) {
  if (file_ != nullptr) check(std::fprintf(file_, "frame %.6f\n", seconds) > 0);
}

void FrameLog::show(double seconds, std::size_t bytes) {
  if (file_ != nullptr) check(std::fprintf(file_, "show %.6f %zu\n", seconds, bytes) > 0);
}

void FrameLog::close() {
  if (file_ == nullptr) return;
  const bool closed = std::fclose(file_) == 0;
  file_ = nullptr;
  if (!closed) std::cerr << "walkerhunt: cannot write the frame log " << path_ << '\n';
}

void FrameLog::check(bool written) {
  if (written) return;
  std::fclose(file_);  // the write already failed: its report is the one that counts
  file_ = nullptr;
  std::cerr << "walkerhunt: cannot write the frame log " << path_ << '\n';
}

}  // namespace wh
