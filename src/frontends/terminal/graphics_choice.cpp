/*
 * Picks a pixel protocol, or none for braille, from the user's wish and the terminal's answers,
 * and works out the cell size that images are placed by. Both chooseGraphics and pixelGeometry
 * read the same TerminalReplies, and the second also needs a protocol such as the first yields. No
 * state is kept between calls.
 */
#include "frontends/terminal/graphics_choice.hpp"

#include <algorithm>

namespace wh::terminal {

namespace {

constexpr int kAssumedCellWidth = 10, kAssumedCellHeight = 20;

std::string unclaimed(std::string_view what, std::string_view term) {
  return "--graphics " + std::string(what) + ": the terminal (TERM=" + std::string(term) +
         ") did not answer that it shows " + std::string(what) +
         "; if the picture stayed blank, try --graphics braille";
}

// xterm's images lie one over another; elsewhere an image takes its cells' place.
PixelProtocol sixelFor(const TerminalReplies& replies) {
  return replies.xterm ? PixelProtocol::SixelLayered : PixelProtocol::Sixel;
}

}  // namespace

GraphicsChoice chooseGraphics(TerminalGraphics wanted, const TerminalReplies& replies,
                              std::string_view term) {
  GraphicsChoice choice;
  switch (wanted) {
    case TerminalGraphics::Braille:
      break;
    case TerminalGraphics::Auto:
      // Auto never leaves a note, since it takes only what the terminal has claimed; with neither
      // claim the protocol stays empty.
      if (replies.kitty) {
        choice.protocol = PixelProtocol::Kitty;
      } else if (replies.sixel) {
        choice.protocol = sixelFor(replies);
      }
      break;
    case TerminalGraphics::Sixel:
      choice.protocol = sixelFor(replies);
      if (!replies.sixel) choice.note = unclaimed("sixel", term);
      break;
    case TerminalGraphics::Kitty:
      choice.protocol = PixelProtocol::Kitty;
      if (!replies.kitty) choice.note = unclaimed("kitty", term);
      break;
  }
  return choice;
}

std::string brailleLocaleNote(std::string_view characterSet) {
  return "the picture was sent as braille characters in UTF-8, but the locale here is " +
         (characterSet.empty() ? std::string("unknown") : std::string(characterSet)) +
         ": with a UTF-8 locale (LANG=C.UTF-8) and terminal it shows, or with pixels in a "
         "terminal that has sixel or kitty graphics (--graphics)";
}

PixelGeometry pixelGeometry(const TerminalSize& size, const TerminalReplies& replies,
                            PixelProtocol protocol) {
  PixelGeometry g;
  g.columns = size.columns;
  g.rows = size.rows;
  if (size.pixelWidth > 0 && size.pixelHeight > 0) {
    // Integer division drops the remainder, so the cells together never exceed the window: 1283
    // pixels over 160 columns give a width of 8.
    g.cellWidth = size.pixelWidth / size.columns;
    g.cellHeight = size.pixelHeight / size.rows;
  } else if (replies.cellWidth > 0 && replies.cellHeight > 0) {
    g.cellWidth = replies.cellWidth;
    g.cellHeight = replies.cellHeight;
  } else if (replies.areaWidth > 0 && replies.areaHeight > 0) {
    g.cellWidth = replies.areaWidth / size.columns;
    g.cellHeight = replies.areaHeight / size.rows;
  }
  // Also catches a quotient of 0, as from 100 pixels over 160 columns. One unusable side replaces
  // both, so a measured width is never paired with an assumed height.
  if (g.cellWidth <= 0 || g.cellHeight <= 0) {
    g.cellWidth = kAssumedCellWidth;
    g.cellHeight = kAssumedCellHeight;
  }
  // The largest image size is a sixel answer, so it does not bound a kitty image.
  if (protocol != PixelProtocol::Kitty) {
    g.maxWidth = replies.maxWidth;
    g.maxHeight = replies.maxHeight;
  }
  // xterm's images go from the screen's top-left; the others at the cursor, which the last row
  // never takes: an image down to it may scroll the screen.
  if (protocol == PixelProtocol::SixelLayered) g.fromTopLeft = true;
  // 24 rows become 23, while a terminal of one row keeps it.
  if (protocol == PixelProtocol::Sixel) g.rows = std::max(1, g.rows - 1);
  return g;
}

}  // namespace wh::terminal
