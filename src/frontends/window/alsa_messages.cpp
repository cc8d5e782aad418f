#include "frontends/window/alsa_messages.hpp"

#include <dlfcn.h>

namespace wh::sdl {
namespace {

void dropMessage(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

AlsaMessagesHeld::AlsaMessagesHeld() {
  // RTLD_NOLOAD: only the library already loaded (by SDL, at its audio start), never a
  // second copy; its handler is the one SDL's calls report to.
  library_ = dlopen("libasound.so.2", RTLD_NOW | RTLD_NOLOAD);
  if (library_ == nullptr) return;
  setHandler_ = reinterpret_cast<SetErrorHandler>(dlsym(library_, "snd_lib_error_set_handler"));
  if (setHandler_ != nullptr) setHandler_(&dropMessage);
}

AlsaMessagesHeld::~AlsaMessagesHeld() {
  if (setHandler_ != nullptr) setHandler_(nullptr);  // null: ALSA's default handler again
  if (library_ != nullptr) dlclose(library_);
}

}  // namespace wh::sdl
