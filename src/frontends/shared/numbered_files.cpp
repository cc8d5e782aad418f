#include "frontends/shared/numbered_files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include "machine/number_conversion.hpp"
#include "system/output_file.hpp"

namespace wh {
namespace {

constexpr long kLastNumber = 99999;

std::filesystem::path numbered(const std::filesystem::path& folder, const NumberedKind& kind, long n) {
  std::string name(kind.prefix);
  appendWhole(name, n, 4);
  return folder / (name + std::string(kind.suffix));
}

[[noreturn]] void cannot(const std::filesystem::path& folder, const NumberedKind& kind, const char* doing, int error) {
  throw OutputError("cannot save the " + std::string(kind.what) + " in " + folder.string() + ": " + doing +
                    ": " + std::strerror(error));
}

// A file that removes itself unless kept.
struct Removed {
  std::string path;
  ~Removed() {
    if (!path.empty()) ::unlink(path.c_str());
  }
};

// A descriptor closed unless released.
struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
  int release() { return std::exchange(fd, -1); }
};

// Where hard links are not to be had (FAT): each name created exclusively in turn, the
// picture written into it, and the file removed should the write fail.
std::filesystem::path saveByExclusiveCreate(const std::filesystem::path& folder, const NumberedKind& kind,
                                            std::string_view bytes) {
  for (long n = 1; n <= kLastNumber; ++n) {
    std::filesystem::path path = numbered(folder, kind, n);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) cannot(folder, kind, "creating a file", errno);
    Removed failed{path.string()};
    const int error = writeAll(fd, bytes);
    if (::close(fd) != 0 && error == 0) cannot(folder, kind, "writing", errno);
    if (error != 0) cannot(folder, kind, "writing", error);
    failed.path.clear();
    return path;
  }
  cannot(folder, kind, "numbering", EEXIST);
}

}  // namespace

std::filesystem::path saveNumberedFile(const std::filesystem::path& folder, const NumberedKind& kind,
                                       std::string_view bytes) {
  // A file with no name until it is whole and linked, where the system allows: then even a
  // killed game leaves nothing behind; else a hidden temporary file, removed afterwards.
  Descriptor file{openUnnamed(folder.string())};
  std::string temporary;
  if (file.fd < 0) {
    temporary = (folder / (".walkerhunt-" + std::string(kind.what) + "-XXXXXX")).string();
    file.fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (file.fd < 0) cannot(folder, kind, "creating a file", errno);
  }
  Removed removed{temporary};
  // A temporary file is private; a picture is for everyone to see, as the umask allows.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  int error = ::fchmod(file.fd, 0666 & ~mask) == 0 ? 0 : errno;
  if (error == 0) error = writeAll(file.fd, bytes);
  // A named file is closed before its link, so that a failed close is a failed save.
  if (error == 0 && !temporary.empty() && ::close(file.release()) != 0) error = errno;
  if (error != 0) cannot(folder, kind, "writing", error);

  for (long n = 1; n <= kLastNumber; ++n) {
    std::filesystem::path path = numbered(folder, kind, n);
    error = file.fd >= 0 ? linkUnnamed(file.fd, path.string())
                         : (::link(temporary.c_str(), path.c_str()) == 0 ? 0 : errno);
    if (error == EEXIST) continue;
    if (error == 0) {
      if (file.fd >= 0 && ::close(file.release()) != 0) {
        error = errno;
        ::unlink(path.c_str());
        cannot(folder, kind, "writing", error);
      }
      return path;  // a named temporary file's own name goes with `removed`
    }
    if (error == EPERM || error == EOPNOTSUPP || error == EMLINK)
      return saveByExclusiveCreate(folder, kind, bytes);
    cannot(folder, kind, "naming the file", error);
  }
  cannot(folder, kind, "numbering", EEXIST);
}

}  // namespace wh
