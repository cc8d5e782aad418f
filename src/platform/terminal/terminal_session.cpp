#include "platform/terminal/terminal_session.hpp"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/program_end.hpp"
#include "platform/terminal/terminal_signals.hpp"

namespace wh::terminal {

namespace {

// Alternate screen (which keeps the user's screen and scrollback), cursor hidden, no wrap.
constexpr char kEnter[] = "\x1b[?1049h\x1b[?25l\x1b[?7l";
// Clear the game's screen first: a terminal without an alternate screen loses the picture.
constexpr char kLeave[] = "\x1b[0m\x1b[2J\x1b[H\x1b[?7h\x1b[?25h\x1b[?1049l";

}  // namespace

TerminalSession::TerminalSession(int in, int out) : in_(in), out_(out) {
  if (!::isatty(in) || !::isatty(out))
    throw Fault{5, "setGraphicsMode: standard input and output are not a terminal"};
  if (::tcgetattr(in, &saved_) != 0)
    throw Fault{5, std::string("setGraphicsMode: cannot read the terminal modes: ") +
                       std::strerror(errno)};
}

TerminalSession::~TerminalSession() { leave(); }

void TerminalSession::enter() {
  termios raw = saved_;
  raw.c_iflag &= ~static_cast<tcflag_t>(BRKINT | ICRNL | INLCR | IGNCR | INPCK | ISTRIP | IXON |
                                        PARMRK);
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | IEXTEN);
  raw.c_lflag |= ISIG;  // Ctrl-C, Ctrl-Z and Ctrl-\ still signal
  raw.c_cc[VMIN] = 0;   // reads return at once with what there is
  raw.c_cc[VTIME] = 0;
  ::tcsetattr(in_, TCSANOW, &raw);
  write(std::string_view(kEnter, sizeof kEnter - 1));
  SignalWatch::armRestore(in_, out_, saved_, kLeave, sizeof kLeave - 1);
  entered_ = true;
}

void TerminalSession::leave() {
  if (!entered_) return;
  entered_ = false;
  SignalWatch::disarmRestore();
  write(std::string_view(kLeave, sizeof kLeave - 1));
  ::tcsetattr(in_, TCSAFLUSH, &saved_);  // drop keys typed for the game, not for the shell
}

bool TerminalSession::write(std::string_view bytes) {
  while (!bytes.empty() && !broken_) {
    const ssize_t n = ::write(out_, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && errno == EAGAIN) {
      pollfd ready{out_, POLLOUT, 0};
      ::poll(&ready, 1, 100);
    } else {
      broken_ = true;  // hung up: nothing more reaches the user
    }
  }
  return !broken_;
}

TerminalSize TerminalSession::size() const {
  winsize ws{};
  TerminalSize result;
  if (::ioctl(out_, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0) {
    result.columns = ws.ws_col;
    result.rows = ws.ws_row;
  }
  return result;
}

}  // namespace wh::terminal
