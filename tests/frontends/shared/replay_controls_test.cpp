// The keys of a replay watched: what each asks for, and what the status line says.
#include "frontends/shared/replay_controls.hpp"

#include <gtest/gtest.h>

namespace wh {
namespace {

using Act = ReplayControls::Act;

// The live frame is where the run stands, and the shown frame moves away from it only by steps
// made while paused. From 8, two steps right reach 10 and nine left reach 1. A step past either
// end answers None and leaves the shown frame alone, and live() is still 8 after all of them.
TEST(ReplayControls, SpacePausesAtTheLiveFrameAndTheArrowsStepWithinTheGame) {
  ReplayControls controls(10);
  controls.reached(8);
  EXPECT_EQ(controls.status(), "frame 8 of 10 - 1x");
  EXPECT_EQ(controls.press(keys::kRight), Act::None);  // playing: no steps
  EXPECT_EQ(controls.press(keys::kSpace), Act::None);
  EXPECT_TRUE(controls.paused());
  EXPECT_EQ(controls.status(), "frame 8 of 10 - 1x - paused");
  EXPECT_EQ(controls.press(keys::kRight), Act::Show);
  EXPECT_EQ(controls.press(keys::kRight), Act::Show);
  EXPECT_EQ(controls.shown(), 10);
  EXPECT_EQ(controls.press(keys::kRight), Act::None);  // the last frame
  EXPECT_EQ(controls.shown(), 10);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(controls.press(keys::kLeft), Act::Show);
  EXPECT_EQ(controls.shown(), 1);
  EXPECT_EQ(controls.press(keys::kLeft), Act::None);  // the first frame
  EXPECT_EQ(controls.status(), "frame 1 of 10 - 1x - paused");
  EXPECT_EQ(controls.live(), 8);  // the run stands where it was paused
}

// Space while paused compares the shown frame with the live one: equal means plain resuming,
// different means a Seek to the shown frame.
TEST(ReplayControls, ResumingFromAnotherFrameSeeksThereAndFromTheLiveOneGoesOn) {
  ReplayControls controls(100);
  controls.reached(50);
  controls.press(keys::kSpace);
  EXPECT_EQ(controls.press(keys::kSpace), Act::None);
  EXPECT_FALSE(controls.paused());

  controls.press(keys::kSpace);
  controls.press(keys::kLeft);
  EXPECT_EQ(controls.press(keys::kSpace), Act::Seek);
  EXPECT_EQ(controls.target(), 49);

  // No reached() follows the Seek to 49, so the live frame is still 50. This pause starts from
  // there, and two steps right give 52, not 51.
  controls.press(keys::kSpace);
  controls.press(keys::kRight);
  controls.press(keys::kRight);
  EXPECT_EQ(controls.press(keys::kSpace), Act::Seek);
  EXPECT_EQ(controls.target(), 52);
  EXPECT_FALSE(controls.paused());
}

// Home asks for a Seek to 0, one below the lowest frame that steps can show, and ends the pause
// itself.
TEST(ReplayControls, HomeStartsOverPlayingAndEscQuits) {
  ReplayControls controls(100);
  controls.reached(40);
  controls.press(keys::kSpace);
  EXPECT_EQ(controls.press(keys::kHome), Act::Seek);
  EXPECT_EQ(controls.target(), 0);
  EXPECT_FALSE(controls.paused());
  controls.reached(0);
  EXPECT_EQ(controls.status(), "frame 0 of 100 - 1x");
  EXPECT_FALSE(controls.stopped());
  EXPECT_EQ(controls.press(keys::kEsc), Act::Quit);
  EXPECT_TRUE(controls.stopped());  // for the end screen: the watcher stopped it
  EXPECT_EQ(controls.press(Key("p")), Act::None);  // the game's keys do nothing here
}

// The cases share one object, so each starts from the rate the last one left: 1 doubles to 2, then
// to 8, and five more presses stay at 8. Four halvings give 0.5. Powers of two are exact in a
// double, so plain equality holds.
TEST(ReplayControls, TheRateDoublesAndHalvesBetweenAQuarterAndEight) {
  ReplayControls controls(10);
  const struct {
    Key key;
    int presses;
    double rate;
    const char* said;
  } cases[] = {
      {keys::kUp, 1, 2.0, "2x"},       {keys::kUp, 2, 8.0, "8x"},
      {keys::kUp, 5, 8.0, "8x"},       {keys::kDown, 4, 0.5, "1/2x"},
      {keys::kDown, 1, 0.25, "1/4x"},  {keys::kDown, 3, 0.25, "1/4x"},
      {keys::kUp, 2, 1.0, "1x"},
  };
  for (const auto& c : cases) {
    for (int i = 0; i < c.presses; ++i) EXPECT_EQ(controls.press(c.key), Act::None);
    EXPECT_EQ(controls.rate(), c.rate);
    EXPECT_EQ(controls.status(), std::string("frame 0 of 10 - ") + c.said);
  }
}

}  // namespace
}  // namespace wh
