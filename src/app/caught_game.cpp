/*
 * Plays one game and turns a fault, a lost output or another standard exception into a stop reason
 * and a line to report, so callers read one value and need no handlers of their own.
 */
#include "app/caught_game.hpp"

#include <exception>

#include "run/output_file.hpp"

namespace wh {

CaughtGame playCaught(Run& run, World& world) {
  CaughtGame caught;
  try {
    caught.result = run.play(world);
  } catch (const Fault& fault) {
    caught.stop = CaughtGame::Stop::Fault;
    caught.fault = fault;
    caught.problem = fault.message();
  } catch (const OutputError& error) {
    caught.stop = CaughtGame::Stop::OutputLost;
    caught.problem = std::string("walkerhunt: ") + error.what();
  } catch (const std::exception& error) {
    caught.stop = CaughtGame::Stop::Failure;
    caught.problem = std::string("walkerhunt: ") + error.what();
  }
  return caught;
}

}  // namespace wh
