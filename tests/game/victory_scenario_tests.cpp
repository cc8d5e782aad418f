// Five kills into the victory sequence, and Esc out of it.
#include <gtest/gtest.h>

#include <string>

#include "headless_run.hpp"
#include "pixels.hpp"
#include "scenario_scripts.hpp"

namespace wh::test {
namespace {

class Victory : public ::testing::Test {
 protected:
  // The golden game, played once: the hunt, and in the victory sequence "a", Left and Esc,
  // one a cycle. Cycle K of the sequence that frame v starts makes poll v - 1 + K, so the
  // script's "a", the first key of the sequence, names the victory frame.
  static void SetUpTestSuite() {
    const std::string text = goldenVictoryScript();
    const std::size_t a = text.find(" a\n");
    if (a == std::string::npos) return;
    const std::size_t poll = text.rfind("key ", a) + 4;
    victoryFrame_ = std::stoll(text.substr(poll, a - poll)) - 1;
    run_ = new HeadlessRun(runHeadless(text, {victoryFrame_ + 2}));
  }
  static void TearDownTestSuite() {
    delete run_;
    run_ = nullptr;
  }
  void SetUp() override { ASSERT_NE(run_, nullptr) << "no victory keys in the golden script"; }

  static std::int64_t victoryFrame_;
  static HeadlessRun* run_;
};

std::int64_t Victory::victoryFrame_ = 0;
HeadlessRun* Victory::run_ = nullptr;

TEST_F(Victory, StartsInTheFrameAfterTheFifthKillBeforeAnyUpdate) {
  const HeadlessRun& run = *run_;
  const std::int64_t v = victoryFrame_;
  float kills = 0;
  for (std::int64_t n = 1; n < v; ++n) {
    const float now = field(run.frame(n), "kills");
    ASSERT_TRUE(now == kills || now == kills + 1) << "frame " << n << ": kills jumped";
    kills = now;
  }
  EXPECT_TRUE(stateIs(run.frame(v - 1), {{"kills", 5}}));
  EXPECT_TRUE(run.frame(v - 1)["end"].isNull()) << "kills 5 plays the frame out";

  const Json& last = run.frame(v);
  EXPECT_EQ(last["end"].string(), "victory");
  EXPECT_EQ(last["key"].string(), "") << "the sequence starts before the keyboard is read";
  EXPECT_EQ(last["draws"].size(), 0u);
  // Only the ridge and the status come before the test: nothing moved.
  const Json& before = run.frame(v - 1);
  EXPECT_TRUE(stateIs(last, {{"playerFireTimer", field(before, "playerFireTimer")},
                             {"walkerFireTimer", field(before, "walkerFireTimer")}}));
  for (int i = 1; i <= 100; ++i)
    ASSERT_TRUE(vertexIs(last, i, vertexX(before, i), vertexY(before, i), vertexScale(before, i)));
}

TEST_F(Victory, TakesOneKeyACycleAndEndsOnEsc) {
  const HeadlessRun& run = *run_;
  const auto cycles = run.victoryCycles();
  ASSERT_EQ(cycles.size(), 4u);
  EXPECT_EQ(run.end, Ending::Victory);
  const char* keys[] = {"", "a", "left", "esc"};
  for (std::size_t k = 0; k < 4; ++k) {
    const Json& cycle = *cycles[k];
    EXPECT_EQ(cycle["cycle"].number(), static_cast<float>(k + 1));
    EXPECT_EQ(cycle["key"].string(), keys[k]) << eventName(cycle);
    EXPECT_EQ(cycle.has("end"), k == 3) << eventName(cycle);
    // The plume: 500 particles, two draws each and two more for each that starts again;
    // the first cycle also places all 500.
    const std::size_t draws = cycle["draws"].size();
    EXPECT_EQ(draws % 2, 0u) << eventName(cycle);
    EXPECT_GE(draws, k == 0 ? 2000u : 1000u) << eventName(cycle);
  }
  EXPECT_EQ((*cycles[3])["end"].string(), "esc");
  EXPECT_EQ(&run.last(), cycles[3]);
}

TEST_F(Victory, ShowsThePlumeOverTheMessageAndThePicture) {
  const Framebuffer& picture = run_->screenshot(victoryFrame_ + 2);
  // Segment 2 of the picture, (296,231)-(309,231): row 62 from column 92 to 118.
  EXPECT_EQ(countColour(picture, 92, 62, 118, 62, kGreen), 118 - 92 + 1);
  // Segment 27, (293,285)-(293,294): column 86 from row 170 to 188.
  EXPECT_EQ(countColour(picture, 86, 170, 86, 188, kGreen), 188 - 170 + 1);
  // "VAZIv destroyed" on text row 1.
  EXPECT_GT(countColour(picture, 0, 0, 119, 7, kGreen), 40);
  // Hundreds of particles between the message and the picture, about column 100.
  EXPECT_GT(countColour(picture, 60, 8, 140, 61, kGreen), 200);
  // Nothing of play is left.
  EXPECT_LT(countColour(picture, 0, 91, 319, 91, kGreen), 320) << "the horizon";
  EXPECT_EQ(countColour(picture, 200, 0, 319, 199, kGreen), 0) << "the right of the screen is empty";
}

}  // namespace
}  // namespace wh::test
