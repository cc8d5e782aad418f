#pragma once
// Timestamps for measuring the terminal front end from outside: WALKERHUNT_FRAME_LOG=FILE
// makes it write one line per event, "<event> <monotonic seconds> [<bytes>]":
//   wait     the game waits for a key (the prompt is up); written at once
//   frame    a frame's pause begins
//   refresh  a picture went to the terminal, with its size in bytes
#include <cstddef>
#include <cstdio>
#include <string>

namespace wh {

class FrameLog {
 public:
  explicit FrameLog(const std::string& path);  // no file when the path is empty
  ~FrameLog();
  FrameLog(const FrameLog&) = delete;
  FrameLog& operator=(const FrameLog&) = delete;

  bool enabled() const { return file_ != nullptr; }
  void event(const char* what, double seconds);
  void event(const char* what, double seconds, std::size_t bytes);
  void close();

 private:
  std::FILE* file_ = nullptr;
};

}  // namespace wh
