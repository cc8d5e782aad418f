/*
 * Checks that a new screenshot gets the lowest number not in use in its folder.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/sdl/screenshot_files.hpp"

namespace wh::sdl {
namespace {

TEST(ScreenshotFiles, TakesTheFirstFreeNumber) {
  std::string pattern = (std::filesystem::temp_directory_path() / "walkerhunt-shots-XXXXXX").string();
  // mkdtemp writes the real name over the X's in place, so folder must be made from pattern after
  // this call.
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const std::filesystem::path folder = pattern;

  EXPECT_EQ(nextScreenshotPath(folder).filename(), "walkerhunt-0001.png");
  std::ofstream(folder / "walkerhunt-0001.png") << "x";
  std::ofstream(folder / "walkerhunt-0002.png") << "x";
  // The link leads nowhere, so a test that follows links would call this number free.
  std::filesystem::create_symlink("nowhere", folder / "walkerhunt-0003.png");  // taken too
  EXPECT_EQ(nextScreenshotPath(folder).filename(), "walkerhunt-0004.png");
  std::filesystem::remove(folder / "walkerhunt-0001.png");
  EXPECT_EQ(nextScreenshotPath(folder).filename(), "walkerhunt-0001.png");
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace wh::sdl
