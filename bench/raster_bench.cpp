// The raster work of a frame: clearing the screen and drawing its lines, beside the floor of
// clearing 64,000 bytes and writing the same pixels one by one.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "run/headless_front_end.hpp"
#include "machine/raster.hpp"
#include "machine/services.hpp"

namespace {

struct Line {
  float x1, y1, x2, y2;
};

// The ridge as a random walk of 321 heights, drawn as 320 one-column segments, and 75
// wireframe edges 5 to 60 pixels long around the lower middle of the screen.
std::vector<Line> frameLines() {
  std::mt19937 random(1);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  std::vector<Line> lines;
  float height = 50.0f + 20.0f * unit(random);
  for (int i = 0; i < 320; ++i) {
    const float next = height + 5.0f * unit(random) - 2.5f;
    lines.push_back({static_cast<float>(i), height, static_cast<float>(i + 1), next});
    height = next;
  }
  for (int i = 0; i < 75; ++i) {
    const float x = 60.0f + 200.0f * unit(random), y = 90.0f + 100.0f * unit(random);
    const float length = 5.0f + 55.0f * unit(random), angle = 6.2831853f * unit(random);
    lines.push_back({x, y, x + length * std::cos(angle), y + length * std::sin(angle)});
  }
  return lines;
}

// Every pixel write the frame's lines make, in order.
std::vector<int> framePixelWrites(const std::vector<Line>& lines) {
  std::vector<int> writes;
  for (const Line& line : lines) {
    wh::Framebuffer alone;
    wh::rasterLine(alone, *wh::roundCoordinate(line.x1), *wh::roundCoordinate(line.y1),
                   *wh::roundCoordinate(line.x2), *wh::roundCoordinate(line.y2), 2);
    for (int p = 0; p < wh::kScreenWidth * wh::kScreenHeight; ++p)
      if (alone.pixels[p] != 0) writes.push_back(p);
  }
  return writes;
}

struct Bench {
  Bench() : services(frontEnd) {}
  wh::HeadlessFrontEnd frontEnd;
  wh::Services services;
};

void BM_ClearScreen(benchmark::State& state) {
  Bench bench;
  for (auto _ : state) {
    bench.services.clearScreen();
    benchmark::DoNotOptimize(bench.services.framebuffer().pixels.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ClearScreen);

void BM_FrameOfLines(benchmark::State& state) {
  Bench bench;
  const auto lines = frameLines();
  for (auto _ : state) {
    for (const Line& l : lines) bench.services.drawLine(l.x1, l.y1, l.x2, l.y2, 2);
    benchmark::DoNotOptimize(bench.services.framebuffer().pixels.data());
    benchmark::ClobberMemory();
  }
  state.counters["lines"] = static_cast<double>(lines.size());
  state.counters["pixels"] = static_cast<double>(framePixelWrites(lines).size());
}
BENCHMARK(BM_FrameOfLines);

void BM_FrameClearAndLines(benchmark::State& state) {
  Bench bench;
  const auto lines = frameLines();
  for (auto _ : state) {
    bench.services.clearScreen();
    for (const Line& l : lines) bench.services.drawLine(l.x1, l.y1, l.x2, l.y2, 2);
    benchmark::DoNotOptimize(bench.services.framebuffer().pixels.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FrameClearAndLines);

// The floor: the same clear and the same pixel writes with no line arithmetic at all.
void BM_FloorClearAndPixelWrites(benchmark::State& state) {
  wh::Framebuffer picture;
  const auto writes = framePixelWrites(frameLines());
  for (auto _ : state) {
    std::memset(picture.pixels.data(), 0, picture.pixels.size());
    for (const int p : writes) picture.pixels[p] = 2;
    benchmark::DoNotOptimize(picture.pixels.data());
    benchmark::ClobberMemory();
  }
  state.counters["pixels"] = static_cast<double>(writes.size());
}
BENCHMARK(BM_FloorClearAndPixelWrites);

// A line from the screen to a far-off end: cut at the edge, only its on-screen part is walked.
void BM_FarOffLine(benchmark::State& state) {
  Bench bench;
  for (auto _ : state) {
    bench.services.drawLine(160, 100, 32767, -31000, 2);
    benchmark::DoNotOptimize(bench.services.framebuffer().pixels.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FarOffLine);

}  // namespace
