#pragma once
// The player's keys: which keys of the keyboard and which buttons of a gamepad do each of the
// game's actions, from the settings `key-ACTION = KEY[, KEY...]` and `pad-ACTION = BUTTON[,
// ...]`. The game itself still sees its own keys: a bound key reaches it as its action's key
// (an arrow, Space, Esc), so that a recording replays the same whatever the bindings.
#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "machine/keys.hpp"

namespace wh {

enum class Action { Left, Right, Up, Down, Fire, End, Pause };
inline constexpr std::size_t kActionCount = 7;
inline constexpr std::array<Action, kActionCount> kActions = {
    Action::Left, Action::Right, Action::Up, Action::Down, Action::Fire, Action::End, Action::Pause};

// "left", "right", "up", "down", "fire", "end", "pause".
std::string_view actionName(Action action);
std::optional<Action> actionNamed(std::string_view name);
// The key the game sees for an action; empty for the pause, which is the front ends' own.
const Key& gameKeyOf(Action action);

// Keys of the keyboard that never reach the game as they are, in the form of its keys, so
// that a front end can hand them to the bindings: codes of their own.
namespace keyboard {
inline const Key kTab = "\t";
inline const Key kPause = std::string("\0\xc5", 2);
// F1 to F12, the PC's scan codes 59 to 68, 133 and 134.
Key functionKey(int number);
}  // namespace keyboard

// An action's keys or buttons, as indices into a list of names.
class ActionBindings {
 public:
  struct Name {
    std::string_view name;   // as the settings write it, matched without regard to case
    std::string_view shown;  // as --help and the screen show it
  };

  // What is wrong with a binding; nothing is changed then.
  struct Problem {
    enum class Kind {
      None,
      Empty,       // no name at all
      Unknown,     // `name` is none of the list's
      Taken,       // `name` is bound to `other` by a setting of its own
      LeavesNone,  // `other` would be left without a key
    } kind = Kind::None;
    std::string name;
    Action other = Action::Left;
  };
  // Binds one action to the names in `value` ("Space, x"), or says why not and leaves every
  // action as it was. A key may be taken from another action's defaults while that one keeps
  // a key of its own.
  Problem bind(Action action, std::string_view value);
  // Back to the action's defaults, less those another action holds now.
  void reset(Action action);

  const std::vector<int>& of(Action action) const { return items_[index(action)]; }
  bool isDefault(Action action) const { return !set_[index(action)]; }
  std::optional<Action> actionOf(int item) const;
  // "Space, X": the action's keys as they are shown.
  std::string shownOf(Action action) const;
  const Name& name(int item) const { return names_[static_cast<std::size_t>(item)]; }
  std::optional<int> itemNamed(std::string_view name) const;

 protected:
  ActionBindings(std::span<const Name> names, const std::array<std::vector<int>, kActionCount>& defaults);
  static std::size_t index(Action action) { return static_cast<std::size_t>(action); }

 private:
  std::span<const Name> names_;
  std::array<std::vector<int>, kActionCount> defaults_;
  std::array<std::vector<int>, kActionCount> items_;
  std::array<bool, kActionCount> set_{};
};

// The keyboard's keys: the letters, the digits, the arrows, Space, Enter, Tab, Backspace, Esc,
// Pause and F1 to F12; today's keys by default (the arrows, Space, Esc, P and Pause).
class KeyBindings : public ActionBindings {
 public:
  KeyBindings();

  // What a key from the keyboard does: it reaches the game as `key`, toggles the pause, or
  // does nothing.
  struct Meaning {
    enum class Kind { Drop, Game, Pause } kind = Kind::Drop;
    Key key;
  };
  // A key the keyboard sent: bound, it does its action; during play a key of no action whose
  // own code the game reads as one is dropped, and so is a key the game never sees. At a
  // prompt (`typing`) the digits, '.', e, '-', Backspace and Enter always type, and a key
  // bound to the pause types itself.
  Meaning meaning(const Key& pressed, bool typing) const;
  // The item of a key from the keyboard, letters either case; none for a key of no name.
  std::optional<int> itemOf(const Key& pressed) const;
  // The action a key from the keyboard is bound to, if any.
  std::optional<Action> actionOfKey(const Key& pressed) const;
  const Key& keyOf(int item) const;

  // A front end that cannot see the keys `unseen` gives the actions bound to one of them
  // their defaults back: one line for each, to say on standard error.
  std::vector<std::string> forgetUnseen(std::span<const Key> unseen, std::string_view frontEnd);
};

// A gamepad's buttons, by SDL's names (a, b, x, y, back, guide, start, leftstick, rightstick,
// leftshoulder, rightshoulder, dpup, dpdown, dpleft, dpright, misc1, paddle1 to paddle4,
// touchpad), an item being the button's number in that order; today's by default (the d-pad,
// A or B to fire, Start or Back to end, no pause).
class PadBindings : public ActionBindings {
 public:
  PadBindings();
};

}  // namespace wh
