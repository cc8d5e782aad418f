/*
 * Makes clips on one worker thread at a time: start() hands it the recording so far, and make()
 * leaves a note for finished() and a line for said(). The mutex guards what both threads touch:
 * busy_, note_ and lines_.
 */
#include "frontends/shared/clip_maker.hpp"

#include <algorithm>
#include <exception>
#include <utility>

#include "frontends/shared/numbered_files.hpp"
#include "run/run.hpp"
#include "system/user_messages.hpp"

namespace wh {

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
  // A worker that has cleared busy_ is still joinable, and assigning over a joinable std::thread
  // ends the program.
  if (worker_.joinable()) worker_.join();
  // The thread owns its script, so the run can play on or end meanwhile.
  worker_ = std::thread([this, script = std::move(*soFar)] { make(script); });
  return "Making a clip...";
}

void ClipMaker::make(const Script& soFar) {
  std::string note, line;
  try {
    const MadeClip clip = clipOfLastSeconds(soFar, seconds_);
    const auto path = saveNumberedFile(folder_, kClipFiles, clip.gif);
    note = "Saved " + path.filename().string();
    line = messageLine("clip saved as " + path.filename().string() + " (polls " + std::to_string(clip.from) +
                       "-" + std::to_string(clip.to) + ")");
  } catch (const std::exception& error) {
    note = "No clip: see after the game";
    line = messageLine(error.what());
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
  // Joined before locking: make() needs the mutex to finish, so waiting with it held would
  // deadlock.
  if (worker_.joinable()) worker_.join();
  const std::lock_guard lock(mutex_);
  return std::exchange(lines_, {});
}

}  // namespace wh
