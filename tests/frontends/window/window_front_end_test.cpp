// The window front end on SDL's offscreen drivers: events in, the ways out, F12, finish.
#include <gtest/gtest.h>
#include <png.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "machine/program_end.hpp"
#include "frontends/window/window_front_end.hpp"

namespace wh::sdl {
namespace {

// The RGB of one pixel of a saved PNG.
std::uint32_t pngPixel(const char* path, int x, int y) {
  // libpng's simplified reader needs a zeroed structure with its version set before the read
  // begins.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path)) return 0xdead;
  // PNG_IMAGE_SIZE depends on the format, so this is set before the buffer is sized: three bytes a
  // pixel, 192000 for 320x200.
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
  // The size is checked before any pixels are read, because the index below assumes rows of 320. A
  // wrong size or a failed read gives 0xdead, which matches none of the colours the tests expect.
  if (image.width != 320 || image.height != 200 ||
      !png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
    png_image_free(&image);
    return 0xdead;
  }
  // Pixel (10, 10) starts at byte (10 * 320 + 10) * 3 = 9630.
  const png_byte* p = &rgb[(static_cast<std::size_t>(y) * 320 + x) * 3];
  return (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
}

class WindowFrontEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // SDL chooses its drivers when it starts, so both variables are set before the front end is
    // built. The final 1 replaces a value already in the environment.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    try {
      FrontEndOptions options;
      options.scale = 2;
      frontEnd = std::make_unique<WindowFrontEnd>(options);
    } catch (const Fault& fault) {
      GTEST_SKIP() << fault.message();
    }
  }
  void TearDown() override {
    // The pointer is null when construction threw and the test was skipped.
    if (frontEnd) frontEnd->finish();
  }

  // SDL_PushEvent copies the event into its queue and returns 1 on success; 0 means an event
  // filter dropped it.
  static void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
  static SDL_Event keyDown(SDL_Keycode code) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = code;
    return event;
  }

  std::unique_ptr<WindowFrontEnd> frontEnd;
  KeyBuffer keys;
};

TEST_F(WindowFrontEndTest, EventsBecomeKeysInOrderUpToTheBuffersLimit) {
  push(keyDown(SDLK_UP));
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  // The zeroed event supplies the terminator after the space.
  text.text.text[0] = ' ';
  push(text);
  push(keyDown(SDLK_SPACE));  // the same Space as a key-down: not a second key
  push(keyDown(SDLK_ESCAPE));
  frontEnd->waitForInput(keys);
  EXPECT_EQ(keys.take(), keys::kUp);
  EXPECT_EQ(keys.take(), keys::kSpace);
  EXPECT_EQ(keys.take(), keys::kEsc);
  EXPECT_TRUE(keys.empty());

  for (int i = 0; i < 20; ++i) push(keyDown(SDLK_LEFT));
  // The deadline is absolute, on the monotonicSeconds clock. The sleep also takes in the waiting
  // events, and the buffer stops at its capacity.
  frontEnd->sleepUntil(frontEnd->monotonicSeconds() + 0.01, keys);
  EXPECT_EQ(keys.size(), KeyBuffer::kCapacity);
}

TEST_F(WindowFrontEndTest, ClosingTheWindowEndsTheProgramFromEveryWait) {
  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  push(close);
  EXPECT_THROW(frontEnd->waitForInput(keys), ProgramEnd);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  push(quit);
  // EXPECT_THROW cannot look inside the exception, so a try block is used to check the ending.
  // Returning normally after the 5 seconds is a failure.
  try {
    frontEnd->sleepUntil(frontEnd->monotonicSeconds() + 5.0, keys);
    FAIL() << "slept through the close";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.ending, Ending::Closed);
  }
  // The earlier quit has been consumed, so this wait gets one of its own.
  push(quit);
  EXPECT_THROW(frontEnd->waitForNextTick(frontEnd->ticksSinceMidnight(), keys), ProgramEnd);
}

TEST_F(WindowFrontEndTest, F12SavesTheLatestPictureAndNeverReachesTheGame) {
  // mkdtemp replaces the X's in place, so the string afterwards holds the directory's real name.
  std::string pattern = (std::filesystem::temp_directory_path() / "walkerhunt-f12-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const auto previous = std::filesystem::current_path();
  // Pictures are saved in the current directory, so the test moves into its own.
  std::filesystem::current_path(pattern);
  Framebuffer picture;
  picture.set(10, 10, 2);
  frontEnd->present(picture);
  picture.set(11, 10, 2);
  frontEnd->present(picture);  // within the same display refresh: shown later, saved now
  // Two presses must give two numbered files, the second not overwriting the first.
  push(keyDown(SDLK_F12));
  push(keyDown(SDLK_F12));
  frontEnd->pumpEvents(keys);
  EXPECT_TRUE(keys.empty());
  EXPECT_TRUE(std::filesystem::exists("walkerhunt-0001.png"));
  EXPECT_TRUE(std::filesystem::exists("walkerhunt-0002.png"));
  EXPECT_EQ(pngPixel("walkerhunt-0001.png", 10, 10), 0x00aa00u);
  // Pixel 11 is set only in the second picture, so finding it green proves the latest one was
  // saved.
  EXPECT_EQ(pngPixel("walkerhunt-0001.png", 11, 10), 0x00aa00u);
  EXPECT_EQ(pngPixel("walkerhunt-0001.png", 12, 10), 0x000000u);
  // The test leaves the directory before deleting it, so the process is not left in one that no
  // longer exists.
  std::filesystem::current_path(previous);
  std::filesystem::remove_all(pattern);
}

TEST_F(WindowFrontEndTest, FinishIsIdempotentAndLaterCallsAreHarmless) {
  frontEnd->startTone(100, 0.0017);
  frontEnd->finish();
  // TearDown calls finish a third time.
  frontEnd->finish();
  frontEnd->pumpEvents(keys);
  frontEnd->present(Framebuffer{});
  frontEnd->startTone(100, 0.0017);
  EXPECT_TRUE(keys.empty());
}

}  // namespace
}  // namespace wh::sdl
