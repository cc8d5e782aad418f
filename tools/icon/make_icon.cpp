// Build-time tool: draws the desktop icon at the sizes asked for.
//   walkerhunt_icon SIZE FILE [SIZE FILE]...
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>

#include "rgba_png.hpp"
#include "walker_icon.hpp"

int main(int argc, char** argv) {
  if (argc < 3 || argc % 2 == 0) {
    std::fputs("usage: walkerhunt_icon SIZE FILE [SIZE FILE]...\n", stderr);
    return 2;
  }
  try {
    for (int i = 1; i + 1 < argc; i += 2) {
      std::size_t used = 0;
      const std::string text = argv[i];
      const int size = std::stoi(text, &used);
      if (used != text.size()) throw std::invalid_argument("icon size " + text + " is not a number");
      wh::writeRgbaPng(wh::drawWalkerIcon(size), argv[i + 1]);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "walkerhunt_icon: %s\n", e.what());
    return 1;
  }
  return 0;
}
