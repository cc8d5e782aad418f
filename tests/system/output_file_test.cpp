// The files a run writes: put in place whole, through links and descriptors, or not at all.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "system/output_file.hpp"

namespace wh::test {
namespace {

namespace fs = std::filesystem;

// A scratch folder named after the process id, so test processes running side by side don't share
// one. Tests in one process reuse the name, which works because the destructor removes everything
// in it.
struct Folder {
  fs::path path = fs::temp_directory_path() / ("wh_output_file_" + std::to_string(::getpid()));
  Folder() { fs::create_directories(path); }
  ~Folder() { fs::remove_all(path); }
  std::string operator/(const std::string& name) const { return (path / name).string(); }
  // Counts direct entries only, so a temporary file left in a subfolder needs a count of its own.
  std::size_t entries() const { return static_cast<std::size_t>(std::distance(fs::directory_iterator(path), {})); }
};

// A file that can't be opened reads as an empty string, the same as an empty file.
std::string contentOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(OutputFile, ALinkIsFollowedAndStaysALink) {
  Folder folder;
  fs::create_directory(folder / "real");
  std::ofstream(folder / "real/out.txt") << "old\n";
  // The target is relative, so it resolves from the link's own folder, not from the working
  // directory.
  fs::create_symlink("real/out.txt", folder / "link");
  OutputFile file("the trace", folder / "link");
  file.write("new\n");
  file.commit();
  EXPECT_TRUE(fs::is_symlink(folder / "link"));
  EXPECT_EQ(contentOf(folder / "real/out.txt"), "new\n");
  EXPECT_EQ(folder.entries(), 2u);  // real/ and the link: no temporary file beside either
  EXPECT_EQ(static_cast<int>(std::distance(fs::directory_iterator(folder / "real"), {})), 1);
}

TEST(OutputFile, UntilCommittedNothingIsUnderTheNameAndADiscardKeepsTheOldFile) {
  Folder folder;
  std::ofstream(folder / "kept.txt") << "old\n";
  {
    OutputFile file("the recording", folder / "kept.txt");
    file.write("half a game");
    // Even flushed bytes must not show under the final name before the commit.
    file.flush();
    EXPECT_EQ(contentOf(folder / "kept.txt"), "old\n");
  }  // never committed
  EXPECT_EQ(contentOf(folder / "kept.txt"), "old\n");
  EXPECT_EQ(folder.entries(), 1u);
}

TEST(OutputFile, ADescriptorsNameWritesThroughIt) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  {
    OutputFile file("the trace", "/dev/fd/" + std::to_string(ends[1]));
    EXPECT_TRUE(file.writtenInPlace());
    file.write("through the pipe\n");
    file.commit();
  }
  ::close(ends[1]);
  char text[64] = {};
  // The write end is closed by now, so had nothing been written this would return 0 instead of
  // blocking. The 17 bytes are 16 characters and the newline; the zeroed buffer ends the string.
  EXPECT_EQ(::read(ends[0], text, sizeof text), 17);
  EXPECT_STREQ(text, "through the pipe\n");
  ::close(ends[0]);
}

// Names taken after the file was made, before it was committed, are never written over.
TEST(OutputFile, AFreeNameIsTheFirstStillFreeAtTheCommit) {
  Folder folder;
  // Attempts count from 0, so three attempts offer rec.2, rec.3 and rec.4.
  const auto name = [&folder](int attempt) { return folder / ("rec." + std::to_string(attempt + 2)); };
  OutputFile file("the recording", name, 3);
  EXPECT_EQ(file.path(), folder / "rec.2");
  file.write("this game\n");
  std::ofstream(folder / "rec.2") << "another launch's\n";
  // A folder takes a name just as a file does, even when empty, so the commit has to move on to
  // rec.4.
  fs::create_directory(folder / "rec.3");
  file.commit();
  EXPECT_EQ(file.path(), folder / "rec.4");
  EXPECT_EQ(contentOf(folder / "rec.2"), "another launch's\n");
  EXPECT_TRUE(fs::is_empty(folder / "rec.3"));
  EXPECT_EQ(contentOf(folder / "rec.4"), "this game\n");
  EXPECT_EQ(folder.entries(), 3u);
}

TEST(OutputFile, AFreeNameNotFoundFailsAndLeavesNothing) {
  Folder folder;
  const auto name = [&folder](int attempt) { return folder / ("rec." + std::to_string(attempt + 2)); };
  // Two attempts offer only rec.2 and rec.3, and both are taken before the commit.
  OutputFile file("the recording", name, 2);
  file.write("this game\n");
  fs::create_symlink("nowhere", folder / "rec.2");  // a link that leads nowhere is a name taken
  std::ofstream(folder / "rec.3") << "another launch's\n";
  try {
    file.commit();
    ADD_FAILURE() << "committed as " << file.path();
  } catch (const OutputError& error) {
    // The error names the first name tried, rec.2, not the last.
    EXPECT_EQ(std::string(error.what()), "cannot write the recording " + (folder / "rec.2") + ": File exists");
  }
  EXPECT_EQ(contentOf(folder / "rec.3"), "another launch's\n");
  EXPECT_TRUE(fs::is_symlink(folder / "rec.2"));
  EXPECT_EQ(folder.entries(), 2u);
}

// A descriptor that will not block: without a wait, what it took and EAGAIN; with one, its room
// is waited for, and a descriptor that has none is given up at the wait's end.
TEST(WriteCounted, ADescriptorThatWillNotBlockIsWaitedForOnlyWhenAsked) {
  int ends[2];
  ASSERT_EQ(::pipe2(ends, O_NONBLOCK), 0);
  // One MiB is far more than a Linux pipe holds by default (64 KiB), so the first write must stop
  // part way.
  const std::string bytes(1 << 20, 'x');
  const Written first = writeCounted(ends[1], bytes);
  EXPECT_EQ(first.error, EAGAIN);
  EXPECT_GT(first.bytes, 0u);
  EXPECT_LT(first.bytes, bytes.size());
  // Nothing reads yet, so the pipe is still full and the wait runs out.
  EXPECT_EQ(writeCounted(ends[1], "more", 20).error, ETIMEDOUT);
  std::size_t read = 0;
  std::thread reader([&] {
    char block[4096];
    for (;;) {
      pollfd ready{ends[0], POLLIN, 0};
      ::poll(&ready, 1, -1);
      // The read end doesn't block either, hence the poll before it. Zero means the write end is
      // closed and the pipe drained; a negative result just polls again.
      const ssize_t n = ::read(ends[0], block, sizeof block);
      if (n == 0) return;
      if (n > 0) read += static_cast<std::size_t>(n);
    }
  });
  // The reader now makes room bit by bit, so the whole block gets through within the longer wait.
  const Written rest = writeCounted(ends[1], bytes, 60'000);
  ::close(ends[1]);
  // Joining before the write end is closed would hang, as the reader stops only at end of file.
  // After the join the count can be read without a race.
  reader.join();
  ::close(ends[0]);
  EXPECT_EQ(rest.error, 0);
  EXPECT_EQ(rest.bytes, bytes.size());
  // The timed-out "more" must have left no bytes behind, or this sum would be too large.
  EXPECT_EQ(read, first.bytes + bytes.size());
}

TEST(OutputFile, CheckRefusesWhatCannotBePutInPlaceAndCreatesNothing) {
  Folder folder;
  // Each case pairs a path with the reason expected at the end of the message.
  const std::string cases[][2] = {
      {folder / "", "it is a folder"},
      {folder / "missing/out.txt", "no folder " + (folder / "missing")},
      {"/dev/fd/999", "no descriptor open for writing"},
  };
  for (const auto& [path, why] : cases) {
    try {
      OutputFile::check("the trace", path);
      ADD_FAILURE() << path << " was taken";
    } catch (const OutputError& error) {
      EXPECT_EQ(std::string(error.what()), "cannot write the trace " + path + ": " + why);
    }
  }
  // A new name in an existing folder passes the check, yet no file may appear for it.
  OutputFile::check("the trace", folder / "new.txt");
  EXPECT_EQ(folder.entries(), 0u);
}

}  // namespace
}  // namespace wh::test
