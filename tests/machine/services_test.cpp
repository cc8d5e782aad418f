// The graphics mode, random numbers, faults and the ways out of the program.
#include <gtest/gtest.h>
#include <random>
#include <set>

#include "machine/mersenne_twister.hpp"
#include "support/rig.hpp"

namespace wh::test {
namespace {

// Drives the services through a rig and checks the state they leave behind: lit pixels, the
// cursor, the colours, the random sequence and its log. Faults and program ends arrive as
// exceptions, so those tests call inside a try block and compare what the exception carries. The
// generator is also run on its own against the standard library's, number by number.
TEST(GraphicsMode, TheFirstChangeClearsAndEveryCallSetsWhite) {
  Rig rig;
  auto& s = rig.services;
  s.plotPoint(5, 5, 4);
  s.printText("ab");
  s.setColours(2, 0);
  s.setGraphicsMode(7);  // a change of mode
  EXPECT_TRUE(litPixels(s.framebuffer()).empty());
  EXPECT_EQ(s.cursor().column, 1);
  EXPECT_EQ(s.foreground(), 15);

  s.printText("ab");
  s.setColours(2, 0);
  s.setGraphicsMode(7);  // already in force
  EXPECT_FALSE(litPixels(s.framebuffer()).empty());
  // Two characters from column 1 leave the cursor at 3: repeating the mode resets neither the text
  // nor the cursor, only the colour.
  EXPECT_EQ(s.cursor().column, 3);
  EXPECT_EQ(s.foreground(), 15);

  s.clearScreen();
  EXPECT_TRUE(litPixels(s.framebuffer()).empty());
  EXPECT_EQ(s.cursor().row, 1);
  EXPECT_EQ(s.cursor().column, 1);

  // Colours above 15 wrap round by 16: 18 reads back as 2, and 16 as 0.
  s.setColours(18, 16);
  EXPECT_EQ(s.foreground(), 2);
  EXPECT_EQ(s.background(), 0);
}

TEST(Faults, NumbersAndPlaces) {
  Rig rig;
  auto& s = rig.services;
  const std::pair<std::function<void()>, const char*> cases[] = {
      {[&] { s.setGraphicsMode(13); }, "Error 5 in setGraphicsMode"},
      {[&] { s.moveCursor(26); }, "Error 5 in moveCursor"},
      {[&] { s.playTone(20, 1); }, "Error 5 in playTone"},
      {[&] { s.drawLine(0, 0, 0, 40000); }, "Error 6 in drawLine"},
      {[&] { s.fault(11, "playFrame"); }, "Error 11 in playFrame"},
      {[&] { s.fault(9, "drawWalker"); }, "Error 9 in drawWalker"},
  };
  for (const auto& [call, message] : cases) {
    try {
      call();
      // Reached only when the call returns without throwing, which would otherwise pass unnoticed.
      ADD_FAILURE() << message;
    } catch (const Fault& fault) {
      EXPECT_EQ(fault.message(), message);
    }
  }
}

TEST(EndProgram, CarriesHowTheGameEnded) {
  Rig rig;
  for (const Ending ending : {Ending::Esc, Ending::BreakUp, Ending::Victory}) {
    try {
      rig.services.endProgram(ending);
      ADD_FAILURE() << "endProgram returned";
    } catch (const ProgramEnd& end) {
      EXPECT_EQ(end.ending, ending);
    }
  }
  EXPECT_EQ(rig.frontEnd.presents(), 0) << "the end draws nothing";
}

TEST(Random, StaysBelowOneAndRepeatsForTheSameSeed) {
  Rig rig;
  auto& s = rig.services;
  // Seeding on each call restarts the sequence, so two calls with the same seed can be compared
  // whole.
  const auto draws = [&](float seed, int n) {
    s.seedRandom(seed);
    std::vector<float> values;
    for (int i = 0; i < n; ++i) values.push_back(s.nextRandom());
    return values;
  };
  const auto first = draws(1.0f, 200000);
  double sum = 0;
  for (const float v : first) {
    ASSERT_GE(v, 0.0f);
    ASSERT_LT(v, 1.0f);
    // Multiplying by a power of two is exact in a float, so a fraction left here comes from the
    // draw itself and not from rounding.
    ASSERT_EQ(v * 16777216.0f, std::floor(v * 16777216.0f));  // whole steps of 2^-24
    sum += v;
  }
  EXPECT_NEAR(sum / first.size(), 0.5, 0.01);
  EXPECT_EQ(draws(1.0f, 200000), first);
  // The seeds differ by about one clock tick, so games started a tick apart get different numbers.
  EXPECT_NE(draws(43200.0f, 10), draws(43200.055f, 10));
  EXPECT_NE(draws(1.0f, 10), draws(1.001f, 10));

  ServiceLog log;
  s.logInto(&log);
  const auto logged = draws(5.0f, 3);
  EXPECT_EQ(log.draws, logged);
}

TEST(Random, TheGeneratorGivesTheNumbersOfMt19937) {
  // Several blocks of 624, from the seeds the game uses (1, the ridge's; a clock reading in
  // thousandths) and the extremes, and again after a reseed in the middle of a block.
  for (const std::uint32_t seed : {1u, 0u, 43200000u, 0xffffffffu, 5489u}) {
    SCOPED_TRACE(seed);
    MersenneTwister ours(seed);
    std::mt19937 theirs(seed);
    // 3000 draws are four blocks of 624 and 504 numbers of a fifth, so the reseed below has to
    // discard a partly used block.
    for (int i = 0; i < 3000; ++i) ASSERT_EQ(ours(), theirs()) << i;
    ours.reseed(seed ^ 0x5a5a5a5au);
    theirs.seed(seed ^ 0x5a5a5a5au);
    for (int i = 0; i < 1300; ++i) ASSERT_EQ(ours(), theirs()) << i;
  }
}

}  // namespace
}  // namespace wh::test
