/*
 * Stores the drawable size, keeping both sides at 1 or more.
 */
#include "platform/camera/Screen.h"

#include <algorithm>

namespace Platform {

void Screen::SetSize(int width, int height) {
    s_width = std::max(1, width);
    s_height = std::max(1, height);
}

} // namespace Platform
