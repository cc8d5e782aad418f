/*
 * Sends one-line messages to standard error: tellUser adds the program prefix through messageLine,
 * then sayLine appends the newline and turns writeAll's zero into true.
 */
#include "run/user_messages.hpp"

#include <unistd.h>

#include "run/output_file.hpp"

namespace wh {

std::string messageLine(std::string_view text) {
  std::string line = "walkerhunt: ";
  line.append(text);
  return line;
}

bool sayLine(std::string_view line, int roomWaitMs) {
  std::string whole(line);
  whole.push_back('\n');
  return writeAll(STDERR_FILENO, whole, roomWaitMs) == 0;
}

bool tellUser(std::string_view text, int roomWaitMs) { return sayLine(messageLine(text), roomWaitMs); }

}  // namespace wh
