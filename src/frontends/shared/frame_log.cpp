#include "frontends/shared/frame_log.hpp"

#include <cerrno>
#include <cstring>

#include "machine/number_conversion.hpp"

namespace wh {

FrameLog::FrameLog(const std::string& path) : path_(path) {
  if (path.empty()) return;
  if (path == "-") {
    file_ = stdout;
    own_ = false;
    path_ = "on standard output";
    return;
  }
  file_ = std::fopen(path.c_str(), "w");
  if (file_ == nullptr) problem_ = "cannot open the frame log " + path + ": " + std::strerror(errno);
}

FrameLog::~FrameLog() { close(); }

// Rare, and watched as it happens; frames go out in blocks.
void FrameLog::wait(double seconds) { write("wait", seconds, true); }

void FrameLog::frame(double seconds) { write("frame", seconds, false); }

// Out at once as well: a picture that answers a key may come while no frame goes by (a
// watched replay stepped while paused), and whoever waits for it reads the log meanwhile.
void FrameLog::show(double seconds, std::size_t bytes) {
  write("show", seconds, true, {}, static_cast<std::int64_t>(bytes));
}

void FrameLog::key(double arrived, std::int64_t poll) { write("key", arrived, false, {}, poll); }

void FrameLog::status(double seconds, const std::string& text) { write("status", seconds, true, text); }

// "<event> <seconds>[ <text>][ <number>]", the seconds to the microsecond.
void FrameLog::write(const char* event, double seconds, bool flush, std::optional<std::string_view> text,
                     std::optional<std::int64_t> number) {
  if (file_ == nullptr) return;
  std::string line = event;
  line += ' ';
  appendFixed(line, seconds, 6);
  if (text) line.append(" ").append(*text);
  if (number) {
    line += ' ';
    appendWhole(line, *number);
  }
  line += '\n';
  check(std::fwrite(line.data(), 1, line.size(), file_) == line.size() && (!flush || std::fflush(file_) == 0));
}

void FrameLog::close() {
  if (file_ == nullptr) return;
  const bool closed = own_ ? std::fclose(file_) == 0 : std::fflush(file_) == 0;
  const int error = errno;
  file_ = nullptr;
  if (!closed) fail(error);
}

void FrameLog::check(bool written) {
  if (written) return;
  const int error = errno;
  if (own_) std::fclose(file_);  // the write already failed: its report is the one that counts
  file_ = nullptr;
  fail(error);
}

void FrameLog::fail(int error) {
  problem_ = "cannot write the frame log " + path_ + ": " + std::strerror(error);
}

}  // namespace wh
