#pragma once
#include <string>

#include "platform/framebuffer.hpp"

namespace wh {

// Writes the picture as a 320x200 PNG in the exact palette. Throws std::runtime_error.
void writePng(const Framebuffer& picture, const std::string& path);

}  // namespace wh
