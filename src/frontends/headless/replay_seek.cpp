#include "frontends/headless/replay_seek.hpp"

#include <memory>

#include "frontends/headless/headless_front_end.hpp"
#include "run/run.hpp"

namespace wh {
namespace {

// As the headless run: a recording with no `polls` line ends by its own keys, or here.
constexpr std::int64_t kMostPolls = 1'000'000;

std::int64_t lastPoll(const Script& script, std::int64_t wanted) {
  const std::int64_t limit = script.polls.value_or(kMostPolls);
  return wanted < limit ? wanted : limit;
}

// Plays the run to `polls` polls at most; a fault ends it too.
void playTo(std::int64_t polls, Run& run) {
  run.limitPolls(polls);
  auto world = std::make_unique<World>();
  try {
    run.play(*world);
  } catch (const Fault&) {
  }
}

}  // namespace

Framebuffer pictureAtPoll(const Script& script, std::int64_t poll) {
  HeadlessFrontEnd frontEnd;
  Run run(frontEnd);
  run.feed(script);
  Framebuffer picture{};
  bool taken = false;
  run.requestScreenshot(poll, [&](const Framebuffer& shown) {
    picture = shown;
    taken = true;
  });
  playTo(lastPoll(script, poll), run);
  run.savePendingScreenshots();
  return taken ? picture : run.services().framebuffer();
}

std::int64_t pollsOfGame(const Script& script) {
  HeadlessFrontEnd frontEnd;
  Run run(frontEnd);
  run.feed(script);
  std::int64_t polls = 0;
  run.followPolls([&](std::int64_t poll) { polls = poll; });
  playTo(lastPoll(script, kMostPolls), run);
  return polls;
}

}  // namespace wh
