#include "platform/terminal/frame_log.hpp"


namespace wh {

FrameLog::FrameLog(const std::string& path) {
  if (!path.empty()) file_ = std::fopen(path.c_str(), "w");
}

FrameLog::~FrameLog() { close(); }

void FrameLog::event(const char* what, double seconds) {
  if (file_ == nullptr) return;
  std::fprintf(file_, "%s %.6f\n", what, seconds);
  std::fflush(file_);  // rare events, watched as they happen; frames go out in blocks
}

void FrameLog::event(const char* what, double seconds, std::size_t bytes) {
  if (file_ != nullptr) std::fprintf(file_, "%s %.6f %zu\n", what, seconds, bytes);
}

void FrameLog::close() {
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
}

}  // namespace wh
