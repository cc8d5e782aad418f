// The player's keys and buttons for the game's actions, and what a key does under them.
#include "frontends/shared/key_bindings.hpp"

#include <algorithm>
#include <cctype>

#include "system/user_messages.hpp"

namespace wh {
namespace {

// In the order of the Action enumerators, since actionName() uses the enumerator's value as the
// index; reorder one and the other must follow.
constexpr std::array<std::string_view, kActionCount> kActionNames = {"left", "right", "up", "down",
                                                                     "fire", "end",  "pause"};

// The sizes are compared first because std::equal reads as many characters of `b` as `a` has. The
// casts matter too: std::tolower is undefined for a negative char.
bool sameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// Strips spaces and tabs at both ends and returns a view into the caller's text. A blank text
// returns early, as substr() from npos would throw.
std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// ---- The keyboard's list: the letters, the digits, the arrows, the named keys, F1 to F12.
constexpr int kLetters = 0;
// Indices into kKeyNames and keyList(): the 26 letters take 0 to 25 and the digits 26 to 35, so Up
// is 36. Moving a name in the table means moving these as well.
constexpr int kUpItem = 36, kDownItem = 37, kLeftItem = 38, kRightItem = 39;
constexpr int kSpaceItem = 40, kEscItem = 44, kPauseItem = 45;
// 26 letters, 10 digits, 10 named keys and 12 function keys.
constexpr std::size_t kKeyCount = 58;

// The keys' names, in the list's order: as the settings write them and as they are shown.
constexpr std::array<ActionBindings::Name, kKeyCount> kKeyNames = {{
    {"a", "A"}, {"b", "B"}, {"c", "C"}, {"d", "D"}, {"e", "E"}, {"f", "F"}, {"g", "G"}, {"h", "H"},
    {"i", "I"}, {"j", "J"}, {"k", "K"}, {"l", "L"}, {"m", "M"}, {"n", "N"}, {"o", "O"}, {"p", "P"},
    {"q", "Q"}, {"r", "R"}, {"s", "S"}, {"t", "T"}, {"u", "U"}, {"v", "V"}, {"w", "W"}, {"x", "X"},
    {"y", "Y"}, {"z", "Z"},
    {"0", "0"}, {"1", "1"}, {"2", "2"}, {"3", "3"}, {"4", "4"}, {"5", "5"}, {"6", "6"}, {"7", "7"},
    {"8", "8"}, {"9", "9"},
    {"Up", "Up"}, {"Down", "Down"}, {"Left", "Left"}, {"Right", "Right"}, {"Space", "Space"},
    {"Enter", "Enter"}, {"Tab", "Tab"}, {"Backspace", "Backspace"}, {"Esc", "Esc"},
    {"Pause", "Pause"},
    {"F1", "F1"}, {"F2", "F2"}, {"F3", "F3"}, {"F4", "F4"}, {"F5", "F5"}, {"F6", "F6"},
    {"F7", "F7"}, {"F8", "F8"}, {"F9", "F9"}, {"F10", "F10"}, {"F11", "F11"}, {"F12", "F12"},
}};

// The keys themselves, as a front end sends them: a letter or a digit as itself.
const std::array<Key, kKeyCount>& keyList() {
  // Built on the first call and kept, so the references keyOf() hands out stay valid.
  static const std::array<Key, kKeyCount> list = [] {
    // Must run in the order of kKeyNames from "Up" to "Pause", or a name would stand for another
    // key.
    const std::array<const Key*, 10> named = {&keys::kUp,        &keys::kDown,    &keys::kLeft,
                                              &keys::kRight,     &keys::kSpace,   &keys::kEnter,
                                              &keyboard::kTab,   &keys::kBackspace, &keys::kEsc,
                                              &keyboard::kPause};
    std::array<Key, kKeyCount> made;
    std::size_t i = 0;
    // Letters and digits have one-character, lower-case names, so the name's first character is
    // the key itself.
    for (; i < static_cast<std::size_t>(kUpItem); ++i) made[i] = Key(1, kKeyNames[i].name[0]);
    // These fill items 36 to 45, and the function keys then take 46 to 57, the end of the array.
    for (const Key* key : named) made[i++] = *key;
    for (int n = 1; n <= 12; ++n) made[i++] = keyboard::functionKey(n);
    return made;
  }();
  return list;
}

// One list per action, in the enumerators' order. The pause has two: P, which is 15 ('p' - 'a'),
// and the Pause key, 45.
std::array<std::vector<int>, kActionCount> keyDefaults() {
  return {{{kLeftItem}, {kRightItem}, {kUpItem}, {kDownItem}, {kSpaceItem}, {kEscItem},
           {kLetters + ('p' - 'a'), kPauseItem}}};
}

// ---- The gamepad's list: SDL's button names, in the order of its button numbers.
constexpr std::array<ActionBindings::Name, 21> kPadNames = {{
    {"a", "A"}, {"b", "B"}, {"x", "X"}, {"y", "Y"}, {"back", "Back"}, {"guide", "Guide"},
    {"start", "Start"}, {"leftstick", "leftstick"}, {"rightstick", "rightstick"},
    {"leftshoulder", "leftshoulder"}, {"rightshoulder", "rightshoulder"}, {"dpup", "dpup"},
    {"dpdown", "dpdown"}, {"dpleft", "dpleft"}, {"dpright", "dpright"}, {"misc1", "misc1"},
    {"paddle1", "paddle1"}, {"paddle2", "paddle2"}, {"paddle3", "paddle3"},
    {"paddle4", "paddle4"}, {"touchpad", "touchpad"},
}};

// Indices into kPadNames, to be kept in step with it.
constexpr int kPadA = 0, kPadB = 1, kPadBack = 4, kPadStart = 6;
constexpr int kPadUp = 11, kPadDown = 12, kPadLeft = 13, kPadRight = 14;

// The last list, the pause's, is empty on purpose; bind() allows for an action that starts with
// nothing.
std::array<std::vector<int>, kActionCount> padDefaults() {
  return {{{kPadLeft}, {kPadRight}, {kPadUp}, {kPadDown}, {kPadA, kPadB}, {kPadStart, kPadBack}, {}}};
}

// The characters a number such as -1.5e3 is written with, and the two keys that edit and end the
// entry. meaning() asks this before it looks at the bindings.
bool typesAtPrompt(const Key& key) {
  if (key == keys::kBackspace || key == keys::kEnter) return true;
  if (key.size() != 1) return false;
  const char c = key[0];
  return (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '-';
}

// The keys whose own code the game reads as an action.
bool actsInTheGame(const Key& key) {
  // The pause's game key is empty and is skipped, so an empty key never counts as an action's.
  for (const Action action : kActions)
    if (!gameKeyOf(action).empty() && key == gameKeyOf(action)) return true;
  return false;
}

bool neverSeenByTheGame(const Key& key) {
  if (key == keyboard::kTab || key == keyboard::kPause) return true;
  for (int n = 1; n <= 12; ++n)
    if (key == keyboard::functionKey(n)) return true;
  return false;
}

}  // namespace

std::string_view actionName(Action action) { return kActionNames[static_cast<std::size_t>(action)]; }

// Matches the exact lower-case name, unlike itemNamed(), which ignores case.
std::optional<Action> actionNamed(std::string_view name) {
  for (const Action action : kActions)
    if (actionName(action) == name) return action;
  return std::nullopt;
}

// Returns a reference, so the empty key for the pause is a static that outlives the call.
const Key& gameKeyOf(Action action) {
  static const Key kNone;
  switch (action) {
    case Action::Left: return keys::kLeft;
    case Action::Right: return keys::kRight;
    case Action::Up: return keys::kUp;
    case Action::Down: return keys::kDown;
    case Action::Fire: return keys::kSpace;
    case Action::End: return keys::kEsc;
    case Action::Pause: break;
  }
  return kNone;
}

Key keyboard::functionKey(int number) {
  // F1 gives 58 + 1 = 59 and F10 gives 68; the codes then jump, so F11 gives 122 + 11 = 133. The
  // leading zero byte keeps such a key apart from a typed character.
  const int scan = number <= 10 ? 58 + number : 122 + number;
  return Key{'\0', static_cast<char>(scan)};
}

// ---- ActionBindings

ActionBindings::ActionBindings(std::span<const Name> names,
                               const std::array<std::vector<int>, kActionCount>& defaults)
    : names_(names), defaults_(defaults), items_(defaults) {}

std::optional<int> ActionBindings::itemNamed(std::string_view name) const {
  for (std::size_t i = 0; i < names_.size(); ++i)
    if (sameName(names_[i].name, name)) return static_cast<int>(i);
  return std::nullopt;
}

// An item belongs to one action at most: bind() and reset() both keep it so, and the first holder
// found is the only one.
std::optional<Action> ActionBindings::actionOf(int item) const {
  for (const Action action : kActions) {
    const auto& items = of(action);
    if (std::find(items.begin(), items.end(), item) != items.end()) return action;
  }
  return std::nullopt;
}

// Works on local copies and writes the members only at the end, so an early return leaves the
// bindings untouched. Names are checked from left to right, and the first problem found is the one
// reported.
ActionBindings::Problem ActionBindings::bind(Action action, std::string_view value) {
  std::vector<int> chosen;
  if (trimmed(value).empty()) return {Problem::Kind::Empty, "", action};
  for (;;) {
    const auto comma = value.find(',');
    // Without a comma, `comma` is npos and substr() takes all that is left. An empty entry, as
    // after the comma in "x,", matches no name and is reported as Unknown.
    const std::string_view name = trimmed(value.substr(0, comma));
    const auto item = itemNamed(name);
    if (!item) return {Problem::Kind::Unknown, std::string(name), action};
    // Only a holder with a setting of its own refuses the key. One still on its defaults may give
    // it up below, and the action itself may name a key it already has.
    if (const auto holder = actionOf(*item); holder && *holder != action && !isDefault(*holder))
      return {Problem::Kind::Taken, std::string(name), *holder};
    // A key named twice, as in "x, x", is kept once.
    if (std::find(chosen.begin(), chosen.end(), *item) == chosen.end()) chosen.push_back(*item);
    if (comma == std::string_view::npos) break;
    value = value.substr(comma + 1);
  }
  // What the other actions keep of their defaults.
  auto kept = items_;
  for (const Action other : kActions) {
    // Actions with their own settings need no look here: a key of theirs was already refused as
    // Taken.
    if (other == action || !isDefault(other)) continue;
    auto& items = kept[index(other)];
    // Only an action that had keys can be left without. Binding fire to "p" leaves the pause its
    // Pause key, but binding it to "Up" would empty up and is refused. The gamepad's pause starts
    // empty and must not block every binding.
    const bool had = !items.empty();
    std::erase_if(items, [&](int item) { return std::find(chosen.begin(), chosen.end(), item) != chosen.end(); });
    if (had && items.empty()) return {Problem::Kind::LeavesNone, "", other};
  }
  // Nothing can be refused from here on, so the new state goes in as a whole.
  kept[index(action)] = std::move(chosen);
  items_ = std::move(kept);
  // Marks that a setting was made, even one that names the default keys; other actions can then no
  // longer take them.
  set_[index(action)] = true;
  return {};
}

void ActionBindings::reset(Action action) {
  std::vector<int> items = defaults_[index(action)];
  // items_ is still unchanged while this looks up holders, so a default the action holds now, or
  // that nobody holds, stays.
  std::erase_if(items, [&](int item) {
    const auto holder = actionOf(item);
    return holder && *holder != action;
  });
  items_[index(action)] = std::move(items);
  set_[index(action)] = false;
}

std::string ActionBindings::shownOf(Action action) const {
  std::string text;
  for (const int item : of(action)) {
    if (!text.empty()) text += ", ";
    text += name(item).shown;
  }
  return text;
}

// ---- KeyBindings

KeyBindings::KeyBindings() : ActionBindings(kKeyNames, keyDefaults()) {}

// `item` must be an index from the list, 0 to 57; it is not checked.
const Key& KeyBindings::keyOf(int item) const { return keyList()[static_cast<std::size_t>(item)]; }

std::optional<int> KeyBindings::itemOf(const Key& pressed) const {
  // A capital is looked up as its small letter, since the list holds only those: "A" finds item 0.
  // The second call gets a lower-case key, so it goes no deeper.
  if (pressed.size() == 1 && std::isupper(static_cast<unsigned char>(pressed[0])))
    return itemOf(Key(1, static_cast<char>(std::tolower(static_cast<unsigned char>(pressed[0])))));
  const auto& keys = keyList();
  const auto it = std::find(keys.begin(), keys.end(), pressed);
  if (it == keys.end()) return std::nullopt;
  return static_cast<int>(it - keys.begin());
}

std::optional<Action> KeyBindings::actionOfKey(const Key& pressed) const {
  const auto item = itemOf(pressed);
  return item ? actionOf(*item) : std::nullopt;
}

// The order of the tests decides. With fire bound to x alone, x reaches the game as Space during
// play, while Space itself has no action left and is dropped.
KeyBindings::Meaning KeyBindings::meaning(const Key& pressed, bool typing) const {
  using Kind = Meaning::Kind;
  // Comes before the bindings, so that a player who bound e or 5 to an action can still type a
  // number.
  if (typing && typesAtPrompt(pressed)) return {Kind::Game, pressed};
  if (const auto item = itemOf(pressed)) {
    if (const auto action = actionOf(*item)) {
      if (*action != Action::Pause) return {Kind::Game, gameKeyOf(*action)};
      if (!typing) return {Kind::Pause, {}};
      // At a prompt the pause does nothing: its key types, when it is a character.
      return pressed.size() == 1 ? Meaning{Kind::Game, pressed} : Meaning{};
    }
  }
  // Only keys without an action get here. An arrow bound to nothing would still steer if it went
  // through as itself; other keys pass unchanged.
  if (actsInTheGame(pressed) || neverSeenByTheGame(pressed)) return {};
  return {Kind::Game, pressed};
}

std::vector<std::string> KeyBindings::forgetUnseen(std::span<const Key> unseen, std::string_view frontEnd) {
  std::vector<std::string> lines;
  for (const Action action : kActions) {
    // Defaults are left alone even when one of their keys is unseen, as there is nothing to go
    // back to.
    if (isDefault(action)) continue;
    for (const int item : of(action)) {
      if (std::find(unseen.begin(), unseen.end(), keyOf(item)) == unseen.end()) continue;
      const std::string key(name(item).shown);
      reset(action);
      // Written after reset(), so shownOf() lists the keys the action has now.
      lines.push_back(messageLine(std::string(frontEnd) + " cannot see the key " + key + ": " +
                                  std::string(actionName(action)) + " keeps its default keys (" +
                                  shownOf(action) + ")"));
      // reset() has replaced the list this loop walks, so going on would use dead iterators. It
      // also keeps to one line per action.
      break;
    }
  }
  return lines;
}

// ---- PadBindings

PadBindings::PadBindings() : ActionBindings(kPadNames, padDefaults()) {}

}  // namespace wh
