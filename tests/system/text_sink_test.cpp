// What a block sink hands on: whole blocks as they fill, the rest at a flush, and nothing held
// twice after a failure.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "system/text_sink.hpp"

namespace wh {
namespace {

// Blocks of four bytes, each noted; the block "FAIL" is refused.
class FourBytes final : public BlockSink {
 public:
  FourBytes() : BlockSink(4) {}
  std::vector<std::string> blocks;

 private:
  void writeOut(std::string_view block) override {
    if (block == "FAIL") throw OutputError("cannot write the test T: refused");
    blocks.emplace_back(block);
  }
};

TEST(BlockSink, HandsOnWholeBlocksAsTheyFillAndTheRestAtAFlush) {
  struct Case {
    const char* name;
    std::vector<std::string> pieces;
    std::vector<std::string> blocks;  // after the pieces and a flush
  };
  const std::vector<Case> cases = {
      {"small pieces", {"ab", "c", ""}, {"abc"}},
      {"a piece that fills the block", {"ab", "cd", "e"}, {"abcd", "e"}},
      {"across a boundary", {"ab", "cde", "fghijkl"}, {"abcd", "efgh", "ijkl"}},
      {"blocks at once, from nothing held", {"abcdefghij"}, {"abcdefgh", "ij"}},
      {"nothing", {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FourBytes sink;
    for (const auto& piece : c.pieces) sink.write(piece);
    sink.flush();
    sink.flush();
    EXPECT_EQ(sink.blocks, c.blocks);
  }
}

TEST(BlockSink, AFailedBlockIsThrownOnceAndNotHandedOnAgain) {
  FourBytes sink;
  sink.write("FA");
  EXPECT_THROW(sink.write("ILok"), OutputError);
  sink.flush();
  EXPECT_TRUE(sink.blocks.empty());  // "ok" went with the failed block's write
  EXPECT_THROW(sink.write("FAIL"), OutputError);  // a whole block of its own, never held
  sink.write("xy");
  sink.flush();
  EXPECT_EQ(sink.blocks, (std::vector<std::string>{"xy"}));
}

}  // namespace
}  // namespace wh
