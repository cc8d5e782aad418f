// Scripted games, checked frame by frame on the trace and on the pictures the player sees.
#include <gtest/gtest.h>

#include <string>

#include "headless_run.hpp"
#include "pixels.hpp"
#include "scenario_scripts.hpp"

namespace wh::test {
namespace {

// The first frame in which a state field reaches a value, or falls below one; 0 when none does.
std::int64_t firstFrameWhere(const HeadlessRun& run, const char* name, float value) {
  for (const Json* frame : run.frames())
    if (field(*frame, name) == value) return static_cast<std::int64_t>((*frame)["frame"].number());
  return 0;
}
std::int64_t firstFrameBelow(const HeadlessRun& run, const char* name, float value) {
  for (const Json* frame : run.frames())
    if (field(*frame, name) < value) return static_cast<std::int64_t>((*frame)["frame"].number());
  return 0;
}

TEST(UnhitWalker, IsReplacedInFrame209AndAgain208FramesLater) {
  const HeadlessRun run = runHeadless(climbOutScript());
  ASSERT_EQ(run.frames().size(), 420u);
  for (std::int64_t n = 1; n <= 420; ++n) {
    const Json& frame = run.frame(n);
    const bool spawn = n == 209 || n == 417;
    ASSERT_EQ(frame["draws"].size(), spawn ? 1u : 0u) << eventName(frame) << ": draws";
    ASSERT_TRUE(stateIs(frame, {{"walkerAlive", 1}, {"kills", 0}, {"shield", 100}}));
  }
  // The step-7 approach of frame 209 takes vertex 1's scale past 15; that of frame 208 did not.
  EXPECT_GT(1.01f * vertexScale(run.frame(208), 1), 15.0f);
  EXPECT_LE(1.01f * vertexScale(run.frame(207), 1), 15.0f);

  // The new walker: the model shrunk and shifted by the frame's draw, approached once after.
  // It spawns after this frame's leg swing, so its phase is still the one it starts with.
  const Json& spawned = run.frame(209);
  const float r = spawned["draws"][0].number();
  EXPECT_TRUE(vertexIs(spawned, 1, (6.0f - 5.0f) + 10.0f * r, -5.0f, 1.01f * (6.0f / 25.0f)));
  EXPECT_TRUE(stateIs(spawned, {{"walkPhase", -2}, {"walkerFallFrames", 0}, {"boltState", 0}}));
  EXPECT_TRUE(stateIs(run.frame(210), {{"walkPhase", -1}}));

  // Near the end the walker's box takes in the craft's depth and span: only the strict
  // comparison of the walker's top (y -5) with the craft's lowest point (y -5) keeps it off.
  const Json& close = run.frame(200);
  EXPECT_GT(vertexScale(close, 4), 10.0f);
  EXPECT_EQ(vertexY(close, 41), -5.0f);
  EXPECT_EQ(vertexY(close, 1), -5.0f);
}

TEST(UnhitWalker, SwingsItsLegsThroughA21PhaseCycle) {
  const HeadlessRun run = runHeadless(climbOutScript());
  struct Phase {
    std::int64_t frame;
    float walkPhase;
  };
  for (const Phase p : {Phase{1, -1}, Phase{2, 0}, Phase{12, 10}, Phase{13, 11}, Phase{23, 21},
                        Phase{24, 1}, Phase{34, 11}, Phase{44, 21}, Phase{45, 1}}) {
    EXPECT_TRUE(stateIs(run.frame(p.frame), {{"walkPhase", p.walkPhase},
                                             {"walkCycle", 20},
                                             {"walkPhaseOffset", 0},
                                             {"legSwingFactor", 1.01f}}));
  }
  // A foot is approached at step 7, swung, and approached again at step 16. Phase 10 takes
  // the first action (the far left foot recedes, the far right one comes nearer), 11 the second.
  const Json& before10 = run.frame(11);
  const Json& at10 = run.frame(12);
  const Json& at11 = run.frame(13);
  EXPECT_EQ(vertexScale(at10, 24), 1.01f * ((1.01f * vertexScale(before10, 24)) / 1.01f));
  EXPECT_EQ(vertexScale(at10, 28), 1.01f * ((1.01f * vertexScale(before10, 28)) * 1.01f));
  EXPECT_EQ(vertexScale(at11, 24), 1.01f * ((1.01f * vertexScale(at10, 24)) * 1.01f));
  EXPECT_EQ(vertexScale(at11, 28), 1.01f * ((1.01f * vertexScale(at10, 28)) / 1.01f));
  // The hips only come nearer.
  EXPECT_EQ(vertexScale(at11, 23), 1.01f * (1.01f * vertexScale(at10, 23)));
}

TEST(FirstFrame, ShowsRidgeHorizonGaugeKillsLineAndTheCraft) {
  const HeadlessRun run = runHeadless(noKeysScript(), {1});
  const Framebuffer& picture = run.screenshot(1);
  // The horizon on row 91 across the whole screen.
  EXPECT_EQ(countColour(picture, 0, 91, 319, 91, kGreen), 320);
  // A full shield: the gauge is a solid block from (1,1) to (101,3), nothing beside it.
  EXPECT_EQ(countColour(picture, 1, 1, 101, 3, kGreen), 101 * 3);
  EXPECT_TRUE(pixelIs(picture, 0, 2, 0));
  EXPECT_TRUE(pixelIs(picture, 102, 2, 0));
  // "Kills: 0 " on text row 2, pixel rows 8 to 15: the digit stands in column 8.
  EXPECT_GT(countColour(picture, 0, 8, 47, 15, kGreen), 0) << "Kills:";
  EXPECT_GT(countColour(picture, 56, 8, 63, 15, kGreen), 0) << "the digit";
  // The craft as loaded: wing tips, rear corners and guns, and the closing edge 44-41.
  for (const auto& [x, y] : {std::pair{89, 132}, {229, 132}, {131, 104}, {187, 104}, {139, 115},
                            {179, 115}})
    EXPECT_TRUE(pixelIs(picture, x, y, kGreen)) << "a corner of the craft";
  EXPECT_EQ(countColour(picture, 89, 132, 229, 132, kGreen), 229 - 89 + 1);
}

TEST(WalkerBolt, StrikesTheCraftInEachFrameItLiesInsideItsBox) {
  const HeadlessRun plain = runHeadless(noKeysScript());
  // The first bolt leaves in frame 21 and homes on the guns.
  EXPECT_TRUE(stateIs(plain.frame(20), {{"walkerFireTimer", -20}}));
  EXPECT_TRUE(stateIs(plain.frame(21), {{"walkerFireTimer", 40}}));
  const std::int64_t first = firstFrameBelow(plain, "shield", 100);
  ASSERT_GT(first, 21) << "the first bolt never struck";
  const HeadlessRun run = runHeadless(noKeysScript(), {first + 1});
  ASSERT_TRUE(run.trace == plain.trace);

  // Growing by 1.1 x 1.01 x 1.01 a frame, it stays within the craft's depth for two or three
  // tests, each a strike of 25 with a click.
  std::int64_t n = first;
  for (; run.frame(n)["tones"].size() == 1; ++n) {
    const Json& frame = run.frame(n);
    EXPECT_TRUE(stateIs(frame, {{"shield", 100.0f - 25.0f * static_cast<float>(n - first + 1)}}));
    EXPECT_EQ(frame["tones"][0][0].number(), 100.0f);
    EXPECT_EQ(frame["tones"][0][1].number(), 0.03f);
    EXPECT_GT(field(frame, "walkerFireTimer"), 0.0f) << eventName(frame) << ": a bolt in flight";
  }
  EXPECT_GE(n - first, 2) << "strikes in a row";
  EXPECT_LE(n - first, 3) << "strikes in a row";
  EXPECT_EQ(run.frame(n)["tones"].size(), 0u) << "the bolt has flown past";

  // The picture of the frame after the first strike shows 75: the bar ends at column 76.
  const Framebuffer& picture = run.screenshot(first + 1);
  EXPECT_EQ(countColour(picture, 1, 2, 76, 2, kGreen), 76);
  EXPECT_EQ(countColour(picture, 77, 2, 100, 2, kGreen), 0);
  EXPECT_TRUE(pixelIs(picture, 101, 2, kGreen)) << "the gauge frame";
  EXPECT_EQ(countColour(picture, 1, 1, 101, 1, kGreen), 101) << "the gauge frame";
}

TEST(BreakUp, ScattersFromTheFatalFrameAndEndsThreeFramesAfterTheLastStrike) {
  const HeadlessRun plain = runHeadless(noKeysScript());
  const std::int64_t n = firstFrameBelow(plain, "shield", 1);
  ASSERT_GT(n, 0) << "the shield never ran out";
  const HeadlessRun run = runHeadless(noKeysScript(), {n, n + 1});
  ASSERT_TRUE(run.trace == plain.trace);
  ASSERT_EQ(run.end, Ending::BreakUp);

  // Every strike while the shield is gone sets the countdown back to 5, so the break-up ends
  // three frames after the last one.
  const auto last = static_cast<std::int64_t>(run.frames().size());
  std::int64_t lastStrike = n;
  for (std::int64_t k = n; k <= last; ++k)
    if (run.frame(k)["tones"].size() > 0) lastStrike = k;
  ASSERT_EQ(last, lastStrike + 3) << "the last frame";
  EXPECT_EQ(run.last()["end"].string(), "breakup");
  for (std::int64_t k = 1; k < n; ++k) ASSERT_EQ(run.frame(k)["draws"].size(), 0u);
  for (std::int64_t k = n; k <= last; ++k) {
    const Json& frame = run.frame(k);
    EXPECT_EQ(frame["draws"].size(), 240u) << eventName(frame) << ": one scatter";
    const float countdown = k < lastStrike ? field(frame, "destructCountdown")
                                           : 4.0f - static_cast<float>(k - lastStrike);
    EXPECT_TRUE(stateIs(frame, {{"destructCountdown", countdown}}));
    if (k < last) {
      EXPECT_GT(countdown, 1.0f) << eventName(frame) << ": the countdown ends only the last frame";
      EXPECT_TRUE(frame["end"].isNull()) << eventName(frame) << ": end";
    }
  }
  // The craft moves only by scattering: x and y to r times twice themselves, scale plus 2r,
  // with vertex 41's three draws the 121st to 123rd of the frame.
  const Json& before = run.frame(n);
  const Json& after = run.frame(n + 1);
  const auto& draws = after["draws"];
  EXPECT_TRUE(vertexIs(after, 41, draws[120].number() * vertexX(before, 41) * 2.0f,
                       draws[121].number() * vertexY(before, 41) * 2.0f,
                       2.0f * draws[122].number() + vertexScale(before, 41)));

  // The fatal frame still shows the craft whole; the next shows it flying apart.
  EXPECT_EQ(countColour(run.screenshot(n), 89, 132, 229, 132, kGreen), 229 - 89 + 1);
  EXPECT_LT(countColour(run.screenshot(n + 1), 89, 132, 229, 132, kGreen), 229 - 89 + 1);
}

TEST(Laser, AShotKillsAndItsTipStaysStuckUntilSpaceFreesIt) {
  const HeadlessRun hunt = runHeadless(huntScript(400));
  const std::int64_t k = firstFrameWhere(hunt, "kills", 1);
  ASSERT_GT(k, 1) << "no walker was killed";
  // Take the pictures on either side of the kill.
  const HeadlessRun run = runHeadless(huntScript(400), {k - 1, k + 1});
  ASSERT_TRUE(run.trace == hunt.trace);

  const Json& flying = run.frame(k - 1);
  const Json& hit = run.frame(k);
  EXPECT_GT(field(flying, "playerFireTimer"), 1.0f) << "a shot was flying";
  EXPECT_TRUE(stateIs(hit, {{"walkerAlive", 0}, {"walkerFallFrames", 15}, {"boltState", 2},
                            {"playerFireTimer", 0}}));
  // The tip moved away by 1.1 at step 6, stuck, and came nearer by 1.01 after the pause.
  EXPECT_TRUE(vertexIs(hit, 80, vertexX(flying, 80), vertexY(flying, 80),
                       1.01f * (vertexScale(flying, 80) / 1.1f)));

  // The walker topples for 15 frames and drags the stuck tip down with it, while it sticks:
  // after each frame's pause the stuck tip also comes nearer by 1.01.
  for (std::int64_t t = 1; t <= 15; ++t) {
    const Json& now = run.frame(k + t);
    const Json& was = run.frame(k + t - 1);
    EXPECT_TRUE(stateIs(now, {{"walkerFallFrames", 15.0f - static_cast<float>(t)}}));
    EXPECT_EQ(vertexY(now, 1), vertexY(was, 1) + 1.0f) << eventName(now) << ": walker top";
    if (field(now, "boltState") != 2.0f) continue;
    EXPECT_EQ(vertexY(now, 80), vertexY(was, 80) + 1.0f) << eventName(now) << ": tip y";
    EXPECT_EQ(vertexScale(now, 80), 1.01f * vertexScale(was, 80)) << eventName(now) << ": tip scale";
  }
  EXPECT_EQ(vertexY(run.frame(k + 16), 1), vertexY(run.frame(k + 15), 1)) << "the topple is over";

  // The kills line shows the new count from the next frame on.
  const Framebuffer& before = run.screenshot(k - 1);
  const Framebuffer& after = run.screenshot(k + 1);
  EXPECT_TRUE(sameArea(before, after, 0, 8, 47, 15)) << "Kills:";
  EXPECT_FALSE(sameArea(before, after, 56, 8, 63, 15)) << "the digit";

  // The next Space frees the laser without firing; the tip is back on the guns in the next
  // frame, still lowered by the topple; the Space after that fires.
  std::int64_t release = k + 1;
  while (run.frame(release)["key"].string() != "space") ++release;
  ASSERT_LE(release, k + 20);
  EXPECT_TRUE(stateIs(run.frame(release - 1), {{"boltState", 2}}));
  EXPECT_TRUE(stateIs(run.frame(release), {{"boltState", 0}, {"playerFireTimer", 0}}));
  const Json& freed = run.frame(release + 1);
  const bool toppling = release + 1 <= k + 15;
  EXPECT_TRUE(vertexIs(freed, 80, vertexX(freed, 45) + 2.0f,
                       vertexY(freed, 45) + (toppling ? 1.0f : 0.0f), vertexScale(freed, 45)));
  EXPECT_TRUE(stateIs(run.frame(release + 20), {{"playerFireTimer", 20}, {"boltState", 0}}));
}

TEST(Craft, StopsAtEachLimitAndMovesInTheFrameOfItsKey) {
  // 11 ups, 18 downs, 9 lefts, 17 rights: one press too many in each direction.
  std::string script;
  int poll = 0;
  const auto press = [&](const char* name, int times) {
    for (int i = 0; i < times; ++i) script += "key " + std::to_string(++poll) + " " + name + "\n";
  };
  press("up", 11);
  press("down", 18);
  press("left", 9);
  press("right", 17);
  script += "polls " + std::to_string(poll) + "\n";
  const HeadlessRun run = runHeadless(script, {1});
  ASSERT_EQ(run.frames().size(), static_cast<std::size_t>(poll));

  struct Leg {
    int first, presses, moves, vertex;
    bool horizontal;
    float limit;
  };
  const Leg legs[] = {
      {1, 11, 10, 61, false, -8.0f},
      {12, 18, 17, 41, false, 10.0f},
      {30, 9, 8, 45, true, -10.0f},
      {39, 17, 16, 46, true, 10.0f},
  };
  for (const Leg& leg : legs) {
    int moves = 0;
    for (int n = leg.first; n < leg.first + leg.presses; ++n) {
      const Json& now = run.frame(n);
      const Json& was = n == 1 ? run.startup() : run.frame(n - 1);
      const auto at = [&](const Json& e) {
        return leg.horizontal ? vertexX(e, leg.vertex) : vertexY(e, leg.vertex);
      };
      if (at(now) != at(was)) ++moves;
    }
    const Json& last = run.frame(leg.first + leg.presses - 1);
    EXPECT_EQ(moves, leg.moves) << "moves toward the limit on vertex " << leg.vertex;
    const float end = leg.horizontal ? vertexX(last, leg.vertex) : vertexY(last, leg.vertex);
    EXPECT_FALSE(leg.limit < 0 ? end > leg.limit : end < leg.limit)
        << "vertex " << leg.vertex << " stopped at " << end << " within its limit";
  }
  EXPECT_NEAR(vertexY(run.frame(11), 61), -8.3f, 1e-5f);
  EXPECT_EQ(vertexY(run.frame(29), 41), 10.0f);
  EXPECT_NEAR(vertexX(run.frame(38), 45), -10.8f, 1e-5f);
  EXPECT_NEAR(vertexX(run.frame(poll), 46), 10.8f, 1e-5f);

  // A move takes the spare vertices 62-70 along but not the laser, which follows next frame.
  const Json& moved = run.frame(1);
  EXPECT_TRUE(vertexIs(moved, 62, 0, -1, 0));
  EXPECT_TRUE(vertexIs(moved, 70, 0, -1, 0));
  EXPECT_TRUE(vertexIs(moved, 80, 0, 2.5f, 10));
  EXPECT_TRUE(vertexIs(run.frame(2), 80, 0, 1.5f, 10));
  // And this frame's picture shows the craft one step up: the left wing tip on row 118.
  EXPECT_TRUE(pixelIs(run.screenshot(1), 89, 118, kGreen));
  EXPECT_TRUE(pixelIs(run.screenshot(1), 89, 132, 0));
}

TEST(Esc, EndsPlayAtTheFrameThatTakesIt) {
  // Two keys wait for poll 5: the frames take them one by one, in order.
  const HeadlessRun run = runHeadless("key 5 left\nkey 5 esc\n");
  ASSERT_EQ(run.end, Ending::Esc);
  ASSERT_EQ(run.lines.size(), 7u) << "start-up and frames 1 to 6";
  for (std::int64_t n = 1; n <= 5; ++n) EXPECT_TRUE(run.frame(n)["end"].isNull());
  EXPECT_EQ(run.frame(5)["key"].string(), "left");
  const Json& last = run.frame(6);
  EXPECT_EQ(last["key"].string(), "esc");
  EXPECT_EQ(last["state"]["lastKey"].string(), "esc");
  EXPECT_EQ(last["end"].string(), "esc");
  // Esc ends the frame at step 14: the projection after it and the pause never came.
  EXPECT_TRUE(stateIs(last, {{"frameDelay", 70000}, {"playerFireTimer", -6}}));
}

TEST(Esc, EndsTheBreakUpBeforeThatFramesScatter) {
  const HeadlessRun plain = runHeadless(noKeysScript());
  const std::int64_t n = firstFrameBelow(plain, "shield", 1);
  ASSERT_GT(n, 0);
  const HeadlessRun run = runHeadless("key " + std::to_string(n + 1) + " esc\n");
  ASSERT_EQ(run.frames().size(), static_cast<std::size_t>(n + 1));
  const Json& last = run.last();
  EXPECT_EQ(last["end"].string(), "esc");
  EXPECT_EQ(last["draws"].size(), 0u) << "the keyboard comes before drawCraft's scatter";
  // The countdown was not stepped: 4 as the fatal frame left it, or 5 after a fresh strike.
  const bool struck = last["tones"].size() > 0;
  EXPECT_TRUE(stateIs(last, {{"destructCountdown", struck ? 5.0f : 4.0f}}));
}

TEST(PollLimit, EndsTheRunAfterTheLastCompleteFrame) {
  const HeadlessRun run = runHeadless("polls 10\n");
  EXPECT_EQ(run.end, Ending::Limit);
  ASSERT_EQ(run.lines.size(), 11u);
  EXPECT_TRUE(run.last()["end"].isNull());
}

}  // namespace
}  // namespace wh::test
