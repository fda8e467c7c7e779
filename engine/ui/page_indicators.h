// The dots under a paged scroll view: one child per page, in page order; the dot of the page the view
// rests on (or is heading to) takes the current colour and size, the others the resting ones.
#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

#include <glm/vec4.hpp>

namespace engine::ui {

class PagedScrollView;

class PageIndicators : public Behaviour {
public:
    Ref<PagedScrollView> scrollView;
    glm::vec4 currentColor{1.f};
    glm::vec4 otherColor{1.f, 1.f, 1.f, 0.4f};
    float currentScale = 1.3f;

    // The dots follow the page every frame, so dots added after the first frame are looked after too.
    void LateUpdate() override;
};

} // namespace engine::ui
