// A libFuzzer program for one entry point, named by WH_FUZZ_ENTRY at compile time.
#include "entries.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  WH_FUZZ_ENTRY(data, size);
  return 0;
}
