// Writes every float as the trace does and compares the text with std::to_chars's:
//   walkerhunt_float_text [--stride N] [--threads N]
// checks the bit patterns 0, N, 2N, ... below 2^32 (N = 1, every one of them, by default) and
// exits 1 naming the first ones that differ.
#include <algorithm>
#include <bit>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "machine/shortest_number.hpp"

namespace {

// One past the last 32-bit pattern, so it needs a 64-bit type.
constexpr std::uint64_t kPatterns = std::uint64_t{1} << 32;
constexpr int kShown = 10;

// Shared by all the workers; add takes the lock, so the count and the kept lines stay in step.
struct Mismatches {
  std::mutex lock;
  std::uint64_t count = 0;
  std::vector<std::string> shown;

  void add(std::uint32_t bits, const std::string& ours, std::string_view expected) {
    const std::lock_guard<std::mutex> hold(lock);
    // Counting goes on past the tenth, but only ten lines are kept, in the order the threads
    // report them rather than by bit pattern.
    if (++count > kShown) return;
    char line[160];
    // The expected text has no closing null, hence the explicit length.
    std::snprintf(line, sizeof line, "0x%08x: written as %s, std::to_chars gives %.*s", bits, ours.c_str(),
                  static_cast<int>(expected.size()), expected.data());
    shown.emplace_back(line);
  }
};

// Checks the patterns first, first + stride, ... below `last`.
void check(std::uint64_t first, std::uint64_t last, std::uint64_t stride, Mismatches& mismatches) {
  std::string ours;
  // The counter is 64 bits wide: a 32-bit one would wrap to 0 and never reach an end of 2^32.
  for (std::uint64_t pattern = first; pattern < last; pattern += stride) {
    const auto bits = static_cast<std::uint32_t>(pattern);
    const float value = std::bit_cast<float>(bits);
    ours.clear();
    wh::appendShortest(ours, value);
    char expected[64];
    const auto result = std::to_chars(expected, expected + sizeof expected, value);
    const std::string_view reference(expected, static_cast<std::size_t>(result.ptr - expected));
    if (ours != reference) mismatches.add(bits, ours, reference);
  }
}

std::uint64_t readCount(const char* option, const char* text) {
  char* end = nullptr;
  const unsigned long long value = std::strtoull(text, &end, 10);
  // A leftover character, as in "12x", leaves end short of the null. A number too large for
  // strtoull comes back as its maximum, which the range test refuses.
  if (*text == '\0' || *end != '\0' || value == 0 || value >= kPatterns) {
    std::fprintf(stderr, "walkerhunt_float_text: %s needs a whole number from 1 below 2^32, not \"%s\"\n",
                 option, text);
    std::exit(2);
  }
  return value;
}

}  // namespace

int main(int argc, char** argv) {
  std::uint64_t stride = 1;
  std::uint64_t threads = 6;
  for (int i = 1; i < argc; ++i) {
    const bool hasValue = i + 1 < argc;
    // An option given last, without its value, falls through to the usage message.
    if (std::strcmp(argv[i], "--stride") == 0 && hasValue) {
      stride = readCount("--stride", argv[++i]);
    } else if (std::strcmp(argv[i], "--threads") == 0 && hasValue) {
      threads = readCount("--threads", argv[++i]);
    } else {
      std::fprintf(stderr, "usage: walkerhunt_float_text [--stride N] [--threads N]\n");
      return 2;
    }
  }

  // Each thread takes a run of consecutive strides.
  const std::uint64_t steps = (kPatterns + stride - 1) / stride;
  // Rounded up so that no step is left over: 4294967296 steps on 6 threads give shares of
  // 715827883, and the last thread gets 715827881.
  const std::uint64_t share = (steps + threads - 1) / threads;
  Mismatches mismatches;
  const auto start = std::chrono::steady_clock::now();
  std::vector<std::thread> workers;
  for (std::uint64_t t = 0; t < threads; ++t) {
    // With more threads than steps the surplus ones get an empty range: a stride of 2^30 makes 4
    // steps, so the fifth of 6 threads starts and ends at 2^32.
    const std::uint64_t first = std::min(steps, t * share) * stride;
    const std::uint64_t last = std::min(steps, (t + 1) * share) * stride;
    // std::thread copies its arguments, and a struct with a mutex cannot be copied; std::ref
    // passes the shared one.
    workers.emplace_back(check, first, std::min(last, kPatterns), stride, std::ref(mismatches));
  }
  // After the joins no worker is left to write, so the results are read below without the lock.
  for (std::thread& worker : workers) worker.join();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  for (const std::string& line : mismatches.shown) std::printf("%s\n", line.c_str());
  std::printf("%llu floats (one bit pattern in %llu) in %.1f s on %llu threads: ",
              static_cast<unsigned long long>(steps), static_cast<unsigned long long>(stride), seconds,
              static_cast<unsigned long long>(threads));
  if (mismatches.count != 0) {
    std::printf("%llu written otherwise than std::to_chars\n", static_cast<unsigned long long>(mismatches.count));
    return 1;
  }
  std::printf("all as std::to_chars writes them\n");
  // The printed text may still be buffered, so success also depends on the flush and on no earlier
  // write error.
  return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}
