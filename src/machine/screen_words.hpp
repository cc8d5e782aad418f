#pragma once
// The words on the screen, for a front end that can show them apart from the picture (a
// terminal too small for the picture's own text to be read): what the input line asks and
// holds while it reads, or the lines of a screen of text.
#include <string>
#include <vector>

namespace wh {

struct ScreenWords {
  std::vector<std::string> lines;  // top to bottom; none once the words have gone
  bool reading = false;            // the last line is the input line, still being typed
  bool operator==(const ScreenWords&) const = default;
};

}  // namespace wh
