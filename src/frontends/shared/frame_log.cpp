#include "frontends/shared/frame_log.hpp"

#include <cerrno>
#include <cstring>

#include "machine/number_conversion.hpp"

namespace wh {
namespace {

// "<event> <seconds>", the seconds to the microsecond.
std::string stamped(const char* event, double seconds) {
  std::string line = event;
  line += ' ';
  appendFixed(line, seconds, 6);
  return line;
}

bool put(std::FILE* file, const std::string& line) {
  return std::fwrite(line.data(), 1, line.size(), file) == line.size();
}

}  // namespace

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

void FrameLog::wait(double seconds) {
  if (file_ == nullptr) return;
  // Rare, and watched as it happens; frames go out in blocks.
  check(put(file_, stamped("wait", seconds) + '\n') && std::fflush(file_) == 0);
}

void FrameLog::frame(double seconds) {
  if (file_ != nullptr) check(put(file_, stamped("frame", seconds) + '\n'));
}

// Out at once as well: a picture that answers a key may come while no frame goes by (a
// watched replay stepped while paused), and whoever waits for it reads the log meanwhile.
void FrameLog::show(double seconds, std::size_t bytes) {
  if (file_ == nullptr) return;
  std::string line = stamped("show", seconds) + ' ';
  appendWhole(line, static_cast<std::int64_t>(bytes));
  check(put(file_, line + '\n') && std::fflush(file_) == 0);
}

void FrameLog::key(double arrived, std::int64_t poll) {
  if (file_ == nullptr) return;
  std::string line = stamped("key", arrived) + ' ';
  appendWhole(line, poll);
  check(put(file_, line + '\n'));
}

void FrameLog::status(double seconds, const std::string& text) {
  if (file_ != nullptr) check(put(file_, stamped("status", seconds) + ' ' + text + '\n') && std::fflush(file_) == 0);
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
