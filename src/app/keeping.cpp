#include "app/keeping.hpp"

#include <stdexcept>

#include "run/script.hpp"
#include "system/user_messages.hpp"

namespace wh {

RecordingCopy::RecordingCopy(std::ostream* next) : std::ostream(nullptr) {
  buffer_.next = next;
  rdbuf(&buffer_);
  exceptions(std::ios::badbit);  // the --record file's failure, thrown on to the run
}

RecordingCopy::Buffer::int_type RecordingCopy::Buffer::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  const char byte = traits_type::to_char_type(c);
  xsputn(&byte, 1);
  return c;
}

std::streamsize RecordingCopy::Buffer::xsputn(const char* bytes, std::streamsize count) {
  text.append(bytes, static_cast<std::size_t>(count));
  if (next != nullptr) next->write(bytes, count);
  return count;
}

int RecordingCopy::Buffer::sync() {
  if (next != nullptr) next->flush();
  return 0;
}

std::optional<KeptRecord> keepGame(const CommandLine& line, std::string_view text,
                                   std::vector<std::string>& notes) {
  try {
    // A window closed at the prompt played no game.
    if (const Script script = parseScriptText(text); script.polls && *script.polls == 0) return std::nullopt;
    if (line.keptGames.empty()) throw std::runtime_error(line.noKeptGames);
    return recordOf(KeptGames(line.keptGames).keep(text, notes));
  } catch (const std::exception& error) {
    notes.push_back(messageLine(std::string("the game was not kept: ") + error.what()));
    return std::nullopt;
  }
}

void chooseKeptReplay(CommandLine& line, std::vector<std::string>& notes) {
  if (!line.replayLast && !line.replayBest) return;
  if (line.keptGames.empty()) throw std::runtime_error("no folder for kept games: " + line.noKeptGames);
  const auto games = KeptGames(line.keptGames).list(notes);
  const auto last = lastGame(games);
  if (!last) throw std::runtime_error("no game kept in " + line.keptGames);
  // The best at the speed the player played last.
  line.replay = line.replayLast ? last->path : bestGame(games, last->speed)->path;
}

}  // namespace wh
