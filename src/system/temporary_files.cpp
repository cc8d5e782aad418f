#include "system/temporary_files.hpp"

#include <unistd.h>

#include <atomic>

namespace wh {
namespace {

// A trace, a recording and a screenshot at most are open at once; room to spare. A name
// that finds no room is only not removed by a signal.
constexpr int kSlots = 32;
std::atomic<const char*> gNames[kSlots];

static_assert(std::atomic<const char*>::is_always_lock_free, "read in a signal handler");

}  // namespace

void keepTemporaryName(const char* path) {
  for (auto& slot : gNames) {
    const char* empty = nullptr;
    if (slot.compare_exchange_strong(empty, path)) return;
  }
}

void forgetTemporaryName(const char* path) {
  for (auto& slot : gNames) {
    const char* held = path;
    if (slot.compare_exchange_strong(held, nullptr)) return;
  }
}

void removeTemporaryFiles() {
  for (auto& slot : gNames) {
    const char* path = slot.exchange(nullptr);
    if (path != nullptr) ::unlink(path);
  }
}

}  // namespace wh
