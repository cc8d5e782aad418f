// Lines for the user on standard error: said whole with the program's name, or dropped, and
// then the exit status says so.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "app/launch.hpp"
#include "system/output_file.hpp"
#include "system/user_messages.hpp"

namespace wh::test {
namespace {

// Standard error on `fd` while it lives.
class StandardErrorOn {
 public:
  explicit StandardErrorOn(int fd) : saved_(::dup(STDERR_FILENO)) { ::dup2(fd, STDERR_FILENO); }
  ~StandardErrorOn() {
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
  }

 private:
  int saved_;
};

struct Pipe {
  int ends[2] = {-1, -1};
  Pipe() { EXPECT_EQ(::pipe(ends), 0); }
  ~Pipe() {
    ::close(ends[0]);
    ::close(ends[1]);
  }
  // Fills it until it takes no more.
  void fill() {
    ::fcntl(ends[1], F_SETFL, O_NONBLOCK);
    const std::string block(4096, 'x');
    while (::write(ends[1], block.data(), block.size()) > 0) {
    }
    ::fcntl(ends[1], F_SETFL, 0);
  }
  std::string read() {
    char bytes[256];
    const ssize_t n = ::read(ends[0], bytes, sizeof bytes);
    return n > 0 ? std::string(bytes, static_cast<std::size_t>(n)) : std::string();
  }
};

TEST(UserMessages, ALineIsSaidWholeWithTheProgramsName) {
  Pipe pipe;
  {
    const StandardErrorOn redirect(pipe.ends[1]);
    EXPECT_TRUE(tellUser("cannot read the settings s.conf: it is a folder"));
    EXPECT_TRUE(sayLine("Error 6 in drawLine"));
  }
  EXPECT_EQ(pipe.read(), "walkerhunt: cannot read the settings s.conf: it is a folder\nError 6 in drawLine\n");
  EXPECT_EQ(messageLine("no sound: none"), "walkerhunt: no sound: none");
}

TEST(UserMessages, ALineThatCannotBeWrittenIsDropped) {
  const int full = ::open("/dev/full", O_WRONLY);
  ASSERT_GE(full, 0);
  {
    const StandardErrorOn redirect(full);
    EXPECT_FALSE(tellUser("screenshot saved as walkerhunt-1.png"));
  }
  ::close(full);
  // A link that takes nothing for the wait given: the line is not waited for longer.
  Pipe pipe;
  pipe.fill();
  EXPECT_EQ(writeAll(pipe.ends[1], "more", 20), ETIMEDOUT);
  const StandardErrorOn redirect(pipe.ends[1]);
  EXPECT_FALSE(tellUser("the game was not kept: no room", 20));
}

// A line dropped makes a launch that ended well an output lost; a worse status stays.
TEST(UserMessages, TheStatusSaysALineWasDropped) {
  const int full = ::open("/dev/full", O_WRONLY);
  ASSERT_GE(full, 0);
  const StandardErrorOn redirect(full);
  ::close(full);
  struct Case {
    int status;
    bool problem, droppedEarlier;
    int finished;
  } cases[] = {
      {kEnded, false, false, kEnded},       {kEnded, true, false, kOutputLost},
      {kEnded, false, true, kOutputLost},   {kUnusable, true, false, kUnusable},
      {kFaulted, false, true, kFaulted},
  };
  for (const auto& c : cases) {
    Outcome outcome;
    outcome.status = c.status;
    if (c.problem) outcome.note(messageLine("the replay reached the limit of 1000000 polls and stopped"));
    outcome.messageDropped = c.droppedEarlier;
    EXPECT_EQ(outcome.finish(), c.finished) << c.status << " " << c.problem << " " << c.droppedEarlier;
  }
}

}  // namespace
}  // namespace wh::test
