// The one list of GameState's fields: it holds every member, and the trace writes the state
// through it, each field under its own name.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "game/game_state_fields.hpp"
#include "run/trace.hpp"

namespace wh::test {
namespace {

// Every member of a state, in declaration order. This stops compiling when GameState gains or
// loses a field: add the field here, and to forEachField, where the tests below look for it.
auto members(GameState& s) {
  auto& [speed, frameDelay, depthDivisor, horizonOffset, walkerColour, killsToWin, walkerAlive,
         walkerFallFrames, walkerFireTimer, walkPhase, walkCycle, walkPhaseOffset,
         legSwingFactor, lastKey, playerFireTimer, boltState, shield, kills,
         destructCountdown] = s;
  return std::tie(speed, frameDelay, depthDivisor, horizonOffset, walkerColour, killsToWin,
                  walkerAlive, walkerFallFrames, walkerFireTimer, walkPhase, walkCycle,
                  walkPhaseOffset, legSwingFactor, lastKey, playerFireTimer, boltState, shield,
                  kills, destructCountdown);
}

TEST(GameStateFields, TheListHoldsEveryMemberOnceInDeclarationOrder) {
  GameState s;
  std::vector<const void*> declared;
  std::apply([&](const auto&... member) { declared = {&member...}; }, members(s));

  std::vector<std::string_view> names;
  std::vector<const void*> listed;
  forEachField([&](std::string_view name, auto member) {
    names.push_back(name);
    listed.push_back(&(s.*member));
  });

  ASSERT_EQ(listed.size(), declared.size()) << "fields listed, against fields declared";
  for (std::size_t i = 0; i < listed.size(); ++i)
    EXPECT_EQ(listed[i], declared[i]) << names[i] << " is not the member declared in place " << i;
}

// Numbers every member by its place in the declaration, counted from 1; lastKey is Space.
void number(float& field, float place) { field = place; }
void number(Key& field, float) { field = keys::kSpace; }

TEST(GameStateFields, TheTraceWritesEachFieldUnderItsNameInDeclarationOrder) {
  auto world = std::make_unique<World>();
  std::apply(
      [](auto&... member) {
        float place = 0.0f;
        (number(member, place += 1.0f), ...);
      },
      members(world->state));

  StringSink out;
  TraceWriter trace(out);
  trace.frameEnded(1, *world, std::nullopt);
  const std::string line = out.text();
  const auto from = line.find(",\"state\":");
  const auto to = line.find(",\"vertices\":");
  ASSERT_NE(from, std::string::npos);
  ASSERT_NE(to, std::string::npos);
  EXPECT_EQ(line.substr(from, to - from),
            ",\"state\":{\"speed\":1,\"frameDelay\":2,\"depthDivisor\":3,\"horizonOffset\":4,"
            "\"walkerColour\":5,\"killsToWin\":6,\"walkerAlive\":7,\"walkerFallFrames\":8,"
            "\"walkerFireTimer\":9,\"walkPhase\":10,\"walkCycle\":11,\"walkPhaseOffset\":12,"
            "\"legSwingFactor\":13,\"lastKey\":\"space\",\"playerFireTimer\":15,"
            "\"boltState\":16,\"shield\":17,\"kills\":18,\"destructCountdown\":19}");
}

}  // namespace
}  // namespace wh::test
