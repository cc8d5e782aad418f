// Which picture a screenshot of a poll's frame saves.
#include <gtest/gtest.h>

#include "support/rig.hpp"

namespace wh::test {
namespace {

// Registers callbacks for numbered polls, drives drawing, polling and waiting through the rig's
// services, and checks which pixels are lit in the pictures handed over. Saved keeps a copy of
// each picture, so later drawing does not change what was collected. Its callback captures this,
// so a Saved has to outlive the requests made with it and must not be moved or copied in between.
struct Saved {
  std::vector<Framebuffer> pictures;
  std::function<void(const Framebuffer&)> saver() {
    return [this](const Framebuffer& picture) { pictures.push_back(picture); };
  }
};

TEST(Screenshots, InPlayThePictureHeldByTheFramesPause) {
  Rig rig;
  auto& s = rig.services;
  Saved saved;
  rig.run.requestScreenshot(2, saved.saver());
  s.plotPoint(1, 1, 2);
  s.pollKey();
  s.pause(70000);
  s.clearScreen();
  EXPECT_TRUE(saved.pictures.empty());  // poll 1 was not asked for

  s.plotPoint(2, 2, 2);
  s.pollKey();
  s.plotPoint(3, 3, 2);  // drawn after the poll, before the pause
  EXPECT_TRUE(saved.pictures.empty());
  s.pause(70000);
  // The pause has already saved by now, so (4, 4) must be missing, as must (1, 1), which
  // clearScreen removed.
  s.plotPoint(4, 4, 2);
  ASSERT_EQ(saved.pictures.size(), 1u);
  EXPECT_EQ(litPixels(saved.pictures[0]), (std::set<Pixel>{{2, 2}, {3, 3}}));
  s.pause(70000);
  EXPECT_EQ(saved.pictures.size(), 1u);  // once only
}

TEST(Screenshots, InTheVictoryCycleThePictureHeldByTheTickWait) {
  Rig rig;
  auto& s = rig.services;
  Saved saved;
  rig.run.requestScreenshot(1, saved.saver());
  rig.run.requestScreenshot(1, saved.saver());  // two files of the same poll
  s.plotPoint(1, 1, 2);
  s.present();
  s.waitForClockPast(s.secondsNow() + 0.01f);
  s.plotPoint(2, 2, 2);  // not shown yet
  // No pause follows this poll, so the picture must come from the last present, which did not yet
  // have (2, 2).
  s.pollKey();
  ASSERT_EQ(saved.pictures.size(), 2u);
  EXPECT_EQ(litPixels(saved.pictures[0]), (std::set<Pixel>{{1, 1}}));
  EXPECT_EQ(saved.pictures[1], saved.pictures[0]);
}

TEST(Screenshots, AnEndBeforeThePauseSavesThePictureAsItStands) {
  Rig rig;
  auto& s = rig.services;
  Saved saved;
  rig.run.requestScreenshot(1, saved.saver());
  s.plotPoint(1, 1, 2);
  s.pollKey();  // Esc, say
  EXPECT_THROW(s.endProgram(Ending::Esc), ProgramEnd);
  // The program ended before a pause could save the picture, so the pending request has to be
  // flushed explicitly.
  rig.run.savePendingScreenshots();
  ASSERT_EQ(saved.pictures.size(), 1u);
  EXPECT_EQ(litPixels(saved.pictures[0]), (std::set<Pixel>{{1, 1}}));

  Rig faulty;
  Saved onFault;
  faulty.run.requestScreenshot(1, onFault.saver());
  faulty.services.pollKey();
  faulty.services.plotPoint(7, 7, 2);
  EXPECT_THROW(faulty.services.drawLine(0, 0, 1e9f, 0), Fault);
  faulty.run.savePendingScreenshots();
  // A second flush finds the request already served and must not add another picture.
  faulty.run.savePendingScreenshots();
  ASSERT_EQ(onFault.pictures.size(), 1u);
  EXPECT_EQ(litPixels(onFault.pictures[0]), (std::set<Pixel>{{7, 7}}));
}

}  // namespace
}  // namespace wh::test
