// The page's clips are written by our own encoder: the page cannot link Debian's giflib.
#include "run/gif_writer.hpp"

namespace wh {

std::unique_ptr<GifWriter> makeGifWriter() { return makeOwnGifWriter(); }

}  // namespace wh
