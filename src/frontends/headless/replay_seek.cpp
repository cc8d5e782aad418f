#include "frontends/headless/replay_seek.hpp"

#include "frontends/headless/headless_front_end.hpp"
#include "run/play_game.hpp"

namespace wh {
namespace {

// As the headless run: a recording with no `polls` line ends by its own keys, or here.
constexpr std::int64_t kMostPolls = 1'000'000;

// The recording played headless to `polls` polls at most; a fault ends it too.
SessionOptions playedTo(const Script& script, std::int64_t polls) {
  SessionOptions session;
  session.script = &script;
  session.pollLimit = polls < kMostPolls ? polls : kMostPolls;
  return session;
}

}  // namespace

Framebuffer pictureAtPoll(const Script& script, std::int64_t poll) {
  HeadlessFrontEnd frontEnd;
  SessionOptions session = playedTo(script, poll);
  Framebuffer picture{};
  bool taken = false;
  session.screenshots.push_back({poll, [&](const Framebuffer& shown) {
                                   picture = shown;
                                   taken = true;
                                 }});
  Framebuffer left{};
  session.ended = [&](const Run& run) { left = run.services().framebuffer(); };
  playGame(frontEnd, session);
  return taken ? picture : left;
}

std::int64_t pollsOfGame(const Script& script) {
  HeadlessFrontEnd frontEnd;
  SessionOptions session = playedTo(script, kMostPolls);
  std::int64_t polls = 0;
  session.polled = [&](const Run&, std::int64_t poll) { polls = poll; };
  playGame(frontEnd, session);
  return polls;
}

}  // namespace wh
