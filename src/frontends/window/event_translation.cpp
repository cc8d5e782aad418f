#include "frontends/window/event_translation.hpp"

#include "frontends/shared/key_bindings.hpp"

namespace wh::sdl {
namespace {

TranslatedEvent command(WindowCommand c) { return {{}, c}; }
TranslatedEvent key(const Key& k) { return {{k}, WindowCommand::None}; }

TranslatedEvent translateKeyDown(const SDL_KeyboardEvent& event) {
  const SDL_Keycode code = event.keysym.sym;
  const Uint16 mod = event.keysym.mod;
  const bool alt = (mod & KMOD_ALT) != 0;
  const bool enter = code == SDLK_RETURN || code == SDLK_KP_ENTER;

  // The window's own keys act once per press, never on the game.
  if (code == SDLK_F11 || (enter && alt)) {
    return event.repeat ? TranslatedEvent{} : command(WindowCommand::ToggleFullscreen);
  }
  if (code == SDLK_F12) return event.repeat ? TranslatedEvent{} : command(WindowCommand::Screenshot);
  if (code == SDLK_F10) return event.repeat ? TranslatedEvent{} : command(WindowCommand::Clip);
  // Ctrl+C and Ctrl+Q, where a player looks for a way out: as closing the window.
  const bool ctrl = (mod & KMOD_CTRL) != 0;
  if (ctrl && !alt && (code == SDLK_c || code == SDLK_q)) return command(WindowCommand::Close);

  // The keypad's arrows, when Num Lock leaves them arrows (otherwise they type digits).
  const bool numLock = (mod & KMOD_NUM) != 0;
  switch (code) {
    case SDLK_UP: return key(keys::kUp);
    case SDLK_DOWN: return key(keys::kDown);
    case SDLK_LEFT: return key(keys::kLeft);
    case SDLK_RIGHT: return key(keys::kRight);
    case SDLK_HOME: return key(keys::kHome);
    case SDLK_KP_8: return numLock ? TranslatedEvent{} : key(keys::kUp);
    case SDLK_KP_2: return numLock ? TranslatedEvent{} : key(keys::kDown);
    case SDLK_KP_4: return numLock ? TranslatedEvent{} : key(keys::kLeft);
    case SDLK_KP_6: return numLock ? TranslatedEvent{} : key(keys::kRight);
    case SDLK_ESCAPE: return key(keys::kEsc);
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return key(keys::kEnter);
    case SDLK_BACKSPACE: return key(keys::kBackspace);
    // Keys the game never sees, for the player's bindings to give a meaning.
    case SDLK_TAB: return key(keyboard::kTab);
    case SDLK_PAUSE: return key(keyboard::kPause);
    default: break;
  }
  if (code >= SDLK_F1 && code <= SDLK_F9) return key(keyboard::functionKey(static_cast<int>(code - SDLK_F1) + 1));
  return {};
}

TranslatedEvent translateText(const SDL_TextInputEvent& event) {
  TranslatedEvent out;
  // The game's screen knows only the printable ASCII characters; anything else is dropped
  // whole (a multi-byte UTF-8 character never yields stray bytes).
  for (const char* c = event.text; *c != '\0' && c < event.text + sizeof(event.text); ++c) {
    const auto byte = static_cast<unsigned char>(*c);
    // Bytes of a multi-byte UTF-8 character are all 0x80 or higher, so this range drops each of
    // them: an e with an acute accent is C3 A9 and gives no key, while a plain letter beside it
    // still does.
    if (byte >= 0x20 && byte <= 0x7e) out.keys.push_back(Key(1, *c));
  }
  return out;
}

TranslatedEvent translateWindowEvent(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE: return command(WindowCommand::Close);
    case SDL_WINDOWEVENT_MINIMIZED: return command(WindowCommand::Minimised);
    case SDL_WINDOWEVENT_RESTORED: return command(WindowCommand::Restored);
    case SDL_WINDOWEVENT_FOCUS_LOST: return command(WindowCommand::FocusLost);
    case SDL_WINDOWEVENT_FOCUS_GAINED: return command(WindowCommand::FocusGained);
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_DISPLAY_CHANGED: return command(WindowCommand::Redraw);
    default: return {};
  }
}

}  // namespace

TranslatedEvent translateEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN: {
      TranslatedEvent out = translateKeyDown(event.key);
      // Set whatever the mapping gave: a held letter yields no key here, yet the caller needs the
      // flag for the text that follows.
      out.repeat = event.key.repeat != 0;
      return out;
    }
    case SDL_TEXTINPUT: return translateText(event.text);
    case SDL_WINDOWEVENT: return translateWindowEvent(event.window);
    case SDL_QUIT: return command(WindowCommand::Close);
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET: return command(WindowCommand::Redraw);
    default: return {};
  }
}

}  // namespace wh::sdl
