#pragma once
// The files of a run, checked before anything is opened: no two of the script, the trace, the
// recording and the screenshots may be one file, and every output must be writable where it
// will go.
#include <stdexcept>

#include "app/command_line.hpp"

namespace wh {

struct RunFileError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Throws RunFileError with one line naming the files and what is wrong.
void checkRunFiles(const CommandLine& line);

}  // namespace wh
