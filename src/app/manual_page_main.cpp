// Writes the manual page, walkerhunt(6), to the file named by its one argument.
#include <string>

#include "app/command_line.hpp"
#include "system/output_file.hpp"
#include "system/user_messages.hpp"

int main(int argc, char** argv) {
  if (argc != 2) {
    wh::sayLine("usage: walkerhunt_manual OUTPUT");
    return 2;
  }
  try {
    wh::OutputFile out("the manual page", argv[1]);
    out.write(wh::manualPage(WALKERHUNT_VERSION));
    out.commit();
  } catch (const wh::OutputError& error) {
    wh::sayLine(std::string("walkerhunt_manual: ") + error.what());
    return 1;
  }
  return 0;
}
