#include "frontends/terminal/terminfo.hpp"

#include <term.h>
#include <unistd.h>

#include <string_view>

namespace wh::terminal {

std::optional<TerminalDescription> describeTerminal(const char* term) {
  if (term == nullptr || *term == '\0') return std::nullopt;
  int found = 0;
  // setupterm reads the entry into a new cur_term even when it then refuses it (a generic
  // entry such as dumb's): whatever it read is freed on every way out.
  struct ReleaseEntry {
    ReleaseEntry() = default;
    ReleaseEntry(const ReleaseEntry&) = delete;
    ReleaseEntry& operator=(const ReleaseEntry&) = delete;
    ~ReleaseEntry() {
      if (cur_term != nullptr) ::del_curterm(::set_curterm(nullptr));
    }
  } release;
  // With somewhere to report to, setupterm neither prints nor exits on an unknown terminal.
  if (::setupterm(term, STDOUT_FILENO, &found) != 0 || found != 1) return std::nullopt;
  TerminalDescription d;
  const char* cup = ::tigetstr("cup");
  // tigetstr answers (char*)-1 for a name that is no string capability.
  d.cursorAddressing = cup != nullptr && cup != reinterpret_cast<char*>(-1);  // NOLINT(performance-no-int-to-ptr)
  d.ansiCursor = d.cursorAddressing && std::string_view(cup).starts_with("\x1b[");
  d.colours = ::tigetnum("colors");
  if (d.colours < 0) d.colours = -1;
  return d;
}

}  // namespace wh::terminal
