#include "frontends/shared/paced_front_end.hpp"

#include <algorithm>
#include <limits>
#include <utility>

#include "frontends/shared/clip_maker.hpp"
#include "frontends/shared/pause_banner.hpp"
#include "machine/program_end.hpp"
#include "system/system_clock.hpp"
#include "system/user_messages.hpp"

namespace wh {
namespace {

constexpr double kNever = std::numeric_limits<double>::infinity();
// A tick's wait ends a little past the tick, so as not to wake just before it.
constexpr double kPastTick = 0.0005;
constexpr double kFlashSeconds = 3.0;

}  // namespace

double PacedFrontEnd::now() { return monotonicNow(); }
std::int64_t PacedFrontEnd::tick() { return ticksSinceMidnightNow(); }
double PacedFrontEnd::secondsToNextTick() { return secondsUntilNextTick(); }
double PacedFrontEnd::nextWake(double) { return kNever; }

PacedFrontEnd::PacedFrontEnd(Pace pace, const std::string& frameLogPath)
    : pace_(pace), log_(frameLogPath), nextShow_(-kNever), lastPump_(-kNever),
      lastShown_(-kNever) {}

void PacedFrontEnd::present(const Framebuffer& picture) {
  if (finished_) return;
  held_ = picture;
  pending_ = true;
  showIfDue(now());
}

void PacedFrontEnd::pumpEvents(KeyBuffer& keys) {
  if (finished_) return;
  const double now = this->now();
  if (now - lastPump_ < pace_.pumpInterval) {
    showIfDue(now);
    return;
  }
  takeInputAndShowDue(keys);
}

void PacedFrontEnd::sleepUntil(double deadline, KeyBuffer& keys) {
  if (finished_) return;
  typing_ = false;
  log_.frame(now());
  waitUntil(deadline, keys, [] { return false; });
  holdWhilePaused(keys);
}

void PacedFrontEnd::waitForInput(KeyBuffer& keys) {
  if (finished_) return;
  typing_ = true;
  leaveVictory();
  log_.wait(now());
  waitUntil(kNever, keys, [&keys] { return !keys.empty(); });
}

void PacedFrontEnd::waitForNextTick(std::int64_t tick, KeyBuffer& keys) {
  if (finished_) return;
  typing_ = false;
  const auto moved = [this, tick] { return this->tick() != tick; };
  // One tick at a time, should the wall clock be set meanwhile.
  while (!moved()) waitUntil(now() + secondsToNextTick() + kPastTick, keys, moved);
  holdWhilePaused(keys);
}

bool PacedFrontEnd::enter(const Key& key, Press press, KeyBuffer& keys, std::optional<double> arrived) {
  // c is the clip's during play, unless the player gave it an action.
  if (!typing_ && clips_ != nullptr && (key == "c" || key == "C") && !bindings_.actionOfKey(key)) {
    if (press != Press::Repeated) clipKey();
    return false;
  }
  const KeyBindings::Meaning meaning = bindings_.meaning(key, typing_);
  switch (meaning.kind) {
    case KeyBindings::Meaning::Kind::Drop:
      return false;
    case KeyBindings::Meaning::Kind::Pause:
      if (press != Press::Repeated) togglePause();
      return false;
    case KeyBindings::Meaning::Kind::Game:
      break;
  }
  return enterGameKey(meaning.key, press, keys, arrived);
}

bool PacedFrontEnd::enterGameKey(const Key& key, Press press, KeyBuffer& keys, std::optional<double> arrived) {
  // A key that reaches the display shows the player is at it, whatever the focus last said.
  if (!typing_ && key == keys::kEsc && paused()) {
    playerPaused_ = false;
    away_ = false;
    pending_ = true;  // the picture without "Paused"
  }
  const bool repeat =
      press == Press::Repeated || (press == Press::Unmarked && !typing_ && key == lastEntered_);
  if (!(repeat ? keys.pushRepeat(key) : keys.push(key))) return false;
  lastEntered_ = key;
  if (log_.enabled()) arrivals_.push_back(arrived.value_or(now()));
  return true;
}

void PacedFrontEnd::beforePoll(std::int64_t poll, KeyBuffer& keys) {
  // The keys the game took meanwhile without a poll (the prompt's) were the oldest; keys put
  // in the buffer by others (an answer typed again) wait ahead of the keyboard's.
  while (arrivals_.size() > keys.size()) arrivals_.pop_front();
  if (keys.empty() || arrivals_.size() != keys.size()) return;
  log_.key(arrivals_.front(), poll);
  arrivals_.pop_front();
}

void PacedFrontEnd::pauseKey() {
  if (!typing_) togglePause();
}

void PacedFrontEnd::setHidden(bool hidden) {
  if (hidden == hidden_) return;
  hidden_ = hidden;
  lookedAway(hidden_ || !focused_);
}

void PacedFrontEnd::setFocused(bool focused) {
  if (focused == focused_) return;
  focused_ = focused;
  lookedAway(hidden_ || !focused_);
}

void PacedFrontEnd::sayWords(const ScreenWords& words) {
  if (words == words_) return;
  words_ = words;
  if (pace_.showsWords) pending_ = true;
}

void PacedFrontEnd::flashNote(std::string text) {
  flash_.say(std::move(text), now(), kFlashSeconds);
  pending_ = true;
}

void PacedFrontEnd::sayStatus(const std::string& status) {
  if (status == status_) return;
  status_ = status;
  log_.status(now(), status_);
  pending_ = true;
}

std::string PacedFrontEnd::noteBeside() {
  const double now = this->now();
  std::string note = flash_.beside(now);
  if (note.empty()) note = victoryNote_.beside(now);
  return note.empty() ? status_ : note;
}

std::string PacedFrontEnd::noteAndStatus() {
  const double now = this->now();
  if (std::string flash = flash_.beside(now); !flash.empty()) return flash;
  const std::string note = victoryNote_.beside(now);
  if (note.empty() || status_.empty()) return note.empty() ? status_ : note;
  return status_ + " - " + note;  // a replay's place stays through the victory
}

void PacedFrontEnd::waitBegins(Wait wait) {
  if (wait != Wait::TickWait) {
    leaveVictory();
  } else if (!victory_) {
    victory_ = true;
    victoryNote_.say(bindings_.shownOf(Action::End) + ": end", now());
    pending_ = true;
  }
}

void PacedFrontEnd::leaveVictory() {
  if (!victory_) return;
  victory_ = false;
  victoryNote_.clear();
  pending_ = true;
}

// The next moment at which a note comes or goes after the display was last shown.
double PacedFrontEnd::nextNoteChange() const {
  return std::min(victoryNote_.nextChange(lastShown_), flash_.nextChange(lastShown_));
}

void PacedFrontEnd::togglePause() {
  playerPaused_ = !playerPaused_;
  pending_ = true;
}

void PacedFrontEnd::lookedAway(bool away) {
  if (away == away_) return;
  away_ = away;
  pending_ = true;
}

// The game stands still between two frames; the frame after starts its schedule afresh, as
// after any wait longer than a frame.
void PacedFrontEnd::holdWhilePaused(KeyBuffer& keys) {
  waitUntil(kNever, keys, [this] { return !paused(); });
}

void PacedFrontEnd::showNow() { showHeld(now()); }

template <typename Done>
void PacedFrontEnd::waitUntil(double until, KeyBuffer& keys, Done done) {
  for (;;) {
    takeInputAndShowDue(keys);
    if (done()) return;
    const double now = this->now();
    if (now >= until) return;
    double wake = std::min(until, nextWake(now));
    if (pending_) wake = std::min(wake, nextShow_);
    else wake = std::min(wake, nextNoteChange());
    waitForEvents(wake, keys);
  }
}

void PacedFrontEnd::clipKey() {
  if (clips_ != nullptr) flashNote(clips_->start());
}

void PacedFrontEnd::takeInputAndShowDue(KeyBuffer& keys) {
  if (pace_.stopRequested != nullptr && pace_.stopRequested()) throw ProgramEnd{Ending::Closed};
  takeInput(keys);
  if (clips_ != nullptr)
    if (std::string note = clips_->finished(); !note.empty()) flashNote(std::move(note));
  const double now = this->now();
  showIfDue(now);
  lastPump_ = now;
}

void PacedFrontEnd::showIfDue(double now) {
  if (nextNoteChange() <= now) pending_ = true;
  if (pending_ && now >= nextShow_) showHeld(now);
}

void PacedFrontEnd::showHeld(double now) {
  pending_ = false;
  lastShown_ = now;
  // The banner and the note go on a copy: the game's own picture stays as it drew it.
  const bool banner = paused() && !typing_;
  const bool room = roomBesidePicture();
  std::string note = flash_.over(now, room);
  if (note.empty()) note = victoryNote_.over(now, room);
  if (note.empty() && !room && pace_.statusOverPicture) note = status_;
  std::optional<std::size_t> bytes;
  if (banner || !note.empty()) {
    Framebuffer marked = held_;
    if (banner) drawPauseBanner(marked);
    if (!note.empty()) drawCornerNote(marked, note);
    bytes = show(marked);
  } else {
    bytes = show(held_);
  }

  if (!bytes) return;
  nextShow_ = now + pace_.refreshPeriod;
  // Stamped once the display has it (the window's present, the terminal's write): what the
  // player sees, not when it was begun.
  log_.show(this->now(), *bytes);
}

void PacedFrontEnd::finish() {
  if (finished_) return;
  finished_ = true;
  finishDisplay();
  log_.close();
}

std::string PacedFrontEnd::outputLost() const {
  const std::string& problem = log_.problem();
  return problem.empty() && messageDropped_ ? std::string(kMessageDropped) : problem;
}

}  // namespace wh
