#pragma once
#include <string>

#include "platform/framebuffer.hpp"

namespace wh {

// The picture as a 320x200 PNG in the exact palette, in memory.
std::string encodePng(const Framebuffer& picture);

// Writes it to `path`, put in place only once it is whole. Throws OutputError when the file
// cannot be written.
void writePng(const Framebuffer& picture, const std::string& path);

}  // namespace wh
