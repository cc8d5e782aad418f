#pragma once
// Reading a whole text file: a script, a kept game, the settings.
#include <cstddef>
#include <stdexcept>
#include <string>

namespace wh {

// Why a file could not be read: the system's reason, "it is a folder", "it is not a regular
// file" or "it is larger than N MiB".
struct TextFileError : std::runtime_error {
  TextFileError(const std::string& why, int error) : std::runtime_error(why), error(error) {}
  int error;  // the errno, or 0 for a file refused for what it is
};

// A stop signal came while the file was still being waited for (a pipe whose writer is slow).
struct ReadStopped {
  int signal;
};

// What a file may be besides a regular file.
enum class TextSource {
  RegularFile,  // the settings, a kept game: a pipe or a device is refused at once
  Stream,       // a script: also a pipe (--script <(...)), a terminal or a device, read to its end
};

// The file's bytes, at most `limit` of them. Opening never waits (O_NONBLOCK), whatever the
// name leads to. Throws TextFileError, or ReadStopped while a Stream is waited for.
std::string readTextFile(const std::string& path, std::size_t limit,
                         TextSource source = TextSource::RegularFile);

}  // namespace wh
