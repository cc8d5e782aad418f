#include "frontends/shared/paced_loop.hpp"

#include <algorithm>
#include <limits>
#include <utility>

#include "frontends/shared/clip_maker.hpp"
#include "frontends/shared/pause_banner.hpp"
#include "system/system_clock.hpp"

namespace wh {
namespace {

constexpr double kNever = std::numeric_limits<double>::infinity();
// A tick's wait ends a little past the tick, so as not to wake just before it.
constexpr double kPastTick = 0.0005;
constexpr double kFlashSeconds = 3.0;

}  // namespace

double PacedLoop::Host::now() { return monotonicNow(); }
std::int64_t PacedLoop::Host::tick() { return ticksSinceMidnightNow(); }
double PacedLoop::Host::secondsToNextTick() { return secondsUntilNextTick(); }
double PacedLoop::Host::nextWake(double) { return kNever; }

PacedLoop::PacedLoop(Host& host, Pace pace, const std::string& frameLogPath)
    : host_(host), pace_(pace), log_(frameLogPath), nextShow_(-kNever), lastPump_(-kNever),
      lastShown_(-kNever) {}

void PacedLoop::present(const Framebuffer& picture) {
  held_ = picture;
  pending_ = true;
  showIfDue(host_.now());
}

void PacedLoop::pump(KeyBuffer& keys) {
  const double now = host_.now();
  if (now - lastPump_ < pace_.pumpInterval) {
    showIfDue(now);
    return;
  }
  takeInputAndShowDue(keys);
}

void PacedLoop::sleepUntil(double deadline, KeyBuffer& keys) {
  typing_ = false;
  log_.frame(host_.now());
  waitUntil(deadline, keys, [] { return false; });
  holdWhilePaused(keys);
}

void PacedLoop::waitForInput(KeyBuffer& keys) {
  typing_ = true;
  leaveVictory();
  log_.wait(host_.now());
  waitUntil(kNever, keys, [&keys] { return !keys.empty(); });
}

void PacedLoop::waitForNextTick(std::int64_t tick, KeyBuffer& keys) {
  typing_ = false;
  const auto moved = [this, tick] { return host_.tick() != tick; };
  // One tick at a time, should the wall clock be set meanwhile.
  while (!moved()) waitUntil(host_.now() + host_.secondsToNextTick() + kPastTick, keys, moved);
  holdWhilePaused(keys);
}

bool PacedLoop::enter(const Key& key, Press press, KeyBuffer& keys, std::optional<double> arrived) {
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

bool PacedLoop::enterGameKey(const Key& key, Press press, KeyBuffer& keys, std::optional<double> arrived) {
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
  if (log_.enabled()) arrivals_.push_back(arrived.value_or(host_.now()));
  return true;
}

void PacedLoop::polling(std::int64_t poll, const KeyBuffer& keys) {
  // The keys the game took meanwhile without a poll (the prompt's) were the oldest; keys put
  // in the buffer by others (an answer typed again) wait ahead of the keyboard's.
  while (arrivals_.size() > keys.size()) arrivals_.pop_front();
  if (keys.empty() || arrivals_.size() != keys.size()) return;
  log_.key(arrivals_.front(), poll);
  arrivals_.pop_front();
}

void PacedLoop::pauseKey() {
  if (!typing_) togglePause();
}

void PacedLoop::setHidden(bool hidden) {
  if (hidden == hidden_) return;
  hidden_ = hidden;
  lookedAway(hidden_ || !focused_);
}

void PacedLoop::setFocused(bool focused) {
  if (focused == focused_) return;
  focused_ = focused;
  lookedAway(hidden_ || !focused_);
}

void PacedLoop::sayWords(const ScreenWords& words) {
  if (words == words_) return;
  words_ = words;
  pending_ = true;
}

void PacedLoop::flashNote(std::string text) {
  flash_.say(std::move(text), host_.now(), kFlashSeconds);
  pending_ = true;
}

void PacedLoop::sayStatus(std::string status) {
  if (status == status_) return;
  status_ = std::move(status);
  log_.status(host_.now(), status_);
  pending_ = true;
}

std::string PacedLoop::noteBeside() {
  const double now = host_.now();
  std::string note = flash_.beside(now);
  if (note.empty()) note = victoryNote_.beside(now);
  return note.empty() ? status_ : note;
}

std::string PacedLoop::noteAndStatus() {
  const double now = host_.now();
  if (std::string flash = flash_.beside(now); !flash.empty()) return flash;
  const std::string note = victoryNote_.beside(now);
  if (note.empty() || status_.empty()) return note.empty() ? status_ : note;
  return status_ + " - " + note;  // a replay's place stays through the victory
}

void PacedLoop::waitBegins(Wait wait) {
  if (wait != Wait::TickWait) {
    leaveVictory();
  } else if (!victory_) {
    victory_ = true;
    victoryNote_.say(bindings_.shownOf(Action::End) + ": end", host_.now());
    pending_ = true;
  }
}

void PacedLoop::leaveVictory() {
  if (!victory_) return;
  victory_ = false;
  victoryNote_.clear();
  pending_ = true;
}

// The next moment at which a note comes or goes after the display was last shown.
double PacedLoop::nextNoteChange() const {
  return std::min(victoryNote_.nextChange(lastShown_), flash_.nextChange(lastShown_));
}

void PacedLoop::togglePause() {
  playerPaused_ = !playerPaused_;
  pending_ = true;
}

void PacedLoop::lookedAway(bool away) {
  if (away == away_) return;
  away_ = away;
  pending_ = true;
}

// The game stands still between two frames; the frame after starts its schedule afresh, as
// after any wait longer than a frame.
void PacedLoop::holdWhilePaused(KeyBuffer& keys) {
  waitUntil(kNever, keys, [this] { return !paused(); });
}

void PacedLoop::showNow() { show(host_.now()); }

template <typename Done>
void PacedLoop::waitUntil(double until, KeyBuffer& keys, Done done) {
  for (;;) {
    takeInputAndShowDue(keys);
    if (done()) return;
    const double now = host_.now();
    if (now >= until) return;
    double wake = std::min(until, host_.nextWake(now));
    if (pending_) wake = std::min(wake, nextShow_);
    else wake = std::min(wake, nextNoteChange());
    host_.waitForEvents(wake, keys);
  }
}

void PacedLoop::clipKey() {
  if (clips_ != nullptr) flashNote(clips_->start());
}

void PacedLoop::takeInputAndShowDue(KeyBuffer& keys) {
  host_.takeInput(keys);
  if (clips_ != nullptr)
    if (std::string note = clips_->finished(); !note.empty()) flashNote(std::move(note));
  const double now = host_.now();
  showIfDue(now);
  lastPump_ = now;
}

void PacedLoop::showIfDue(double now) {
  if (nextNoteChange() <= now) pending_ = true;
  if (pending_ && now >= nextShow_) show(now);
}

void PacedLoop::show(double now) {
  pending_ = false;
  lastShown_ = now;
  // The banner and the note go on a copy: the game's own picture stays as it drew it.
  const bool banner = paused() && !typing_;
  const bool room = host_.roomBesidePicture();
  std::string note = flash_.over(now, room);
  if (note.empty()) note = victoryNote_.over(now, room);
  if (note.empty() && !room && pace_.statusOverPicture) note = status_;
  std::optional<std::size_t> bytes;
  if (banner || !note.empty()) {
    Framebuffer marked = held_;
    if (banner) drawPauseBanner(marked);
    if (!note.empty()) drawCornerNote(marked, note);
    bytes = host_.show(marked);
  } else {
    bytes = host_.show(held_);
  }

  if (!bytes) return;
  nextShow_ = now + pace_.refreshPeriod;
  // Stamped once the display has it (the window's present, the terminal's write): what the
  // player sees, not when it was begun.
  log_.show(host_.now(), *bytes);
}

}  // namespace wh
