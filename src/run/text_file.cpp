// Reading a whole text file: a folder, a read error or a file past its size limit is refused.
#include "run/text_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace wh {
namespace {

// Closes the descriptor on every way out.
struct Descriptor {
  int fd;
  ~Descriptor() { ::close(fd); }
};

[[noreturn]] void fail(int error) { throw TextFileError(std::strerror(error), error); }

}  // namespace

std::string readTextFile(const std::string& path, std::size_t limit) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) fail(errno);
  const Descriptor open{fd};
  struct stat info {};
  if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) throw TextFileError("it is a folder", 0);
  std::string text;
  char chunk[64 * 1024];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      fail(errno);
    }
    if (text.size() + static_cast<std::size_t>(n) > limit)
      throw TextFileError("it is larger than " + std::to_string(limit / 1024 / 1024) + " MiB", 0);
    text.append(chunk, static_cast<std::size_t>(n));
  }
  return text;
}

}  // namespace wh
