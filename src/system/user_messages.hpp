#pragma once
// What the program tells its user: lines on standard error, each written whole through the
// outputs' checked write loop (writeAll), so that a write that takes nothing is a failure
// rather than a retry for ever. A line that cannot be written is dropped; the caller hears so,
// for the exit status to say it.
#include <exception>
#include <string>
#include <string_view>

namespace wh {

// The line that tells the user `text`: "walkerhunt: TEXT". Every message but a fault's
// "Error N in PLACE" (said as it stands) is made here.
std::string messageLine(std::string_view text);

// Writes `line` and a newline to standard error. With `roomWaitMs` at 0 or more, a standard
// error that takes nothing for that long (a frozen link) drops the rest. A stop signal cuts a
// line that waits for room short. False when the line could not be written whole (a line
// the stop signal cut counts as said: the signal ended the program).
bool sayLine(std::string_view line, int roomWaitMs = -1);

// Tells the user `text` as "walkerhunt: TEXT". False when the line was dropped.
bool tellUser(std::string_view text, int roomWaitMs = -1);

// The reason an unexpected failure gives the user: its own words, or "out of memory" for an
// allocation that failed (whose own words are the library's "std::bad_alloc").
std::string failureReason(const std::exception& failure);

// What a front end reports as its output lost (FrontEnd::outputLost) when a line it said was
// dropped: the exit status says so, though the line itself may not get through either.
inline constexpr std::string_view kMessageDropped = "a message could not be written to standard error";

}  // namespace wh
