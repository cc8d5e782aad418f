#pragma once
// Timestamps for measuring a real front end from outside: WALKERHUNT_FRAME_LOG=FILE makes
// the window or the terminal write one line per event, "<event> <monotonic seconds> [<bytes>]":
//   wait   the game waits for a key (a prompt is up); written out at once, as show is
//   frame  a frame's pause begins
//   show   a picture reached the display (stamped after the window's present, the
//          terminal's write), with the bytes it took
//   key    "key <arrival> <poll>": a key from the keyboard, the gamepad or the touch screen
//          arrived then and went into the game's buffer; poll number <poll> took it (written as
//          that poll is made, so that the next show is the picture of the frame it moved)
//   status "status <seconds> <text>": the lasting line changed (a watched replay's place,
//          "frame 412 of 1381 - 2x - paused"; empty when it goes); written out at once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace wh {

class FrameLog {
 public:
  // No file when the path is empty; "-" is standard output (the page hears it line by line). A
  // file that cannot be opened or written ends the log, and problem() says why: the front end
  // reports it once the display is given back.
  explicit FrameLog(const std::string& path);
  ~FrameLog();
  FrameLog(const FrameLog&) = delete;
  FrameLog& operator=(const FrameLog&) = delete;

  bool enabled() const { return file_ != nullptr; }
  void wait(double seconds);
  void frame(double seconds);
  void show(double seconds, std::size_t bytes);
  void key(double arrived, std::int64_t poll);
  void status(double seconds, const std::string& text);
  void close();
  // Why the log was lost ("cannot write the frame log FILE: REASON"); empty when it was not.
  const std::string& problem() const { return problem_; }

 private:
  void write(const char* event, double seconds, bool flush, std::optional<std::string_view> text = {},
             std::optional<std::int64_t> number = {});
  // A write that fails ends the log.
  void check(bool written);
  void fail(int error);

  std::string path_;
  std::string problem_;
  std::FILE* file_ = nullptr;
  bool own_ = true;  // opened here, so closed here too
};

}  // namespace wh
