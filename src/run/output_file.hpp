#pragma once
// A file a run writes (a trace, a recording, a screenshot). It is written to a temporary file
// beside its final name and renamed into place by commit(), so that an existing file is never
// emptied by a run that did not start and a failed write leaves no truncated file under the
// final name. A path that names no regular file (a pipe, a terminal, /dev/null) is written
// directly. Every write is checked: a failure throws OutputError naming the file and why.
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace wh {

struct OutputError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class OutputFile {
 public:
  // `what` names the file in messages ("the trace"). Throws OutputError when it cannot be
  // created.
  OutputFile(std::string what, std::string path);
  ~OutputFile();  // a file never committed is removed
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // A stream whose failed writes throw OutputError (its badbit raises exceptions).
  std::ostream& stream() { return stream_; }
  // Writes out what the stream holds, closes the file and puts it under its final name.
  // Throws OutputError; afterwards the stream takes no more writes.
  void commit();
  // Removes what was written (a failed file): nothing is left under the final name.
  void discard();

  const std::string& path() const { return path_; }
  const std::string& what() const { return what_; }
  bool committed() const { return done_; }

 private:
  class Buffer;

  [[noreturn]] void fail(std::string_view doing, int error);

  std::string what_;
  std::string path_;
  std::string temporary_;  // empty when writing the path itself
  int fd_ = -1;
  bool done_ = false;
  bool broken_ = false;  // a write failed and was reported: commit only removes it
  std::unique_ptr<Buffer> buffer_;
  std::ostream stream_;
};

}  // namespace wh
