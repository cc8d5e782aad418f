#include "platform/sdl/screenshot_files.hpp"

#include <cstdio>
#include <string>
#include <system_error>

namespace wh::sdl {

std::filesystem::path nextScreenshotPath(const std::filesystem::path& folder) {
  for (long n = 1;; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "walkerhunt-%04ld.png", n);
    std::filesystem::path path = folder / name;
    std::error_code error;
    // A name that cannot even be looked at is not taken either: the save will say why.
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, error)) || n >= 99999) {
      return path;
    }
  }
}

}  // namespace wh::sdl
