// What each keyboard, text and window event gives the game.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "frontends/shared/key_bindings.hpp"
#include "frontends/window/event_translation.hpp"

namespace wh::sdl {
namespace {

// The event starts zeroed, so a field that no case sets reads as 0 in translateEvent. The scancode
// is looked up from the keycode, which keeps the two in agreement as in an event from SDL.
SDL_Event keyDown(SDL_Keycode code, Uint16 mod = KMOD_NONE, bool repeat = false) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  event.key.repeat = repeat ? 1 : 0;
  event.key.keysym.sym = code;
  event.key.keysym.scancode = SDL_GetScancodeFromKey(code);
  event.key.keysym.mod = mod;
  return event;
}

// Differs from the key-down in type and state alone, so a key-up case shows that the release
// itself is what gives nothing.
SDL_Event keyUp(SDL_Keycode code) {
  SDL_Event event = keyDown(code);
  event.type = SDL_KEYUP;
  event.key.state = SDL_RELEASED;
  return event;
}

SDL_Event text(const char* typed) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  // Copies at most one byte less than the array holds; the last byte keeps its zero from the
  // initialiser and ends the string, even for text that is cut.
  std::strncpy(event.text.text, typed, sizeof(event.text.text) - 1);
  return event;
}

// Window events share one SDL type and are told apart by this second id, which SDL stores in a
// Uint8.
SDL_Event windowEvent(SDL_WindowEventID id) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = static_cast<Uint8>(id);
  return event;
}

// Enough for events whose type alone decides the result, such as quit or a lost renderer.
SDL_Event ofType(Uint32 type) {
  SDL_Event event{};
  event.type = type;
  return event;
}

// The command defaults to None, so cases that only type keys leave it out, while cases for a
// command give an empty key list. The order of the keys counts: "0.5" must arrive as "0", ".",
// "5".
struct Case {
  const char* name;
  SDL_Event event;
  std::vector<Key> keys;
  WindowCommand command = WindowCommand::None;
};

// Three rules run through the table. A key that also produces text gives nothing on key-down, or
// it would be typed twice; this is why keypad 4 is an arrow without num lock and silent with it. A
// held arrow goes on giving keys, but a held window key gives its command once, and a held
// Alt+Enter must not fall back to a plain Enter. Text is filtered by character: the two bytes of
// the accented letter both go and the "x" after them stays, and byte 0x7f is dropped.
TEST(EventTranslation, EachEventGivesItsKeysOrCommand) {
  const std::vector<Case> cases = {
      {"up", keyDown(SDLK_UP), {keys::kUp}},
      {"down", keyDown(SDLK_DOWN), {keys::kDown}},
      {"left", keyDown(SDLK_LEFT), {keys::kLeft}},
      {"right", keyDown(SDLK_RIGHT), {keys::kRight}},
      {"held arrow repeats", keyDown(SDLK_LEFT, KMOD_NONE, true), {keys::kLeft}},
      {"keypad 8 without num lock", keyDown(SDLK_KP_8), {keys::kUp}},
      {"keypad 4 without num lock", keyDown(SDLK_KP_4), {keys::kLeft}},
      {"keypad 4 with num lock types a digit instead", keyDown(SDLK_KP_4, KMOD_NUM), {}},
      {"esc", keyDown(SDLK_ESCAPE), {keys::kEsc}},
      {"enter", keyDown(SDLK_RETURN), {keys::kEnter}},
      {"keypad enter", keyDown(SDLK_KP_ENTER), {keys::kEnter}},
      {"backspace", keyDown(SDLK_BACKSPACE), {keys::kBackspace}},
      // Space and the other printable keys come as text, never as a key-down too.
      {"space key-down", keyDown(SDLK_SPACE), {}},
      {"letter key-down", keyDown(SDLK_a), {}},
      {"digit key-down", keyDown(SDLK_1), {}},
      {"space as text", text(" "), {keys::kSpace}},
      {"digit as text", text("7"), {"7"}},
      {"several characters at once", text("0.5"), {"0", ".", "5"}},
      {"non-ASCII text is dropped whole", text("\xc3\xa9" "x"), {"x"}},
      {"tilde is the last printable", text("~\x7f"), {"~"}},
      {"key-up gives nothing", keyUp(SDLK_LEFT), {}},
      {"other keys give nothing", keyDown(SDLK_INSERT), {}},
      // Keys for the player's bindings alone: the loop decides what they do.
      {"F1", keyDown(SDLK_F1), {keyboard::functionKey(1)}},
      {"F9", keyDown(SDLK_F9), {keyboard::functionKey(9)}},
      {"tab", keyDown(SDLK_TAB), {keyboard::kTab}},
      // The window's own keys never reach the game.
      {"F11", keyDown(SDLK_F11), {}, WindowCommand::ToggleFullscreen},
      {"Alt+Enter", keyDown(SDLK_RETURN, KMOD_LALT), {}, WindowCommand::ToggleFullscreen},
      {"AltGr+keypad Enter", keyDown(SDLK_KP_ENTER, KMOD_RALT), {}, WindowCommand::ToggleFullscreen},
      {"held F11 toggles once", keyDown(SDLK_F11, KMOD_NONE, true), {}},
      {"held Alt+Enter toggles once", keyDown(SDLK_RETURN, KMOD_LALT, true), {}},
      {"F12", keyDown(SDLK_F12), {}, WindowCommand::Screenshot},
      {"held F12 saves once", keyDown(SDLK_F12, KMOD_NONE, true), {}},
      {"F10", keyDown(SDLK_F10), {}, WindowCommand::Clip},
      {"held F10 clips once", keyDown(SDLK_F10, KMOD_NONE, true), {}},
      {"window close", windowEvent(SDL_WINDOWEVENT_CLOSE), {}, WindowCommand::Close},
      {"quit", ofType(SDL_QUIT), {}, WindowCommand::Close},
      {"exposed", windowEvent(SDL_WINDOWEVENT_EXPOSED), {}, WindowCommand::Redraw},
      {"resized", windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED), {}, WindowCommand::Redraw},
      {"renderer lost", ofType(SDL_RENDER_DEVICE_RESET), {}, WindowCommand::Redraw},
      {"focus gained", windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), {}, WindowCommand::FocusGained},
      {"focus lost", windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), {}, WindowCommand::FocusLost},
      {"minimised", windowEvent(SDL_WINDOWEVENT_MINIMIZED), {}, WindowCommand::Minimised},
      {"restored", windowEvent(SDL_WINDOWEVENT_RESTORED), {}, WindowCommand::Restored},
      // Pause is a key like P, which is text like any letter, for the bindings to judge.
      {"pause", keyDown(SDLK_PAUSE), {keyboard::kPause}},
      {"p as text", text("p"), {"p"}},
      // Ctrl+C and Ctrl+Q close the window, as a player expects; Ctrl+Alt+C does nothing.
      {"ctrl+c", keyDown(SDLK_c, KMOD_LCTRL), {}, WindowCommand::Close},
      {"ctrl+q", keyDown(SDLK_q, KMOD_RCTRL), {}, WindowCommand::Close},
      {"ctrl+alt+c", keyDown(SDLK_c, KMOD_LCTRL | KMOD_LALT), {}},
      {"mouse", ofType(SDL_MOUSEBUTTONDOWN), {}},
  };
  // Both halves are compared for each event, so a window key that also leaked a key to the game
  // would fail. EXPECT lets the remaining cases run after a failure, and the name says which one
  // it was.
  for (const Case& c : cases) {
    const TranslatedEvent got = translateEvent(c.event);
    EXPECT_EQ(got.keys, c.keys) << c.name;
    EXPECT_EQ(got.command, c.command) << c.name;
  }
}

// The flag is independent of the keys: it is set for a repeated arrow, which gives a key, and for
// a repeated letter, which gives none. A caller that handles the text event has to remember it
// from the key-down before.
TEST(EventTranslation, AKeyDownSaysWhetherItIsTheDesktopsRepeat) {
  EXPECT_FALSE(translateEvent(keyDown(SDLK_LEFT)).repeat);
  EXPECT_TRUE(translateEvent(keyDown(SDLK_LEFT, KMOD_NONE, true)).repeat);
  // A letter's key-down types nothing itself, but its text comes next: the flag is for that.
  EXPECT_TRUE(translateEvent(keyDown(SDLK_a, KMOD_NONE, true)).repeat);
}

}  // namespace
}  // namespace wh::sdl
