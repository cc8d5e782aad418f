/*
 * Maps an ending to a string literal, so the returned view stays valid for the whole run.
 */
#include "machine/program_end.hpp"

namespace wh {

std::string_view endingName(Ending ending) {
  switch (ending) {
    case Ending::Esc:
      return "esc";
    case Ending::BreakUp:
      return "breakup";
    case Ending::Victory:
      return "victory";
    case Ending::Fault:
      return "fault";
    case Ending::Closed:
    case Ending::Limit:
      break;
  }
  return "cut";
}

}  // namespace wh
