#pragma once
// Names for the pictures F12 saves: walkerhunt-0001.png, -0002.png, ... the first free one.
#include <filesystem>

namespace wh::sdl {

std::filesystem::path nextScreenshotPath(const std::filesystem::path& folder);

}  // namespace wh::sdl
