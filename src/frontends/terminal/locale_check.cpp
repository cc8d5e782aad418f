/*
 * Reads the character set of the environment's locale through a temporary locale object and tests
 * it for UTF-8.
 */
#include "frontends/terminal/locale_check.hpp"

#include <langinfo.h>
#include <locale.h>

namespace wh::terminal {

std::string localeCharacterSet() {
  const locale_t user = ::newlocale(LC_CTYPE_MASK, "", locale_t{});
  if (user == locale_t{}) return "";  // a locale not installed here
  // Copied into a string because freelocale may invalidate the returned pointer.
  std::string set = ::nl_langinfo_l(CODESET, user);
  ::freelocale(user);
  return set;
}

bool localeIsUtf8() {
  const std::string set = localeCharacterSet();
  return set == "UTF-8" || set == "utf8";
}

}  // namespace wh::terminal
