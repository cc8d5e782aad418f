#include "run/script_feed.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "machine/services.hpp"

namespace wh {

void ScriptFeed::play(const Script& script) {
  scripted_ = true;
  typed_ = script.speed + keys::kEnter;
  next_ = 0;
  keysByPoll_ = script.keys;
  const auto byPoll = [](const auto& a, const auto& b) { return a.first < b.first; };
  if (!std::is_sorted(keysByPoll_.begin(), keysByPoll_.end(), byPoll))
    std::stable_sort(keysByPoll_.begin(), keysByPoll_.end(), byPoll);
  nextKey_ = 0;
  startTick_ = std::llround(script.clock / kTickSeconds) % kTicksPerDay;
  offset_.reset();
}

void ScriptFeed::typeAhead(std::string line) {
  scripted_ = false;
  typed_ = std::move(line);
  next_ = 0;
}

bool ScriptFeed::typeAhead(KeyBuffer& keys) {
  if (next_ >= typed_.size()) return false;
  while (next_ < typed_.size() && keys.size() < KeyBuffer::kCapacity) keys.push(Key(1, typed_[next_++]));
  return true;
}

void ScriptFeed::pumpEvents(KeyBuffer& keys) {
  if (scripted_ || !typeAhead(keys)) WrappingFrontEnd::pumpEvents(keys);
}

void ScriptFeed::beforePoll(std::int64_t poll, KeyBuffer& keys) {
  WrappingFrontEnd::beforePoll(poll, keys);
  // Keys for polls gone by without being taken stay untyped, as the poll that was theirs is past.
  while (nextKey_ < keysByPoll_.size() && keysByPoll_[nextKey_].first < poll) ++nextKey_;
  for (; nextKey_ < keysByPoll_.size() && keysByPoll_[nextKey_].first == poll; ++nextKey_)
    keys.push(keysByPoll_[nextKey_].second);
}

void ScriptFeed::waitForInput(KeyBuffer& keys) {
  if (!scripted_) {
    if (!typeAhead(keys)) WrappingFrontEnd::waitForInput(keys);
    return;
  }
  // One key a wait, as a typist would, so that the short key buffer never overflows. The
  // front end's own wait paces it (a replay watched waits a tick, so the line is seen typed);
  // what it typed is not the script's.
  KeyBuffer notTyped;
  WrappingFrontEnd::waitForInput(notTyped);
  keys.push(next_ < typed_.size() ? Key(1, typed_[next_++]) : keys::kEnter);
}

std::int64_t ScriptFeed::clockOffset(std::int64_t frontEndTick) {
  if (!offset_) offset_ = startTick_ - frontEndTick;
  return *offset_;
}

std::int64_t ScriptFeed::ticksSinceMidnight() {
  const std::int64_t tick = WrappingFrontEnd::ticksSinceMidnight();
  return scripted_ ? dayTick(tick + clockOffset(tick)) : tick;
}

void ScriptFeed::waitForNextTick(std::int64_t tick, KeyBuffer& keys) {
  if (scripted_) tick = dayTick(tick - clockOffset(WrappingFrontEnd::ticksSinceMidnight()));
  WrappingFrontEnd::waitForNextTick(tick, keys);
}

}  // namespace wh
