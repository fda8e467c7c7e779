// Children in a column, top to bottom.
#pragma once

#include "engine/ui/horizontal_or_vertical_layout_group.h"

namespace engine::ui {

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

} // namespace engine::ui
