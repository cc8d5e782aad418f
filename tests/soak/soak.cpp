#include "soak.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <functional>
#include <memory>
#include <random>
#include <sstream>

#include "game/play_frame.hpp"
#include "game/start_up.hpp"
#include "game/world.hpp"
#include "invariants.hpp"
#include "run/run.hpp"
#include "machine/services.hpp"
#include "soak_player.hpp"

namespace wh::soak {
namespace {

// Thrown from the victory hooks to stop a game at its first broken invariant.
struct Violation {
  std::string what;
};

void note(const std::string& complaint) {
  if (!complaint.empty()) throw Violation{complaint};
}

// Answers a player might give at the prompt; none of them is absurd enough to fault.
const std::array<const char*, 9> kSpeedLines = {"1", "1", "1", "2", "0.5", "", "-1", "abc", "70001"};

class SoakGame {
 public:
  SoakGame(const SoakOptions& options, std::mt19937_64& random, SoakReport& report)
      : options_(options), random_(random), report_(report) {}

  // Plays one game to its end; false when it broke an invariant (the report says how).
  bool play() {
    Script script;
    script.speed = kSpeedLines[random_() % kSpeedLines.size()];
    script.clock = std::floor(std::uniform_real_distribution<double>(0.0, 86399.0)(random_));
    const Style style = static_cast<Style>(random_() % 3);
    auto world = std::make_unique<World>();
    SoakPlayer player(random_, style, *world);
    auto run = std::make_unique<Run>(player);
    run->feed(script);
    Services& services = run->services();
    std::ostringstream recording;
    run->record(&recording);
    const std::int64_t left = options_.frames - report_.frames;
    run->limitPolls(std::max<std::int64_t>(1, std::min(options_.gamePolls, left)));
    ++report_.games;

    GameWatch watch;
    struct Victory final : VictoryWatcher {
      std::function<void()> begins, cycleEnded;
      void victoryBegins() override { begins(); }
      void victoryCycleEnded(const Key&) override { cycleEnded(); }
    } victory;
    victory.begins = [&] {
      player.victoryStarted();
      ++report_.victories;
      note(watch.victoryStarts(*world));
    };
    victory.cycleEnded = [&] {
      ++report_.victoryCycles;
      ++report_.frames;
      note(watch.victoryCycle(*world));
    };

    std::int64_t frame = 0;
    const auto fail = [&](const std::string& what) {
      report_.violated = true;
      report_.violation = what;
      report_.violationFrame = report_.frames;
      report_.gameFrame = frame;
      report_.recording = recording.str();
      return false;
    };

    try {
      startUp(*world, services);
      note(watch.startUp(*world));
    } catch (const Violation& v) {
      return fail("at start-up: " + v.what);
    } catch (const Fault& f) {
      return fail("at start-up: fault: " + f.message());
    } catch (const std::exception& e) {
      return fail(std::string("at start-up: exception: ") + e.what());
    }

    for (;;) {
      ++frame;
      watch.beforeFrame(frame, *world);
      const std::int64_t pollsBefore = services.pollCount();
      try {
        if (!watch.inVictory()) ++report_.frames;
        playFrame(*world, services, &victory);
        note(watch.afterFrame(*world));
        if (world->state.destructCountdown > 0.0f) noteScatter(world->vertices);
      } catch (const ProgramEnd& end) {
        const std::string complaint = watch.programEnded(end, *world);
        if (!complaint.empty()) return fail(complaint);
        countEnd(end);
        report_.kills += static_cast<std::int64_t>(world->state.kills);
        return true;
      } catch (const Fault& fault) {
        bool legitimate = false;
        // The frame had read its key: the fault came in its drawing, past readKeyboard.
        const bool drawing = services.pollCount() > pollsBefore;
        const std::string complaint = watch.faulted(fault, drawing, legitimate);
        if (!legitimate) return fail(complaint);
        ++report_.overflowFaults;
        report_.kills += static_cast<std::int64_t>(world->state.kills);
        if (options_.stopAtOverflow) report_.recording = recording.str();
        return true;
      } catch (const Violation& v) {
        return fail(v.what);
      } catch (const std::exception& e) {
        return fail(std::string("exception: ") + e.what());
      }
    }
  }

 private:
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
};

}  // namespace

SoakReport runSoak(const SoakOptions& options) {
  SoakReport report;
  std::mt19937_64 random(options.seed);
  while (report.frames < options.frames) {
    const std::int64_t overflowsBefore = report.overflowFaults;
    SoakGame game(options, random, report);
    if (!game.play()) break;
    if (options.stopAtOverflow && report.overflowFaults > overflowsBefore) break;
  }
  return report;
}

}  // namespace wh::soak
