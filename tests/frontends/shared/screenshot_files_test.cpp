/*
 * Saves screenshots into real temporary folders and checks the names and contents left on disk.
 * Each test makes its own Folder, calls saveScreenshotFile on it and reads the result back through
 * names() and contents(). The cases cover the choice of a number, two processes saving side by
 * side, and saves that fail. The failing case changes limits that hold for the whole process, so
 * it must put them back before another test runs.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "system/output_file.hpp"
#include "frontends/shared/numbered_files.hpp"

namespace wh::sdl {
namespace {

namespace fs = std::filesystem;

// Owns a new directory for one test and deletes it with all it holds on destruction. mkdtemp
// overwrites the X's in place, so the pattern must be a writable string, and the path is taken
// from it afterwards.
struct Folder {
  fs::path path;
  Folder() {
    std::string pattern = (fs::temp_directory_path() / "walkerhunt-shots-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "no temporary folder";
    path = pattern;
  }
  ~Folder() { fs::remove_all(path); }
  // The iterator lists directory entries without following links, so a dangling link counts as a
  // name.
  std::set<std::string> names() const {
    std::set<std::string> found;
    for (const auto& entry : fs::directory_iterator(path)) found.insert(entry.path().filename());
    return found;
  }
};

std::string contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(ScreenshotFiles, TakesTheFirstFreeNumberAndNeverAnExistingName) {
  Folder folder;
  EXPECT_EQ(saveScreenshotFile(folder.path, "one").filename(), "walkerhunt-0001.png");
  std::ofstream(folder.path / "walkerhunt-0002.png") << "theirs";
  // The link's target does not exist, so a check that follows links would call the name free, and
  // a plain write through it would create "nowhere".
  fs::create_symlink("nowhere", folder.path / "walkerhunt-0003.png");  // taken too
  EXPECT_EQ(saveScreenshotFile(folder.path, "four").filename(), "walkerhunt-0004.png");
  // Number 1 is free again while 2 to 4 are taken, which tells the lowest free number from the
  // highest plus one.
  fs::remove(folder.path / "walkerhunt-0001.png");
  EXPECT_EQ(saveScreenshotFile(folder.path, "again").filename(), "walkerhunt-0001.png");

  EXPECT_EQ(contents(folder.path / "walkerhunt-0001.png"), "again");
  EXPECT_EQ(contents(folder.path / "walkerhunt-0002.png"), "theirs");
  EXPECT_EQ(contents(folder.path / "walkerhunt-0004.png"), "four");
  EXPECT_FALSE(fs::exists(folder.path / "nowhere"));
  // Nothing else is left: no temporary file.
  EXPECT_EQ(folder.names(), (std::set<std::string>{"walkerhunt-0001.png", "walkerhunt-0002.png",
                                                   "walkerhunt-0003.png", "walkerhunt-0004.png"}));
}

// Two games saving into one folder at once: every picture gets a name of its own.
TEST(ScreenshotFiles, SavesAtOnceFromTwoProcessesNeverOverwriteEachOther) {
  Folder folder;
  constexpr int kEach = 40;
  pid_t children[2];
  for (int c = 0; c < 2; ++c) {
    children[c] = fork();
    ASSERT_GE(children[c], 0);
    if (children[c] == 0) {
      for (int i = 0; i < kEach; ++i) {
        try {
          // Each of the 80 pictures differs, by its letter for the process and its number for the
          // turn, so a lost or overwritten one shows up below.
          const std::string picture(1000, static_cast<char>('a' + c));
          saveScreenshotFile(folder.path, picture + std::to_string(i));
        } catch (...) {
          _exit(1);
        }
      }
      // _exit skips destructors. A normal return would run the child's copy of Folder's destructor
      // and delete the directory the other process is still using.
      _exit(0);
    }
  }
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  // A set merges equal contents, so 80 entries mean 80 different pictures survived.
  std::set<std::string> pictures;
  for (const std::string& name : folder.names()) pictures.insert(contents(folder.path / name));
  EXPECT_EQ(folder.names().size(), 2u * kEach);
  EXPECT_EQ(pictures.size(), 2u * kEach);  // none lost, none written over
  EXPECT_TRUE(folder.names().contains("walkerhunt-0080.png"));
}

TEST(ScreenshotFiles, AFailedSaveSaysWhyAndLeavesNoFile) {
  {
    Folder folder;
    // Writing beyond the file size limit fails (EFBIG) as a full disk would.
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // By default SIGXFSZ kills the process. Ignored, it lets the write fail with EFBIG instead.
    const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Only the soft limit drops; the hard one stays, so the old value can be restored without
    // privileges.
    small.rlim_cur = 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    try {
      saveScreenshotFile(folder.path, std::string(5000, 'x'));
      ADD_FAILURE() << "a write beyond the limit was taken";
    } catch (const OutputError& error) {
      const std::string said = error.what();
      EXPECT_NE(said.find("cannot save the screenshot in "), std::string::npos) << said;
      EXPECT_NE(said.find("File too large"), std::string::npos) << said;
    }
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, oldHandler);
    EXPECT_TRUE(folder.names().empty());
  }
  {
    Folder folder;
    // The parent directory is missing, and the empty listing afterwards shows that the save did
    // not create it.
    EXPECT_THROW(saveScreenshotFile(folder.path / "gone", "x"), OutputError);
    EXPECT_TRUE(folder.names().empty());
  }
}

}  // namespace
}  // namespace wh::sdl
