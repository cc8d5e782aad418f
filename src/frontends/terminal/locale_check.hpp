#pragma once
// Whether the user's locale (LC_ALL, LC_CTYPE, LANG) encodes text as UTF-8, as the braille
// picture is sent whatever it says.
#include <string>

namespace wh::terminal {

// The locale's character set ("UTF-8", "ANSI_X3.4-1968"), without changing the program's.
std::string localeCharacterSet();
bool localeIsUtf8();

}  // namespace wh::terminal
