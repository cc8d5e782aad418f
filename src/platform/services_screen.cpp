// The raster operations: mode, clearing, colours, lines, boxes and points.
#include <string_view>

#include "platform/raster.hpp"
#include "platform/services.hpp"

namespace wh {
namespace {

constexpr int kGraphicsMode = 7;

// Keeps the low four bits, so any int gives an index from 0 to 15: 18 becomes 2 and -1 becomes 15.
std::uint8_t paletteIndex(int colour) { return static_cast<std::uint8_t>(colour & 15); }

// Whether all four coordinates round into the accepted range, tested without a branch each.
bool inRange(float x1, float y1, float x2, float y2) {
  // The single & evaluates all four tests, where && would stop at the first failure.
  return roundsIntoRange(x1) & roundsIntoRange(y1) & roundsIntoRange(x2) & roundsIntoRange(y2);
}

}  // namespace


// Faults on any mode but the one supported. Only the first call clears the screen and homes the
// cursor; a repeated call keeps the picture and just sets the foreground back to 15.
void Services::setGraphicsMode(int mode) {
  if (mode != kGraphicsMode) fault(5, "setGraphicsMode");
  if (mode_ != kGraphicsMode) {
    mode_ = kGraphicsMode;
    screen_.fill(0);
    cursor_ = TextCursor{};
  }
  foreground_ = 15;
}

void Services::clearScreen() {
  screen_.fill(0);
  // Text starts from the home position again after a clear; drawStatus counts on this.
  cursor_ = TextCursor{};
}

void Services::setColours(int foreground) { foreground_ = paletteIndex(foreground); }

void Services::setColours(int foreground, int background) {
  foreground_ = paletteIndex(foreground);
  background_ = paletteIndex(background);
}

// Uses the foreground as it stands at the call, so setColours must come first.
void Services::drawLine(float x1, float y1, float x2, float y2) { drawLine(x1, y1, x2, y2, foreground_); }

void Services::drawLine(float x1, float y1, float x2, float y2, int colour) {
  // One test for all four: whichever coordinate is out of range, the fault is the same.
  if (!inRange(x1, y1, x2, y2)) fault(6, "drawLine");
  // roundInRange is reached only after the range test, because fault throws and does not return.
  rasterLine(screen_, roundInRange(x1), roundInRange(y1), roundInRange(x2), roundInRange(y2),
             paletteIndex(colour));
}

void Services::drawBox(float x1, float y1, float x2, float y2, int colour) {
  if (!inRange(x1, y1, x2, y2)) fault(6, "drawBox");
  const int left = roundInRange(x1), top = roundInRange(y1);
  const int right = roundInRange(x2), bottom = roundInRange(y2);
  const std::uint8_t index = paletteIndex(colour);
  // Goes round the outline, each edge starting at the corner where the last one ended. Corners are
  // drawn twice in the same colour, which changes nothing.
  rasterLine(screen_, left, top, right, top, index);
  rasterLine(screen_, right, top, right, bottom, index);
  rasterLine(screen_, right, bottom, left, bottom, index);
  rasterLine(screen_, left, bottom, left, top, index);
}

void Services::fillBox(float x1, float y1, float x2, float y2, int colour) {
  if (!inRange(x1, y1, x2, y2)) fault(6, "fillBox");
  const int left = roundInRange(x1), top = roundInRange(y1);
  const int right = roundInRange(x2), bottom = roundInRange(y2);
  // Equal top and bottom are allowed; drawHorizon passes the same row for both.
  fillRectangle(screen_, left, top, right, bottom, paletteIndex(colour));
}

void Services::plotPoint(float x, float y, int colour) {
  if (!(roundsIntoRange(x) & roundsIntoRange(y))) fault(6, "plotPoint");
  const int column = roundInRange(x), row = roundInRange(y);
  // A point that is in range but off the screen is dropped without a fault, so plume particles may
  // drift past an edge.
  if (onScreen(column, row)) screen_.set(column, row, paletteIndex(colour));
}

}  // namespace wh
