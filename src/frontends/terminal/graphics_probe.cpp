/*
 * Sends the graphics queries and gathers input until the replies are complete, the deadline
 * passes, a close is requested or reading fails. Whatever was understood by then is returned.
 */
#include "frontends/terminal/graphics_probe.hpp"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>

#include "frontends/terminal/terminal_session.hpp"
#include "frontends/terminal/terminal_signals.hpp"
#include "machine/system_clock.hpp"

namespace wh::terminal {

TerminalReplies probeGraphics(TerminalSession& session, std::string& received) {
  TerminalReplies replies;
  if (!session.write(kGraphicsQueries)) return replies;
  const double deadline = monotonicNow() + kProbeTimeout;
  while (!replies.answered && !SignalWatch::closeRequested()) {
    const double left = deadline - monotonicNow();
    if (left <= 0) break;
    pollfd input{session.input(), POLLIN, 0};
    // Rounding up turns 0.4 ms into 1, where truncation would give 0 and make poll return at once.
    const int ready = ::poll(&input, 1, std::max(1, static_cast<int>(std::ceil(left * 1000))));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0 || !(input.revents & POLLIN)) break;
    char bytes[512];
    const ssize_t n = ::read(session.input(), bytes, sizeof bytes);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) break;
    received.append(bytes, static_cast<std::size_t>(n));
    // The whole buffer is parsed again, since an answer may be split between reads.
    replies = readReplies(received);
  }
  return replies;
}

}  // namespace wh::terminal
