#pragma once
// The files a player saves with a key: the pictures F12 saves (walkerhunt-0001.png, -0002.png,
// ...) and the clips (walkerhunt-clip-0001.gif, ...), each under the first free number, never
// over a file, also when two games save into one folder at once.
#include <filesystem>
#include <string_view>

namespace wh {

// How one kind of file is named, and what messages call it.
struct NumberedKind {
  std::string_view prefix;  // "walkerhunt-"
  std::string_view suffix;  // ".png"
  std::string_view what;    // "screenshot"
};
inline constexpr NumberedKind kScreenshotFiles{"walkerhunt-", ".png", "screenshot"};
inline constexpr NumberedKind kClipFiles{"walkerhunt-clip-", ".gif", "clip"};

// Writes `bytes` (a whole file) to a temporary file in `folder`, then links it to the first
// name of its kind not taken (a link fails on a name that exists, however new), so that a name
// holds a whole file or nothing. Returns the name's path. Throws OutputError saying why; a
// failed save leaves no file behind.
std::filesystem::path saveNumberedFile(const std::filesystem::path& folder, const NumberedKind& kind,
                                       std::string_view bytes);

inline std::filesystem::path saveScreenshotFile(const std::filesystem::path& folder, std::string_view png) {
  return saveNumberedFile(folder, kScreenshotFiles, png);
}

}  // namespace wh
