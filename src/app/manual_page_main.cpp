// Writes the manual page, walkerhunt(6), to the file named by its one argument.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "app/command_line.hpp"
#include "system/user_messages.hpp"

int main(int argc, char** argv) {
  if (argc != 2) {
    wh::sayLine("usage: walkerhunt_manual OUTPUT");
    return 2;
  }
  const std::string page = wh::manualPage(WALKERHUNT_VERSION);
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out << page;
  out.close();
  if (!out) {
    wh::sayLine(std::string("walkerhunt_manual: cannot write ") + argv[1] + ": " + std::strerror(errno));
    std::remove(argv[1]);
    return 1;
  }
  return 0;
}
