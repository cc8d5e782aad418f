// Clips of the golden game, read back with giflib: every picture is the one the player saw in
// its poll's frame, and the delays add up to the game time the clip spans.
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

#include "run/headless_front_end.hpp"
#include "frontends/shared/clip_maker.hpp"
#include "machine/services.hpp"
#include "run/clip_capture.hpp"
#include "run/gif_writer.hpp"
#include "run/game_clock.hpp"
#include "run/play_game.hpp"
#include "run/script.hpp"
#include "scenario_scripts.hpp"

namespace wh {
namespace {

struct DecodedClip {
  std::vector<Framebuffer> pictures;  // as shown, each 2x2 block taken back to one pixel
  std::vector<int> delays;            // hundredths of a second
  int loops = -1;                     // the NETSCAPE2.0 count, 0 for ever
  std::string fault;                  // what is wrong with the file, if anything
};

int readBytes(GifFileType* gif, GifByteType* into, int length) {
  auto* source = static_cast<std::pair<const std::string*, std::size_t>*>(gif->UserData);
  const auto take = std::min<std::size_t>(static_cast<std::size_t>(length), source->first->size() - source->second);
  std::copy_n(source->first->data() + source->second, take, into);
  source->second += take;
  return static_cast<int>(take);
}

DecodedClip decode(const std::string& bytes) {
  DecodedClip clip;
  std::pair<const std::string*, std::size_t> source{&bytes, 0};
  int error = 0;
  GifFileType* gif = DGifOpen(&source, readBytes, &error);
  if (gif == nullptr || DGifSlurp(gif) == GIF_ERROR) {
    clip.fault = "giflib cannot read it";
    if (gif != nullptr) DGifCloseFile(gif, &error);
    return clip;
  }
  if (gif->SWidth != 640 || gif->SHeight != 400) clip.fault = "not 640x400";
  std::vector<std::uint8_t> canvas(640 * 400, 0);
  for (int i = 0; i < gif->ImageCount; ++i) {
    const SavedImage& image = gif->SavedImages[i];
    for (int e = 0; e < image.ExtensionBlockCount; ++e) {
      const ExtensionBlock& block = image.ExtensionBlocks[e];
      if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 && e + 1 < image.ExtensionBlockCount &&
          std::string(reinterpret_cast<const char*>(block.Bytes), 11) == "NETSCAPE2.0")
        clip.loops = image.ExtensionBlocks[e + 1].Bytes[1] | image.ExtensionBlocks[e + 1].Bytes[2] << 8;
    }
    GraphicsControlBlock control{};
    DGifSavedExtensionToGCB(gif, i, &control);
    clip.delays.push_back(control.DelayTime);
    const GifImageDesc& at = image.ImageDesc;
    for (int y = 0; y < at.Height; ++y)
      for (int x = 0; x < at.Width; ++x) {
        const int value = image.RasterBits[y * at.Width + x];
        if (value != control.TransparentColor) canvas[(at.Top + y) * 640 + at.Left + x] = static_cast<std::uint8_t>(value);
      }
    Framebuffer picture;
    for (int y = 0; y < kScreenHeight; ++y)
      for (int x = 0; x < kScreenWidth; ++x) {
        const std::uint8_t colour = canvas[2 * y * 640 + 2 * x];
        for (const int k : {1, 640, 641})
          if (canvas[2 * y * 640 + 2 * x + k] != colour && clip.fault.empty())
            clip.fault = "picture " + std::to_string(i) + " is not in 2x2 blocks";
        picture.set(x, y, colour);
      }
    clip.pictures.push_back(picture);
  }
  DGifCloseFile(gif, &error);
  return clip;
}

struct ClippedGame {
  std::string gif;
  std::map<std::int64_t, Framebuffer> screenshots;  // of every poll the clip spans
};

// Plays `script` on the headless front end with a clip of polls from-to and a screenshot of
// each of those polls.
ClippedGame clip(const std::string& scriptText, std::int64_t from, std::int64_t to) {
  ClippedGame game;
  const Script script = parseScriptText(scriptText);
  HeadlessFrontEnd headless;
  GameClock clock(headless);
  ClipCapture capture(from, to);
  SessionOptions session;
  session.script = &script;
  session.pictures = [&](std::int64_t poll, const Framebuffer& picture) { capture.see(poll, picture, clock.shownAt()); };
  for (std::int64_t poll = from; poll <= to; ++poll)
    session.screenshots.push_back({poll, [&game, poll](const Framebuffer& picture) { game.screenshots[poll] = picture; }});
  const PlayedGame played = playGame(clock, session);
  if (!played.result) ADD_FAILURE() << "the game did not end as games do: " << played.problem;
  game.gif = capture.finish(clock.seconds());
  return game;
}

// The golden game with its Esc in the victory moved from poll 1381 to `poll`.
std::string victoryUntil(std::int64_t poll) {
  std::string text = test::goldenVictoryScript();
  const auto at = text.find("key 1381 esc");
  if (at == std::string::npos) throw std::logic_error("the golden script has no Esc at 1381");
  return text.replace(at, 12, "key " + std::to_string(poll) + " esc");
}

TEST(Clip, EveryPictureIsThePlayersOwnAndTheDelaysAddUpToTheGameTime) {
  const double tick = kTickSeconds * 100.0;
  struct Case {
    const char* name;
    std::int64_t from, to;
    double centiseconds;  // the game time the clip spans
  };
  // The hunt runs at speed 1, 20 frames a second; the victory takes a clock tick a cycle, from
  // poll 1379 on.
  const std::vector<Case> cases = {
      {"play, the walker near and hits", 100, 299, 200 * 5.0},
      {"the last kill into the victory", 1300, 1450, 79 * 5.0 + 72 * tick},
      {"the victory alone", 1400, 1499, 100 * tick},
  };
  const std::string script = victoryUntil(1600);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ClippedGame game = clip(script, c.from, c.to);
    const DecodedClip decoded = decode(game.gif);
    ASSERT_EQ(decoded.fault, "");
    EXPECT_EQ(decoded.loops, 0) << "the clip loops for ever";
    ASSERT_EQ(decoded.pictures.size(), static_cast<std::size_t>(c.to - c.from + 1));
    for (std::int64_t poll = c.from; poll <= c.to; ++poll)
      if (decoded.pictures[static_cast<std::size_t>(poll - c.from)] != game.screenshots.at(poll)) {
        ADD_FAILURE() << "the picture of poll " << poll << " is not the game's";
        break;
      }
    const int total = std::accumulate(decoded.delays.begin(), decoded.delays.end(), 0);
    EXPECT_NEAR(total, c.centiseconds, 1.0);
    for (const int delay : decoded.delays) EXPECT_TRUE(delay == 5 || delay == 6) << delay;
  }
}

TEST(Clip, TheLastSecondsOfAGameSoFarAreTheClipOfItsLastPolls) {
  struct Case {
    const char* name;
    std::int64_t lastPoll;
    double seconds;
    std::int64_t from;
  };
  // 20 frames a second in play, a clock tick a cycle in the victory from poll 1379 on.
  const std::vector<Case> cases = {
      {"ten seconds of play", 1300, 10.0, 1101},
      {"two seconds of play", 400, 2.0, 361},
      {"a game shorter than the clip", 50, 10.0, 1},
      {"in the victory, 3 s of 54.6 cycles", 1500, 3.0, 1500 - 54 + 1},
  };
  const std::string text = victoryUntil(1600);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Script soFar = parseScriptText(text);
    soFar.polls = c.lastPoll;
    soFar.recorded.reset();
    const MadeClip made = clipOfLastSeconds(soFar, c.seconds);
    EXPECT_EQ(made.from, c.from);
    EXPECT_EQ(made.to, c.lastPoll);
    EXPECT_TRUE(made.gif == clip(text, made.from, made.to).gif)
        << "not the clip --clip " << made.from << "-" << made.to << " makes";
  }
}

TEST(Clip, OurOwnEncoderGivesGiflibsBytes) {
  // The page's encoder against giflib's, on the last kills and the victory's plume, and on a
  // picture of noise, whose codes fill the string table and start it afresh many times.
  const std::string script = victoryUntil(1600);
  const ClippedGame game = clip(script, 1250, 1450);
  std::vector<std::pair<std::int64_t, Framebuffer>> pictures(game.screenshots.begin(), game.screenshots.end());
  Framebuffer noise;
  std::uint32_t state = 12345;
  for (auto& pixel : noise.pixels) {
    state = state * 1103515245u + 12345u;
    pixel = static_cast<std::uint8_t>((state >> 16) % 16);
  }
  GifClip giflib, own(makeOwnGifWriter());
  double at = 0.0;
  for (const auto& [poll, picture] : pictures) {
    giflib.add(picture, at);
    own.add(picture, at);
    at += 0.05;
  }
  giflib.add(noise, at);
  own.add(noise, at);
  const std::string ownBytes = own.finish(at + 0.05), giflibBytes = giflib.finish(at + 0.05);
  EXPECT_TRUE(ownBytes == giflibBytes) << "not giflib's bytes";
  const DecodedClip expected = decode(giflibBytes), decoded = decode(ownBytes);
  ASSERT_EQ(decoded.fault, "");
  EXPECT_EQ(decoded.loops, 0);
  EXPECT_EQ(decoded.delays, expected.delays);
  ASSERT_EQ(decoded.pictures.size(), expected.pictures.size());
  for (std::size_t i = 0; i < decoded.pictures.size(); ++i)
    if (decoded.pictures[i] != expected.pictures[i]) {
      ADD_FAILURE() << "picture " << i << " differs from giflib's";
      break;
    }
}

TEST(Clip, OurOwnEncoderEndsEveryLengthOfPictureAsGiflibDoes) {
  // Pictures of noise one pixel longer each time, so that one of them ends just as the codes
  // grow a bit wider: at that moment the end code is written at the wider width.
  std::uint32_t state = 99;
  const GifWriter::ColourMap colours{};
  for (int length = 1; length <= 600; ++length) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(length));
    for (auto& pixel : pixels) {
      state = state * 1103515245u + 12345u;
      pixel = static_cast<std::uint8_t>((state >> 16) % 17);
    }
    const auto giflib = makeGifWriter(), own = makeOwnGifWriter();
    giflib->begin(length, 1, colours);
    own->begin(length, 1, colours);
    giflib->picture(5, 16, {0, 0, length, 1}, pixels);
    own->picture(5, 16, {0, 0, length, 1}, pixels);
    if (own->end() != giflib->end()) {
      ADD_FAILURE() << "a picture of " << length << " pixels is not written as giflib writes it";
      break;
    }
  }
}

TEST(Clip, APictureLikeTheLastCostsOnePixelAndAClipWithNoPictureIsRefused) {
  Framebuffer black;
  Framebuffer dot;
  dot.set(7, 9, 2);
  GifClip gif;
  gif.add(black, 0.0);
  gif.add(black, 0.05);
  gif.add(dot, 0.10);
  const DecodedClip decoded = decode(gif.finish(0.15));
  ASSERT_EQ(decoded.fault, "");
  ASSERT_EQ(decoded.pictures.size(), 3u);
  EXPECT_EQ(decoded.pictures[1], black);
  EXPECT_EQ(decoded.pictures[2], dot);
  EXPECT_EQ(decoded.delays, (std::vector<int>{5, 5, 5}));

  GifClip empty;
  EXPECT_THROW(empty.finish(1.0), std::runtime_error);
}

}  // namespace
}  // namespace wh
