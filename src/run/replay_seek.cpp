#include "run/replay_seek.hpp"

#include "run/headless_front_end.hpp"
#include "run/play_game.hpp"

namespace wh {
namespace {

// The recording played headless to `polls` polls at most (a recording with no `polls` line
// ends by its own keys, or at kMostPolls); a fault ends it too. `meanwhile` hears of each poll.
SessionOptions playedTo(const Script& script, std::int64_t polls, const WhilePlaying& meanwhile) {
  SessionOptions session;
  session.script = &script;
  session.pollLimit = polls < kMostPolls ? polls : kMostPolls;
  if (meanwhile) session.polled = [meanwhile](const Run&, std::int64_t) { meanwhile(); };
  return session;
}

}  // namespace

Framebuffer pictureAtPoll(const Script& script, std::int64_t poll, const WhilePlaying& meanwhile) {
  HeadlessFrontEnd frontEnd;
  SessionOptions session = playedTo(script, poll, meanwhile);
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

WholeGame wholeGame(const Script& script, const WhilePlaying& meanwhile) {
  HeadlessFrontEnd frontEnd;
  SessionOptions session = playedTo(script, kMostPolls, {});
  WholeGame whole;
  session.polled = [&](const Run&, std::int64_t poll) {
    whole.polls = poll;
    if (meanwhile) meanwhile();
  };
  const PlayedGame played = playGame(frontEnd, session);
  if (script.recorded) {
    whole.result = *script.recorded;
  } else if (played.result) {
    whole.result = *played.result;
  } else {
    whole.result = played.sofar;
    whole.result.ending = Ending::Fault;
  }
  return whole;
}

}  // namespace wh
