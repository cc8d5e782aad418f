// A libFuzzer program for one entry point, named by WALKERHUNT_FUZZ_ENTRY at compile time.
#include "entries.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  WALKERHUNT_FUZZ_ENTRY(data, size);
  return 0;
}
