#include "frontends/terminal/pixels/sixel_encoder.hpp"

#include <algorithm>
#include <array>
#include <cstdint>

namespace wh::terminal {

namespace {

int percent(std::uint32_t rgb, int shift) {
  const int value = static_cast<int>((rgb >> shift) & 0xFF);
  return (value * 100 + 127) / 255;
}

// A run of `count` columns of one sixel character: "!N" pays from four columns on.
void appendRun(char sixel, int count, std::string& out) {
  if (count >= 4) {
    out += '!';
    out += std::to_string(count);
    out += sixel;
  } else {
    out.append(static_cast<std::size_t>(count), sixel);
  }
}

// Which source row each of a band's six pixel rows shows, -1 above or below the picture and
// from row `end` of the image on.
std::array<int, kSixelBand> sourceRows(const PixelPlacement& p, int band, int end) {
  std::array<int, kSixelBand> rows{};
  for (int i = 0; i < kSixelBand; ++i) {
    const int y = band * kSixelBand + i - p.top;
    rows[i] = y >= 0 && y < p.height() && band * kSixelBand + i < end ? y / p.scaleY : -1;
  }
  return rows;
}

// The terminal pixel columns [from, to) of the picture drawn, counted from its left edge.
struct Columns {
  int from, to;
  int firstSource(const PixelPlacement& p) const { return from / p.scaleX; }
  int endSource(const PixelPlacement& p) const { return (to + p.scaleX - 1) / p.scaleX; }
};

// One band: for each colour in it, a pass over the picture's columns, "$" between passes.
void appendBand(const Framebuffer& picture, const Framebuffer* shown, const PixelPlacement& p,
                int band, int end, Columns columns, std::string& out) {
  const std::array<int, kSixelBand> rows = sourceRows(p, band, end);
  // bits[colour][x]: the band's rows at source column x that show the colour.
  std::array<std::array<std::uint8_t, kScreenWidth>, 16> bits{};
  std::uint16_t present = 0;
  for (int i = 0; i < kSixelBand; ++i) {
    if (rows[i] < 0) continue;
    const std::size_t at = static_cast<std::size_t>(rows[i]) * kScreenWidth;
    const std::uint8_t* line = &picture.pixels[at];
    const std::uint8_t* before = shown ? &shown->pixels[at] : nullptr;
    for (int x = columns.firstSource(p); x < columns.endSource(p); ++x) {
      if (before && before[x] == line[x]) continue;
      const int colour = line[x] & 0x0F;
      bits[colour][x] |= static_cast<std::uint8_t>(1u << i);
      present |= static_cast<std::uint16_t>(1u << colour);
    }
  }
  bool first = true;
  for (int colour = 0; colour < 16; ++colour) {
    if (!(present & (1u << colour))) continue;
    if (!first) out += '$';
    first = false;
    out += '#';
    out += std::to_string(colour);
    const auto& column = bits[colour];
    int blank = p.left;  // columns of '?' still owed before the next character
    for (int x = columns.firstSource(p); x < columns.endSource(p);) {
      int end = x + 1;
      while (end < columns.endSource(p) && column[end] == column[x]) ++end;
      // The run's terminal columns, cut to those drawn.
      const int width = std::min(end * p.scaleX, columns.to) - std::max(x * p.scaleX, columns.from);
      if (column[x] == 0) {
        blank += width;  // sent only when something follows: a pass ends where its ink does
      } else {
        if (blank > 0) appendRun('?', blank, out);
        blank = 0;
        appendRun(static_cast<char>('?' + column[x]), width, out);
      }
      x = end;
    }
  }
}

// One image of the bands marked in `drawn`, `p` placed from the image's top-left, of the
// picture's `columns`, nothing drawn from its row `end` on; its raster `height` rows high (0:
// its bands').
void appendImage(const Framebuffer& picture, const PixelPlacement& p,
                 const std::vector<bool>& drawn, int end, int height, Columns columns,
                 std::string& out, const Framebuffer* shown) {
  int last = -1;
  for (int band = 0; band < static_cast<int>(drawn.size()); ++band)
    if (drawn[band]) last = band;
  if (last < 0) return;
  // DCS 0;1;0 q: aspect from the raster attributes, pixels not drawn left transparent.
  out += "\x1bP0;1;0q\"1;1;";
  out += std::to_string(p.left + columns.to - columns.from);
  out += ';';
  out += std::to_string(height > 0 ? height : (last + 1) * kSixelBand);
  // Only the registers of the colours the bands show are defined.
  std::uint16_t used = 0;
  for (int band = 0; band <= last; ++band) {
    if (!drawn[band]) continue;
    for (int row : sourceRows(p, band, end)) {
      if (row < 0) continue;
      const std::size_t at = static_cast<std::size_t>(row) * kScreenWidth;
      for (int x = columns.firstSource(p); x < columns.endSource(p); ++x)
        if (!shown || shown->pixels[at + x] != picture.pixels[at + x])
          used |= static_cast<std::uint16_t>(1u << (picture.pixels[at + x] & 0x0F));
    }
  }
  for (int colour = 0; colour < 16; ++colour) {
    if (!(used & (1u << colour))) continue;
    const std::uint32_t rgb = kPalette[static_cast<std::size_t>(colour)];
    out += '#' + std::to_string(colour) + ";2;" + std::to_string(percent(rgb, 16)) + ';' +
           std::to_string(percent(rgb, 8)) + ';' + std::to_string(percent(rgb, 0));
  }
  for (int band = 0; band <= last; ++band) {
    if (drawn[band]) appendBand(picture, shown, p, band, end, columns, out);
    if (band < last) out += '-';
  }
  out += "\x1b\\";
}

}  // namespace

int sixelBands(const PixelPlacement& p) { return (p.top + p.height() + kSixelBand - 1) / kSixelBand; }

void appendSixel(const Framebuffer& picture, const PixelPlacement& p,
                 const std::vector<bool>& drawn, std::string& out, const Framebuffer* shown) {
  appendImage(picture, p, drawn, p.top + p.height(), 0, Columns{0, p.width()}, out, shown);
}

void appendSixelStrip(const Framebuffer& picture, const PixelPlacement& p, int top, int height,
                      int left, int width, std::string& out) {
  PixelPlacement strip = p;
  strip.left = 0;
  strip.top = p.top - top;
  const Columns columns{left, std::min(left + width, p.width())};
  appendImage(picture, strip, std::vector<bool>((height + kSixelBand - 1) / kSixelBand, true),
              height, height, columns, out, nullptr);
}

}  // namespace wh::terminal
