#include "run/run.hpp"

#include <string>
#include <utility>

#include "game/run_game.hpp"
#include "machine/shortest_number.hpp"
#include "run/script.hpp"
#include "run/trace.hpp"
#include "run/wrapping_front_end.hpp"

namespace wh {
namespace {

// A recording's last line: `end HOW kills K frames F`, HOW victory once the battle was won.
std::string endLine(const GameResult& result, Ending ending) {
  return "end " + std::string(endingName(result.won ? Ending::Victory : ending)) + " kills " +
         std::to_string(result.kills) + " frames " + std::to_string(result.frames);
}

}  // namespace

Run::Run(FrontEnd& frontEnd) : feed_(frontEnd), services_(feed_) {
  services_.watch(this);
}

void Run::feed(const Script& script) {
  feed_.play(script);
  if (script.polls) limitPolls(*script.polls);
}

Run::~Run() {
  services_.watch(nullptr);
  services_.logInto(nullptr);
}

void Run::requestScreenshot(std::int64_t poll, SaveScreenshot save) {
  screenshots_.emplace_back(poll, std::move(save));
}

void Run::savePendingScreenshots() {
  auto pending = std::move(pending_);
  pending_.clear();
  for (auto& save : pending) save(services_.framebuffer());
  if (picturePoll_ != 0 && pictures_) pictures_(std::exchange(picturePoll_, 0), services_.framebuffer());
}

void Run::record(TextSink* out) {
  recording_ = out;
  write(std::string(kRecordingFormatLine) + "; replay it with: walkerhunt --headless --script FILE");
}

void Run::trace(TextSink* out) {
  trace_ = out ? std::make_unique<TraceWriter>(*out) : nullptr;
  services_.logInto(trace_ ? &trace_->log() : nullptr);
}

GameResult Run::play(World& world) {
  world_ = &world;
  try {
    runGame(world, services_, this);
  } catch (const ProgramEnd& end) {
    world_ = nullptr;
    endRecording(end.ending);
    return result_;
  } catch (const Fault& fault) {
    world_ = nullptr;
    // A recording replays the game's own faults; one met by the machine (the display lost)
    // cuts the recording short where the run stopped.
    endRecording(fault.fromMachine ? Ending::Closed : Ending::Fault);
    throw;
  } catch (const ControlFlowEnd&) {
    // Another end that is no failure (a watched replay's start over) goes to its own place.
    world_ = nullptr;
    throw;
  } catch (...) {
    // A failure (an output lost, the system) cuts the run short where it stood.
    world_ = nullptr;
    write(cutShortLines());
    throw;
  }
}

std::string Run::cutShortLines() const {
  return "polls " + std::to_string(services_.pollCount()) + "\n" + endLine(result_, Ending::Limit);
}

void Run::endRecording(Ending ending) {
  result_.ending = ending;
  write(ending == Ending::Closed || ending == Ending::Limit ? cutShortLines() : endLine(result_, ending));
}

void Run::write(std::string_view line) {
  if (recording_ == nullptr) return;
  try {
    recording_->write(line);
    recording_->write("\n");
    recording_->flush();
  } catch (...) {
    recording_ = nullptr;  // lost: said once, by the failure thrown on
    throw;
  }
}

void Run::polling(std::int64_t poll) {
  if (pollLimit_ >= 0 && poll > pollLimit_) throw ProgramEnd{Ending::Limit};
  result_.frames = frame_;
  if (world_ != nullptr) result_.kills = static_cast<int>(world_->state.kills);
  // A stop signal ends the run between two polls, as a poll limit does.
  if (stopRequested_ != nullptr && stopRequested_()) throw ProgramEnd{Ending::Closed};
  // The picture of this poll's frame: a victory cycle has already held it through its tick
  // wait; in play it is the one the coming pause will hold.
  for (auto it = screenshots_.begin(); it != screenshots_.end();) {
    if (it->first != poll) {
      ++it;
      continue;
    }
    if (lastWait_ == Wait::TickWait) {
      it->second(shown_);
    } else {
      pending_.push_back(std::move(it->second));
    }
    it = screenshots_.erase(it);
  }
  if (pictures_) {
    if (lastWait_ == Wait::TickWait)
      pictures_(poll, shown_);
    else
      picturePoll_ = poll;
  }
}

std::optional<Script> Run::scriptSoFar() const {
  if (!clockRecorded_ || services_.pollCount() == 0) return std::nullopt;
  Script script = sofar_;
  script.speed = speedLine_;
  script.polls = services_.pollCount();
  return script;
}

void Run::keyTaken(std::int64_t poll, const Key& key) {
  if (!key.empty()) sofar_.keys.emplace_back(poll, key);
  if (!key.empty()) write("key " + std::to_string(poll) + " " + keyName(key));
  if (polled_) polled_(poll);
}

void Run::lineEntered(std::string_view line) {
  speedLine_ = line;
  write("speed " + speedLine_);
}

void Run::clockRead(double seconds) {
  // The first reading is the start-up re-seed; a replay starts its clock at it.
  if (clockRecorded_) return;
  clockRecorded_ = true;
  sofar_.clock = seconds;
  write("clock " + shortestText(seconds));
}

void Run::shown(const Framebuffer& picture) {
  // Only a screenshot still to be taken needs the held picture kept here: a victory cycle
  // redraws the screen before its poll.
  if (!screenshots_.empty() || !pending_.empty() || pictures_) shown_ = picture;
}

void Run::waitBegins(Wait wait) {
  lastWait_ = wait;
  if (wait != Wait::Pause) return;
  auto pending = std::move(pending_);
  pending_.clear();
  for (auto& save : pending) save(shown_);
  if (picturePoll_ != 0 && pictures_) pictures_(std::exchange(picturePoll_, 0), shown_);
}

void Run::startedUp(float clock, const World& world) {
  if (trace_) trace_->startedUp(clock, world);
  if (watcher_) watcher_->startedUp(clock, world);
}

void Run::frameBegins(std::int64_t frame) {
  frame_ = frame;
  if (watcher_) watcher_->frameBegins(frame);
}

void Run::frameEnded(std::int64_t frame, const World& world, std::optional<Ending> ending) {
  if (ending == Ending::Victory) result_.won = true;
  if (trace_) trace_->frameEnded(frame, world, ending);
  if (watcher_) watcher_->frameEnded(frame, world, ending);
}

void Run::victoryCycleEnded(std::int64_t cycle, const Key& key) {
  if (trace_) trace_->victoryCycleEnded(cycle, key);
  if (watcher_) watcher_->victoryCycleEnded(cycle, key);
}

}  // namespace wh
