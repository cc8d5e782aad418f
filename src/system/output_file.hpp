#pragma once
// A file a run writes (a trace, a recording, a screenshot). Where the name leads decides how:
// - a name that stands for an open descriptor (/dev/stdout, /dev/stderr, /dev/fd/N,
//   /proc/self/fd/N) is written through that descriptor, whatever it holds: a file the shell
//   opened, a pipe, a terminal;
// - a pipe, a terminal or another device (/dev/null) is written as it is;
// - a regular file, or a name still free, is written to a temporary file beside it (beside the
//   real file for a symbolic link, which stays a link) and put in place by commit(), so that an
//   existing file is never emptied by a run that did not start and a failed write leaves no
//   truncated file under the name. The temporary file has no name until commit() where the
//   system allows (O_TMPFILE), so that even a killed program leaves nothing behind.
// Every write is checked: a failure throws OutputError naming the file and why.
#include <functional>
#include <string>
#include <string_view>

#include "system/text_sink.hpp"

namespace wh {

// Writes every byte to `fd`, through short writes and interruptions. Returns 0, or the errno of
// the failure (EIO for a write that took nothing, which would otherwise repeat for ever). With
// `roomWaitMs` at 0 or more, the writes wait for room (a descriptor that will not block says
// EAGAIN when it has none), at most that long in all, and one that has no room by then fails
// with ETIMEDOUT; below 0, they do not wait. With `cutShort`, a write or a wait that a signal
// interrupts gives up (EINTR) when cutShort() says so, rather than start again on a descriptor
// that may never take more. Safe in a signal handler (it calls write, poll and clock_gettime
// only) when cutShort is too.
int writeAll(int fd, std::string_view bytes, int roomWaitMs = -1, bool (*cutShort)() = nullptr);
// The same, and how many bytes were written before it stopped.
struct Written {
  std::size_t bytes = 0;
  int error = 0;
};
Written writeCounted(int fd, std::string_view bytes, int roomWaitMs = -1, bool (*cutShort)() = nullptr);

// A file with no name yet in `folder` (O_TMPFILE), open for writing: its descriptor, or -1 where
// the system or the file system has none (then a named temporary file must do).
int openUnnamed(const std::string& folder);
// Gives such a file the name `path`; a name that exists is never replaced (EEXIST). Returns 0
// or the errno of the failure.
int linkUnnamed(int fd, const std::string& path);

// The folder a path's file is in ("." for a bare name, "/" at the root), and its name there.
std::string folderOf(const std::string& path);
std::string nameOf(const std::string& path);

class OutputFile final : public BlockSink {
 public:
  // `what` names the file in messages ("the trace"). Throws OutputError when it cannot be
  // created.
  OutputFile(std::string what, std::string path);
  // A new file that commit() puts under the first of name(0), name(1), ... up to
  // name(`tries` - 1) that nothing (a file, a folder, a link) has at that moment, also when
  // another program takes one of them in the same moment: a name taken is never written over.
  // Its folder is name(0)'s. Throws OutputError when it cannot be created.
  OutputFile(std::string what, std::function<std::string(int)> name, int tries);
  ~OutputFile() override;  // a file never committed is removed
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Checks, creating nothing and opening no device, what the constructor would refuse: a
  // folder, a folder that is missing or takes no file, an existing file that may not be
  // written (read-only, another user's in a sticky folder), a descriptor not open for writing.
  // Throws OutputError.
  static void check(const std::string& what, const std::string& path);

  // As a BlockSink, it holds up to 64 KiB, then writes it out; a flush writes out what is
  // held. A failed write throws OutputError, and the file is then only removed by commit().
  // Writes out what is held, closes the file and puts it under its final name. Throws
  // OutputError; afterwards the file takes no more writes.
  void commit();
  // Removes what was written (a failed file): nothing is left under the final name, and what
  // is written afterwards is dropped.
  void discard();

  // Written straight to a descriptor, a pipe or a device rather than put in place.
  bool writtenInPlace() const { return !replacing_; }
  // The file's name: for a file put under a free name, name(0) until commit(), then the one it
  // took.
  const std::string& path() const { return path_; }

 private:
  void writeOut(std::string_view block) override;
  void createTemporary(const std::string& folder, unsigned mode);
  void nameTemporary();
  void takeFreeName();
  [[noreturn]] void fail(std::string_view doing, int error);

  std::string what_;
  std::string path_;
  std::string target_;     // the file put in place: the path, or where its links lead
  std::string temporary_;  // the temporary file's name, while it has one
  std::function<std::string(int)> freeName_;  // the names to try, for a file never written over
  int tries_ = 0;
  bool replacing_ = false; // written to a temporary file, then renamed to the target
  bool unnamed_ = false;   // the temporary file has no name yet (O_TMPFILE)
  int fd_ = -1;
  bool done_ = false;
  bool broken_ = false;  // a write failed and was reported: commit only removes it
  bool dropping_ = false;  // discarded: writes go nowhere
};

}  // namespace wh
