// The picture's place in the window and its sharp-bilinear scaling.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "frontends/window/picture_layout.hpp"
#include "frontends/window/picture_scaler.hpp"

namespace wh::sdl {
namespace {

TEST(PictureLayout, FitsTheShapeAndCentresIt) {
  struct Case {
    PixelSize drawable;
    bool square;
    PixelRect want;
  };
  const std::vector<Case> cases = {
      {{960, 720}, false, {0, 0, 960, 720}},       // exactly 4:3
      {{1600, 1200}, false, {0, 0, 1600, 1200}},   // 5x6
      {{1920, 1080}, false, {240, 0, 1440, 1080}}, // pillarbox
      {{1000, 1000}, false, {0, 125, 1000, 750}},  // letterbox
      {{321, 241}, false, {0, 0, 321, 241}},       // rounded to the nearest pixel
      {{960, 720}, true, {0, 60, 960, 600}},       // whole factor 3
      {{1920, 1080}, true, {160, 40, 1600, 1000}}, // whole factor 5, not 5.4
      {{200, 200}, true, {0, 37, 200, 125}},       // smaller than the picture: shrunk
      {{0, 0}, false, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fitPicture(c.drawable, c.square), c.want)
        << c.drawable.w << "x" << c.drawable.h << (c.square ? " square" : "");
  }
}

TEST(PictureLayout, ANoteGoesInTheBarsWhereTheyHaveRoomAsLargeAsFits) {
  struct Case {
    PixelSize drawable;
    int characters;
    std::optional<NotePlace> want;
  };
  const std::vector<Case> cases = {
      {{960, 720}, 8, std::nullopt},               // the window's own shape: no bars
      {{1920, 1080}, 8, NotePlace{1716, 1044, 3}}, // the right-hand bar, 240 wide: scale 3 of 4
      {{1000, 1000}, 8, NotePlace{796, 964, 3}},   // the bar below, 125 high
      {{960, 730}, 8, std::nullopt},               // bars of 5 pixels: too thin
      {{1920, 1080}, 40, std::nullopt},            // too long for the bar beside
      {{1920, 1080}, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(placeNoteInBars(c.drawable, fitPicture(c.drawable, false), c.characters), c.want)
        << c.drawable.w << "x" << c.drawable.h << ", " << c.characters << " characters";
  }
}

TEST(PictureLayout, StartingSizeFollowsScaleOrTheDesktop) {
  EXPECT_EQ(startingWindowSize(3, false, {1280, 1024}), (PixelSize{960, 720}));
  EXPECT_EQ(startingWindowSize(3, true, {1280, 1024}), (PixelSize{960, 600}));
  // 0 picks the largest whole factor that leaves room for the title bar.
  EXPECT_EQ(startingWindowSize(0, false, {1280, 1024}), (PixelSize{1280, 960}));
  EXPECT_EQ(startingWindowSize(0, false, {1920, 1080}), (PixelSize{1280, 960}));
  EXPECT_EQ(startingWindowSize(0, true, {1920, 1080}), (PixelSize{1600, 1000}));
  EXPECT_EQ(startingWindowSize(0, false, {640, 400}), (PixelSize{320, 240}));
}

TEST(PictureLayout, AScaleTooLargeForTheDesktopComesDownToTheLargestThatFits) {
  EXPECT_EQ(fittingScale(3, false, {1280, 1024}), 3);
  EXPECT_EQ(fittingScale(4, false, {1280, 1024}), 4);  // 1280x960 and a title bar: just fits
  EXPECT_EQ(fittingScale(9, false, {1280, 1024}), 4);
  EXPECT_EQ(fittingScale(9, true, {1920, 1080}), 5);
  EXPECT_EQ(fittingScale(16, false, {200, 100}), 1);  // never below 1
  EXPECT_EQ(fittingScale(0, false, {1280, 1024}), 0);  // the automatic choice stays
}

// How many output positions show each source pixel alone, and how many blends lie between
// it and the next.
struct Coverage {
  std::vector<int> solid;
  std::vector<int> blendsAfter;
  int blends = 0;
};

Coverage coverage(int source, int output) {
  Coverage c;
  c.solid.assign(static_cast<std::size_t>(source), 0);
  c.blendsAfter.assign(static_cast<std::size_t>(source), 0);
  const auto taps = sharpBilinearTaps(source, output);
  EXPECT_EQ(taps.size(), static_cast<std::size_t>(output));
  int previous = 0;
  for (const ScaleTap& tap : taps) {
    EXPECT_GE(tap.first, previous);  // never goes back
    previous = tap.first;
    if (tap.weight == 0) {
      ++c.solid[tap.first];
    } else {
      ++c.blends;
      ++c.blendsAfter[tap.first];
      EXPECT_EQ(tap.second, tap.first + 1);  // only neighbours meet
      EXPECT_LT(tap.weight, 256);
    }
  }
  return c;
}

TEST(SharpBilinear, WholeFactorsAreExactBlocks) {
  for (auto [source, output, factor] : {std::tuple{320, 960, 3}, {200, 1200, 6}, {320, 1600, 5}}) {
    const Coverage c = coverage(source, output);
    EXPECT_EQ(c.blends, 0) << output;
    for (int n : c.solid) EXPECT_EQ(n, factor) << output;
  }
}

TEST(SharpBilinear, BetweenFactorsEveryPixelIsASolidBlockWithAtMostOneBlendAfter) {
  // 200 rows into 720 is 3.6 rows each: plain nearest would give rows 3 or 4 thick by turns.
  for (auto [source, output] : {std::pair{200, 720}, {200, 1080}, {320, 1440}, {200, 250}}) {
    const Coverage c = coverage(source, output);
    const int factor = output / source;
    for (int n : c.solid) {
      EXPECT_GE(n, factor - 1) << output;
      EXPECT_LE(n, factor + 1) << output;
    }
    for (int n : c.blendsAfter) EXPECT_LE(n, 1) << output;
    EXPECT_GT(c.blends, 0) << output;
  }
}

TEST(PictureScaler, DrawsPaletteColoursInBlocks) {
  Framebuffer picture;
  picture.set(0, 0, 2);      // green top-left pixel
  picture.set(319, 199, 15); // white bottom-right pixel
  picture.set(1, 0, 0x12);   // only the low four bits count: 2
  PictureScaler scaler;
  scaler.resize(960, 720);
  std::vector<std::uint32_t> out(960 * 720, 0xdeadbeef);
  scaler.draw(picture, out.data(), 960 * 4);
  const auto at = [&](int x, int y) { return out[static_cast<std::size_t>(y) * 960 + x]; };
  EXPECT_EQ(at(0, 0), 0xff00aa00u);
  EXPECT_EQ(at(5, 2), 0xff00aa00u);  // columns 3..5 are source column 1, also green
  EXPECT_EQ(at(6, 0), 0xff000000u);
  EXPECT_EQ(at(959, 719), 0xffffffffu);
  EXPECT_EQ(at(480, 360), 0xff000000u);
  // The row where source rows 0 and 1 meet is a blend of green and black.
  const std::uint32_t meeting = at(0, 3);
  EXPECT_EQ(meeting & 0xffff00ffu, 0xff000000u);
  EXPECT_GT(meeting & 0x0000ff00u, 0u);
  EXPECT_LT(meeting & 0x0000ff00u, 0x0000aa00u);
  EXPECT_EQ(paletteArgb(9), 0xff5555ffu);
}

TEST(PictureScaler, RedrawingTheRowsOfAChangeGivesTheWholePictureAnew) {
  PictureScaler scaler;
  scaler.resize(1000, 750);
  Framebuffer before;
  before.fill(2);
  std::vector<std::uint32_t> patched(1000 * 750);
  scaler.draw(before, patched.data(), 1000 * 4);

  Framebuffer after = before;
  for (int x = 0; x < 320; x += 3) after.set(x, 51, 15);
  after.set(7, 53, 0);
  const auto band = scaler.outputRowsOf(51, 53);
  ASSERT_LE(band.first, band.last);
  scaler.drawRows(after, band.first, band.last, &patched[static_cast<std::size_t>(band.first) * 1000],
                  1000 * 4);

  std::vector<std::uint32_t> whole(1000 * 750);
  scaler.draw(after, whole.data(), 1000 * 4);
  EXPECT_EQ(patched, whole);
  // The band is no wider than those rows and the blends at their edges.
  EXPECT_GE(band.first, static_cast<int>(51 * 3.75) - 1);
  EXPECT_LE(band.last, static_cast<int>(54 * 3.75) + 1);
  EXPECT_EQ(scaler.outputRowsOf(0, 0).first, 0);
  EXPECT_EQ(scaler.outputRowsOf(199, 199).last, 749);
}

TEST(PictureScaler, HonoursThePitch) {
  Framebuffer picture;
  picture.fill(15);
  PictureScaler scaler;
  scaler.resize(320, 240);
  const int pitchPixels = 400;
  std::vector<std::uint32_t> out(static_cast<std::size_t>(pitchPixels) * 240, 7);
  scaler.draw(picture, out.data(), pitchPixels * 4);
  EXPECT_EQ(out[319], 0xffffffffu);
  EXPECT_EQ(out[320], 7u);  // padding untouched
  EXPECT_EQ(out[static_cast<std::size_t>(239) * pitchPixels + 319], 0xffffffffu);
}

}  // namespace
}  // namespace wh::sdl
