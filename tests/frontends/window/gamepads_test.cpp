// A controller plugged in, used and pulled out, through SDL's virtual joystick.
#include <gtest/gtest.h>

#include <vector>

#include "frontends/window/gamepads.hpp"

namespace wh::sdl {
namespace {

// A controller on SDL's virtual joystick driver, attached: its device index.
int attachVirtualController() {
  // Zeroing leaves the callbacks and other unset fields null. The button and axis counts span
  // SDL's controller enums because the tests pass those enum values directly as virtual button and
  // axis numbers.
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  // The result is a device index, or negative on failure. It is not an instance ID, so callers
  // convert it before looking the joystick up.
  return SDL_JoystickAttachVirtualEx(&desc);
}

class GamepadsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The hint has to come before SDL_Init, or SDL may install handlers that turn an interrupt
    // into a quit event.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_GAMECONTROLLER) != 0) GTEST_SKIP() << SDL_GetError();
  }
  void TearDown() override {
    // The fixture's members are destroyed only after TearDown, so the controllers are closed here,
    // while SDL is still running.
    pads.closeAll();
    SDL_Quit();
  }

  // Hands every waiting event to the gamepads, at time `now`.
  void pump(double now) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) pads.handle(event, now, typed);
  }

  // SDL_JoystickFromInstanceID finds only opened joysticks, so the pump comes first: it delivers
  // the arrival and `pads` opens the device. The pointer is borrowed, so a test must not close it.
  // The count of 1 means no other controller may be connected at the time.
  SDL_Joystick* plugIn() {
    const int index = attachVirtualController();
    EXPECT_GE(index, 0) << SDL_GetError();
    device = index;
    pump(0.0);
    EXPECT_EQ(pads.connected(), 1u);
    return SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
  }

  // Setting the virtual button only stores its state. The update turns the change into an event,
  // which pump then delivers with the test's own time.
  void button(SDL_Joystick* stick, SDL_GameControllerButton b, bool down, double now) {
    SDL_JoystickSetVirtualButton(stick, b, down ? 1 : 0);
    SDL_JoystickUpdate();
    pump(now);
  }

  Gamepads pads;
  std::vector<Key> typed;
  int device = -1;
};

TEST_F(GamepadsTest, ButtonsAndDpadTypeTheGamesKeys) {
  SDL_Joystick* stick = plugIn();
  ASSERT_NE(stick, nullptr);
  button(stick, SDL_CONTROLLER_BUTTON_A, true, 0.1);
  button(stick, SDL_CONTROLLER_BUTTON_A, false, 0.1);
  button(stick, SDL_CONTROLLER_BUTTON_B, true, 0.2);
  button(stick, SDL_CONTROLLER_BUTTON_START, true, 0.3);
  button(stick, SDL_CONTROLLER_BUTTON_BACK, true, 0.4);
  button(stick, SDL_CONTROLLER_BUTTON_X, true, 0.5);  // not used
  EXPECT_EQ(typed, (std::vector<Key>{keys::kSpace, keys::kSpace, keys::kEsc, keys::kEsc}));

  // The d-pad types at once and repeats while held.
  typed.clear();
  button(stick, SDL_CONTROLLER_BUTTON_DPAD_LEFT, true, 1.0);
  EXPECT_EQ(typed, std::vector<Key>{keys::kLeft});
  // One repeat has come due 0.3 s after the press, which makes two keys. B, Start, Back and X are
  // still down, so the count also shows that they do not repeat.
  pads.repeat(1.3, typed);
  EXPECT_EQ(typed.size(), 2u);
  button(stick, SDL_CONTROLLER_BUTTON_DPAD_LEFT, false, 1.31);
  pads.repeat(2.0, typed);
  EXPECT_EQ(typed.size(), 2u);
  EXPECT_FALSE(pads.nextRepeat());
}

// The fixture's gamepads are built without bindings, so this test does its own SDL setup and
// passes the bindings to the constructor.
TEST(GamepadBindings, ButtonsDoTheActionsTheyAreBoundTo) {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_Init(SDL_INIT_GAMECONTROLLER) != 0) GTEST_SKIP() << SDL_GetError();
  PadBindings bindings;
  ASSERT_EQ(bindings.bind(Action::Fire, "y").kind, ActionBindings::Problem::Kind::None);
  ASSERT_EQ(bindings.bind(Action::Left, "x, dpleft").kind, ActionBindings::Problem::Kind::None);
  ASSERT_EQ(bindings.bind(Action::Pause, "a").kind, ActionBindings::Problem::Kind::None);
  std::vector<Key> typed;
  {
    // The enclosing block ends the life of the gamepads before SDL_Quit.
    Gamepads pads(bindings);
    const int index = attachVirtualController();
    ASSERT_GE(index, 0) << SDL_GetError();
    const auto pump = [&](double now) {
      SDL_Event event;
      while (SDL_PollEvent(&event)) pads.handle(event, now, typed);
    };
    pump(0.0);
    SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
    ASSERT_NE(stick, nullptr);
    const auto button = [&](SDL_GameControllerButton b, bool down, double now) {
      SDL_JoystickSetVirtualButton(stick, b, down ? 1 : 0);
      SDL_JoystickUpdate();
      pump(now);
    };
    button(SDL_CONTROLLER_BUTTON_Y, true, 0.1);
    button(SDL_CONTROLLER_BUTTON_A, true, 0.2);  // the pause now, no longer fire
    button(SDL_CONTROLLER_BUTTON_B, true, 0.3);  // free now: nothing
    button(SDL_CONTROLLER_BUTTON_START, true, 0.4);  // the end's, as by default
    EXPECT_EQ(typed, (std::vector<Key>{keys::kSpace, keyboard::kPause, keys::kEsc}));
    // Two buttons on one direction: held while either is.
    typed.clear();
    // X types Left at 1.0. The d-pad adds nothing at 1.1 because Left is already held, and
    // releasing X at 1.2 leaves the d-pad holding it. The repeat at 1.3 gives the second key.
    button(SDL_CONTROLLER_BUTTON_X, true, 1.0);
    button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true, 1.1);
    button(SDL_CONTROLLER_BUTTON_X, false, 1.2);
    pads.repeat(1.3, typed);
    EXPECT_EQ(typed, (std::vector<Key>{keys::kLeft, keys::kLeft}));
    button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false, 1.31);
    EXPECT_FALSE(pads.nextRepeat());
    pads.closeAll();
    SDL_JoystickDetachVirtual(index);
  }
  SDL_Quit();
}

TEST_F(GamepadsTest, TheLeftStickPastItsDeadZoneIsAnArrow) {
  SDL_Joystick* stick = plugIn();
  ASSERT_NE(stick, nullptr);
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 4000);  // resting, off centre
  SDL_JoystickUpdate();
  pump(0.1);
  EXPECT_TRUE(typed.empty());
  // Negative Y is up, here about 92% of full travel. X still rests at 4000, about 12%, so the
  // single key also shows that it adds no sideways arrow.
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, -30000);
  SDL_JoystickUpdate();
  pump(0.2);
  EXPECT_EQ(typed, std::vector<Key>{keys::kUp});
}

TEST_F(GamepadsTest, PullingOutAHeldControllerStopsItsRepeat) {
  SDL_Joystick* stick = plugIn();
  ASSERT_NE(stick, nullptr);
  button(stick, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true, 0.0);
  ASSERT_TRUE(pads.nextRepeat());
  // The test never releases the button itself; the removal alone has to end the repeat.
  SDL_JoystickDetachVirtual(device);
  pump(0.1);
  EXPECT_EQ(pads.connected(), 0u);
  EXPECT_FALSE(pads.nextRepeat());
  // And a new one is taken up.
  plugIn();
}

}  // namespace
}  // namespace wh::sdl
