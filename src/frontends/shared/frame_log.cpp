#include "frontends/shared/frame_log.hpp"

#include <cerrno>
#include <cstring>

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

void FrameLog::wait(double seconds) {
  if (file_ == nullptr) return;
  // Rare, and watched as it happens; frames go out in blocks.
  check(std::fprintf(file_, "wait %.6f\n", seconds) > 0 && std::fflush(file_) == 0);
}

void FrameLog::frame(double seconds) {
  if (file_ != nullptr) check(std::fprintf(file_, "frame %.6f\n", seconds) > 0);
}

// Out at once as well: a picture that answers a key may come while no frame goes by (a
// watched replay stepped while paused), and whoever waits for it reads the log meanwhile.
void FrameLog::show(double seconds, std::size_t bytes) {
  if (file_ != nullptr) check(std::fprintf(file_, "show %.6f %zu\n", seconds, bytes) > 0 && std::fflush(file_) == 0);
}

void FrameLog::key(double arrived, std::int64_t poll) {
  if (file_ != nullptr) check(std::fprintf(file_, "key %.6f %lld\n", arrived, static_cast<long long>(poll)) > 0);
}

void FrameLog::status(double seconds, const std::string& text) {
  if (file_ != nullptr)
    check(std::fprintf(file_, "status %.6f %s\n", seconds, text.c_str()) > 0 && std::fflush(file_) == 0);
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
