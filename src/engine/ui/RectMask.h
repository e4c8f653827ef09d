#pragma once
// Clips the drawing and the pointers of everything below its node to the node's rectangle (the
// viewport of a scroll view).
#include "engine/scene/Component.h"

namespace engine {

class RectMask : public Component {};

}  // namespace engine
