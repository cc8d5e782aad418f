// Rules of single routines that no short scripted game reaches.
#include <gtest/gtest.h>

#include <memory>

#include "combat/hits.hpp"
#include "combat/walker.hpp"
#include "game/world.hpp"
#include "models/loaders.hpp"
#include "models/projection.hpp"
#include "models/walker_model.hpp"
#include "models/wireframes.hpp"
#include "run/headless_front_end.hpp"
#include "machine/services.hpp"

namespace wh {
namespace {

class Routines : public ::testing::Test {
 protected:
  Routines() : services_(frontEnd_) {
    services_.logInto(&log_);
    state().depthDivisor = 25.0f;
    state().walkerColour = 2.0f;
    state().shield = 100.0f;
    loadCraftModel(state(), vertices());
  }
  GameState& state() { return world_->state; }
  VertexStore& vertices() { return world_->vertices; }

  // The walker model as loaded, grown so that its box starts at scale `lo` (vertex 1; vertex 4
  // lies 10/6 times further in).
  void placeWalker(float lo) {
    loadWalkerModel(state(), vertices());
    for (int i = 1; i <= 40; ++i) vertices().vertexScale[i] *= lo / 6.0f;
  }

  HeadlessFrontEnd frontEnd_;
  Services services_;
  ServiceLog log_;
  std::unique_ptr<World> world_ = std::make_unique<World>();
};

TEST_F(Routines, LoadWalkerModelRestoresItsTableAndNothingElse) {
  VertexStore& v = vertices();
  for (int i = 1; i <= 100; ++i) {
    v.vertexX[i] = 100.0f + static_cast<float>(i);
    v.vertexY[i] = -3.0f;
    v.vertexScale[i] = 0.5f;
  }
  state().walkerAlive = 0;
  state().walkerFallFrames = 7;
  state().walkPhase = 13;
  state().boltState = 2;
  const VertexStore before = v;
  loadWalkerModel(state(), v);

  for (int i = 1; i <= 38; ++i) {
    const ModelVertex& m = kWalkerModel[static_cast<std::size_t>(i - 1)];
    ASSERT_EQ(v.vertexX[i], m.x) << "vertex " << i;
    ASSERT_EQ(v.vertexY[i], m.y) << "vertex " << i;
    ASSERT_EQ(v.vertexScale[i], m.scale) << "vertex " << i;
  }
  for (int i = 39; i <= 100; ++i) {
    ASSERT_EQ(v.vertexX[i], before.vertexX[i]) << "vertex " << i;
    ASSERT_EQ(v.vertexScale[i], before.vertexScale[i]) << "vertex " << i;
  }
  EXPECT_EQ(v.vertexX[0], 0.0f);
  EXPECT_EQ(state().walkPhase, -2.0f);
  EXPECT_EQ(state().boltState, 0.0f);
  EXPECT_EQ(state().walkerFallFrames, 0.0f);
  EXPECT_EQ(state().walkerAlive, 1.0f);
}

TEST_F(Routines, TheBoltHoldsStillWithinOneStepOfTheGunsAndRestsWhenNotFlying) {
  VertexStore& v = vertices();
  state().walkerFireTimer = 5;
  // x between the guns; y 0.1 short of their 2.5: step 3 takes it past, step 4 brings it back.
  v.vertexX[39] = v.vertexX[40] = 0.5f;
  v.vertexY[39] = v.vertexY[40] = 2.4f;
  steerWalkerBolt(state(), v);
  EXPECT_EQ(v.vertexX[39], 0.5f);
  EXPECT_EQ(v.vertexY[39], (2.4f + 0.2f) - 0.2f);
  EXPECT_EQ(v.vertexY[40], v.vertexY[39]);

  // Off to the left and above: one step right and one down, the near end alike.
  v.vertexX[39] = v.vertexX[40] = -4.0f;
  v.vertexY[39] = v.vertexY[40] = 1.0f;
  steerWalkerBolt(state(), v);
  EXPECT_EQ(v.vertexX[39], -4.0f + 0.2f);
  EXPECT_EQ(v.vertexY[40], 1.0f + 0.2f);

  state().walkerFireTimer = 0;
  steerWalkerBolt(state(), v);
  EXPECT_EQ(v.vertexX[39], -4.0f + 0.2f) << "a resting bolt is not steered";
}

TEST_F(Routines, BodyAndBoltStrikingInOneFrameCost50AndTwoClicks) {
  placeWalker(12.0f);  // body box at scales 12 to 20: it takes in the craft's 10 to 14
  state().walkerAlive = 0;
  VertexStore& v = vertices();
  v.vertexX[39] = 0;
  v.vertexY[39] = 2;
  v.vertexScale[39] = 12;
  checkHits(state(), v, services_);
  EXPECT_EQ(state().shield, 50.0f);
  ASSERT_EQ(log_.tones.size(), 2u);
  EXPECT_EQ(log_.tones[1].frequency, 100);
  EXPECT_EQ(log_.tones[1].duration, 0.03f);
  EXPECT_EQ(state().kills, 0.0f) << "a fallen walker is not struck";
}

TEST_F(Routines, TheFatalStrikeAndEveryLaterOneSetTheCountdownTo5) {
  placeWalker(12.0f);
  state().walkerAlive = 0;
  state().shield = 25;
  checkHits(state(), vertices(), services_);
  EXPECT_EQ(state().shield, 0.0f);
  EXPECT_EQ(state().destructCountdown, 5.0f);
  state().destructCountdown = 2;
  checkHits(state(), vertices(), services_);
  EXPECT_EQ(state().shield, -25.0f);
  EXPECT_EQ(state().destructCountdown, 5.0f) << "a strike in the break-up lengthens it";
}

TEST_F(Routines, TheRestingLaserKillsAStandingWalkerWhoseBoxEnclosesIt) {
  placeWalker(8.0f);  // scales 8 to 13.3: the idle tip at scale 10 lies inside
  checkHits(state(), vertices(), services_);
  EXPECT_EQ(state().kills, 1.0f);
  EXPECT_EQ(state().boltState, 2.0f);
  EXPECT_EQ(state().walkerAlive, 0.0f);
  EXPECT_EQ(state().walkerFallFrames, 15.0f);
  EXPECT_EQ(state().shield, 75.0f) << "the body overlaps the craft as well";
  checkHits(state(), vertices(), services_);
  EXPECT_EQ(state().kills, 1.0f) << "the wreck is not killed again";
}

TEST_F(Routines, TheWalkerBoltIsGreenWhateverTheWalkersColour) {
  loadWalkerModel(state(), vertices());
  state().walkerColour = 4.4f;  // rounds to red
  VertexStore& v = vertices();
  // The bolt as a short horizontal line on row 195, below the walker's feet (row 180).
  v.vertexX[39] = -20;
  v.vertexX[40] = -10;
  v.vertexY[39] = v.vertexY[40] = 52.5f;
  v.vertexScale[39] = v.vertexScale[40] = 2;
  projectVertices(v);
  services_.setGraphicsMode(7);
  drawWalker(state(), v, services_);
  const Framebuffer& screen = services_.framebuffer();
  EXPECT_EQ(int{screen.at(195, 60)}, 4) << "vertex 1, at (195, 60)";
  for (int x = 119; x <= 139; ++x) ASSERT_EQ(int{screen.at(x, 195)}, 2) << "column " << x;
}

}  // namespace
}  // namespace wh
