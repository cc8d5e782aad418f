// The raster operations: mode, clearing, colours, lines, boxes and points.
#include <string_view>

#include "platform/raster.hpp"
#include "platform/services.hpp"

namespace wh {
namespace {

constexpr int kGraphicsMode = 7;

std::uint8_t paletteIndex(int colour) { return static_cast<std::uint8_t>(colour & 15); }

}  // namespace

int Services::coordinate(float value, std::string_view place) {
  const auto pixel = roundCoordinate(value);
  if (!pixel) fault(6, place);
  return *pixel;
}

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
  cursor_ = TextCursor{};
}

void Services::setColours(int foreground) { foreground_ = paletteIndex(foreground); }

void Services::setColours(int foreground, int background) {
  foreground_ = paletteIndex(foreground);
  background_ = paletteIndex(background);
}

void Services::drawLine(float x1, float y1, float x2, float y2) { drawLine(x1, y1, x2, y2, foreground_); }

void Services::drawLine(float x1, float y1, float x2, float y2, int colour) {
  const int a = coordinate(x1, "drawLine"), b = coordinate(y1, "drawLine");
  const int c = coordinate(x2, "drawLine"), d = coordinate(y2, "drawLine");
  rasterLine(screen_, a, b, c, d, paletteIndex(colour));
}

void Services::drawBox(float x1, float y1, float x2, float y2, int colour) {
  const int left = coordinate(x1, "drawBox"), top = coordinate(y1, "drawBox");
  const int right = coordinate(x2, "drawBox"), bottom = coordinate(y2, "drawBox");
  const std::uint8_t index = paletteIndex(colour);
  rasterLine(screen_, left, top, right, top, index);
  rasterLine(screen_, right, top, right, bottom, index);
  rasterLine(screen_, right, bottom, left, bottom, index);
  rasterLine(screen_, left, bottom, left, top, index);
}

void Services::fillBox(float x1, float y1, float x2, float y2, int colour) {
  const int left = coordinate(x1, "fillBox"), top = coordinate(y1, "fillBox");
  const int right = coordinate(x2, "fillBox"), bottom = coordinate(y2, "fillBox");
  fillRectangle(screen_, left, top, right, bottom, paletteIndex(colour));
}

void Services::plotPoint(float x, float y, int colour) {
  const int column = coordinate(x, "plotPoint"), row = coordinate(y, "plotPoint");
  if (column < 0 || column >= kScreenWidth || row < 0 || row >= kScreenHeight) return;
  screen_.set(column, row, paletteIndex(colour));
}

}  // namespace wh
