#pragma once
// Timestamps for measuring a real front end from outside: WALKERHUNT_FRAME_LOG=FILE makes
// the window or the terminal write one line per event, "<event> <monotonic seconds> [<bytes>]":
//   wait   the game waits for a key (a prompt is up); written out at once
//   frame  a frame's pause begins
//   show   a picture went to the display, with the bytes it took
#include <cstddef>
#include <cstdio>
#include <string>

namespace wh {

class FrameLog {
 public:
  // No file when the path is empty; one that cannot be opened is reported once on stderr.
  explicit FrameLog(const std::string& path);
  ~FrameLog();
  FrameLog(const FrameLog&) = delete;
  FrameLog& operator=(const FrameLog&) = delete;

  bool enabled() const { return file_ != nullptr; }
  void wait(double seconds);
  void frame(double seconds);
  void show(double seconds, std::size_t bytes);
  void close();

 private:
  // A write that fails is reported once and ends the log.
  void check(bool written);

  std::string path_;
  std::FILE* file_ = nullptr;
};

}  // namespace wh
