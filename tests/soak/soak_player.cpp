#include "soak_player.hpp"

#include <algorithm>
#include <array>

namespace wh::soak {
namespace {

const std::array<Key, 4> kArrows = {keys::kUp, keys::kDown, keys::kLeft, keys::kRight};

}  // namespace

SoakPlayer::SoakPlayer(std::mt19937_64& random, Style style, const World& world)
    : random_(random),
      style_(style),
      world_(world),
      boltToWaitFor_(static_cast<float>(50 + random() % 400)) {}

Key SoakPlayer::anyKey() {
  const double u = uniform();
  if (u < 0.55) return kArrows[random_() % kArrows.size()];
  if (u < 0.80) return keys::kSpace;
  if (u < 0.85) return keys::kEnter;
  if (u < 0.90) return keys::kBackspace;
  if (u < 0.93) return std::string(1, '\0') + static_cast<char>(random_() % 256);  // any scan code
  char c = static_cast<char>(1 + random_() % 255);  // any character but Esc's
  if (c == keys::kEsc[0]) c = 'x';
  return Key(1, c);
}

Key SoakPlayer::aimedKey() {
  const VertexStore& v = world_.vertices;
  // The laser leaves from between the guns; the walker's box spans vertices 9..4 across and
  // 1..24 down, in model units.
  const float tipX = v.vertexX[45] + 2.0f;
  const float tipY = v.vertexY[45];
  const float walkerX = 0.5f * (v.vertexX[9] + v.vertexX[4]);
  const float walkerY = 0.5f * (v.vertexY[1] + v.vertexY[24]);
  if (tipX < walkerX - 1.0f) return keys::kRight;
  if (tipX > walkerX + 1.0f) return keys::kLeft;
  if (tipY < walkerY - 1.0f) return keys::kDown;
  if (tipY > walkerY + 1.0f) return keys::kUp;
  return keys::kSpace;
}

Key SoakPlayer::corneredKey() {
  // The walker's bolt steers to the guns, so with the craft high in a corner it flies past
  // far out to the side and grows on. Dropping into the reach of the walker's body while such
  // a bolt is out gives the widest break-ups.
  const VertexStore& v = world_.vertices;
  const bool boltGrown = std::max(v.vertexScale[39], v.vertexScale[40]) > boltToWaitFor_;
  const bool bodyNear = v.vertexScale[4] > 10.0f;
  if (boltGrown && bodyNear) return keys::kDown;
  const bool right = v.vertexX[1] + v.vertexX[9] > 0.0f;  // the walker's side
  if (v.vertexY[61] > -8.0f) return keys::kUp;
  if (right && v.vertexX[46] < 10.0f) return keys::kRight;
  if (!right && v.vertexX[45] > -10.0f) return keys::kLeft;
  return Key();
}

void SoakPlayer::beforePoll(std::int64_t poll, KeyBuffer& keys) {
  inner_.beforePoll(poll, keys);
  const double u = uniform();
  if (inVictory_) {
    if (u < 0.05) keys.push(keys::kEsc);
    else if (u < 0.40) keys.push(anyKey());
    return;
  }
  if (u < 0.0004) {
    keys.push(keys::kEsc);
  } else if (u < 0.01) {
    // A burst of keys at once: more than the buffer holds, so some are dropped.
    const int count = 1 + static_cast<int>(random_() % 24);
    for (int i = 0; i < count; ++i) keys.push(anyKey());
  } else if (u < 0.45) {
    // Nothing typed.
  } else if (style_ == Style::Aiming && u < 0.85) {
    keys.push(aimedKey());
  } else if (style_ == Style::Cornered && u < 0.95) {
    const Key key = corneredKey();
    if (!key.empty()) keys.push(key);
  } else {
    keys.push(anyKey());
  }
}

}  // namespace wh::soak
