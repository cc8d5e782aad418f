// Reading a script file: a folder, a read error or a file past the size limit is refused.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "run/script.hpp"

namespace wh {
namespace {

[[noreturn]] void cannotRead(const std::string& path, const std::string& why) {
  throw std::runtime_error("cannot read the script " + path + ": " + why);
}

}  // namespace

Script readScriptFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) cannotRead(path, std::strerror(errno));
  struct stat info {};
  if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
    ::close(fd);
    cannotRead(path, "it is a folder");
  }
  std::string text;
  char chunk[64 * 1024];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      ::close(fd);
      cannotRead(path, std::strerror(error));
    }
    if (text.size() + static_cast<std::size_t>(n) > kMaxScriptBytes) {
      ::close(fd);
      cannotRead(path, "it is larger than " + std::to_string(kMaxScriptBytes / 1024 / 1024) + " MiB");
    }
    text.append(chunk, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return parseScriptText(text);
}

}  // namespace wh
