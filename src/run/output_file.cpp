/*
 * Gathers what a run writes in memory and passes it to a descriptor, either a temporary file
 * beside the final path or, for an existing path that is no regular file, the path itself. Bytes
 * go from the stream through Buffer to write(2), and a failure there ends in fail(), which marks
 * the file broken and throws. commit() flushes, closes and renames, in that order; the destructor
 * discards whatever was not finished.
 */
#include "run/output_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <streambuf>
#include <vector>

namespace wh {
namespace {

// "out/a.txt" gives "out", "/a.txt" gives "/" and "a.txt" gives ".".
std::string folderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The mode a plain open(2) would give a new file: 0666 less the umask.
mode_t newFileMode() {
  // The mask can only be read by setting it, so it is put back at once; a mask of 022 gives 0644.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

// Holds up to 64 KiB, then writes it out; every failure becomes an OutputError.
class OutputFile::Buffer final : public std::streambuf {
 public:
  explicit Buffer(OutputFile& file) : file_(file), space_(64 * 1024) {
    setp(space_.data(), space_.data() + space_.size());
  }

  void flushAll() {
    const char* data = pbase();
    std::size_t left = static_cast<std::size_t>(pptr() - pbase());
    // write(2) may take only part of the bytes, hence the loop. fail() throws past the reset
    // below, so the buffer is emptied only once every byte is out.
    while (left > 0) {
      const ssize_t n = ::write(file_.fd_, data, left);
      if (n < 0) {
        if (errno == EINTR) continue;
        file_.fail("write", errno);
      }
      data += n;
      left -= static_cast<std::size_t>(n);
    }
    setp(space_.data(), space_.data() + space_.size());
  }

 protected:
  int_type overflow(int_type c) override {
    flushAll();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(c);
      pbump(1);
    }
    return traits_type::not_eof(c);
  }
  int sync() override {
    flushAll();
    return 0;
  }

 private:
  OutputFile& file_;
  std::vector<char> space_;
};

OutputFile::OutputFile(std::string what, std::string path)
    : what_(std::move(what)), path_(std::move(path)), stream_(nullptr) {
  struct stat info {};
  const bool exists = ::stat(path_.c_str(), &info) == 0;
  if (exists && !S_ISREG(info.st_mode)) {
    if (S_ISDIR(info.st_mode)) fail("create", EISDIR);
    fd_ = ::open(path_.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (fd_ < 0) fail("open", errno);
  } else {
    std::string pattern = folderOf(path_) + "/." + nameOf(path_) + ".XXXXXX";
    fd_ = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd_ < 0) fail("create", errno);
    temporary_ = pattern;
    // A file that already exists keeps its mode; a new one gets the usual one.
    if (::fchmod(fd_, exists ? (info.st_mode & 07777) : newFileMode()) != 0) {
      // A throw from the constructor skips the destructor, so the temporary file is removed here;
      // errno is saved first because close and unlink may change it.
      const int error = errno;
      discard();
      fail("create", error);
    }
  }
  buffer_ = std::make_unique<Buffer>(*this);
  stream_.rdbuf(buffer_.get());
  // Set after rdbuf(), which clears the badbit left by the null buffer; set earlier, this would
  // throw at once. It makes the stream rethrow Buffer's OutputError instead of swallowing it.
  stream_.exceptions(std::ios::badbit);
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
    buffer_->flushAll();
  } catch (const OutputError&) {
    discard();
    throw;
  }
  const int fd = fd_;
  // Cleared before the close so that discard() cannot close the same descriptor twice.
  fd_ = -1;
  if (::close(fd) != 0 && errno != EINTR) {
    const int error = errno;
    discard();
    fail("write", error);
  }
  if (!temporary_.empty() && ::rename(temporary_.c_str(), path_.c_str()) != 0) {
    const int error = errno;
    discard();
    fail("write", error);
  }
  temporary_.clear();
  done_ = true;
}

void OutputFile::discard() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
  done_ = true;
  stream_.exceptions(std::ios::goodbit);
  stream_.setstate(std::ios::failbit);
}

}  // namespace wh
