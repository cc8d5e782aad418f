/*
 * Turns game events into a trace of JSON objects, one a line. Each event method rebuilds the
 * shared line buffer from its opening brace, adds the logged draws and whatever else that event
 * reports, then closes the object and hands it to finishLine. The log fills between events and is
 * emptied as each line is written, so a line holds only the draws made since the line before it.
 */
#include "run/trace.hpp"

#include <cmath>

#include "game/game_state_fields.hpp"
#include "machine/number_conversion.hpp"
#include "machine/shortest_number.hpp"

namespace wh {

void appendNumber(std::string& out, float value) {
  // JSON has no spelling for NaN or infinity, so either becomes null and the line stays parseable.
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  appendShortest(out, value);
}

void appendString(std::string& out, std::string_view text) {
  out += '"';
  for (const char c : text) {
    // Where char is signed, a byte from 0x80 up would be negative and pass the control test below;
    // as unsigned it is copied through unchanged.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20 || byte == 0x7f) {
      out += "\\u";
      appendHex(out, byte, 4);
    } else {
      out += c;
    }
  }
  out += '"';
}

namespace {

void appendNumbers(std::string& out, const float* values, std::size_t count) {
  out += '[';
  for (std::size_t i = 0; i < count; ++i) {
    if (i) out += ',';
    appendNumber(out, values[i]);
  }
  out += ']';
}

void appendValue(std::string& out, float value) { appendNumber(out, value); }
void appendValue(std::string& out, const Key& key) { appendString(out, keyName(key)); }

void appendState(std::string& out, const GameState& s) {
  out += ",\"state\":";
  // Opens the object before the first field, then turns into the comma between fields.
  char separator = '{';
  forEachField([&](std::string_view name, auto member) {
    out += separator;
    separator = ',';
    appendString(out, name);
    out += ':';
    appendValue(out, s.*member);
  });
  out += '}';
}

void appendVertices(std::string& out, const VertexStore& v) {
  out += ",\"vertices\":[";
  for (int i = 0; i < kVertexCount; ++i) {
    if (i) out += ',';
    out += '[';
    appendNumber(out, v.vertexX[i]);
    out += ',';
    appendNumber(out, v.vertexY[i]);
    out += ',';
    appendNumber(out, v.vertexScale[i]);
    out += ']';
  }
  out += ']';
}

void appendDraws(std::string& out, const ServiceLog& log) {
  out += ",\"draws\":";
  appendNumbers(out, log.draws.data(), log.draws.size());
}

}  // namespace

void TraceWriter::startedUp(float clock, const World& world) {
  line_ = "{\"event\":\"startup\",\"clock\":";
  appendNumber(line_, clock);
  appendDraws(line_, log_);
  line_ += ",\"terrain\":";
  // Reads 321 floats from the start of the array, which must hold at least that many.
  appendNumbers(line_, world.terrain.terrainHeight.data(), 321);
  appendState(line_, world.state);
  appendVertices(line_, world.vertices);
  line_ += '}';
  finishLine();
}

void TraceWriter::frameEnded(std::int64_t frame, const World& world, std::optional<Ending> ending) {
  const ServiceLog& log = log_;
  line_ = "{\"event\":\"frame\",\"frame\":";
  line_ += std::to_string(frame);
  line_ += ",\"key\":";
  // A frame that enters the victory sequence ends before its keyboard is read.
  appendString(line_, keyName(ending == Ending::Victory ? Key() : world.state.lastKey));
  appendDraws(line_, log);
  line_ += ",\"tones\":[";
  for (std::size_t i = 0; i < log.tones.size(); ++i) {
    if (i) line_ += ',';
    line_ += '[';
    line_ += std::to_string(log.tones[i].frequency);
    line_ += ',';
    appendNumber(line_, log.tones[i].duration);
    line_ += ']';
  }
  line_ += ']';
  appendState(line_, world.state);
  appendVertices(line_, world.vertices);
  line_ += ",\"end\":";
  if (ending) {
    appendString(line_, endingName(*ending));
  } else {
    line_ += "null";
  }
  line_ += '}';
  finishLine();
  // Lines of a game still going may wait in the sink; the one that ends it is pushed out at once.
  if (ending) out_.flush();
}

void TraceWriter::victoryCycleEnded(std::int64_t cycle, const Key& key) {
  const bool esc = key == keys::kEsc;
  line_ = "{\"event\":\"victory\",\"cycle\":";
  line_ += std::to_string(cycle);
  line_ += ",\"key\":";
  appendString(line_, keyName(key));
  appendDraws(line_, log_);
  // Other cycles leave the field out, where a frame that goes on writes null.
  if (esc) line_ += ",\"end\":\"esc\"";
  line_ += '}';
  finishLine();
  if (esc) out_.flush();
}

void TraceWriter::finishLine() {
  line_ += '\n';
  out_.write(line_);
  // Also drops tones logged before a startup or victory line, which doesn't report them; otherwise
  // they would show up in a later frame.
  log_.clear();
}

}  // namespace wh
