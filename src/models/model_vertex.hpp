#pragma once

namespace wh {

// One entry of a model table: the values a loader writes into the vertex store.
struct ModelVertex {
  float x;
  float y;
  float scale;
};

}  // namespace wh
