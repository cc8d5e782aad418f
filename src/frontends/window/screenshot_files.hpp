#pragma once
// The pictures F12 saves: walkerhunt-0001.png, -0002.png, ... each under the first free
// number, never over a file, also when two games save into one folder at once.
#include <filesystem>
#include <string_view>

namespace wh::sdl {

// Writes `png` (a whole file's bytes) to a temporary file in `folder`, then links it to the
// first walkerhunt-NNNN.png not taken (a link fails on a name that exists, however new), so
// that a name holds a whole picture or nothing. Returns the name's path. Throws OutputError
// saying why; a failed save leaves no file behind.
std::filesystem::path saveScreenshotFile(const std::filesystem::path& folder,
                                         std::string_view png);

}  // namespace wh::sdl
