#pragma once
// The character shapes of the text grid.
#include <array>
#include <cstdint>

#include "machine/framebuffer.hpp"

namespace wh {

inline constexpr int kFirstGlyph = 32;  // ' '
inline constexpr int kGlyphCount = 95;  // ' ' .. '~'

// One row a byte, the leftmost pixel in the top bit.
using Glyph = std::array<std::uint8_t, kCellSize>;
using GlyphTable = std::array<Glyph, kGlyphCount>;

// The shape of a printable character; any other character shows as a blank cell.
const Glyph& glyphFor(char c);

}  // namespace wh
