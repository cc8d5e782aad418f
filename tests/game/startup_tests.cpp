// Start-up: the fixed ridge, the re-seed, the speed prompt, the starting values, and the
// answers to the prompt that stop the game.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "headless_run.hpp"
#include "models/craft_model.hpp"
#include "models/walker_model.hpp"

namespace wh::test {
namespace {

// Heights 0 to 320 take one draw each, draws 0 to 320, which leaves draw 321 for the walker.
TEST(StartUp, BuildsTheRidgeFromTheFirst321DrawsAndSpawnsWithTheNext) {
  const HeadlessRun run = runHeadless("polls 1\n");
  const Json& startup = run.startup();
  const auto& draws = startup["draws"];
  const auto& terrain = startup["terrain"];
  ASSERT_EQ(draws.size(), 322u) << "321 terrain draws, then the first walker's";
  ASSERT_EQ(terrain.size(), 321u);

  // A draw of 0.5 starts the ridge at 60; draws from 0 up to but not including 1 keep it within
  // the bounds checked next.
  EXPECT_EQ(terrain[0].number(), 20.0f * draws[0].number() + 50.0f);
  EXPECT_GE(terrain[0].number(), 50.0f);
  EXPECT_LT(terrain[0].number(), 70.0f);
  for (std::size_t i = 1; i <= 320; ++i) {
    // Each height builds on the one before: a draw of 0.5 keeps the ridge level and 0.9 raises it
    // by 2. The comparison is exact, so the order of the float operations matters.
    const float expected = terrain[i - 1].number() + 5.0f * draws[i].number() - 2.5f;
    ASSERT_EQ(terrain[i].number(), expected) << "terrainHeight(" << i << ")";
    const float step = terrain[i].number() - terrain[i - 1].number();
    ASSERT_GE(step, -2.5f) << "terrainHeight(" << i << ")";
    ASSERT_LT(step, 2.5f) << "terrainHeight(" << i << ")";
  }
  EXPECT_NEAR(startup["clock"].number(), 43200.0f, 0.06f) << "the clock reading of noon";
}

// Looks at the state at the end of start-up, before any frame: `frameDelay` is still 0 although
// the speed is already set.
TEST(StartUp, SetsTheStartingValuesAndLoadsBothModels) {
  const HeadlessRun run = runHeadless("polls 1\n");
  const Json& s = run.startup();
  EXPECT_TRUE(stateIs(s, {{"speed", 1}, {"frameDelay", 0}, {"depthDivisor", 25},
                          {"horizonOffset", -9}, {"walkerColour", 2}, {"killsToWin", 5},
                          {"walkerAlive", 1}, {"walkerFallFrames", 0}, {"walkerFireTimer", 0},
                          {"walkPhase", -2}, {"walkCycle", 0}, {"walkPhaseOffset", 0},
                          {"legSwingFactor", 0}, {"playerFireTimer", 0}, {"boltState", 0},
                          {"shield", 100}, {"kills", 0}, {"destructCountdown", 0}}));
  // Text, so it is checked apart from the numeric fields above.
  EXPECT_EQ(s["state"]["lastKey"].string(), "");

  // The walker: its model shrunk 25 times and shifted by 10r - 5, the bolt with it.
  const float r = s["draws"][321].number();
  for (int i = 1; i <= 38; ++i) {
    // Vertices count from 1 and the table from 0, hence the step back by one.
    const ModelVertex& m = kWalkerModel[static_cast<std::size_t>(i - 1)];
    ASSERT_TRUE(vertexIs(s, i, (m.x - 5.0f) + 10.0f * r, m.y, m.scale / 25.0f));
  }
  // The bolt's two ends start from zero, so the shift is all that shows in them.
  EXPECT_TRUE(vertexIs(s, 39, -5.0f + 10.0f * r, 0, 0));
  EXPECT_TRUE(vertexIs(s, 40, -5.0f + 10.0f * r, 0, 0));
  // The craft as listed, and the idle laser on the guns' midpoint.
  for (int i = 41; i <= 61; ++i) {
    // Craft vertices 41 to 61 map to table entries 0 to 20.
    const ModelVertex& m = kCraftModel[static_cast<std::size_t>(i - 41)];
    ASSERT_TRUE(vertexIs(s, i, m.x, m.y, m.scale));
  }
  // Both ends lie on one point, so the idle laser has no length.
  EXPECT_TRUE(vertexIs(s, 80, 0, 2.5f, 10));
  EXPECT_TRUE(vertexIs(s, 81, 0, 2.5f, 10));
  // Samples slots outside the loaded models, including the first and last, to catch a loader that
  // writes past its own range.
  for (const int unused : {0, 62, 70, 79, 82, 100}) EXPECT_TRUE(vertexIs(s, unused, 0, 0, 0));
}

// The ridge draws must not depend on the clock, while the draw after them must. Both clocks are
// given in the scripts, so the result does not hang on the time of the test run.
TEST(StartUp, KeepsTheRidgeButNotTheWalkerFromOneClockToAnother) {
  const HeadlessRun noon = runHeadless("clock 43200\npolls 1\n");
  const HeadlessRun evening = runHeadless("clock 70000.5\npolls 1\n");
  const auto& a = noon.startup();
  const auto& b = evening.startup();
  for (std::size_t i = 0; i <= 320; ++i)
    ASSERT_EQ(a["terrain"][i].number(), b["terrain"][i].number()) << "terrainHeight(" << i << ")";
  EXPECT_NE(a["draws"][321].number(), b["draws"][321].number()) << "the first walker's offset";
  // The different draw must also reach the walker's position, not just the list of draws.
  EXPECT_NE(vertexX(a, 1), vertexX(b, 1));
}

struct SpeedCase {
  const char* typed;
  float speed;
};

// Printed and named by the answer typed, so that a case keeps its name from build to build
// ("Answers/SpeedPrompt.GivesTheSpeedFactorAndItsPause/typed_0point5").
void PrintTo(const SpeedCase& c, std::ostream* out) { *out << '"' << c.typed << '"'; }

// Builds a test name from the answer, spelling out the characters googletest does not take in
// names: "-1" becomes typed_minus1 and "1e-30" typed_1eminus30. Names must differ within the
// suite, so a new case needs an answer that spells differently.
std::string answerName(const ::testing::TestParamInfo<SpeedCase>& info) {
  std::string name = "typed_";
  const std::string typed = info.param.typed;
  // The empty answer gets a word of its own, as it would otherwise add nothing to the prefix.
  if (typed.empty()) name += "nothing";
  for (const char c : typed) {
    if (c == '.') {
      name += "point";
    } else if (c == '-') {
      name += "minus";
    } else {
      name += c;
    }
  }
  return name;
}

// Carries the parameter type alone. Its cases register as "Answers/SpeedPrompt", so the plain
// TESTs named SpeedPrompt below form a separate suite.
class SpeedPrompt : public ::testing::TestWithParam<SpeedCase> {};

// The pause is 70000 divided by the speed: 2 gives 35000 and -1 gives -70000. It is read from
// frame 2, because start-up leaves it at 0.
TEST_P(SpeedPrompt, GivesTheSpeedFactorAndItsPause) {
  const SpeedCase c = GetParam();
  const HeadlessRun run = runHeadless(std::string("speed ") + c.typed + "\npolls 2\n");
  // Comes first because a faulted run may lack the frames read below; the message is evaluated
  // only if the assertion fails, when a fault is there to read.
  ASSERT_FALSE(run.fault) << run.fault->message();
  ASSERT_EQ(run.frames().size(), 2u);
  EXPECT_TRUE(stateIs(run.startup(), {{"speed", c.speed}}));
  EXPECT_TRUE(stateIs(run.frame(2), {{"speed", c.speed}, {"frameDelay", 70000.0f / c.speed}}));
}

// An empty answer, 0 and plain letters all fall back to 1, and "2.5x" counts as its leading
// number. The smallest, 1e-30, gives a pause of 7e34, which still fits single precision.
INSTANTIATE_TEST_SUITE_P(Answers, SpeedPrompt,
                         ::testing::Values(SpeedCase{"1", 1}, SpeedCase{"", 1}, SpeedCase{"0", 1},
                                           SpeedCase{"letters", 1}, SpeedCase{"2", 2},
                                           SpeedCase{"3", 3}, SpeedCase{"0.5", 0.5f},
                                           SpeedCase{"2.5x", 2.5f}, SpeedCase{"-1", -1},
                                           SpeedCase{"0.001", 0.001f},
                                           SpeedCase{"1e-30", 1e-30f}),
                         answerName);

TEST(SpeedPrompt, ThreeGivesAFractionalFrameDelay) {
  const HeadlessRun run = runHeadless("speed 3\npolls 1\n");
  // 70000 / 3 is about 23333.33; rounding down compares the whole part.
  EXPECT_EQ(std::floor(field(run.frame(1), "frameDelay")), 23333.0f);
}

// Single precision ends near 3.4e38, so 1e39 already fails as a speed and not even the start-up
// record is written.
TEST(SpeedPrompt, ANumberBeyondSinglePrecisionStopsWithError6BeforeAnyFrame) {
  const HeadlessRun run = runHeadless("speed 1e39\n");
  ASSERT_TRUE(run.fault);
  EXPECT_EQ(run.fault->number, 6);
  EXPECT_EQ(run.fault->message().rfind("Error 6", 0), 0u);
  EXPECT_TRUE(run.lines.empty()) << "the fault comes inside start-up";
}

// 1e-35 fits single precision, so start-up accepts it; the pause, 70000 / 1e-35 = 7e39, does not,
// and the fault moves into the first frame.
TEST(SpeedPrompt, ASpeedWhosePauseOverflowsStopsWithError6InTheFirstFrame) {
  const HeadlessRun run = runHeadless("speed 1e-35\npolls 5\n");
  ASSERT_TRUE(run.fault);
  EXPECT_EQ(run.fault->number, 6);
  EXPECT_EQ(run.fault->place, "playFrame");
  ASSERT_EQ(run.lines.size(), 1u) << "start-up is complete, frame 1 is not";
  EXPECT_TRUE(stateIs(run.startup(), {{"speed", 1e-35f}}));
}

// The clock is fixed in the script, so nothing may differ between the runs.
TEST(Replay, TheSameScriptGivesTheSameTraceByteForByte) {
  const char* script = "clock 1234.5\nkey 10 space\nkey 11 left\nkey 30 up\npolls 120\n";
  const HeadlessRun first = runHeadless(script);
  const HeadlessRun second = runHeadless(script);
  // Makes sure a game of some length was compared, as two empty traces would match too.
  ASSERT_GT(first.lines.size(), 90u);
  EXPECT_TRUE(first.trace == second.trace);
}

}  // namespace
}  // namespace wh::test
