#include "system/new_files.hpp"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "system/output_file.hpp"
#include "system/temporary_files.hpp"

namespace wh {
namespace {

// The new file while it is written: unnamed where the system allows, else a hidden name that
// a signal ending the program removes.
struct Draft {
  int fd = -1;
  std::string temporary;  // empty for an unnamed file
  ~Draft() {
    if (fd >= 0) ::close(fd);
    if (!temporary.empty()) {
      forgetTemporaryName(temporary.c_str());
      ::unlink(temporary.c_str());
    }
  }
};

[[noreturn]] void refuse(const std::string& what, const std::string& path, int error) {
  throw OutputError("cannot write " + what + " " + path + ": " + std::strerror(error));
}

}  // namespace

int moveToFreeName(const std::string& from, const std::string& to) {
#ifdef RENAME_NOREPLACE
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
#endif
  if (::link(from.c_str(), to.c_str()) != 0) return errno;
  ::unlink(from.c_str());
  return 0;
}

std::string writeUnderFreeName(const std::string& what, const std::string& folder, std::string_view bytes,
                               const std::function<std::string(int)>& name, int tries) {
  Draft draft;
  draft.fd = openUnnamed(folder);
  if (draft.fd < 0) {
    std::string pattern = folder + "/.new.XXXXXX";
    draft.fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (draft.fd < 0) refuse(what, pattern, errno);
    draft.temporary = pattern;
    keepTemporaryName(draft.temporary.c_str());
  }
  const std::string first = name(0);
  if (const int error = writeAll(draft.fd, bytes)) refuse(what, first, error);
  const auto close = [&] {
    const int fd = draft.fd;
    draft.fd = -1;
    return ::close(fd) == 0 || errno == EINTR ? 0 : errno;
  };
  const bool unnamed = draft.temporary.empty();
  if (!unnamed) {
    if (const int error = close()) refuse(what, first, error);
  }
  int error = EEXIST;
  for (int attempt = 0; attempt < tries && error == EEXIST; ++attempt) {
    std::string path = attempt == 0 ? first : name(attempt);
    error = unnamed ? linkUnnamed(draft.fd, path) : moveToFreeName(draft.temporary, path);
    if (error != 0) continue;
    if (unnamed) {
      if (const int closing = close()) {
        ::unlink(path.c_str());
        refuse(what, path, closing);
      }
    } else {
      forgetTemporaryName(draft.temporary.c_str());
      draft.temporary.clear();
    }
    return path;
  }
  refuse(what, first, error);
}

}  // namespace wh
