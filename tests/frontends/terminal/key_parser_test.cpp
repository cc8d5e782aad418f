/*
 * Feeds bytes to KeyParser with made-up arrival times and checks which keys come out. The
 * difficulty is that an Esc byte may be a key or the start of a sequence, and the terminal's
 * answers arrive on the same input as typing. The parser therefore holds an unfinished sequence
 * until more bytes come or a timeout passes. Callers give it the time with feed() and expire(), so
 * no test has to sleep, and times must not go backwards. Most cases are rows of one table played
 * by run(); the last test looks at the deadline directly.
 */
#include "frontends/terminal/key_parser.hpp"
#include "frontends/shared/key_bindings.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

namespace wh::terminal {
namespace {

// One arrival of bytes; `at` in seconds.
struct Chunk {
  // May be empty, which stands for a read that returned nothing.
  std::string bytes;
  double at;
};

struct ParserCase {
  const char* name;
  std::vector<Chunk> chunks;
  double settleAt;  // expire() is called at this time after the last chunk
  // The keys from all chunks and from the final expire(), in order.
  std::vector<Key> expected;
  double answersUntil = 0;  // the terminal's answers may come until then
};

// Plays one case on a fresh parser. All calls add to the same list, so the keys' order across
// chunks is checked as well.
std::vector<Key> run(const ParserCase& c) {
  KeyParser parser;
  // Set before any byte is fed. The default of 0 leaves the short timeout in force, as the lone
  // Esc cases show.
  parser.awaitAnswers(c.answersUntil);
  std::vector<Key> out;
  for (const Chunk& chunk : c.chunks) parser.feed(chunk.bytes, chunk.at, out);
  // Without this a lone Esc at the end would stay held, since no later byte comes to settle it.
  parser.expire(c.settleAt, out);
  return out;
}

const Key kA = "a";
Key F(int n) { return keyboard::functionKey(n); }

// Named, so that the test's name stays the same from build to build.
void PrintTo(const ParserCase& c, std::ostream* out) { *out << c.name; }

// Needs no setup of its own; it only carries the parameter to the test.
class KeyParserTable : public ::testing::TestWithParam<ParserCase> {};

TEST_P(KeyParserTable, TurnsBytesIntoKeys) {
  const ParserCase& c = GetParam();
  EXPECT_EQ(run(c), c.expected) << c.name;
}

// Added to a case to settle it fully, so that what is expected does not depend on the exact
// timeout.
const double kLate = 10.0;  // long after every timeout
const double kAwaited = 100.0;  // answers may come until then

INSTANTIATE_TEST_SUITE_P(
    Cases, KeyParserTable,
    ::testing::Values(
        ParserCase{"csi arrows", {{"\x1b[A\x1b[B\x1b[C\x1b[D", 0}}, kLate,
                   {keys::kUp, keys::kDown, keys::kRight, keys::kLeft}},
        ParserCase{"ss3 arrows", {{"\x1bOA\x1bOB\x1bOC\x1bOD", 0}}, kLate,
                   {keys::kUp, keys::kDown, keys::kRight, keys::kLeft}},
        ParserCase{"ctrl and shift arrows", {{"\x1b[1;5A\x1b[1;2D", 0}}, kLate,
                   {keys::kUp, keys::kLeft}},
        ParserCase{"space, letters, digits", {{" x7.", 0}}, kLate, {" ", "x", "7", "."}},
        ParserCase{"enter as cr, lf, and crlf once", {{"\r\n\n\r", 0}}, kLate,
                   {keys::kEnter, keys::kEnter, keys::kEnter}},
        ParserCase{"backspace as del and bs", {{"\x7f\x08", 0}}, kLate,
                   {keys::kBackspace, keys::kBackspace}},
        ParserCase{"lone esc after the timeout", {{"\x1b", 0}}, 0.041, {keys::kEsc}},
        ParserCase{"lone esc not before the timeout", {{"\x1b", 0}}, 0.039, {}},
        ParserCase{"an empty read does not hold a lone esc", {{"\x1b", 0}, {"", 0.03}}, 0.041,
                   {keys::kEsc}},
        ParserCase{"esc then a key after the timeout", {{"\x1b", 0}, {" ", 0.05}}, kLate,
                   {keys::kEsc, " "}},
        ParserCase{"esc esc is two escs", {{"\x1b\x1b", 0}}, kLate, {keys::kEsc, keys::kEsc}},
        ParserCase{"esc then an arrow", {{"\x1b\x1b[A", 0}}, kLate, {keys::kEsc, keys::kUp}},
        ParserCase{"split after esc", {{"\x1b", 0}, {"[A", 0.01}}, kLate, {keys::kUp}},
        ParserCase{"split inside parameters", {{"\x1b[1;", 0}, {"5", 0.02}, {"C", 0.03}}, kLate,
                   {keys::kRight}},
        ParserCase{"split ss3", {{"\x1bO", 0}, {"B", 0.03}}, kLate, {keys::kDown}},
        ParserCase{"split, the second part too late", {{"\x1b[", 0}, {"A", 0.1}}, kLate,
                   {"A"}},
        // The function keys come for the bindings; modified ones and Delete are dropped.
        ParserCase{"function keys",
                   {{"\x1bOP\x1bOS\x1b[15~\x1b[21~\x1b[24~\x1b[11~\x1b[[A\x1b[[E", 0}}, kLate,
                   {F(1), F(4), F(5), F(10), F(12), F(1), F(1), F(5)}},
        ParserCase{"modified function keys and delete ignored",
                   {{"\x1b[15;2~a\x1b[3~\x1bO2Pa\x1b[1;2P", 0}}, kLate, {kA, kA}},
        ParserCase{"a cursor report is no F3", {{"\x1b[12;40R" "a", 0}}, kLate, {kA}},
        ParserCase{"alt chord ignored", {{"\x1b" "a" "a", 0}}, kLate, {kA}},
        ParserCase{"bracketed paste markers ignored", {{"\x1b[200~ab\x1b[201~", 0}}, kLate,
                   {"a", "b"}},
        ParserCase{"control byte breaks a sequence and counts", {{"\x1b[1\r", 0}}, kLate,
                   {keys::kEnter}},
        ParserCase{"overlong sequence dropped up to its end", {{"\x1b[" + std::string(40, '1') + "Aa", 0}},
                   kLate, {kA}},
        ParserCase{"late device attributes dropped",
                   {{"\x1b[?63;1;2;3;4;6;9;15;16;22;28;29;30;31;32c" "a", 0}}, kLate, {kA}},
        ParserCase{"kitty's answer dropped", {{"\x1b_Gi=31;OK\x1b\\" "a", 0}}, kLate, {kA}},
        ParserCase{"kitty's answer split across reads", {{"\x1b_Gi=31;", 0}, {"OK\x1b\\" "a", 0.01}},
                   kLate, {kA}},
        ParserCase{"graphics size and window reports dropped",
                   {{"\x1b[?2;0;1000;1000S\x1b[4;600;960t\x1b[6;13;6t" "a", 0}}, kLate, {kA}},
        ParserCase{"an osc answer ends on bel", {{"\x1b]11;rgb:0000/0000/0000\x07" "a", 0}}, kLate,
                   {kA}},
        ParserCase{"a string cut off by an arrow", {{"\x1b_Gi=31\x1b[A", 0}}, kLate, {keys::kUp}},
        ParserCase{"a string broken off is dropped after the timeout", {{"\x1b_Gi", 0}, {"a", 0.1}},
                   kLate, {kA}},
        ParserCase{"tab is a key of its own", {{"\t", 0}}, kLate, {keyboard::kTab}},
        ParserCase{"other control and non-ascii bytes ignored", {{"\x01\xc3\xa9" "a", 0}}, kLate,
                   {kA}},
        // Answers in parts further apart than an Esc's timeout.
        ParserCase{"awaited answer split after esc", {{"\x1b", 5}, {"[?62;4c", 5.1}}, kLate, {},
                   kAwaited},
        ParserCase{"awaited answer split after esc [", {{"\x1b[", 5}, {"?62;4c", 5.5}}, kLate, {},
                   kAwaited},
        ParserCase{"awaited window report in parts", {{"\x1b[4;6", 5}, {"24;9", 5.3}, {"90t", 5.6}},
                   kLate, {}, kAwaited},
        ParserCase{"awaited kitty answer split after esc", {{"\x1b", 5}, {"_Gi=31;OK\x1b\\", 5.3}},
                   kLate, {}, kAwaited},
        ParserCase{"awaited: a lone esc is held a second", {{"\x1b", 5}}, 5.9, {}, kAwaited},
        ParserCase{"awaited: a lone esc is the key after a second", {{"\x1b", 5}}, 6.01,
                   {keys::kEsc}, kAwaited},
        ParserCase{"awaited: a held esc then a key is the esc and the key", {{"\x1b", 5}, {" ", 5.2}},
                   kLate, {keys::kEsc, " "}, kAwaited},
        ParserCase{"awaited: arrows at once", {{"\x1b[A\x1b", 5}, {"[B", 5.3}}, kLate,
                   {keys::kUp, keys::kDown}, kAwaited},
        ParserCase{"nothing awaited after the device attributes", {{"\x1b[?62c", 5}, {"\x1b", 5.1}},
                   5.15, {keys::kEsc}, kAwaited},
        ParserCase{"nothing awaited after the time", {{"\x1b", 101}}, 101.05, {keys::kEsc},
                   kAwaited},
        ParserCase{"the rest of an answer after an esc given up on", {{"\x1b", 0}, {"[?62;4c" "a", 0.1}},
                   kLate, {keys::kEsc, kA}},
        ParserCase{"the rest of an answer after esc [ given up on", {{"\x1b[", 0}, {"?62;4c" "a", 0.1}},
                   kLate, {kA}},
        ParserCase{"the rest of a window report after esc [ given up on",
                   {{"\x1b[", 0}, {"4;624;990t" "a", 0.5}}, kLate, {kA}},
        ParserCase{"the rest of kitty's answer after an esc given up on",
                   {{"\x1b", 0}, {"_Gi=31;OK\x1b\\" "a", 0.2}}, kLate, {keys::kEsc, kA}},
        ParserCase{"the rest of xterm's version after an esc given up on",
                   {{"\x1b", 0}, {"P>|XTerm(390)\x1b\\" "a", 0.2}}, kLate, {keys::kEsc, kA}},
        ParserCase{"the rest a second later is typed", {{"\x1b[", 0}, {"?6", 1.5}}, kLate,
                   {"?", "6"}}),
    [](const ::testing::TestParamInfo<ParserCase>& info) {
      // GoogleTest takes only letters, digits and underscores in these names, and they must differ
      // from each other. "split ss3" becomes "split_ss3"; two names that differ only in
      // punctuation would clash.
      std::string name = info.param.name;
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

TEST(KeyParser, DeadlineFollowsTheLastByteOfAnOpenSequence) {
  KeyParser parser;
  std::vector<Key> out;
  // With nothing held there is no deadline, so a caller has nothing to wake up for.
  EXPECT_FALSE(parser.deadline());
  parser.feed("\x1b", 1.0, out);
  // Stops the test here if there is none, as the next line reads the value.
  ASSERT_TRUE(parser.deadline());
  EXPECT_DOUBLE_EQ(*parser.deadline(), 1.0 + KeyParser::kEscTimeout);
  // Each part comes within the timeout of the one before, though the whole takes 0.06 s: the
  // deadline is counted from the latest bytes, not from the Esc.
  parser.feed("[1;", 1.03, out);
  EXPECT_DOUBLE_EQ(*parser.deadline(), 1.03 + KeyParser::kEscTimeout);
  // The final A completes the sequence, which closes it and takes the deadline away. Ctrl with the
  // arrow counts as the plain arrow.
  parser.feed("5A", 1.06, out);
  EXPECT_FALSE(parser.deadline());
  EXPECT_EQ(out, std::vector<Key>{keys::kUp});
}

}  // namespace
}  // namespace wh::terminal
