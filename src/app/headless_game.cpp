// The headless way of playing: the one game of --script, its trace, recording and
// screenshots, and its end.
#include <optional>
#include <string>
#include <vector>

#include "app/launch.hpp"
#include "app/open_front_end.hpp"
#include "run/clip_capture.hpp"
#include "run/game_clock.hpp"
#include "system/output_file.hpp"
#include "system/png.hpp"
#include "system/stop_signals.hpp"
#include "system/user_messages.hpp"

namespace wh {
namespace {

// A replay with no `polls` line stops here, so that a game nobody ends (a victory with no
// Esc) cannot run for ever.
constexpr std::int64_t kDefaultHeadlessPolls = 1'000'000;

}  // namespace

int playHeadless(const CommandLine& options) {
  const Script script = readScriptOrExit(options.script, true);
  // The outputs exist as temporary files beside their names until the run has ended.
  const auto traceFile = openOutputOrExit("the trace", options.trace);
  const auto recordFile = openOutputOrExit("the recording", options.record);
  const auto frontEnd = openFrontEndOrExit(options);
  // The clips' pictures are timed by the game's own clock.
  GameClock clock(*frontEnd);

  SessionOptions session;
  session.script = &script;
  session.stopRequested = stopRequested;
  if (!script.polls) session.pollLimit = kDefaultHeadlessPolls;
  // Each screenshot is tried once and reported once: a picture that cannot be written is
  // lost, and the game plays on for the other outputs. One taken after the game's end is
  // said after what ended it.
  Outcome outcome;
  bool over = false;
  std::vector<std::string> lostAfter;
  session.ended = [&](const Run&) { over = true; };
  enum class Shot { Waiting, Saved, Lost };
  std::vector<Shot> shots(options.screenshots.size(), Shot::Waiting);
  for (std::size_t i = 0; i < options.screenshots.size(); ++i) {
    session.screenshots.push_back({options.screenshots[i].poll, [&, i](const Framebuffer& picture) {
      try {
        writePng(picture, options.screenshots[i].path);
        shots[i] = Shot::Saved;
      } catch (const std::exception& error) {
        shots[i] = Shot::Lost;
        const std::string line = messageLine(error.what());
        if (over) lostAfter.push_back(line);
        else outcome.report(kOutputLost, line);
      }
    }});
  }
  std::vector<ClipCapture> clips;
  std::vector<bool> clipLost(options.clips.size(), false);
  clips.reserve(options.clips.size());
  for (const auto& clip : options.clips) clips.emplace_back(clip.from, clip.to);
  if (!clips.empty()) {
    session.pictures = [&](std::int64_t poll, const Framebuffer& picture) {
      for (std::size_t i = 0; i < clips.size(); ++i) {
        if (clipLost[i]) continue;
        try {
          clips[i].see(poll, picture, clock.shownAt());
        } catch (const std::exception& error) {
          clipLost[i] = true;
          outcome.report(kOutputLost, messageLine("no clip " + options.clips[i].path + ": " + error.what()));
        }
      }
    };
  }
  session.trace = traceFile.get();
  session.recording = recordFile.get();

  // A screenshot asked for the frame in which the program ended (or a fault stopped it) is
  // taken as the frame stood (playGame); a run cut short by a lost output or a failure of the
  // system finished no picture.
  const PlayedGame played = playGame(clock, session);
  const auto result = resultOf(played, outcome);
  // A recording that cannot even take its first line: nothing is played, and every output
  // is left as it was.
  if (!played.started) return outcome.finish();
  if (result && result->ending == Ending::Limit && !script.polls)
    outcome.problems.push_back(messageLine("the replay reached the limit of " +
                                           std::to_string(kDefaultHeadlessPolls) + " polls and stopped"));
  frontEnd->finish();
  for (const auto& line : lostAfter) outcome.report(kOutputLost, line);

  // Then every output goes under its name.
  for (auto* file : {recordFile.get(), traceFile.get()})
    if (file != nullptr) outcome.catchOutputLost([&] { file->commit(); });
  const std::int64_t lastPoll = played.polls;
  // A screenshot or clip still ahead when a stop signal ended the run is said, but the signal
  // gives the status.
  const int signal = stopSignal();
  for (std::size_t i = 0; i < options.screenshots.size(); ++i) {
    if (shots[i] != Shot::Waiting) continue;
    const auto& shot = options.screenshots[i];
    const std::string poll = std::to_string(shot.poll);
    const std::string line = messageLine("no screenshot " + shot.path +
                                         (shot.poll <= lastPoll ? ": the run stopped in poll " + poll +
                                                                      " before its picture was finished"
                                                                : ": the run ended before poll " + poll));
    if (signal != 0) outcome.note(line);
    else outcome.report(kOutputLost, line);
  }
  for (std::size_t i = 0; i < clips.size(); ++i) {
    if (clipLost[i]) continue;
    const auto& clip = options.clips[i];
    if (!clips[i].started()) {
      const std::string line =
          messageLine("no clip " + clip.path + ": the run ended before poll " + std::to_string(clip.from));
      if (signal != 0) outcome.note(line);
      else outcome.report(kOutputLost, line);
      continue;
    }
    outcome.catchOutputLost([&] {
      const std::string bytes = clips[i].finish(clock.seconds());
      OutputFile file("the clip", clip.path);
      file.write(bytes);
      file.commit();
    });
  }
  // A signal ended the run: its outputs are in place, and the status says which, as a shell
  // reports a program the signal ended.
  if (signal != 0 && outcome.status == kEnded)
    outcome.report(128 + signal, stoppedLine(signal, lastPoll));
  return outcome.finish();
}

}  // namespace wh
