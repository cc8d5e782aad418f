/*
 * Builds the questions that ask a terminal about its graphics and turns the bytes that come back
 * into a TerminalReplies. readReplies goes from one escape to the next, hands CSI sequences to
 * readCsi and judges APC and DCS strings itself. Findings gather in one struct, so the order of
 * the answers does not matter, and what none of them mentions keeps its default.
 */
#include "frontends/terminal/terminal_replies.hpp"

#include <charconv>
#include <vector>

namespace wh::terminal {

namespace {

// The numbers of a CSI sequence's parameters ("?2;0;1000;1000" gives 2, 0, 1000, 1000).
std::vector<int> numbers(std::string_view parameters) {
  std::vector<int> result;
  if (!parameters.empty() && parameters.front() == '?') parameters.remove_prefix(1);
  while (true) {
    const std::size_t end = parameters.find(';');
    const std::string_view field = parameters.substr(0, end);
    // Stays 0 when the field is empty or too big for an int, so later numbers keep their places:
    // "4;;1280" gives 4, 0, 1280.
    int value = 0;
    std::from_chars(field.data(), field.data() + field.size(), value);
    result.push_back(value);
    if (end == std::string_view::npos) return result;
    parameters.remove_prefix(end + 1);
  }
}

void readCsi(std::string_view parameters, char final, TerminalReplies& r) {
  const std::vector<int> n = numbers(parameters);
  const bool privateMode = !parameters.empty() && parameters.front() == '?';
  if (final == 'c' && privateMode) {
    r.answered = true;
    // The first number is the terminal's class, not a feature: "?4;6c" does not mean sixel.
    for (std::size_t i = 1; i < n.size(); ++i) r.sixel = r.sixel || n[i] == 4;
  } else if (final == 'S' && privateMode && n.size() == 4 && n[0] == 2 && n[1] == 0) {
    r.maxWidth = n[2];
    r.maxHeight = n[3];
  } else if (final == 't' && n.size() == 3 && n[0] == 4) {
    // Height comes before width: "4;800;1280t" is 1280 wide and 800 high.
    r.areaHeight = n[1];
    r.areaWidth = n[2];
  } else if (final == 't' && n.size() == 3 && n[0] == 6) {
    r.cellHeight = n[1];
    r.cellWidth = n[2];
  }
}

}  // namespace

std::string_view graphicsQueries(bool multiplexer) {
  return multiplexer ? "\x1b[14t\x1b[16t\x1b[c"
                     : "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\\x1b[14t\x1b[16t\x1b[>0q\x1b[c";
}

bool insideMultiplexer(std::string_view term, bool tmuxSet, bool stySet) {
  return tmuxSet || stySet || term.starts_with("tmux") || term.starts_with("screen");
}

TerminalReplies readReplies(std::string_view bytes) {
  TerminalReplies r;
  std::size_t i = 0;
  while ((i = bytes.find('\x1b', i)) != std::string_view::npos && i + 1 < bytes.size()) {
    const char kind = bytes[i + 1];
    if (kind == '[') {
      std::size_t end = i + 2;
      while (end < bytes.size() && static_cast<unsigned char>(bytes[end]) >= 0x20 &&
             static_cast<unsigned char>(bytes[end]) < 0x40)
        ++end;
      // A sequence cut off by the end of the bytes is dropped, and what was read before it stands.
      if (end >= bytes.size()) break;
      readCsi(bytes.substr(i + 2, end - i - 2), bytes[end], r);
      i = end + 1;
    } else if (kind == '_' || kind == 'P') {
      const std::size_t end = bytes.find("\x1b\\", i + 2);
      if (end == std::string_view::npos) break;
      const std::string_view body = bytes.substr(i + 2, end - i - 2);
      if (kind == '_' && body.starts_with("Gi=31") && body.ends_with(";OK")) r.kitty = true;
      if (kind == 'P' && body.starts_with(">|XTerm(")) r.xterm = true;
      i = end + 2;
    } else {
      // Steps over the escape alone, so that in ESC ESC [ the second one still opens a sequence.
      i += 1;
    }
  }
  return r;
}

}  // namespace wh::terminal
