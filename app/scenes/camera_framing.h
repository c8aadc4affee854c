#pragma once

#include "platform/part.h"

namespace ml {

// Puts the camera over the middle of the board and zooms it so that the whole board fits
// between the top and bottom bars, once the level's board is built.
class CameraFraming : public PartOf<CameraFraming> {
 public:
  float topBarPixels = 56, bottomBarPixels = 108;
  void start() override;
};

}  // namespace ml
