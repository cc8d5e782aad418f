/*
 * Sends the graphics queries and collects the answers in one buffer under one deadline. A first
 * round goes to every terminal, a second only to one whose answers list sixel. After each read the
 * buffer is parsed again from the round's start, so an answer split across reads is still
 * recognised.
 */
#include "frontends/terminal/graphics_probe.hpp"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>

#include "frontends/terminal/terminal_session.hpp"
#include "frontends/terminal/terminal_signals.hpp"
#include "system/system_clock.hpp"

namespace wh::terminal {

namespace {

// Sends `queries` and reads until the device attributes have answered them (in what came
// after `from`) or `deadline` has passed; a close signal cuts it short.
bool ask(TerminalSession& session, std::string_view queries, std::string& received,
         std::size_t from, double deadline) {
  if (!session.write(queries)) return false;
  while (!readReplies(std::string_view(received).substr(from)).answered &&
         !SignalWatch::closeRequested()) {
    const double left = deadline - monotonicNow();
    if (left <= 0) return false;
    pollfd input{session.input(), POLLIN, 0};
    // Rounding up turns 0.4 ms left into a wait of 1 ms instead of a zero timeout, which would
    // make the loop spin.
    const int ready = ::poll(&input, 1, std::max(1, static_cast<int>(std::ceil(left * 1000))));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0 || !(input.revents & POLLIN)) return false;
    char bytes[512];
    const ssize_t n = ::read(session.input(), bytes, sizeof bytes);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) return false;
    received.append(bytes, static_cast<std::size_t>(n));
  }
  return readReplies(std::string_view(received).substr(from)).answered;
}

}  // namespace

TerminalReplies probeGraphics(TerminalSession& session, std::string& received, bool multiplexer) {
  const double deadline = monotonicNow() + kProbeTimeout;
  bool answered = ask(session, graphicsQueries(multiplexer), received, 0, deadline);
  if (answered && readReplies(received).sixel)
    answered = ask(session, kSixelQueries, received, received.size(), deadline);
  TerminalReplies replies = readReplies(received);
  // Also set when only the second round failed; the replies then still hold what the first
  // brought.
  replies.late = !answered;
  return replies;
}

}  // namespace wh::terminal
