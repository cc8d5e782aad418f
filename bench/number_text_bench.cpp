// The cost of writing a trace's numbers: the shortest text of a float that reads back, as the
// trace writes it, beside std::to_chars doing the same.
#include <benchmark/benchmark.h>

#include <charconv>
#include <random>
#include <string>
#include <vector>

#include "machine/shortest_number.hpp"

namespace {

// Numbers as a trace has them: random draws in [0, 1) and coordinates, half of each.
std::vector<float> traceLikeNumbers() {
  std::mt19937 random(5);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  std::uniform_real_distribution<float> place(-400.0f, 400.0f);
  std::vector<float> numbers;
  for (int i = 0; i < 4096; ++i) numbers.push_back(i % 2 ? unit(random) : place(random));
  return numbers;
}

// Writes every number with `write` and a comma after it, as a trace's arrays have them.
template <typename Write>
void writeNumbers(benchmark::State& state, Write write) {
  const std::vector<float> numbers = traceLikeNumbers();
  std::string text;
  for (auto _ : state) {
    text.clear();
    for (const float value : numbers) {
      write(text, value);
      text += ',';
    }
    benchmark::DoNotOptimize(text.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(numbers.size()));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

void BM_ShortestNumber(benchmark::State& state) {
  writeNumbers(state, [](std::string& text, float value) { wh::appendShortest(text, value); });
}
BENCHMARK(BM_ShortestNumber);

void BM_ToChars(benchmark::State& state) {
  writeNumbers(state, [](std::string& text, float value) {
    char number[32];
    const auto result = std::to_chars(number, number + sizeof number, value);
    text.append(number, result.ptr);
  });
}
BENCHMARK(BM_ToChars);

}  // namespace
