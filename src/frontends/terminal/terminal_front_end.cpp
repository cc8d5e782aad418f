// The terminal front end: the picture as braille, keys from the terminal, the bell for tones.
#include "frontends/terminal/terminal_front_end.hpp"

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "frontends/shared/paced_front_end.hpp"
#include "machine/program_end.hpp"
#include "system/stop_signals.hpp"
#include "system/system_clock.hpp"
#include "frontends/terminal/braille.hpp"
#include "frontends/terminal/cell_painter.hpp"
#include "frontends/terminal/colour_mode.hpp"
#include "frontends/terminal/graphics_choice.hpp"
#include "frontends/terminal/graphics_probe.hpp"
#include "frontends/terminal/key_parser.hpp"
#include "frontends/terminal/locale_check.hpp"
#include "frontends/terminal/pixels/pixel_painter.hpp"
#include "frontends/terminal/small_terminal.hpp"
#include "frontends/terminal/terminal_session.hpp"
#include "frontends/terminal/terminal_signals.hpp"
#include "frontends/terminal/terminfo.hpp"
#include "system/user_messages.hpp"

namespace wh::terminal {
namespace {

constexpr double kRefreshInterval = 1.0 / 60.0;  // a slow link gets at most 60 pictures a second
constexpr double kBellInterval = 0.1;            // a burst of clicks rings once
constexpr double kNever = std::numeric_limits<double>::infinity();
constexpr int kNoteWaitMs = 250;  // how long a note after the game waits for room

ColourMode colourModeFromEnvironment() {
  const char* term = std::getenv("TERM");
  const char* colorterm = std::getenv("COLORTERM");
  const char* tmux = std::getenv("TMUX");
  const std::optional<TerminalDescription> description = describeTerminal(term);
  return colourModeFor(term ? term : "", colorterm ? colorterm : "", tmux && *tmux,
                       description ? std::optional<int>(description->colours) : std::nullopt);
}

class TerminalFrontEnd final : public PacedFrontEnd {
 public:
  explicit TerminalFrontEnd(const FrontEndOptions& options)
      : PacedFrontEnd(Pace{.refreshPeriod = kRefreshInterval, .statusOverPicture = true,
                           .showsWords = true, .stopRequested = &wh::stopRequested},
                      options.frameLog),
        options_(options),
        session_(STDIN_FILENO, STDOUT_FILENO, std::getenv("TERM")),
        painter_(colourModeFromEnvironment()) {
    bindKeys(options.keys);
    session_.enter();
    choosePicture();
    redrawAll();
  }

  ~TerminalFrontEnd() override { finish(); }

  bool showsStandardError() override { return ::isatty(STDERR_FILENO) != 0; }

  void startTone(int, double seconds) override {
    const double now = monotonicNow();
    toneEnd_ = std::max(toneEnd_, now) + seconds;
    if (options_.mute || now < lastBell_ + kBellInterval) return;
    lastBell_ = now;
    if (!session_.backlogged()) session_.send("\a");  // a frozen link gets no bell
  }

 private:
  void finishDisplay() override {
    const double now = monotonicNow();
    if (toneEnd_ > now) sleepUntilMonotonic(std::min(toneEnd_, now + 1.0));
    const bool closing = SignalWatch::closeRequested();
    session_.leave();
    signals_.uninstall();
    if (!closing)
      for (const std::string& note : notes_) writeNote(note);
  }

  // Everything that must happen between frames: signals, keys and a lone Esc's timeout.
  void takeInput(KeyBuffer& keys) override {
    handleSignals();
    catchUp();
    if (inputGone_) throw ProgramEnd{Ending::Closed};
    const double now = monotonicNow();
    readInput(keys, now);
    typed_.clear();
    parser_.expire(now, typed_);
    for (const Key& key : typed_) enter(key, keys);
  }

  // A key for the buffer, which a terminal sends with no sign of whether it is a held key's
  // repeat.
  void enter(const Key& key, KeyBuffer& keys) {
    PacedFrontEnd::enter(key, Press::Unmarked, keys);
  }

  double nextWake(double) override { return parser_.deadline().value_or(kNever); }

  // Sleeps on the terminal's input until `wake`; a stop signal or a hang-up ends it early.
  void waitForEvents(double wake, KeyBuffer&) override {
    sigset_t old;
    ::pthread_sigmask(SIG_BLOCK, &signals_.flagSignals(), &old);
    if (!signals_.pending()) {
      // Room on the terminal wakes it too while output waits for some.
      pollfd fds[2] = {{session_.input(), POLLIN, 0}, {session_.output(), POLLOUT, 0}};
      const nfds_t count = session_.backlogged() ? 2 : 1;
      timespec timeout{};
      const timespec* limit = nullptr;
      if (std::isfinite(wake)) {
        const double left = std::max(0.0, wake - monotonicNow());
        timeout.tv_sec = static_cast<time_t>(left);
        timeout.tv_nsec = static_cast<long>((left - static_cast<double>(timeout.tv_sec)) * 1e9);
        if (timeout.tv_nsec > 999'999'999L) timeout.tv_nsec = 999'999'999L;
        limit = &timeout;
      }
      if (::ppoll(fds, count, limit, &old) > 0 && (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)))
        inputGone_ = true;
    }
    ::pthread_sigmask(SIG_SETMASK, &old, nullptr);
  }

  // The cells that changed, painted; nothing goes when nothing changed.
  // While the terminal has not taken the last picture (a frozen link), newer ones are dropped
  // and the game plays on; the latest goes once the terminal has taken the rest.
  std::optional<std::size_t> show(const Framebuffer& picture) override {
    if (session_.backlogged() && !session_.sendKept()) inputGone_ = true;
    if (session_.backlogged()) {
      behind_ = true;
      return std::nullopt;
    }
    output_.clear();
    if (placement_) {
      pixels_->paint(picture, output_);
      addNote(output_);
    } else {
      encoder_.encode(picture, cells_);
      painter_.paint(cells_, layout_, output_);
      addNote(output_);
    }
    if (output_.empty()) return std::nullopt;  // the link stays free
    if (!session_.send(output_)) inputGone_ = true;
    return output_.size();
  }

  // Sends what the terminal has room for of what it has not taken, and the latest picture
  // once it has taken all.
  void catchUp() {
    if (session_.backlogged() && !session_.sendKept()) inputGone_ = true;
    if (behind_ && !session_.backlogged()) {
      behind_ = false;
      showAgain();
    }
  }

  void readInput(KeyBuffer& keys, double now) {
    if (!probed_.empty()) {  // what came while the terminal was asked: its answers, keys
      typed_.clear();
      parser_.feed(probed_, now, typed_);
      probed_.clear();
      for (const Key& key : typed_) enter(key, keys);
    }
    char bytes[256];
    for (;;) {
      const ssize_t n = ::read(session_.input(), bytes, sizeof bytes);
      if (n > 0) {
        typed_.clear();
        parser_.feed(std::string_view(bytes, static_cast<std::size_t>(n)), now, typed_);
        for (const Key& key : typed_) enter(key, keys);
        if (static_cast<std::size_t>(n) < sizeof bytes) return;
      } else if (n < 0 && errno == EINTR) {
        continue;
      } else {
        if (n < 0 && errno != EAGAIN) inputGone_ = true;
        return;
      }
    }
  }

  void handleSignals() {
    const SignalFlags flags = signals_.take();  // a stop signal is the loop's, seen before input
    if (flags.suspend) {
      session_.leave();
      signals_.stopProcess();
      signals_.take();  // the SIGCONT that woke us is this resume
    }
    if (flags.suspend || flags.resume) session_.enter();
    if (flags.suspend || flags.resume || flags.resize) redrawAll();
  }

  // The braille picture leaves the last row free in a terminal too small for a legible picture,
  // and a terminal taller than the picture has it to spare; so may one with true pixels.
  bool roomBesidePicture() override {
    if (placement_) return rows_ > placement_->row + placement_->rows;
    return small_ || rows_ > layout_.top + layout_.rows;
  }

  // The note row: in a small terminal what the screen says as plain text, else the player's
  // note. Written with the cursor and colours saved and restored, so that the painter's idea
  // of them stays true.
  void addNote(std::string& out) {
    if (!roomBesidePicture()) return;
    const NoteRow row{words(), paused() && !typing(), noteAndStatus()};
    // True pixels are legible at any size: the row carries only the note.
    const std::string note = noteText(row, small_ && !placement_, columns_);
    if (note == noteShown_ && !noteLost_) return;
    out += "\x1b" "7\x1b[" + std::to_string(rows_) + ";1H\x1b[0m\x1b[2K" + note + "\x1b" "8";
    noteShown_ = note;
    noteLost_ = false;
  }

  // Braille, or pixels when the terminal has them (asked, unless braille is chosen).
  void choosePicture() {
    GraphicsChoice choice;
    if (options_.graphics != TerminalGraphics::Braille) {
      replies_ = probeGraphics(session_, probed_,
                               insideMultiplexer(termName(), setInEnvironment("TMUX"),
                                                 setInEnvironment("STY")));
      if (replies_.late) parser_.awaitAnswers(monotonicNow() + kLateAnswers);
      choice = chooseGraphics(options_.graphics, replies_, termName());
    }
    if (!choice.note.empty()) notes_.push_back(choice.note);
    if (!choice.protocol && !localeIsUtf8()) notes_.push_back(brailleLocaleNote(localeCharacterSet()));
    if (!choice.protocol) return;
    pixels_.emplace(*choice.protocol);
    session_.setPictureModes(pixels_->enterModes(), pixels_->leaveModes());
  }

  // The terminal shows nothing known: find its size, lay the picture out, draw it whole now.
  void redrawAll() {
    const TerminalSize size = session_.size();
    if (pixels_) {
      const bool hadPixels = placement_.has_value();
      placement_ = placePixels(pixelGeometry(size, replies_, pixels_->protocol()),
                               options_.squarePixels);
      if (placement_) pixels_->place(*placement_);
      if (hadPixels && !placement_) session_.send(pixels_->eraseModes());
    }
    columns_ = size.columns;
    rows_ = size.rows;
    small_ = isSmallTerminal(size.columns, size.rows);
    noteLost_ = true;
    layout_ = layoutFor(size.columns, small_ ? std::max(1, size.rows - 1) : size.rows);
    if (encoder_.columns() != layout_.columns || encoder_.rows() != layout_.rows)
      encoder_.resize(layout_.columns, layout_.rows);
    painter_.invalidate();
    showNow();
  }

  // A line for the user after the game, on standard error: the terminal is theirs again.
  // Never into a link that takes nothing for long: nobody waits for it.
  void writeNote(const std::string& note) {
    if (!tellUser(note, kNoteWaitMs)) messageDropped();
  }

  static bool setInEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
  }

  static std::string termName() {
    const char* term = std::getenv("TERM");
    return term ? term : "";
  }

  FrontEndOptions options_;
  SignalWatch signals_;       // declared before the session: handlers outlive its restore
  TerminalSession session_;
  KeyParser parser_;
  BrailleEncoder encoder_;
  CellPainter painter_;
  PictureLayout layout_;
  std::vector<BrailleCell> cells_;
  TerminalReplies replies_;
  std::string probed_;                     // read while the terminal was asked
  std::optional<PixelPainter> pixels_;     // when the terminal shows pixels
  std::optional<PixelPlacement> placement_;  // ... and the picture fits as pixels
  std::vector<std::string> notes_;         // said after the game
  std::string output_;
  std::vector<Key> typed_;
  std::string noteShown_;
  bool noteLost_ = true;  // the note row was cleared
  bool small_ = false;
  int columns_ = 80;
  int rows_ = 24;

  double lastBell_ = -kNever;
  double toneEnd_ = 0;
  bool inputGone_ = false;
  bool behind_ = false;  // a picture was dropped while the terminal took nothing
};

}  // namespace

std::vector<Key> keysNoTerminalSends() { return {keyboard::kPause}; }

bool available() { return ::isatty(STDIN_FILENO) && ::isatty(STDOUT_FILENO); }

std::unique_ptr<FrontEnd> makeFrontEnd(const FrontEndOptions& options) {
  return std::make_unique<TerminalFrontEnd>(options);
}

}  // namespace wh::terminal
