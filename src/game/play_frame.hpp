#pragma once
#include <functional>

#include "game/world.hpp"
#include "machine/services.hpp"
#include "presentation/victory.hpp"

namespace wh {

// How far a frame has gone, so that whoever runs it knows where the program ended inside it.
enum class FrameStage {
  Updating,      // scenery, laser, walker, hits
  Victory,       // the victory test passed: the frame never goes on
  Keyboard,      // readKeyboard: Esc ends the program here
  Drawing,       // projection and the walker
  DrawingCraft,  // drawCraft: the break-up's last frame ends the program here
  Finishing,     // the bolt's steering, the pause, the stuck laser, the clear
};

// What the caller wants to hear of the victory sequence; both may be empty.
struct FrameHooks {
  std::function<void()> victoryStarts;
  VictoryCycleWatcher victoryCycleEnded;
};

// One pass of the game, in its fixed order.
void playFrame(World& world, Services& services, FrameStage& stage, const FrameHooks& hooks);

}  // namespace wh
