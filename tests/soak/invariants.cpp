/*
 * Judges a soaked game from snapshots and returns the first broken rule as text. startUp fixes the
 * speed that later frames must keep; then beforeFrame has to run ahead of each frame, because
 * afterFrame, victoryStarts and faulted compare with the state it stored. afterFrame also
 * remembers the last fatal strike and whether the vertices have been scattered, and these decide
 * which endings and faults are acceptable later. Once victoryStarts has taken its copies,
 * victoryCycle demands that nothing changes. One watch serves one game, since its history is not
 * reset.
 */
#include "invariants.hpp"

#include <cmath>
#include <sstream>
#include <string_view>

#include "game/game_state_fields.hpp"

namespace wh::soak {
namespace {

// Collects the first complaint; later ones are dropped.
class Complaint {
 public:
  template <typename... Parts>
  void unless(bool holds, const Parts&... parts) {
    // The message is built only for the first failure, but the arguments are evaluated on each
    // call, so they must be valid even when the rule holds.
    if (holds || !text_.empty()) return;
    std::ostringstream out;
    // Nine significant digits are enough to tell any two different floats apart.
    out.precision(9);
    (out << ... << parts);
    text_ = out.str();
  }
  std::string text() const { return text_; }

 private:
  std::string text_;
};

// The first field in which two states differ, or "" when they are the same.
std::string firstDifference(const GameState& a, const GameState& b) {
  std::string differs;
  // forEachField hands over a name and a pointer to member, so one lambda compares both states. A
  // NaN field counts as different even from itself.
  forEachField([&](std::string_view name, auto member) {
    if (differs.empty() && a.*member != b.*member) differs = name;
  });
  return differs;
}

// The unused vertices, 0 and 82..100, stay zero for good.
void checkUnusedVertices(Complaint& c, const VertexStore& v) {
  for (int i = 0; i < kVertexCount; ++i) {
    if (i >= 1 && i <= 81) continue;
    c.unless(v.vertexX[i] == 0.0f && v.vertexY[i] == 0.0f && v.vertexScale[i] == 0.0f,
             "unused vertex ", i, " is (", v.vertexX[i], ", ", v.vertexY[i], ", ",
             v.vertexScale[i], ")");
  }
}

// Vertices 62..79 have no model and keep scale 0 until the break-up scatters them.
void checkUnscaledVertices(Complaint& c, const VertexStore& v) {
  for (int i = 62; i <= 79; ++i)
    c.unless(v.vertexScale[i] == 0.0f, "vertex ", i, " has scale ", v.vertexScale[i],
             " before any break-up");
}

void checkFinite(Complaint& c, const VertexStore& v) {
  for (int i = 0; i < kVertexCount; ++i) {
    c.unless(std::isfinite(v.vertexX[i]) && std::isfinite(v.vertexY[i]) &&
                 std::isfinite(v.vertexScale[i]) && std::isfinite(v.screenX[i]) &&
                 std::isfinite(v.screenY[i]),
             "vertex ", i, " is not finite");
  }
}

void checkConstants(Complaint& c, const GameState& s, float speed) {
  // Exact comparison is meant here: these whole numbers have exact float values.
  c.unless(s.depthDivisor == 25.0f, "depthDivisor is ", s.depthDivisor);
  c.unless(s.horizonOffset == -9.0f, "horizonOffset is ", s.horizonOffset);
  c.unless(s.walkerColour == 2.0f, "walkerColour is ", s.walkerColour);
  c.unless(s.killsToWin == 5.0f, "killsToWin is ", s.killsToWin);
  c.unless(s.speed == speed, "speed changed from ", speed, " to ", s.speed);
}

void checkFlags(Complaint& c, const GameState& s) {
  c.unless(s.walkerAlive == 0.0f || s.walkerAlive == 1.0f, "walkerAlive is ", s.walkerAlive);
  c.unless(s.boltState == 0.0f || s.boltState == 2.0f, "boltState is ", s.boltState);
  // State 2 is allowed only while the walker is down, so a walker that stands again must find the
  // bolt released.
  c.unless(s.boltState != 2.0f || s.walkerAlive == 0.0f,
           "the laser is stuck (boltState 2) in a standing walker");
  c.unless(s.kills >= 0.0f && s.kills <= 5.0f && s.kills == std::floor(s.kills), "kills is ",
           s.kills);
  // There is no lower bound: 100, 75, 0 and also -25 pass, as 100 - (-25) = 125 is a multiple of
  // 25, while 60 fails.
  c.unless(s.shield <= 100.0f && std::fmod(100.0f - s.shield, 25.0f) == 0.0f, "shield is ",
           s.shield);
  c.unless(s.playerFireTimer <= 20.0f, "playerFireTimer is ", s.playerFireTimer);
}

}  // namespace

std::string GameWatch::startUp(const World& world) {
  const GameState& s = world.state;
  Complaint c;
  c.unless(s.speed != 0.0f, "speed is 0 after start-up");
  // Stored before checkConstants, which therefore compares the speed with itself here and with
  // this value after each later frame.
  speed_ = s.speed;
  checkConstants(c, s, speed_);
  checkFlags(c, s);
  c.unless(s.walkerAlive == 1.0f && s.boltState == 0.0f, "the first walker does not stand");
  c.unless(s.shield == 100.0f && s.kills == 0.0f && s.destructCountdown == 0.0f,
           "shield, kills or countdown do not start at 100, 0, 0");
  const TerrainProfile& t = world.terrain;
  c.unless(t.terrainHeight[0] >= 50.0f && t.terrainHeight[0] < 70.0f, "terrainHeight(0) is ",
           t.terrainHeight[0]);
  for (int i = 1; i <= 320; ++i) {
    // Steps are half-open: -2.5 is accepted and 2.5 is not.
    const float step = t.terrainHeight[i] - t.terrainHeight[i - 1];
    c.unless(step >= -2.5f && step < 2.5f, "the ridge steps ", step, " at column ", i);
  }
  for (int i = 321; i <= 400; ++i)
    c.unless(t.terrainHeight[i] == 0.0f, "terrainHeight(", i, ") is ", t.terrainHeight[i]);
  checkUnusedVertices(c, world.vertices);
  checkUnscaledVertices(c, world.vertices);
  return c.text();
}

void GameWatch::beforeFrame(std::int64_t frame, const World& world) {
  frame_ = frame;
  before_ = world.state;
}

std::string GameWatch::afterFrame(const World& world) {
  const GameState& s = world.state;
  const GameState& b = before_;
  const VertexStore& v = world.vertices;
  Complaint c;
  // A frame that begins with 5 kills has to go to victoryStarts instead of returning here.
  c.unless(b.kills < 5.0f, "a frame that began with 5 kills went on past the victory test");
  checkConstants(c, s, speed_);
  // Uses the same float division as the expected value, so equality is exact: speed 2 gives 35000.
  c.unless(s.frameDelay == 70000.0f / speed_, "frameDelay is ", s.frameDelay);
  checkFlags(c, s);
  c.unless(s.kills == b.kills || s.kills == b.kills + 1.0f, "kills went from ", b.kills, " to ",
           s.kills, " in one frame");
  // A kill needs a standing walker: the one the frame began with, or one spawned in it (a
  // spawn leaves walkPhase at -2, after this frame's leg swing).
  if (s.kills > b.kills) {
    c.unless(b.walkerAlive == 1.0f || s.walkPhase == -2.0f, "a kill was counted on a fallen walker");
    // Space read after the hit frees the laser at once.
    c.unless(s.walkerAlive == 0.0f && s.walkerFallFrames == 15.0f &&
                 (s.boltState == 2.0f || s.lastKey == keys::kSpace),
             "a kill did not topple the walker and stick the laser in it");
  }

  // At most two strikes a frame, the body's and the bolt's, 25 each.
  const float lost = b.shield - s.shield;
  c.unless(lost == 0.0f || lost == 25.0f || lost == 50.0f, "the shield went from ", b.shield,
           " to ", s.shield, " in one frame");
  // A strike from 25 to 0 is fatal, and so is a further one from 0 to -25, which sets the
  // countdown to 4 again and moves lastFatal_ on.
  const bool fatal = lost > 0.0f && s.shield < 1.0f;
  if (fatal) {
    c.unless(s.destructCountdown == 4.0f, "a fatal strike left destructCountdown at ",
             s.destructCountdown, " instead of 4");
    lastFatal_ = frame_;
  } else {
    // Without a fatal strike the countdown drops by one a frame, and it goes on below zero: 0
    // becomes -1, then -2.
    c.unless(s.destructCountdown == b.destructCountdown - 1.0f, "destructCountdown went from ",
             b.destructCountdown, " to ", s.destructCountdown);
  }
  // Stays set for the rest of the game, because scattered vertices are not expected to regain
  // scale 0.
  if (s.destructCountdown > 0.0f) scattered_ = true;
  // After a fatal strike in frame 10 the countdown is 4; frames 11 and 12 may return with 3 and 2,
  // but frame 13 must end the game or begin the victory.
  c.unless(lastFatal_ < 0 || frame_ < lastFatal_ + 3, "the break-up of frame ", lastFatal_,
           " has not ended by frame ", frame_);

  checkUnusedVertices(c, v);
  if (!scattered_) checkUnscaledVertices(c, v);
  checkFinite(c, v);
  return c.text();
}

std::string GameWatch::victoryStarts(const World& world) {
  Complaint c;
  // Looks at the state the frame began with, since the victory test concerns kills made in earlier
  // frames.
  c.unless(before_.kills == 5.0f, "the victory sequence began with kills ", before_.kills);
  c.unless(lastFatal_ < 0 || frame_ <= lastFatal_ + 3, "the victory sequence began in frame ",
           frame_, ", after the break-up of frame ", lastFatal_, " should have ended");
  victory_ = true;
  // Both copies are the reference for each later victoryCycle.
  victoryState_ = world.state;
  victoryVertices_ = world.vertices;
  return c.text();
}

std::string GameWatch::victoryCycle(const World& world) const {
  Complaint c;
  const std::string changed = firstDifference(world.state, victoryState_);
  c.unless(changed.empty(), "the victory sequence changed ", changed, " in the game state");
  const VertexStore& v = world.vertices;
  const VertexStore& w = victoryVertices_;
  c.unless(v.vertexX == w.vertexX && v.vertexY == w.vertexY && v.vertexScale == w.vertexScale &&
               v.screenX == w.screenX && v.screenY == w.screenY,
           "the victory sequence changed the vertices");
  return c.text();
}

std::string GameWatch::programEnded(const ProgramEnd& end, const World& world) const {
  Complaint c;
  // The poll limit can stop a game at any point, so it says nothing about the rules.
  if (end.ending == Ending::Limit) return {};
  // Together these two checks make a victory ending and a begun victory sequence imply each other.
  c.unless(end.ending != Ending::Victory || victory_, "the game ended in a victory that never began");
  c.unless(end.ending == Ending::Victory || !victory_, "the victory sequence ended the game in another way");
  switch (end.ending) {
    case Ending::Esc:
      c.unless(world.state.lastKey == keys::kEsc, "the game ended at the keyboard without Esc");
      break;
    case Ending::BreakUp:
      c.unless(lastFatal_ >= 0, "the break-up ended the game without a fatal strike");
      // The end must fall in exactly the third frame after the strike: frame 10 gives frame 13.
      c.unless(lastFatal_ < 0 || frame_ == lastFatal_ + 3, "the break-up of frame ", lastFatal_,
               " ended in frame ", frame_, " instead of ", lastFatal_ + 3);
      break;
    case Ending::Victory:
      break;
    default:
      c.unless(false, "the game ended as if its window had closed");
  }
  return c.text();
}

std::string GameWatch::faulted(const Fault& fault, bool drawing, bool& legitimate) const {
  // The break-up doubles x and y at worst in each of its frames: a grown walker bolt can
  // land beyond the screen service's coordinate range before the break-up's planned end.
  const float countdown = before_.destructCountdown;
  // These are the countdowns with which the three frames after a fatal strike begin: strike in
  // frame 10, then 4, 3 and 2 for frames 11, 12 and 13. Faults with another number, place or
  // moment are reported.
  legitimate = fault.number == 6 && fault.place == "drawLine" && scattered_ && drawing &&
               (countdown == 2.0f || countdown == 3.0f || countdown == 4.0f);
  if (legitimate) return {};
  return "fault: " + fault.message();
}

}  // namespace wh::soak
