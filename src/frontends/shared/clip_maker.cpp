#include "frontends/shared/clip_maker.hpp"

#include <algorithm>
#include <exception>
#include <utility>

#include "frontends/headless/headless_front_end.hpp"
#include "frontends/shared/numbered_files.hpp"
#include "run/clip_capture.hpp"
#include "run/game_clock.hpp"
#include "run/play_game.hpp"
#include "run/run.hpp"

namespace wh {
namespace {

// Plays `script` headless to its last poll; `seen` hears each poll's picture and the game time
// at which it went up. Returns the game time at the end, when the last picture came down: the
// end of its frame's pause in play; in the victory, where the next cycle's picture went up
// before its poll ended the replay, that picture's time.
template <typename Seen>
double replay(const Script& script, Seen seen) {
  HeadlessFrontEnd headless;
  GameClock clock(headless);
  SessionOptions session;
  session.script = &script;
  double lastSeen = -1.0;
  session.pictures = [&](std::int64_t poll, const Framebuffer& picture) {
    lastSeen = clock.shownAt();
    seen(poll, picture, lastSeen);
  };
  const PlayedGame played = playGame(clock, session);
  if (played.stop != PlayedGame::Stop::None && played.stop != PlayedGame::Stop::Fault)
    throw std::runtime_error(played.problem);
  return clock.shownAt() > lastSeen ? clock.shownAt() : clock.seconds();
}

}  // namespace

MadeClip clipOfLastSeconds(const Script& soFar, double seconds) {
  // Once for the time of every poll's picture, to find where the last seconds begin; then
  // again for the pictures from there on.
  std::vector<std::pair<std::int64_t, double>> times;
  double end = replay(soFar, [&](std::int64_t poll, const Framebuffer&, double at) { times.emplace_back(poll, at); });
  if (times.empty()) throw std::runtime_error("no picture of play to clip yet");
  const std::int64_t last = times.back().first;
  end = std::max(end, times.back().second);
  std::int64_t from = times.front().first;
  for (const auto& [poll, at] : times)
    if (end - at <= seconds + 1e-9) {
      from = poll;
      break;
    }
  ClipCapture clip(from, last);
  const double stopped = replay(soFar, [&](std::int64_t poll, const Framebuffer& picture, double at) { clip.see(poll, picture, at); });
  return {clip.finish(stopped), from, last};
}

ClipMaker::ClipMaker(double seconds, std::filesystem::path folder) : seconds_(seconds), folder_(std::move(folder)) {}

ClipMaker::~ClipMaker() {
  if (worker_.joinable()) worker_.join();
}

std::string ClipMaker::start() {
  std::optional<Script> soFar = run_ != nullptr ? run_->scriptSoFar() : std::nullopt;
  if (!soFar) return "No play to clip yet";
  {
    const std::lock_guard lock(mutex_);
    if (busy_) return "A clip is being made";
    busy_ = true;
  }
  if (worker_.joinable()) worker_.join();
  worker_ = std::thread([this, script = std::move(*soFar)]() mutable { make(std::move(script)); });
  return "Making a clip...";
}

void ClipMaker::make(Script soFar) {
  std::string note, line;
  try {
    const MadeClip clip = clipOfLastSeconds(soFar, seconds_);
    const auto path = saveNumberedFile(folder_, kClipFiles, clip.gif);
    note = "Saved " + path.filename().string();
    line = "walkerhunt: clip saved as " + path.filename().string() + " (polls " + std::to_string(clip.from) +
           "-" + std::to_string(clip.to) + ")";
  } catch (const std::exception& error) {
    note = "No clip: see after the game";
    line = std::string("walkerhunt: ") + error.what();
  }
  const std::lock_guard lock(mutex_);
  note_ = std::move(note);
  lines_.push_back(std::move(line));
  busy_ = false;
}

std::string ClipMaker::finished() {
  const std::lock_guard lock(mutex_);
  return std::exchange(note_, std::string());
}

std::vector<std::string> ClipMaker::said() {
  if (worker_.joinable()) worker_.join();
  const std::lock_guard lock(mutex_);
  return std::exchange(lines_, {});
}

}  // namespace wh
