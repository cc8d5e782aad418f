// What a key from the keyboard does under the player's bindings, in play and at the prompt,
// and the keys a front end cannot see.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontends/shared/key_bindings.hpp"

namespace wh {
namespace {

using Kind = KeyBindings::Meaning::Kind;

// fire on x and Enter, left on a, end on q and Esc, pause on F1: the rest today's.
KeyBindings rebound() {
  KeyBindings keys;
  for (const auto& [action, value] : std::vector<std::pair<Action, const char*>>{
           {Action::Fire, "X, Enter"}, {Action::Left, "a"}, {Action::End, "q, Esc"}, {Action::Pause, "F1"}})
    EXPECT_EQ(keys.bind(action, value).kind, ActionBindings::Problem::Kind::None) << value;
  return keys;
}

struct MeaningCase {
  const char* name;
  bool typing;
  Key pressed;
  Kind kind;
  Key key;  // the game's key, for Kind::Game
};

TEST(KeyBindings, EachKeyDoesItsActionInPlayAndTypesAtThePromptWhereItMust) {
  const KeyBindings today;
  const KeyBindings mine = rebound();
  const Key f1 = keyboard::functionKey(1);
  const std::vector<MeaningCase> todays = {
      {"an arrow", false, keys::kLeft, Kind::Game, keys::kLeft},
      {"space", false, keys::kSpace, Kind::Game, keys::kSpace},
      {"p pauses", false, "p", Kind::Pause, {}},
      {"P pauses", false, "P", Kind::Pause, {}},
      {"the pause key", false, keyboard::kPause, Kind::Pause, {}},
      {"p types at the prompt", true, "p", Kind::Game, "p"},
      {"the pause key does nothing at the prompt", true, keyboard::kPause, Kind::Drop, {}},
      {"esc clears the prompt", true, keys::kEsc, Kind::Game, keys::kEsc},
      {"a key of no action reaches the game", false, "z", Kind::Game, "z"},
      {"home, for a replay", false, keys::kHome, Kind::Game, keys::kHome},
      {"a function key of no action never reaches it", false, f1, Kind::Drop, {}},
      {"nor tab", true, keyboard::kTab, Kind::Drop, {}},
  };
  for (const auto& c : todays) {
    const auto meaning = today.meaning(c.pressed, c.typing);
    EXPECT_EQ(meaning.kind, c.kind) << c.name;
    EXPECT_EQ(meaning.key, c.key) << c.name;
  }
  const std::vector<MeaningCase> rebinds = {
      {"x fires", false, "x", Kind::Game, keys::kSpace},
      {"X too", false, "X", Kind::Game, keys::kSpace},
      {"enter fires in play", false, keys::kEnter, Kind::Game, keys::kSpace},
      {"a moves left", false, "a", Kind::Game, keys::kLeft},
      {"q ends", false, "q", Kind::Game, keys::kEsc},
      {"F1 pauses", false, f1, Kind::Pause, {}},
      // The keys set free do nothing the game reads as an action.
      {"space is free", false, keys::kSpace, Kind::Drop, {}},
      {"the left arrow is free", false, keys::kLeft, Kind::Drop, {}},
      {"p is a letter again", false, "p", Kind::Game, "p"},
      {"the right arrow keeps its place", false, keys::kRight, Kind::Game, keys::kRight},
      // At the prompt: Enter and the number's keys type, whatever they are bound to; the
      // others do their actions.
      {"enter ends the prompt's line", true, keys::kEnter, Kind::Game, keys::kEnter},
      {"a removes a character, as Left does", true, "a", Kind::Game, keys::kLeft},
      {"q clears the line, as Esc does", true, "q", Kind::Game, keys::kEsc},
      {"x types a blank, as Space does", true, "x", Kind::Game, keys::kSpace},
      {"space, unbound, types nothing", true, keys::kSpace, Kind::Drop, {}},
      {"F1, the pause, does nothing", true, f1, Kind::Drop, {}},
  };
  for (const auto& c : rebinds) {
    const auto meaning = mine.meaning(c.pressed, c.typing);
    EXPECT_EQ(meaning.kind, c.kind) << c.name;
    EXPECT_EQ(meaning.key, c.key) << c.name;
  }
  // The number's own keys type at the prompt even when bound.
  KeyBindings digits;
  ASSERT_EQ(digits.bind(Action::Up, "8, e").kind, ActionBindings::Problem::Kind::None);
  ASSERT_EQ(digits.bind(Action::Down, "Backspace").kind, ActionBindings::Problem::Kind::None);
  for (const Key& key : {Key("8"), Key("e"), Key("E"), keys::kBackspace})
    EXPECT_EQ(digits.meaning(key, true).key, key) << keyName(key);
  EXPECT_EQ(digits.meaning("8", false).key, keys::kUp);
  EXPECT_EQ(digits.meaning(keys::kBackspace, false).key, keys::kDown);
}

TEST(KeyBindings, AFrontEndThatCannotSeeAKeyGivesItsActionTheDefaultsBackAndSaysSo) {
  KeyBindings keys = rebound();
  const std::vector<Key> unseen = {keyboard::functionKey(1), keyboard::kPause};
  const auto lines = keys.forgetUnseen(unseen, "the terminal");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "walkerhunt: the terminal cannot see the key F1: pause keeps its default keys (P, Pause)");
  EXPECT_EQ(keys.meaning("p", false).kind, Kind::Pause);
  EXPECT_EQ(keys.shownOf(Action::Fire), "X, Enter");  // the others stay
  // Today's keys are never said, even where one is out of sight.
  KeyBindings today;
  EXPECT_TRUE(today.forgetUnseen(unseen, "the terminal").empty());
}

}  // namespace
}  // namespace wh
