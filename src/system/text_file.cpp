// Reading a whole text file: a folder, a read error or a file past its size limit is refused;
// a pipe is waited for only where one may be read, and a stop signal ends the wait.
#include "system/text_file.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "system/stop_signals.hpp"

namespace wh {
namespace {

// Closes the descriptor on every way out.
struct Descriptor {
  int fd;
  ~Descriptor() { ::close(fd); }
};

// The stop signals held back while it lives, so that one that comes between a look at the
// note and the wait still cuts the wait short (ppoll takes them only while it waits).
struct HeldSignals {
  HeldSignals() { ::sigprocmask(SIG_BLOCK, &stopSignalSet(), &before); }
  ~HeldSignals() { ::sigprocmask(SIG_SETMASK, &before, nullptr); }
  sigset_t before{};
};

[[noreturn]] void fail(int error) { throw TextFileError(std::strerror(error), error); }

// Waits for a pipe's bytes or its end, as long as no stop signal comes. Its writer may not even
// have opened it yet: a read then would find no byte and no writer, and take that for the end.
void waitForBytes(int fd, const HeldSignals& held) {
  for (;;) {
    if (const int signal = stopSignal()) throw ReadStopped{signal};
    pollfd wanted{fd, POLLIN, 0};
    if (::ppoll(&wanted, 1, nullptr, &held.before) > 0) return;
    if (errno != EINTR) fail(errno);
  }
}

void readAll(int fd, std::size_t limit, bool waits, std::string& text) {
  std::optional<HeldSignals> held;
  if (waits) held.emplace();
  char chunk[64 * 1024];
  for (;;) {
    if (held) waitForBytes(fd, *held);
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n == 0) return;
    if (n < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      fail(errno);
    }
    if (text.size() + static_cast<std::size_t>(n) > limit)
      throw TextFileError("it is larger than " + std::to_string(limit / 1024 / 1024) + " MiB", 0);
    text.append(chunk, static_cast<std::size_t>(n));
  }
}

}  // namespace

std::string readTextFile(const std::string& path, std::size_t limit, TextSource source) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) fail(errno);
  const Descriptor open{fd};
  struct stat info {};
  if (::fstat(fd, &info) != 0) fail(errno);
  if (S_ISDIR(info.st_mode)) throw TextFileError("it is a folder", 0);
  const bool regular = S_ISREG(info.st_mode);
  if (!regular && source != TextSource::Stream) throw TextFileError("it is not a regular file", 0);
  std::string text;
  readAll(fd, limit, !regular, text);
  return text;
}

}  // namespace wh
