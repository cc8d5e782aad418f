// Writes the manual page, walkerhunt(6), to the file named by its one argument.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>

#include "app/command_line.hpp"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: walkerhunt_manual OUTPUT\n";
    return 2;
  }
  const std::string page = wh::manualPage(WALKERHUNT_VERSION);
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out << page;
  out.close();
  if (!out) {
    std::cerr << "walkerhunt_manual: cannot write " << argv[1] << ": " << std::strerror(errno)
              << '\n';
    std::remove(argv[1]);
    return 1;
  }
  return 0;
}
