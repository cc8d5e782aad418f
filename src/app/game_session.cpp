#include "app/game_session.hpp"

#include <sys/stat.h>

#include <optional>
#include <string>

#include "app/keeping.hpp"
#include "app/launch.hpp"
#include "run/replay_seek.hpp"
#include "frontends/shared/clip_maker.hpp"
#include "frontends/shared/end_screen.hpp"
#include "frontends/shared/watched_replay.hpp"
#include "system/stop_signals.hpp"
#include "system/text_sink.hpp"

namespace wh {
namespace {

// The recording of a launch's next game: FILE.2, FILE.3, ..., the first name from FILE.`number`
// on that nothing (a file, a folder, a link) has taken.
std::string nextRecordingPath(const std::string& path, int& number) {
  for (;;) {
    std::string name = path + "." + std::to_string(number++);
    struct stat info {};
    if (::lstat(name.c_str(), &info) != 0) return name;
  }
}

// A recording watched in the window or the terminal, under the player's controls: a jump back
// or a start over is a new run of it. True when the end screen comes next.
bool watchReplay(FrontEnd& frontEnd, const Script& replay, EndReport& report, Outcome& outcome) {
  const WholeGame whole = wholeGame(replay);
  ReplayControls controls(whole.polls);
  std::int64_t from = 0;
  for (;;) {
    WatchedReplay watched(frontEnd, replay, controls, from);
    SessionOptions session;
    session.script = &replay;
    session.stopRequested = stopRequested;
    try {
      const auto result = resultOf(playGame(watched, session), outcome, &report.fault);
      if (result) report.game = *result;
      report.replay = true;
      report.stopped = controls.stopped();
      if (report.stopped) report.recorded = whole.result;
      return result && result->ending != Ending::Closed;
    } catch (const ReplayRestart& restart) {
      from = restart.poll;
    }
  }
}

// One game in the window or the terminal, from start-up to its end; `speedLine` is typed at
// the prompt before the player's keys, and becomes the line this game's prompt took. True when
// the end screen comes next: the game ended (a fault of its own included), not the window
// closed nor a failure.
bool playOne(FrontEnd& frontEnd, const CommandLine& options, const Script* replay,
             OutputFile* recordFile, std::string& speedLine, EndReport& report, Outcome& outcome,
             ClipMaker& clips) {
  if (replay != nullptr) return watchReplay(frontEnd, *replay, report, outcome);
  SessionOptions session;
  session.typedAhead = speedLine;
  session.stopRequested = stopRequested;
  // A clip asked for replays the game so far.
  session.polled = [&clips](const Run& run, std::int64_t) { clips.follow(&run); };
  // A game kept is recorded through a copy, also when --record writes it too.
  const bool keeping = options.keep && replay == nullptr;
  std::optional<StringSink> copy;
  if (keeping) {
    copy.emplace(recordFile);
    session.recording = &*copy;
  } else {
    session.recording = recordFile;
  }
  const PlayedGame played = playGame(frontEnd, session);
  clips.follow(nullptr);
  const auto result = resultOf(played, outcome, &report.fault);
  if (!played.started) return false;
  if (recordFile != nullptr) outcome.catchOutputLost([&] { recordFile->commit(); });
  if (keeping) {
    std::vector<std::string> notes;
    report.record = keepGame(options, copy->text(), notes);
    for (const auto& note : notes) outcome.note(note);
  }
  speedLine = played.speedLine;
  if (result) report.game = *result;
  return result && result->ending != Ending::Closed;
}

}  // namespace

int playGames(FrontEnd& frontEnd, const CommandLine& options, const Script* replay,
              std::unique_ptr<OutputFile> recordFile) {
  // A recording written in place (a pipe, /dev/null, standard output) takes every game.
  const bool oneRecording = recordFile && recordFile->writtenInPlace();
  int number = 2;

  Outcome outcome;
  // F10 in the window, c in the terminal: the last seconds as a clip.
  ClipMaker clips(options.frontEndOptions.clipSeconds);
  auto* offersClips = dynamic_cast<OffersClips*>(&frontEnd);
  if (offersClips != nullptr) offersClips->offerClips(&clips);
  std::string speedLine;
  bool faulted = false;  // the last game ended in a fault
  for (int game = 1;; ++game) {
    if (game > 1 && !options.record.empty()) {
      try {
        const std::string path = oneRecording ? options.record : nextRecordingPath(options.record, number);
        recordFile = std::make_unique<OutputFile>("the recording", path);
      } catch (const OutputError& error) {
        outcome.report(kOutputLost, messageLine(error.what()));
        break;
      }
    }
    EndReport report;
    report.quitKeys = options.frontEndOptions.keys.shownOf(Action::End);
    const bool over = playOne(frontEnd, options, replay, recordFile.get(), speedLine, report, outcome, clips);
    recordFile.reset();
    faulted = !report.fault.empty();
    // A fault is said at once, unless standard error would write over the game's display.
    if (faulted && frontEnd.showsStandardError()) outcome.problems.push_back(report.fault);
    else if (faulted && !sayLine(report.fault)) outcome.messageDropped = true;
    if (!over || outcome.status != kEnded) break;
    try {
      if (askAfterGame(frontEnd, report) == EndChoice::Quit) break;
    } catch (const ProgramEnd&) {
      break;
    }
  }
  frontEnd.finish();
  if (offersClips != nullptr) offersClips->offerClips(nullptr);
  for (const auto& line : clips.said()) outcome.note(line);
  if (const std::string lost = frontEnd.outputLost(); !lost.empty())
    outcome.report(kOutputLost, messageLine(lost));
  // The status is the last game's: a fault's, unless something worse went wrong.
  if (faulted && (outcome.status == kEnded || outcome.status == kOutputLost)) outcome.status = kFaulted;
  return outcome.finish();
}

}  // namespace wh
