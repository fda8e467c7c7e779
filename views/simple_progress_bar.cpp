/*
 * Clamps the value to 0..1 before filling the image: 1.3 gives a full bar.
 */
#include "views/simple_progress_bar.h"

#include "engine/ui/image.h"

#include <algorithm>

namespace Views {

void SimpleProgressBar::SetValue(float value) {
    if (image) image->fillAmount = std::clamp(value, 0.f, 1.f);
}

} // namespace Views
