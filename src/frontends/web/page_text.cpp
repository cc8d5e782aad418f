/*
 * Passes blocks of text on to one page channel, emptied at construction and sent the remainder at
 * destruction.
 */
#include "frontends/web/page_text.hpp"

#include "frontends/web/page.hpp"

namespace wh::web {

PageText::PageText(std::string channel) : BlockSink(64 * 1024), channel_(std::move(channel)) {
  clearPageText(channel_);
}

// Flushed here because the base's destructor could no longer reach writeOut or channel_.
PageText::~PageText() { flush(); }

void PageText::writeOut(std::string_view block) { addPageText(channel_, block); }

}  // namespace wh::web
