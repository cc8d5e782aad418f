#pragma once
// The fuzzed entry points. Each takes any bytes, drives one input path of the game with them,
// and aborts (through FUZZ_CHECK) when the path misbehaves; a sanitizer catches the rest.
// libFuzzer calls them from the fuzz_* programs; the test suite replays the saved inputs.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace wh::fuzz {

// The speed prompt: the bytes become keys typed at inputNumber, the line is checked against
// an independent model of the editing, and the number against the one read from that line.
void speedPrompt(const std::uint8_t* data, std::size_t size);

// The number at the start of a line, against strtod over the same grammar.
void numberParse(const std::uint8_t* data, std::size_t size);

// A headless script: parsed or rejected with a ScriptError, and what parses writes back and
// parses again to the same script.
void script(const std::uint8_t* data, std::size_t size);

// The terminal's key parser: only keys the game knows come out, the same however the bytes
// are split into reads, and every open sequence resolves once its time has passed.
void keyParser(const std::uint8_t* data, std::size_t size);

// A failed check: libFuzzer wants a crash; the replaying test wants to name the input.
struct CheckFailed : std::runtime_error {
  using std::runtime_error::runtime_error;
};

[[noreturn]] inline void fail(const char* what, const char* file, int line) {
#ifdef WALKERHUNT_FUZZ_REPLAY
  throw CheckFailed(std::string(file) + ":" + std::to_string(line) + ": check failed: " + what);
#else
  std::fprintf(stderr, "%s:%d: check failed: %s\n", file, line, what);
  std::abort();
#endif
}

}  // namespace wh::fuzz

#define FUZZ_CHECK(condition) \
  ((condition) ? static_cast<void>(0) : ::wh::fuzz::fail(#condition, __FILE__, __LINE__))
