// Replays every saved fuzz input through its entry point: the seed corpus and the inputs
// that once found a fault (regressions/), which must stay fixed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "entries.hpp"

namespace wh::fuzz {
namespace {

namespace fs = std::filesystem;

struct Target {
  const char* name;
  void (*entry)(const std::uint8_t*, std::size_t);
};

const Target kTargets[] = {
    {"speed_prompt", speedPrompt},
    {"number_parse", numberParse},
    {"script", script},
    {"key_parser", keyParser},
};

std::vector<fs::path> inputs(const char* target) {
  std::vector<fs::path> files;
  for (const char* set : {"corpus", "regressions"}) {
    const fs::path dir = fs::path(WALKERHUNT_FUZZ_DATA) / set / target;
    if (!fs::is_directory(dir)) continue;
    for (const auto& entry : fs::directory_iterator(dir))
      if (entry.is_regular_file()) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// Named, so that the test's name stays the same from build to build.
void PrintTo(const Target& target, std::ostream* out) { *out << target.name; }

class Replay : public ::testing::TestWithParam<Target> {};

TEST_P(Replay, EverySavedInputPasses) {
  const auto files = inputs(GetParam().name);
  EXPECT_FALSE(files.empty()) << "no saved inputs for " << GetParam().name;
  for (const fs::path& file : files) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
    try {
      GetParam().entry(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    } catch (const CheckFailed& failed) {
      ADD_FAILURE() << file << ": " << failed.what();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Fuzz, Replay, ::testing::ValuesIn(kTargets),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace wh::fuzz
