/*
 * Plays random games one after another through playGame until the frame budget is used or an
 * invariant breaks. runSoak owns the random generator and the report, and a new SoakGame for each
 * game works on both by reference. The SoakGame is also the game's watcher: its callbacks pass the
 * world to watch_, and a complaint is thrown as a Violation, which play catches and writes into
 * the report. watch_ keeps state from one call to the next, so start-up must come first and each
 * frame's beginning before its end.
 */
#include "soak.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <random>

#include "game/game_watcher.hpp"
#include "game/world.hpp"
#include "invariants.hpp"
#include "run/play_game.hpp"
#include "soak_player.hpp"

namespace wh::soak {
namespace {

// Thrown from the game's events to stop a game at its first broken invariant.
struct Violation {
  std::string what;
};

// The callbacks return nothing, so a complaint leaves them as an exception, and play counts on it
// passing out through playGame.
void note(const std::string& complaint) {
  if (!complaint.empty()) throw Violation{complaint};
}

// Answers a player might give at the prompt; none of them is absurd enough to fault.
const std::array<const char*, 9> kSpeedLines = {"1", "1", "1", "2", "0.5", "", "-1", "abc", "70001"};

class SoakGame final : private GameWatcher {
 public:
  SoakGame(const SoakOptions& options, std::mt19937_64& random, SoakReport& report)
      : options_(options), random_(random), report_(report) {}

  // Plays one game to its end; false when it broke an invariant (the report says how).
  bool play() {
    Script script;
    // The draws come in a fixed order, speed, clock, style and then the player's own. Adding or
    // moving one changes every game that a seed gives.
    script.speed = kSpeedLines[random_() % kSpeedLines.size()];
    script.clock = std::floor(std::uniform_real_distribution<double>(0.0, 86399.0)(random_));
    const Style style = static_cast<Style>(random_() % 3);
    world_ = std::make_unique<World>();
    player_ = std::make_unique<SoakPlayer>(random_, style, *world_);
    SessionOptions session;
    session.world = world_.get();
    session.script = &script;
    session.recording = &recording_;
    const std::int64_t left = options_.frames - report_.frames;
    // A game gets no more polls than there are frames left in the budget: with 1000 left, a
    // gamePolls of 30000 becomes 1000.
    session.pollLimit = std::max<std::int64_t>(1, std::min(options_.gamePolls, left));
    session.polled = [this](const Run&, std::int64_t poll) { polls_ = poll; };
    session.watcher = this;
    ++report_.games;

    PlayedGame played;
    try {
      played = playGame(*player_, session);
    } catch (const Violation& v) {
      return fail((started_ ? "" : "at start-up: ") + v.what);
    }
    const std::string where = started_ ? "" : "at start-up: ";
    if (played.result) {
      const ProgramEnd end{played.result->ending};
      const std::string complaint = watch_.programEnded(end, *world_);
      if (!complaint.empty()) return fail(where + complaint);
      countEnd(end);
      report_.kills += static_cast<std::int64_t>(world_->state.kills);
      return true;
    }
    if (played.fault) {
      // Before start-up is done no frame has begun for watch_ to judge by, so any fault there is a
      // failure.
      if (!started_) return fail(where + "fault: " + played.fault->message());
      bool legitimate = false;
      // The frame had read its key: the fault came in its drawing, past readKeyboard.
      const bool drawing = played.polls > pollsBefore_;
      const std::string complaint = watch_.faulted(*played.fault, drawing, legitimate);
      if (!legitimate) return fail(complaint);
      ++report_.overflowFaults;
      report_.kills += static_cast<std::int64_t>(world_->state.kills);
      if (options_.stopAtOverflow) report_.recording = recording_.text();
      return true;
    }
    std::string why = played.problem;
    if (const std::string prefix = "walkerhunt: "; why.rfind(prefix, 0) == 0) why.erase(0, prefix.size());
    return fail(where + "exception: " + why);
  }

 private:
  void startedUp(float, const World& world) override {
    note(watch_.startUp(world));
    started_ = true;
  }
  void frameBegins(std::int64_t frame) override {
    frame_ = frame;
    watch_.beforeFrame(frame, *world_);
    // play compares this with the last poll taken: 41 here and 42 at a fault means that the frame
    // had read its key.
    pollsBefore_ = polls_;
    // Cycles of the victory sequence are counted in victoryCycleEnded, so they are left out here.
    if (!watch_.inVictory()) ++report_.frames;
  }
  // Any other ending is not checked here: play passes it to programEnded once playGame returns.
  void frameEnded(std::int64_t, const World& world, std::optional<Ending> ending) override {
    if (ending == Ending::Victory) {
      player_->victoryStarted();
      ++report_.victories;
      note(watch_.victoryStarts(world));
    } else if (!ending) {
      note(watch_.afterFrame(world));
      if (world.state.destructCountdown > 0.0f) noteScatter(world.vertices);
    }
  }
  void victoryCycleEnded(std::int64_t, const Key&) override {
    ++report_.victoryCycles;
    ++report_.frames;
    note(watch_.victoryCycle(*world_));
  }

  bool fail(const std::string& what) {
    report_.violated = true;
    report_.violation = what;
    report_.violationFrame = report_.frames;
    report_.gameFrame = frame_;
    report_.recording = recording_.text();
    return false;
  }

  // How far the break-up has thrown the vertices, as the next projection will place them.
  void noteScatter(const VertexStore& v) {
    for (int i = 1; i <= 80; ++i) {
      const float x = std::fabs(v.vertexX[i] * v.vertexScale[i] + 159.0f);
      const float y = std::fabs(v.vertexScale[i] * v.vertexY[i] + 90.0f);
      report_.widestScatter = std::max({report_.widestScatter, x, y});
    }
  }

  void countEnd(const ProgramEnd& end) {
    switch (end.ending) {
      case Ending::Limit:
        ++report_.limitEnds;
        break;
      case Ending::Victory:
        ++report_.victoryEnds;
        break;
      case Ending::BreakUp:
        ++report_.breakUpEnds;
        break;
      default:
        ++report_.escEnds;
    }
  }

  const SoakOptions& options_;
  std::mt19937_64& random_;
  SoakReport& report_;
  // Declared before player_, which is built on this world, so that the player is destroyed first.
  std::unique_ptr<World> world_;
  std::unique_ptr<SoakPlayer> player_;
  StringSink recording_;
  GameWatch watch_;
  bool started_ = false;
  std::int64_t frame_ = 0;
  std::int64_t polls_ = 0;        // the last poll taken
  std::int64_t pollsBefore_ = 0;  // as the current frame began
};

}  // namespace

// All games share one generator, so a game depends on every draw made in the games before it.
SoakReport runSoak(const SoakOptions& options) {
  SoakReport report;
  std::mt19937_64 random(options.seed);
  while (report.frames < options.frames) {
    const std::int64_t overflowsBefore = report.overflowFaults;
    SoakGame game(options, random, report);
    if (!game.play()) break;
    // play also returns true for an overflow it accepts, so only the higher count shows that this
    // game had one.
    if (options.stopAtOverflow && report.overflowFaults > overflowsBefore) break;
  }
  return report;
}

}  // namespace wh::soak
