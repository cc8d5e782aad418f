#pragma once
// The one software screen: 320x200 palette indices, shown by every front end.
#include <array>
#include <cstdint>

namespace wh {

inline constexpr int kScreenWidth = 320;
inline constexpr int kScreenHeight = 200;
inline constexpr int kTextRows = 25;
inline constexpr int kTextColumns = 40;
inline constexpr int kCellSize = 8;

// The standard 16-colour palette, as 0xRRGGBB.
inline constexpr std::array<std::uint32_t, 16> kPalette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

struct Framebuffer {
  // Row-major: pixels[y * kScreenWidth + x], each 0..15.
  std::array<std::uint8_t, kScreenWidth * kScreenHeight> pixels{};

  std::uint8_t at(int x, int y) const { return pixels[y * kScreenWidth + x]; }
  void set(int x, int y, std::uint8_t colour) { pixels[y * kScreenWidth + x] = colour; }
  void fill(std::uint8_t colour) { pixels.fill(colour); }
  bool operator==(const Framebuffer&) const = default;
};

}  // namespace wh
