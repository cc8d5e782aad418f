// A stop signal ends a run between two polls, its recording cut where the run stopped; the
// last resort of a process ending at once removes the temporary files still named.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/forwarding_front_end.hpp"
#include "machine/program_end.hpp"
#include "run/play_game.hpp"
#include "run/script.hpp"
#include "system/stop_signals.hpp"
#include "system/temporary_files.hpp"

namespace wh {
namespace {

// The headless game, and a signal raised just before the poll `at`.
class SignalAtPoll final : public ForwardingFrontEnd {
 public:
  SignalAtPoll(std::int64_t at, int signal) : at_(at), signal_(signal) {}
  void beforePoll(std::int64_t poll, KeyBuffer& keys) override {
    if (poll == at_) ::raise(signal_);
    ForwardingFrontEnd::beforePoll(poll, keys);
  }

 private:
  std::int64_t at_;
  int signal_;
};

TEST(StopSignals, EndTheRunBetweenTwoPollsWithTheRecordingCutThere) {
  for (const int signal : {SIGTERM, SIGUSR1, SIGPWR, SIGRTMIN + 2}) {
    SCOPED_TRACE(signalName(signal));
    const StopSignals installed;
    const Script script = parseScriptText("key 3 left\npolls 1000\n");
    SignalAtPoll frontEnd(40, signal);
    SessionOptions session;
    session.script = &script;
    session.stopRequested = stopRequested;
    StringSink recording;
    session.recording = &recording;
    const PlayedGame played = playGame(frontEnd, session);
    ASSERT_TRUE(played.result.has_value()) << played.problem;
    EXPECT_EQ(played.result->ending, Ending::Closed);
    EXPECT_EQ(stopSignal(), signal);
    // The signal came during poll 40, which was taken whole; poll 41 never began.
    EXPECT_EQ(played.polls, 40);
    // Its replay ends there too: the recording's last two lines.
    const std::string text = recording.text();
    const auto cut = text.rfind("\npolls ");
    ASSERT_NE(cut, std::string::npos);
    EXPECT_EQ(text.substr(cut + 1, 17), "polls 40\nend cut ");
    EXPECT_EQ(text.find('\n', cut + 10), text.size() - 1);
  }
  EXPECT_EQ(stopSignal(), 0) << "the note outlived the handlers";
}

TEST(StopSignals, AreNamedAsKillNamesThem) {
  EXPECT_EQ(signalName(SIGTERM), "SIGTERM");
  EXPECT_EQ(signalName(SIGIO), "SIGIO");
  EXPECT_EQ(signalName(SIGSTKFLT), "SIGSTKFLT");
  EXPECT_EQ(signalName(SIGRTMIN), "SIGRTMIN");
  EXPECT_EQ(signalName(SIGRTMIN + 3), "SIGRTMIN+3");
  EXPECT_EQ(signalName(SIGRTMAX), "SIGRTMAX");
}

TEST(TemporaryFiles, TheLastResortRemovesTheNamesStillKeptAndNoOther) {
  const auto folder = std::filesystem::path(::testing::TempDir()) /
                      ("walkerhunt-temporary-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::string kept = (folder / ".kept.XXXXXX").string();
  const std::string forgotten = (folder / ".forgotten.XXXXXX").string();
  for (const auto& name : {kept, forgotten}) std::ofstream(name) << "partial";
  keepTemporaryName(kept.c_str());
  keepTemporaryName(forgotten.c_str());
  forgetTemporaryName(forgotten.c_str());
  removeTemporaryFiles();
  EXPECT_FALSE(std::filesystem::exists(kept));
  EXPECT_TRUE(std::filesystem::exists(forgotten));
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace wh
