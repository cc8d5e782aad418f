// The cost of a picture in true pixels at the largest scale a terminal gets (8x, 2560x1600),
// beside the common 3x3 and 5x6, whatever sizes the terminal reports: each encoder's whole
// picture, a frame's change from one picture to the next with every pixel changed (the most a
// frame can send), and the frames of a game in play, each picture sent as it changed from the
// one before. The figure is the time a picture holds the game's loop (for the game, whose
// iteration is all its pictures, the `picture` counter); the `bytes` counter is its bytes.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "frontends/terminal/pixels/pixel_painter.hpp"
#include "frontends/terminal/pixels/pixel_placement.hpp"
#include "run/headless_front_end.hpp"
#include "run/play_game.hpp"
#include "run/script.hpp"

namespace wh::terminal {
namespace {

// Every colour, in runs of different lengths; `shift` moves every run.
Framebuffer patterned(int shift) {
  Framebuffer picture;
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x)
      picture.set(x, y, static_cast<std::uint8_t>(((x + shift) / (1 + y % 5) + y / 3) % 16));
  return picture;
}

// The picture as a terminal of 10x20-pixel cells just large enough for the scale places it.
PixelPlacement scaled(int scaleX, int scaleY) {
  const PixelGeometry cells{kScreenWidth * scaleX / 10, kScreenHeight * scaleY / 20, 10, 20,
                            0, 0, false};
  return placePixels(cells, scaleX == scaleY).value();
}

// Arguments: the protocol, the scale across, the scale down; whole pictures or changes.
void paintPictures(benchmark::State& state, bool whole) {
  const auto protocol = static_cast<PixelProtocol>(state.range(0));
  const PixelPlacement placement = scaled(static_cast<int>(state.range(1)),
                                          static_cast<int>(state.range(2)));
  if (placement.scaleX != state.range(1) || placement.scaleY != state.range(2)) {
    state.SkipWithError("the placement has another scale");
    return;
  }
  const Framebuffer pictures[2] = {patterned(0), patterned(1)};
  PixelPainter painter(protocol);
  painter.place(placement);
  std::string out;
  painter.paint(pictures[1], out);
  std::size_t bytes = 0;
  int next = 0;
  for (auto _ : state) {
    out.clear();
    if (whole) painter.invalidate();
    painter.paint(pictures[next], out);
    next ^= 1;
    bytes += out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = benchmark::Counter(static_cast<double>(bytes) /
                                               static_cast<double>(state.iterations()));
}

void BM_WholePicture(benchmark::State& state) { paintPictures(state, true); }
void BM_ChangedPicture(benchmark::State& state) { paintPictures(state, false); }

// The pictures of 50 s of play (1,000 polls at speed 1) as a terminal player plays: up eight
// steps, where the walker's bolts mostly pass below, then left and right and firing, a key a
// quarter second.
const std::vector<Framebuffer>& gamePictures() {
  static const std::vector<Framebuffer> pictures = [] {
    Script script;
    for (std::int64_t poll = 1; poll <= 8; ++poll) script.keys.emplace_back(poll, keys::kUp);
    const Key play[] = {keys::kLeft, keys::kLeft, keys::kSpace, keys::kRight, keys::kRight, keys::kSpace};
    for (std::int64_t poll = 20, i = 0; poll < 1000; poll += 5, ++i) script.keys.emplace_back(poll, play[i % 6]);
    std::vector<Framebuffer> seen;
    HeadlessFrontEnd frontEnd;
    SessionOptions session;
    session.script = &script;
    session.pollLimit = 1000;
    session.pictures = [&](std::int64_t, const Framebuffer& picture) { seen.push_back(picture); };
    playGame(frontEnd, session);
    return seen;
  }();
  return pictures;
}

// Arguments as above: the game's pictures painted in turn, each over the one before, the
// whole game each iteration; the counters give time and bytes a picture.
void BM_GamePictures(benchmark::State& state) {
  const auto protocol = static_cast<PixelProtocol>(state.range(0));
  const PixelPlacement placement = scaled(static_cast<int>(state.range(1)),
                                          static_cast<int>(state.range(2)));
  const std::vector<Framebuffer>& pictures = gamePictures();
  PixelPainter painter(protocol);
  painter.place(placement);
  std::string out;
  std::size_t bytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    painter.invalidate();
    painter.paint(pictures[0], out);
    state.ResumeTiming();
    for (std::size_t i = 1; i < pictures.size(); ++i) {
      out.clear();
      painter.paint(pictures[i], out);
      bytes += out.size();
      benchmark::DoNotOptimize(out.data());
    }
  }
  const auto sent = static_cast<double>(pictures.size() - 1);
  state.counters["bytes"] = benchmark::Counter(
      static_cast<double>(bytes) / (sent * static_cast<double>(state.iterations())));
  state.counters["picture"] = benchmark::Counter(
      sent, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void scales(benchmark::internal::Benchmark* b) {
  for (const PixelProtocol protocol :
       {PixelProtocol::SixelLayered, PixelProtocol::Sixel, PixelProtocol::Kitty})
    for (const auto& [x, y] : {std::pair{3, 3}, std::pair{5, 6},
                               std::pair{kMaxPixelScale, kMaxPixelScale}})
      b->Args({static_cast<long>(protocol), x, y});
  b->ArgNames({"protocol", "x", "y"})->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_WholePicture)->Apply(scales);
BENCHMARK(BM_ChangedPicture)->Apply(scales);
BENCHMARK(BM_GamePictures)->Apply(scales);

}  // namespace
}  // namespace wh::terminal
