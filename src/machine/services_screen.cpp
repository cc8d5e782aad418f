// The raster operations: mode, clearing, colours, lines, boxes and points.
#include <string_view>

#include "machine/raster.hpp"
#include "machine/services.hpp"

namespace wh {
namespace {

constexpr int kGraphicsMode = 7;

// Keeps only the low four bits, so the result is 0 to 15 for any input: 16 becomes 0, 17 becomes 1
// and -1 becomes 15.
std::uint8_t paletteIndex(int colour) { return static_cast<std::uint8_t>(colour & 15); }

// Whether all four coordinates round into the accepted range, tested without a branch each.
bool inRange(float x1, float y1, float x2, float y2) {
  // The bitwise & on ints evaluates all four tests, where && would stop at the first that fails.
  const int all = static_cast<int>(roundsIntoRange(x1)) & static_cast<int>(roundsIntoRange(y1)) &
                  static_cast<int>(roundsIntoRange(x2)) & static_cast<int>(roundsIntoRange(y2));
  return all != 0;
}

}  // namespace


void Services::setGraphicsMode(int mode) {
  if (mode != kGraphicsMode) fault(5, "setGraphicsMode");
  // Only the first entry into the mode clears the picture and homes the cursor. A repeated call
  // leaves both as they are, but still resets the foreground to 15.
  if (mode_ != kGraphicsMode) {
    mode_ = kGraphicsMode;
    clearPicture();
    cursor_ = TextCursor{};
  }
  foreground_ = 15;
}

// Fills with index 0, whatever background_ holds, and leaves the cursor where it is.
void Services::clearPicture() { picture_.fill(0); }

void Services::clearScreen() {
  clearPicture();
  cursor_ = TextCursor{};
}

void Services::setColours(int foreground) { foreground_ = paletteIndex(foreground); }

void Services::setColours(int foreground, int background) {
  foreground_ = paletteIndex(foreground);
  background_ = paletteIndex(background);
}

void Services::drawLine(float x1, float y1, float x2, float y2) { drawLine(x1, y1, x2, y2, foreground_); }

void Services::drawLine(float x1, float y1, float x2, float y2, int colour) {
  // One test for all four: whichever coordinate is out of range, the fault is the same.
  if (!inRange(x1, y1, x2, y2)) fault(6, "drawLine");
  // The rounding comes after the range test, so roundInRange only gets coordinates that passed it.
  rasterLine(picture_, roundInRange(x1), roundInRange(y1), roundInRange(x2), roundInRange(y2),
             paletteIndex(colour));
}

void Services::drawBox(float x1, float y1, float x2, float y2, int colour) {
  if (!inRange(x1, y1, x2, y2)) fault(6, "drawBox");
  const int left = roundInRange(x1), top = roundInRange(y1);
  const int right = roundInRange(x2), bottom = roundInRange(y2);
  const std::uint8_t index = paletteIndex(colour);
  Framebuffer& picture = picture_;
  // The outline runs round the corners, each edge starting where the last one ended. The names
  // assume nothing about order: with x1 greater than x2, left is simply the larger value.
  rasterLine(picture, left, top, right, top, index);
  rasterLine(picture, right, top, right, bottom, index);
  rasterLine(picture, right, bottom, left, bottom, index);
  rasterLine(picture, left, bottom, left, top, index);
}

void Services::fillBox(float x1, float y1, float x2, float y2, int colour) {
  if (!inRange(x1, y1, x2, y2)) fault(6, "fillBox");
  const int left = roundInRange(x1), top = roundInRange(y1);
  const int right = roundInRange(x2), bottom = roundInRange(y2);
  // The corners go on in the order given, unsorted.
  fillRectangle(picture_, left, top, right, bottom, paletteIndex(colour));
}

}  // namespace wh
