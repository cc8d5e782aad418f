#pragma once
// A scripted game run in this process: script in, parsed trace and screenshots out.
#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "json_reader.hpp"
#include "machine/framebuffer.hpp"
#include "machine/program_end.hpp"

namespace wh::test {

struct HeadlessRun {
  std::string trace;       // the trace as written
  std::vector<Json> lines; // the trace, one object per line
  std::optional<Ending> end;
  std::optional<Fault> fault;
  std::map<std::int64_t, Framebuffer> screenshots;  // by poll

  const Json& startup() const;
  // The event of frame n; fails the lookup (throws) when the run has no such frame.
  const Json& frame(std::int64_t n) const;
  std::vector<const Json*> frames() const;
  std::vector<const Json*> victoryCycles() const;
  const Json& last() const { return lines.back(); }
  const Framebuffer& screenshot(std::int64_t poll) const;
};

// Runs the game on the headless front end with this script text and saves the pictures of
// the given polls.
HeadlessRun runHeadless(std::string_view script, const std::vector<std::int64_t>& shots = {});

// Vertex i of an event: [x, y, scale].
float vertexX(const Json& event, int i);
float vertexY(const Json& event, int i);
float vertexScale(const Json& event, int i);
float field(const Json& event, std::string_view name);

// Compares `state` fields of an event exactly; a failure names the frame (or event) and field.
::testing::AssertionResult stateIs(const Json& event,
                                   std::initializer_list<std::pair<const char*, float>> fields);

// Compares vertex i of an event exactly with (x, y, scale).
::testing::AssertionResult vertexIs(const Json& event, int i, float x, float y, float scale);

// Names an event for messages: "frame 12", "victory cycle 3", "startup".
std::string eventName(const Json& event);

}  // namespace wh::test
