/*
 * Ties a headless front end, a run over it and that run's services into one object, with the
 * script already fed. The helpers turn pictures or expected lines into pixel sets and colour lists
 * that tests compare directly.
 */
#pragma once
// Services over the headless front end, and a few ways to look at the picture.
#include <set>
#include <utility>
#include <vector>

#include "run/headless_front_end.hpp"
#include "run/script.hpp"
#include "run/run.hpp"
#include "machine/services.hpp"
#include "support/typing_front_end.hpp"

namespace wh::test {

struct Rig {
  explicit Rig(const Script& script = {}) : run(frontEnd), services(run.services()) { run.feed(script); }
  // Members are built in this order, so the front end must come before the run that is constructed
  // on it, and the run before its services.
  HeadlessFrontEnd frontEnd;
  Run run;
  Services& services;
};

using Pixel = std::pair<int, int>;  // column, row

inline std::set<Pixel> litPixels(const Framebuffer& picture) {
  std::set<Pixel> lit;
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x)
      if (picture.at(x, y) != 0) lit.insert({x, y});
  return lit;
}

// Both ends count: row(5, 2, 4) holds (2,5), (3,5) and (4,5); from above to gives an empty set.
inline std::set<Pixel> row(int y, int from, int to) {
  std::set<Pixel> pixels;
  for (int x = from; x <= to; ++x) pixels.insert({x, y});
  return pixels;
}

inline std::set<Pixel> column(int x, int from, int to) {
  std::set<Pixel> pixels;
  for (int y = from; y <= to; ++y) pixels.insert({x, y});
  return pixels;
}

// The colours of one text cell, row by row.
inline std::vector<int> cell(const Framebuffer& picture, int textRow, int textColumn) {
  // Text rows and columns count from 1, so cell (1, 1) starts at pixel (0, 0).
  std::vector<int> colours;
  for (int y = 0; y < kCellSize; ++y)
    for (int x = 0; x < kCellSize; ++x)
      colours.push_back(picture.at((textColumn - 1) * kCellSize + x, (textRow - 1) * kCellSize + y));
  return colours;
}

inline std::vector<int> solidCell(int colour) { return std::vector<int>(kCellSize * kCellSize, colour); }

}  // namespace wh::test
