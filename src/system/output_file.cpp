#include "system/output_file.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <optional>
#include <random>
#include <vector>

#include "system/new_files.hpp"
#include "system/temporary_files.hpp"

namespace wh {
namespace {

// The mode a plain open(2) would give a new file: 0666 less the umask.
mode_t newFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// CLOCK_MONOTONIC in milliseconds.
long millisecondsNow() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long>(now.tv_sec) * 1000L + now.tv_nsec / 1'000'000L;
}

// What a file holds before it writes it out.
constexpr std::size_t kHeldBytes = 64 * 1024;

[[noreturn]] void refuse(const std::string& what, const std::string& path, const std::string& why) {
  throw OutputError("cannot write " + what + " " + path + ": " + why);
}

// The descriptor a name stands for: /dev/stdout, /dev/stderr, /dev/stdin, /dev/fd/N and
// /proc/self/fd/N (or this process's number, or thread-self, in place of self).
std::optional<int> descriptorNamed(const std::string& path) {
  if (path == "/dev/stdin") return 0;
  if (path == "/dev/stdout") return 1;
  if (path == "/dev/stderr") return 2;
  for (const std::string& folder : {std::string("/dev/fd/"), std::string("/proc/self/fd/"),
                                   std::string("/proc/thread-self/fd/"),
                                   "/proc/" + std::to_string(::getpid()) + "/fd/"}) {
    if (path.compare(0, folder.size(), folder) != 0) continue;
    const std::string number = path.substr(folder.size());
    if (number.empty() || number.size() > 9 ||
        number.find_first_not_of("0123456789") != std::string::npos)
      return std::nullopt;
    return std::stoi(number);
  }
  return std::nullopt;
}

// Where a name leads: through its symbolic links to a descriptor's name, or to the file (or
// the free name) at the end of them.
struct Place {
  std::optional<int> descriptor;
  std::string target;
};

Place follow(const std::string& what, const std::string& path) {
  std::string at = path;
  for (int hops = 0; hops <= 40; ++hops) {
    if (auto fd = descriptorNamed(at)) return {fd, at};
    struct stat info {};
    if (::lstat(at.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return {std::nullopt, at};
    std::vector<char> link(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : PATH_MAX) + 1);
    const ssize_t n = ::readlink(at.c_str(), link.data(), link.size());
    if (n < 0 || static_cast<std::size_t>(n) >= link.size()) return {std::nullopt, at};
    std::string next(link.data(), static_cast<std::size_t>(n));
    at = next.front() == '/' ? next : folderOf(at).append("/").append(next);
  }
  refuse(what, path, std::strerror(ELOOP));
}

// A folder that a new file can be made in.
void checkFolder(const std::string& what, const std::string& path, const std::string& folder) {
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) refuse(what, path, "no folder " + folder);
  if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0)
    refuse(what, path, std::strerror(errno));
}

// How the file at `place` is written, once it is known to be possible.
enum class Way { Descriptor, InPlace, Replace };

Way checkPlace(const std::string& what, const std::string& path, const Place& place) {
  if (place.descriptor) {
    const int flags = ::fcntl(*place.descriptor, F_GETFL);
    if (flags < 0 || (flags & O_ACCMODE) == O_RDONLY || (flags & O_PATH) != 0)
      refuse(what, path, "no descriptor open for writing");
    return Way::Descriptor;
  }
  const std::string& target = place.target;
  const std::string folder = folderOf(target);
  struct stat info {};
  if (::stat(target.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) refuse(what, path, "it is a folder");
    if (!S_ISREG(info.st_mode)) return Way::InPlace;  // a pipe, a terminal, /dev/null
    // A file the shell's > could not write is not replaced either.
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
      refuse(what, path, std::strerror(errno));
    struct stat room {};
    if (::stat(folder.c_str(), &room) == 0 && (room.st_mode & S_ISVTX) != 0 && ::geteuid() != 0 &&
        info.st_uid != ::geteuid() && room.st_uid != ::geteuid())
      refuse(what, path, "another user's file in a sticky folder");
  } else if (errno != ENOENT) {
    refuse(what, path, std::strerror(errno));
  }
  checkFolder(what, path, folder);
  return Way::Replace;
}

// The temporary file's name beside `target`: ".NAME.XXXXXX", the name shortened where needed
// (at a character's start) so that the whole stays within the system's limit.
std::string temporaryPattern(const std::string& target) {
  std::string name = nameOf(target);
  constexpr std::size_t kRoom = NAME_MAX - 8;
  if (name.size() > kRoom) {
    std::size_t cut = kRoom;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    name.resize(cut);
  }
  return folderOf(target) + "/." + name + ".XXXXXX";
}

}  // namespace

std::string folderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

int openUnnamed(const std::string& folder) {
#ifdef O_TMPFILE
  // Named later through its descriptor's name in /proc: without /proc, no unnamed file.
  const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (fd < 0) return -1;
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  if (::faccessat(AT_FDCWD, self.c_str(), F_OK, AT_SYMLINK_NOFOLLOW) == 0) return fd;
  ::close(fd);
#else
  (void)folder;
#endif
  return -1;
}

int linkUnnamed(int fd, const std::string& path) {
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
}

int writeAll(int fd, std::string_view bytes, int roomWaitMs, bool (*cutShort)()) {
  return writeCounted(fd, bytes, roomWaitMs, cutShort).error;
}

Written writeCounted(int fd, std::string_view bytes, int roomWaitMs, bool (*cutShort)()) {
  const auto stopped = [cutShort] { return cutShort != nullptr && cutShort(); };
  const bool waits = roomWaitMs >= 0;
  const long deadline = waits ? millisecondsNow() + roomWaitMs : 0;
  Written done;
  while (done.bytes < bytes.size()) {
    if (waits) {
      pollfd room{fd, POLLOUT, 0};
      const long left = deadline - millisecondsNow();
      const int ready = ::poll(&room, 1, left > 0 ? static_cast<int>(left) : 0);
      if (ready == 0) return {done.bytes, ETIMEDOUT};
      if (ready < 0 && errno != EINTR) return {done.bytes, errno};
      if (ready < 0) {
        if (stopped()) return {done.bytes, EINTR};
        continue;
      }
    }
    const ssize_t n = ::write(fd, bytes.data() + done.bytes, bytes.size() - done.bytes);
    if (n > 0) {
      done.bytes += static_cast<std::size_t>(n);
      // A blocking write comes back short only when a signal cut it.
      if (done.bytes < bytes.size() && stopped()) return {done.bytes, EINTR};
    } else if (n == 0) {
      return {done.bytes, EIO};
    } else if (errno == EAGAIN && waits) {
      // The poll said there was room, and another writer took it.
      if (millisecondsNow() >= deadline) return {done.bytes, ETIMEDOUT};
    } else if (errno != EINTR) {
      return {done.bytes, errno};
    } else if (stopped()) {
      return {done.bytes, EINTR};
    }
  }
  return done;
}

void OutputFile::check(const std::string& what, const std::string& path) {
  checkPlace(what, path, follow(what, path));
}

OutputFile::OutputFile(std::string what, std::string path)
    : BlockSink(kHeldBytes), what_(std::move(what)), path_(std::move(path)) {
  const Place place = follow(what_, path_);
  target_ = place.target;
  switch (checkPlace(what_, path_, place)) {
    case Way::Descriptor:
      fd_ = ::fcntl(*place.descriptor, F_DUPFD_CLOEXEC, 3);
      if (fd_ < 0) fail("open", errno);
      break;
    case Way::InPlace:
      fd_ = ::open(target_.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
      if (fd_ < 0) fail("open", errno);
      break;
    case Way::Replace: {
      // A file that already exists keeps its mode; a new one gets the usual one.
      struct stat info {};
      const bool exists = ::stat(target_.c_str(), &info) == 0;
      createTemporary(folderOf(target_), exists ? (info.st_mode & 07777) : newFileMode());
      replacing_ = true;
      break;
    }
  }
}

OutputFile::OutputFile(std::string what, std::function<std::string(int)> name, int tries)
    : BlockSink(kHeldBytes), what_(std::move(what)), path_(name(0)), freeName_(std::move(name)),
      tries_(tries) {
  target_ = path_;
  checkFolder(what_, path_, folderOf(target_));
  createTemporary(folderOf(target_), newFileMode());
  replacing_ = true;
}

void OutputFile::createTemporary(const std::string& folder, unsigned mode) {
  fd_ = openUnnamed(folder);
  unnamed_ = fd_ >= 0;
  if (fd_ < 0) {
    std::string pattern = temporaryPattern(target_);
    fd_ = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd_ < 0) fail("create", errno);
    temporary_ = pattern;
    keepTemporaryName(temporary_.c_str());  // a signal that ends the process removes it
  }
  if (::fchmod(fd_, static_cast<mode_t>(mode)) != 0) {
    const int error = errno;
    discard();
    fail("create", error);
  }
}

// Gives the unnamed temporary file a name beside its target, ready to be renamed over it.
void OutputFile::nameTemporary() {
  const std::string pattern = temporaryPattern(target_);
  static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device source;
  std::uniform_int_distribution<int> pick(0, sizeof kLetters - 2);
  int error = EEXIST;
  for (int attempt = 0; attempt < 100 && error == EEXIST; ++attempt) {
    std::string name = pattern;
    for (std::size_t i = name.size() - 6; i < name.size(); ++i) name[i] = kLetters[pick(source)];
    error = linkUnnamed(fd_, name);
    if (error == 0) {
      temporary_ = name;
      keepTemporaryName(temporary_.c_str());
      unnamed_ = false;
      return;
    }
  }
  discard();
  fail("write", error);
}

// Puts the written file under the first name free at that moment: a link made, or a rename
// that replaces nothing, fails on a name taken, and the next is tried.
void OutputFile::takeFreeName() {
  const auto close = [this] {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0 || errno == EINTR ? 0 : errno;
  };
  const auto failWith = [this](int error) {
    discard();
    fail("write", error);
  };
  if (!unnamed_) {
    if (const int error = close()) failWith(error);
  }
  int error = EEXIST;
  for (int attempt = 0; attempt < tries_ && error == EEXIST; ++attempt) {
    std::string name = attempt == 0 ? path_ : freeName_(attempt);
    error = unnamed_ ? linkUnnamed(fd_, name) : moveToFreeName(temporary_, name);
    if (error != 0) continue;
    path_ = std::move(name);
    if (!unnamed_) {
      forgetTemporaryName(temporary_.c_str());
      temporary_.clear();
    } else if (const int closing = close()) {
      ::unlink(path_.c_str());
      failWith(closing);
    }
    return;
  }
  failWith(error);
}

void OutputFile::writeOut(std::string_view block) {
  if (dropping_) return;
  if (const int error = writeAll(fd_, block)) fail("write", error);
}

OutputFile::~OutputFile() {
  if (!done_) discard();
}

void OutputFile::fail(std::string_view doing, int error) {
  broken_ = true;
  std::string message = "cannot ";
  message.append(doing).append(" ").append(what_).append(" ").append(path_).append(": ");
  message.append(std::strerror(error));
  throw OutputError(message);
}

void OutputFile::commit() {
  if (done_) return;
  if (broken_) {
    discard();
    return;
  }
  try {
    flush();
  } catch (const OutputError&) {
    discard();
    throw;
  }
  if (freeName_) {
    takeFreeName();
    done_ = true;
    return;
  }
  if (unnamed_) nameTemporary();
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0 && errno != EINTR) {
    const int error = errno;
    discard();
    fail("write", error);
  }
  if (replacing_ && ::rename(temporary_.c_str(), target_.c_str()) != 0) {
    const int error = errno;
    discard();
    fail("write", error);
  }
  forgetTemporaryName(temporary_.c_str());
  temporary_.clear();
  done_ = true;
}

void OutputFile::discard() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) {
    forgetTemporaryName(temporary_.c_str());
    ::unlink(temporary_.c_str());
  }
  temporary_.clear();
  done_ = true;
  dropping_ = true;
  dropHeld();
}

}  // namespace wh
