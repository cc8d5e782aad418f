/*
 * Judges a terminal by its name first and then by its terminfo description; the one-argument call
 * looks the description up and passes both on to the two-argument one, which decides.
 */
#include "frontends/terminal/terminal_type.hpp"

#include <array>
#include <string_view>

namespace wh::terminal {

namespace {

// Terminal types without cursor addressing: "dumb" also begins the names of its variants.
constexpr std::array<std::string_view, 2> kExactlyRefused{"unknown", "emacs"};
constexpr std::string_view kDumb = "dumb";

bool refused(std::string_view term) {
  if (term.empty()) return true;
  // The hyphen limits the match to variants: "dumb-emacs-ansi" is refused, "dumber" is not. Plain
  // "dumb" matches first, so a fifth character exists when term[4] is read.
  if (term == kDumb || (term.starts_with(kDumb) && term[kDumb.size()] == '-')) return true;
  for (std::string_view name : kExactlyRefused)
    if (term == name) return true;
  return false;
}

}  // namespace

std::optional<std::string> pictureRefusal(const char* term) {
  return pictureRefusal(term, describeTerminal(term));
}

std::optional<std::string> pictureRefusal(const char* term,
                                          const std::optional<TerminalDescription>& description) {
  // Null must be caught before refused() builds a string_view from it.
  if (term == nullptr) return "the terminal (TERM is not set) cannot show the picture";
  if (!refused(term) && (!description || description->ansiCursor)) return std::nullopt;
  return "the terminal (TERM=" + std::string(term) + ") cannot show the picture";
}

}  // namespace wh::terminal
