#include "frontends/terminal/terminal_session.hpp"

#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

#include "machine/program_end.hpp"
#include "frontends/terminal/terminal_signals.hpp"
#include "frontends/terminal/terminal_type.hpp"
#include "system/output_file.hpp"

namespace wh::terminal {

namespace {

// Alternate screen (which keeps the user's screen and scrollback), cursor hidden, no wrap.
constexpr char kEnter[] = "\x1b[?1049h\x1b[?25l\x1b[?7l";
// Clear the game's screen first: a terminal without an alternate screen loses the picture.
constexpr char kLeave[] = "\x1b[0m\x1b[2J\x1b[H\x1b[?7h\x1b[?25h\x1b[?1049l";

// How long the way out waits for the terminal to take the restore: a slow link gets time,
// a stalled one is given up on, at once when the game is ending on a signal.
constexpr int kLeaveWaitMs = 2000;
constexpr int kLeaveWaitClosingMs = 250;
// How often a game stopped in the background, which the kernel may not stop (an orphaned
// process group), looks again whether it has the terminal.
constexpr int kForegroundPollMs = 100;

// The terminal opened a second time, with an open file description of its own, so that it
// can be written without blocking and without changing the flags the shell shares.
int openWithoutBlocking(int out) {
  char name[PATH_MAX];
  if (::ttyname_r(out, name, sizeof name) != 0) return -1;
  return ::open(name, O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
}

bool ignoredOrBlocked(int signal) {
  struct sigaction action{};
  sigset_t mask;
  ::sigaction(signal, nullptr, &action);
  ::pthread_sigmask(SIG_BLOCK, nullptr, &mask);
  return action.sa_handler == SIG_IGN || sigismember(&mask, signal) == 1;
}

// Sleeps up to `timeoutMs` on `fd` (-1: none) for `events`, or forever when `timeoutMs` is
// negative; a close signal ends the sleep. False when a close signal has come.
bool sleepUnlessClosing(int fd, short events, int timeoutMs) {
  const sigset_t closing = SignalWatch::closeSignals();
  sigset_t old;
  ::pthread_sigmask(SIG_BLOCK, &closing, &old);
  const bool closed = SignalWatch::closeRequested();
  if (!closed) {
    pollfd wanted{fd, events, 0};
    timespec limit{timeoutMs / 1000, static_cast<long>(timeoutMs % 1000) * 1'000'000L};
    ::ppoll(&wanted, fd >= 0 ? 1 : 0, timeoutMs >= 0 ? &limit : nullptr, &old);
  }
  ::pthread_sigmask(SIG_SETMASK, &old, nullptr);
  return !closed && !SignalWatch::closeRequested();
}

}  // namespace

TerminalSession::TerminalSession(int in, int out, const char* term) : in_(in), out_(out) {
  if (!::isatty(in) || !::isatty(out))
    throw Fault{5, "setGraphicsMode: standard input and output are not a terminal"};
  if (const std::optional<std::string> refusal = pictureRefusal(term))
    throw Fault{5, "setGraphicsMode: " + *refusal};
  if (::tcgetattr(in, &saved_) != 0)
    throw Fault{5, std::string("setGraphicsMode: cannot read the terminal modes: ") +
                       std::strerror(errno)};
  writable_ = openWithoutBlocking(out);
  if (writable_ < 0) writable_ = out;
  // A picture cut off half-way (a sixel or an image's chunk) is ended before anything else.
  leave_ = std::string(kStringTerminator) + kLeave;
}

void TerminalSession::setPictureModes(std::string enter, const std::string& leave) {
  pictureEnter_ = std::move(enter);
  const std::string all = kStringTerminator + leave + kLeave;
  if (entered_) {
    SignalWatch::disarmRestore();
    leave_ = all;
    SignalWatch::armRestore(in_, writable_, saved_, leave_.data(),
                            static_cast<unsigned>(leave_.size()));
    send(pictureEnter_);
  } else {
    leave_ = all;
  }
}

TerminalSession::~TerminalSession() {
  leave();
  if (writable_ != out_) ::close(writable_);
}

bool TerminalSession::waitForForeground() const {
  while (!inForeground(in_)) {
    if (SignalWatch::closeRequested()) return false;
    // With SIGTTOU ignored or blocked the kernel lets a background process use the terminal.
    if (ignoredOrBlocked(SIGTTOU)) return true;
    ::raise(SIGTTOU);  // "Stopped (tty output)", as the kernel would on our first write
    if (!inForeground(in_) && !sleepUnlessClosing(-1, 0, kForegroundPollMs)) return false;
  }
  return !SignalWatch::closeRequested();
}

bool TerminalSession::enter() {
  if (!waitForForeground()) return false;
  termios raw = saved_;
  raw.c_iflag &= ~static_cast<tcflag_t>(BRKINT | ICRNL | INLCR | IGNCR | INPCK | ISTRIP | IXON |
                                        PARMRK);
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | IEXTEN);
  raw.c_lflag |= ISIG;  // Ctrl-C, Ctrl-Z and Ctrl-\ still signal
  raw.c_cc[VMIN] = 0;   // reads return at once with what there is
  raw.c_cc[VTIME] = 0;
  ::tcsetattr(in_, TCSANOW, &raw);
  SignalWatch::armRestore(in_, writable_, saved_, leave_.data(),
                          static_cast<unsigned>(leave_.size()));
  entered_ = true;
  send(std::string(kEnter) + pictureEnter_);
  return true;
}

void TerminalSession::leave() {
  if (!entered_) return;
  entered_ = false;
  SignalWatch::disarmRestore();
  kept_.clear();  // the rest of a picture the way out clears anyway
  restoreTerminal(in_, writable_, saved_, leave_.data(), static_cast<unsigned>(leave_.size()),
                  open_.open(),
                  SignalWatch::closeRequested() ? kLeaveWaitClosingMs : kLeaveWaitMs);
  open_ = OpenString{};
}

bool TerminalSession::waitForRoom() const { return sleepUnlessClosing(writable_, POLLOUT, -1); }

std::size_t TerminalSession::writeNow(std::string_view bytes) {
  if (broken_) return 0;
  // A terminal with no room (EAGAIN) or a close asked for (EINTR) leaves the rest for later.
  const Written written = writeCounted(writable_, bytes, -1, SignalWatch::closeRequested);
  open_.follow(bytes.substr(0, written.bytes));
  if (written.error != 0 && written.error != EAGAIN && written.error != EINTR)
    broken_ = true;  // hung up: nothing more reaches the user
  return written.bytes;
}

bool TerminalSession::send(std::string_view bytes) {
  if (!entered_ || broken_) return false;
  if (kept_.empty()) {
    kept_.assign(bytes.substr(writeNow(bytes)));
  } else {
    kept_.append(bytes);
    kept_.erase(0, writeNow(kept_));
  }
  return !broken_;
}

bool TerminalSession::write(std::string_view bytes) {
  if (!send(bytes)) return false;
  while (!kept_.empty()) {
    // The game is ending: nobody waits for a frozen link.
    if (!waitForRoom() || !sendKept()) return false;
  }
  return true;
}

TerminalSize TerminalSession::size() const {
  winsize ws{};
  TerminalSize result;
  if (::ioctl(out_, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0) {
    result.columns = ws.ws_col;
    result.rows = ws.ws_row;
    result.pixelWidth = ws.ws_xpixel;
    result.pixelHeight = ws.ws_ypixel;
  }
  return result;
}

}  // namespace wh::terminal
