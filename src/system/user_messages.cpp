#include "system/user_messages.hpp"

#include <unistd.h>

#include <cerrno>
#include <new>

#include "system/output_file.hpp"
#include "system/stop_signals.hpp"

namespace wh {

std::string messageLine(std::string_view text) {
  std::string line = "walkerhunt: ";
  line.append(text);
  return line;
}

std::string failureReason(const std::exception& failure) {
  if (dynamic_cast<const std::bad_alloc*>(&failure) != nullptr) return "out of memory";
  return failure.what();
}

namespace {

bool stopped() { return stopSignal() != 0; }

}  // namespace

bool sayLine(std::string_view line, int roomWaitMs) {
  std::string whole(line);
  whole.push_back('\n');
  const int error = writeAll(STDERR_FILENO, whole, roomWaitMs, stopped);
  // A stop signal that cuts the line short ends a program whose standard error has stopped
  // taking output (Ctrl-S, a frozen link): the signal's end says why, not an output lost.
  return error == 0 || (error == EINTR && stopped());
}

bool tellUser(std::string_view text, int roomWaitMs) { return sayLine(messageLine(text), roomWaitMs); }

}  // namespace wh
