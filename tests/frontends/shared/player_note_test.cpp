// The player's note: beside the picture where the display has room, else over a copy of it
// for two seconds; "Esc: end" through the victory sequence, a screenshot's name for a moment.
#include "frontends/shared/player_note.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "support/clocked_paced_front_end.hpp"

namespace wh {
namespace {

constexpr double kNever = std::numeric_limits<double>::infinity();

TEST(PlayerNote, StandsBesideForItsLifeAndOverThePictureOnlyWithoutRoomForTwoSeconds) {
  PlayerNote note;
  EXPECT_EQ(note.beside(0), "");
  EXPECT_EQ(note.nextChange(0), kNever);

  note.say("Esc: end", 10.0);
  EXPECT_EQ(note.nextChange(0), 10.0);
  EXPECT_EQ(note.beside(10.0), "Esc: end");
  EXPECT_EQ(note.beside(1000.0), "Esc: end");  // until cleared
  EXPECT_EQ(note.over(11.9, false), "Esc: end");
  EXPECT_EQ(note.over(12.0, false), "");
  EXPECT_EQ(note.over(10.0, true), "");  // room outside: never over the picture
  EXPECT_EQ(note.nextChange(10.0), 12.0);
  EXPECT_EQ(note.nextChange(12.0), kNever);
  note.clear();
  EXPECT_EQ(note.beside(11.0), "");

  note.say("Saved walkerhunt-0001.png", 0.0, 1.5);  // shorter than the time over the picture
  EXPECT_EQ(note.over(1.4, false), "Saved walkerhunt-0001.png");
  EXPECT_EQ(note.over(1.5, false), "");
  EXPECT_EQ(note.beside(1.5), "");
  EXPECT_EQ(note.nextChange(0.0), 1.5);
}

// A display with a clock that moves only when the loop sleeps, which notes whether the note
// stands in the corner of what it is given to show.
class Display final : public test::ClockedPacedFrontEnd {
 public:
  explicit Display(Pace pace) : ClockedPacedFrontEnd(pace, "") {}

  void takeInput(KeyBuffer&) override {}
  void waitForEvents(double wake, KeyBuffer&) override {
    if (!std::isfinite(wake)) throw std::runtime_error("a wait for ever");
    clock = std::max(clock, wake);
  }
  std::optional<std::size_t> show(const Framebuffer& picture) override {
    cornered.push_back(picture.at(kScreenWidth - 3, kScreenHeight - 3) != 0);
    return 1;
  }
  bool roomBesidePicture() override { return room; }

  bool room = false;
  std::vector<bool> cornered;
};

struct NoteInTheLoop : ::testing::Test {
  Display display{PacedFrontEnd::Pace{.refreshPeriod = 0.01}};
  Display& loop = display;
  KeyBuffer keys;
  Framebuffer picture{};

  // Victory cycles, one a tick, until the clock passes `until`.
  void cyclesUntil(double until) {
    loop.waitBegins(Wait::TickWait);
    while (display.clock < until) {
      loop.present(picture);
      loop.waitForNextTick(display.tick(), keys);
    }
  }
};

TEST_F(NoteInTheLoop, WithoutRoomTheNoteGoesOverACopyOfThePictureForTwoSecondsOnly) {
  loop.waitBegins(Wait::Pause);  // a frame of play first: no note
  loop.sleepUntil(1.0, keys);
  EXPECT_FALSE(loop.inVictory());
  cyclesUntil(2.9);
  EXPECT_TRUE(loop.inVictory());
  EXPECT_EQ(loop.noteBeside(), "Esc: end");
  ASSERT_FALSE(display.cornered.empty());
  EXPECT_TRUE(display.cornered.back());
  EXPECT_EQ(loop.picture().at(kScreenWidth - 3, kScreenHeight - 3), 0);  // the game's own stays clean
  cyclesUntil(3.1);
  EXPECT_FALSE(display.cornered.back());
  EXPECT_EQ(loop.noteBeside(), "Esc: end");  // still said beside, where there is room

  keys.push("x");
  loop.waitForInput(keys);  // the next prompt ends the victory
  EXPECT_FALSE(loop.inVictory());
  EXPECT_EQ(loop.noteBeside(), "");
}

TEST_F(NoteInTheLoop, WithRoomBesideThePictureTheNoteNeverCoversIt) {
  display.room = true;
  cyclesUntil(1.5);
  EXPECT_EQ(loop.noteBeside(), "Esc: end");
  for (const bool cornered : display.cornered) EXPECT_FALSE(cornered);
}

TEST_F(NoteInTheLoop, TheNoteNamesTheKeysBoundToTheEnd) {
  KeyBindings bindings;
  ASSERT_EQ(bindings.bind(Action::End, "q, Esc").kind, ActionBindings::Problem::Kind::None);
  loop.bindKeys(bindings);
  cyclesUntil(1.5);
  EXPECT_EQ(loop.noteBeside(), "Q, Esc: end");
}

TEST_F(NoteInTheLoop, AScreenshotsNameGoesFirstForAMomentThenTheVictoryNoteAgain) {
  cyclesUntil(1.5);
  loop.flashNote("Saved walkerhunt-0001.png");
  EXPECT_EQ(loop.noteBeside(), "Saved walkerhunt-0001.png");
  cyclesUntil(4.4);  // three seconds
  EXPECT_EQ(loop.noteBeside(), "Saved walkerhunt-0001.png");
  cyclesUntil(4.6);
  EXPECT_EQ(loop.noteBeside(), "Esc: end");
}

TEST_F(NoteInTheLoop, ANoteOverAHeldPictureGoesWhenItsTimeIsUpWithoutANewPicture) {
  loop.present(picture);
  loop.flashNote("Saved walkerhunt-0001.png");
  loop.sleepUntil(1.5, keys);
  ASSERT_FALSE(display.cornered.empty());
  EXPECT_TRUE(display.cornered.back());
  loop.sleepUntil(3.5, keys);  // the game shows nothing new meanwhile
  EXPECT_FALSE(display.cornered.back());
}

// A replay's place: in the title before "Esc: end" all through the victory; over the picture's corner, for a display that asks it there, while it has no room.
TEST_F(NoteInTheLoop, AReplaysPlaceStaysThroughTheVictory) {
  loop.sayStatus("frame 1390 of 1381 - 1x");
  EXPECT_EQ(loop.noteAndStatus(), "frame 1390 of 1381 - 1x");
  cyclesUntil(1.5);
  EXPECT_EQ(loop.noteAndStatus(), "frame 1390 of 1381 - 1x - Esc: end");
  EXPECT_EQ(loop.noteBeside(), "Esc: end") << "beside the picture, as short as it can be";
  cyclesUntil(4.0);
  EXPECT_FALSE(display.cornered.back()) << "a display with a title keeps the corner clean";
}

TEST(NoteOverThePicture, AReplaysPlaceInTheCornerWhereThereIsNoRoomAndNoTitle) {
  Display display{PacedFrontEnd::Pace{.refreshPeriod = 0.01, .statusOverPicture = true}};
  Display& loop = display;
  KeyBuffer keys;
  loop.sayStatus("frame 12 of 1381 - 1x - paused");
  loop.present(Framebuffer{});
  loop.sleepUntil(1.5, keys);
  ASSERT_FALSE(display.cornered.empty());
  EXPECT_TRUE(display.cornered.back());
  loop.sleepUntil(10.0, keys);
  EXPECT_TRUE(display.cornered.back()) << "for as long as it is said";
  display.room = true;
  loop.showNow();
  EXPECT_FALSE(display.cornered.back()) << "with room, on the spare row instead";
  loop.sayStatus("");
  display.room = false;
  loop.showNow();
  EXPECT_FALSE(display.cornered.back());
}

}  // namespace
}  // namespace wh
