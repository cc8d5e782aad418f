/*
 * Hands the opened front end straight back, ownership included, unwrapped.
 */
#include "app/front_end_as_opened.hpp"

namespace wh {

std::unique_ptr<FrontEnd> frontEndAsOpened(std::unique_ptr<FrontEnd> opened) { return opened; }

}  // namespace wh
