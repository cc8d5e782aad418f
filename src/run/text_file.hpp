#pragma once
// Reading a whole text file: a script, a kept game, the settings.
#include <cstddef>
#include <stdexcept>
#include <string>

namespace wh {

// Why a file could not be read: the system's reason, "it is a folder", or "it is larger than
// N MiB".
struct TextFileError : std::runtime_error {
  TextFileError(const std::string& why, int error) : std::runtime_error(why), error(error) {}
  int error;  // the errno, or 0 for a file refused for what it is
};

// The file's bytes, at most `limit` of them. Throws TextFileError.
std::string readTextFile(const std::string& path, std::size_t limit);

}  // namespace wh
