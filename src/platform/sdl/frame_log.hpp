#pragma once
// For measuring the game's pace from outside: with WALKERHUNT_FRAME_LOG=FILE set, one line
// per frame pause is appended to FILE, the monotonic time in seconds when the pause began.
#include <cstdio>
#include <string>

namespace wh::sdl {

class FrameLog {
 public:
  explicit FrameLog(const std::string& path);  // no file when the path is empty
  ~FrameLog();
  FrameLog(const FrameLog&) = delete;
  FrameLog& operator=(const FrameLog&) = delete;

  void frame(double monotonicSeconds);
  void close();

 private:
  std::FILE* file_ = nullptr;
};

}  // namespace wh::sdl
