// The key buffer, pollKey, the poll limit and key names.
#include <gtest/gtest.h>

#include "support/rig.hpp"

namespace wh::test {
namespace {

TEST(KeyBuffer, KeepsOrderAndDropsWhatComesOnTopOfFifteen) {
  KeyBuffer buffer;
  for (int i = 0; i < 20; ++i) EXPECT_EQ(buffer.push(Key(1, static_cast<char>('a' + i))), i < 15) << i;
  EXPECT_EQ(buffer.size(), 15u);
  for (int i = 0; i < 15; ++i) EXPECT_EQ(buffer.take(), Key(1, static_cast<char>('a' + i)));
  EXPECT_EQ(buffer.take(), "");
  EXPECT_FALSE(buffer.push(""));  // no key is no key
  EXPECT_TRUE(buffer.empty());
}

TEST(KeyBuffer, AHeldKeysRepeatEntersOnlyWhileNoEarlierCopyOfItWaits) {
  KeyBuffer buffer;
  EXPECT_TRUE(buffer.pushRepeat(keys::kLeft));
  EXPECT_FALSE(buffer.pushRepeat(keys::kLeft));  // the first still waits
  EXPECT_TRUE(buffer.pushRepeat(keys::kUp));     // another key is no copy
  EXPECT_TRUE(buffer.push(keys::kLeft));         // typed keys queue as ever
  EXPECT_FALSE(buffer.pushRepeat(keys::kLeft));
  EXPECT_EQ(buffer.take(), keys::kLeft);
  EXPECT_FALSE(buffer.pushRepeat(keys::kLeft));  // one copy still waits behind Up
  EXPECT_EQ(buffer.take(), keys::kUp);
  EXPECT_EQ(buffer.take(), keys::kLeft);
  EXPECT_TRUE(buffer.pushRepeat(keys::kLeft));   // taken: the repeat is welcome again

  // A repeat is a key like any other on top of a full buffer.
  for (int i = 0; i < 14; ++i) buffer.push(Key(1, static_cast<char>('a' + i)));
  EXPECT_FALSE(buffer.pushRepeat(keys::kSpace));
  EXPECT_EQ(buffer.size(), KeyBuffer::kCapacity);
}

TEST(PollKey, TakesOneKeyAPollWithoutWaiting) {
  Script script;
  script.keys = {{2, "a"}, {2, keys::kUp}, {4, keys::kEsc}, {2, "b"}};
  Rig rig(script);
  // The keys of poll 2 arrive together, in the order written, and wait ahead of poll 4's.
  const Key expected[] = {"", "a", keys::kUp, "b", keys::kEsc, ""};
  for (const Key& key : expected) EXPECT_EQ(rig.services.pollKey(), key);
  EXPECT_EQ(rig.services.pollCount(), 6);
  EXPECT_EQ(rig.frontEnd.monotonicSeconds(), 0.0);  // no time went by
  EXPECT_EQ(rig.frontEnd.presents(), 0);
}

TEST(PollKey, ScriptKeysGoThroughTheFifteenKeyBuffer) {
  Script script;
  for (int i = 0; i < 20; ++i) script.keys.push_back({1, Key(1, static_cast<char>('a' + i))});
  Rig rig(script);
  for (int i = 0; i < 15; ++i) EXPECT_EQ(rig.services.pollKey(), Key(1, static_cast<char>('a' + i)));
  EXPECT_EQ(rig.services.pollKey(), "");
}

TEST(PollKey, ThePollLimitEndsTheRunBeforeTheNextPoll) {
  Rig rig;
  rig.run.limitPolls(3);
  for (int i = 0; i < 3; ++i) rig.services.pollKey();
  try {
    rig.services.pollKey();
    ADD_FAILURE() << "no end at the limit";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.ending, Ending::Limit);
  }
  EXPECT_EQ(rig.services.pollCount(), 3);
}

TEST(KeyNames, ReadBackToTheSameKey) {
  const std::pair<Key, const char*> cases[] = {
      {keys::kEsc, "esc"},     {keys::kSpace, "space"}, {keys::kUp, "up"},
      {keys::kDown, "down"},   {keys::kLeft, "left"},   {keys::kRight, "right"},
      {keys::kEnter, "enter"}, {keys::kBackspace, "backspace"},
      {"a", "a"},              {"#", "#"},              {"~", "~"},
      {"\t", "code9"},         {std::string("\0;", 2), "scan59"},
  };
  for (const auto& [key, name] : cases) {
    EXPECT_EQ(keyName(key), name);
    EXPECT_EQ(keyFromName(name), key) << name;
  }
  EXPECT_EQ(keyName(""), "");
  for (const char* bad : {"", "ab", "Esc", "code", "code256", "scanx", " "})
    EXPECT_FALSE(keyFromName(bad).has_value()) << '"' << bad << '"';
}

}  // namespace
}  // namespace wh::test
