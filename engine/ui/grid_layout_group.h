// Children in cells of one size, filled row by row from the upper left; the number of columns comes
// from the width, or is fixed, or follows from a fixed number of rows.
#pragma once

#include "engine/ui/layout_group.h"

#include <glm/vec2.hpp>

namespace engine::ui {

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    glm::vec2 cellSize{100.f};
    glm::vec2 spacing{0.f};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;
    // With a fixed column count: when set, the cells shrink, keeping their shape, so that this many rows
    // of them fit the rectangle (never growing past cellSize). Every page of a paged view then has the
    // same cells, however few children it holds.
    int fitRows = 0;

    // The size the cells are laid out at.
    glm::vec2 CellSize() const;

    float MinSize(int axis) const override;
    float PreferredSize(int axis) const override;
    void ApplyLayout() override;

private:
    glm::ivec2 CellCounts(int childCount) const;
};

} // namespace engine::ui
