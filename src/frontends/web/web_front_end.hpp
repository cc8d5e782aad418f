#pragma once
// The browser front end: the picture on the page's canvas, keys from the page, the click
// through Web Audio, the page's clock; every wait yields to the browser (emscripten_sleep).
#include <memory>
#include <string>

#include "machine/frontend.hpp"

namespace wh::web {

// `frameLog` as FrontEndOptions::frameLog: a path, or empty for none.
std::unique_ptr<FrontEnd> makeFrontEnd(const std::string& frameLog);

}  // namespace wh::web
