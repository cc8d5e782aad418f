#include "app/game_session.hpp"

#include <sys/stat.h>

#include <optional>
#include <string>
#include <vector>

#include "app/keeping.hpp"
#include "app/launch.hpp"
#include "frontends/shared/clip_maker.hpp"
#include "frontends/shared/end_screen.hpp"
#include "frontends/shared/session_loop.hpp"
#include "system/stop_signals.hpp"
#include "system/text_sink.hpp"

namespace wh {
namespace {

// The recording of a launch's next game, put under the first of FILE.2, FILE.3, ... still free
// when its game ends; each name tried is the first from FILE.`number` on that nothing (a file,
// a folder, a link) has taken.
std::unique_ptr<OutputFile> nextRecording(const std::string& path, int& number) {
  const auto next = [path, &number](int) {
    for (;;) {
      std::string name = path + "." + std::to_string(number++);
      struct stat info {};
      if (::lstat(name.c_str(), &info) != 0) return name;
    }
  };
  constexpr int kTries = 1000;  // names that others take in the moment between, one after another
  return std::make_unique<OutputFile>("the recording", next, kTries);
}

// The window's and the terminal's ways around the session's games: each game's recording in
// its file, the games kept in their folder, the end screen, the clips asked for, and what the
// launch comes to in `outcome`.
class WindowOrTerminalGames final : public SessionHooks {
 public:
  WindowOrTerminalGames(FrontEnd& frontEnd, const CommandLine& options, const Script* replay,
                        std::unique_ptr<OutputFile> recordFile, ClipMaker& clips, Outcome& outcome)
      : frontEnd_(frontEnd), options_(options), replay_(replay), recordFile_(std::move(recordFile)),
        // A recording written in place (a pipe, /dev/null, standard output) takes every game.
        oneRecording_(recordFile_ && recordFile_->writtenInPlace()), clips_(clips), outcome_(outcome) {}

  // The last game ended in a fault.
  bool faulted() const { return faulted_; }

  std::optional<Game> nextGame() override {
    if (++game_ > 1 && !options_.record.empty()) {
      try {
        recordFile_ = oneRecording_ ? std::make_unique<OutputFile>("the recording", options_.record)
                                    : nextRecording(options_.record, number_);
      } catch (const OutputError& error) {
        outcome_.report(kOutputLost, messageLine(error.what()));
        return std::nullopt;
      }
    }
    return Game{&frontEnd_, replay_};
  }

  void prepareRun(SessionOptions& session, const WatchedReplay* watching) override {
    session.stopRequested = stopRequested;
    watching_ = watching != nullptr;
    if (watching_) return;
    // A clip asked for replays the game so far.
    session.polled = [this](const Run& run, std::int64_t) { clips_.follow(&run); };
    // A game kept is recorded through a copy, also when --record writes it too.
    copy_.reset();
    if (options_.keep) {
      copy_.emplace(recordFile_.get());
      session.recording = &*copy_;
    } else {
      session.recording = recordFile_.get();
    }
  }

  std::optional<GameResult> runEnded(const PlayedGame& played, std::string& fault) override {
    if (!watching_) clips_.follow(nullptr);
    auto result = resultOf(played, outcome_, &fault);
    if (!watching_ && played.started && recordFile_ != nullptr)
      outcome_.catchOutputLost([this] { recordFile_->commit(); });
    return result;
  }

  std::optional<KeptRecord> keep() override {
    if (!options_.keep) return std::nullopt;
    std::vector<std::string> notes;
    auto record = keepGame(options_, copy_->text(), notes);
    for (const auto& note : notes) outcome_.note(note);
    return record;
  }

  EndChoice afterGame(const PlayedGame& played, const std::optional<GameResult>& result,
                      EndReport& report) override {
    copy_.reset();
    recordFile_.reset();
    faulted_ = !report.fault.empty();
    // A fault is said at once, unless standard error would write over the game's display.
    if (faulted_ && frontEnd_.showsStandardError()) outcome_.problems.push_back(report.fault);
    else if (faulted_ && !sayLine(report.fault)) outcome_.messageDropped = true;
    // The end screen follows a game that ended (a fault of its own included), not the window
    // closed nor a failure.
    const bool over = played.started && result && result->ending != Ending::Closed;
    if (!over || outcome_.status != kEnded) return EndChoice::Quit;
    report.quitKeys = options_.frontEndOptions.keys.shownOf(Action::End);
    try {
      return askAfterGame(frontEnd_, report);
    } catch (const ProgramEnd&) {
      return EndChoice::Quit;
    }
  }

 private:
  FrontEnd& frontEnd_;
  const CommandLine& options_;
  const Script* replay_;
  std::unique_ptr<OutputFile> recordFile_;
  bool oneRecording_;
  ClipMaker& clips_;
  Outcome& outcome_;
  int game_ = 0;
  int number_ = 2;  // of the next FILE.N
  bool watching_ = false;  // the run is a watched replay's
  bool faulted_ = false;
  std::optional<StringSink> copy_;
};

}  // namespace

int playGames(FrontEnd& frontEnd, const CommandLine& options, const Script* replay,
              std::unique_ptr<OutputFile> recordFile) {
  Outcome outcome;
  // F10 in the window, c in the terminal: the last seconds as a clip.
  ClipMaker clips(options.frontEndOptions.clipSeconds);
  auto* offersClips = dynamic_cast<OffersClips*>(&frontEnd);
  if (offersClips != nullptr) offersClips->offerClips(&clips);
  WindowOrTerminalGames games(frontEnd, options, replay, std::move(recordFile), clips, outcome);
  playSession(games);
  frontEnd.finish();
  if (offersClips != nullptr) offersClips->offerClips(nullptr);
  for (const auto& line : clips.said()) outcome.note(line);
  if (const std::string lost = frontEnd.outputLost(); !lost.empty())
    outcome.report(kOutputLost, messageLine(lost));
  // The status is the last game's: a fault's, unless something worse went wrong.
  if (games.faulted() && (outcome.status == kEnded || outcome.status == kOutputLost)) outcome.status = kFaulted;
  return outcome.finish();
}

}  // namespace wh
