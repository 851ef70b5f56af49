#pragma once
// A downloaded picture, decoded by the platform's one image decoder.

#include "platform/image/Image.h"

namespace Engine::Net {

using Image = Imaging::Image;

}  // namespace Engine::Net
