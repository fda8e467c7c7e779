/*
 * Works out a column count and a cell size, and from them the place of each child. Size queries
 * and placement share CellCounts, so the reported height matches the rows laid out. Queries use
 * the full cellSize, while placement goes through CellSize, which may shrink it.
 */
#include "engine/ui/grid_layout_group.h"

#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {
// Rounds up without floats: 7 children in 3 columns give (7 + 2) / 3 = 3 rows. b must be positive.
int CeilDiv(int a, int b) {
    return (a + b - 1) / b;
}
} // namespace

glm::vec2 GridLayoutGroup::CellSize() const {
    const RectTransform* rect = Rect();
    if (fitRows <= 0 || constraint != Constraint::FixedColumnCount || !rect) return cellSize;
    const glm::vec2 counts(static_cast<float>(std::max(1, constraintCount)), static_cast<float>(fitRows));
    // Gaps come off first because spacing is not scaled. Three columns and two rows of 100 with
    // gaps of 10 in 220 × 210 leave 200 × 200, so the tighter ratio, 200 / 300, shrinks both sides
    // to about 66.7.
    const glm::vec2 room =
        rect->Size() - glm::vec2(padding.Along(0), padding.Along(1)) - (counts - 1.f) * spacing;
    const glm::vec2 fits = room / (counts * cellSize);
    const float scale = std::clamp(std::min(fits.x, fits.y), 0.f, 1.f);
    return cellSize * scale;
}

glm::ivec2 GridLayoutGroup::CellCounts(int n) const {
    const int count = std::max(1, constraintCount);
    int columns;
    switch (constraint) {
    case Constraint::FixedColumnCount:
        columns = count;
        break;
    case Constraint::FixedRowCount:
        columns = CeilDiv(std::max(n, 1), count);
        break;
    default: {
        const RectTransform* rect = Rect();
        const float width = (rect ? rect->Size().x : 0.f) - padding.Along(0);
        // The last column needs no gap, hence the added spacing: 320 wide with cells of 100 and
        // gaps of 10 gives 330 / 110 = 3. The small extra keeps rounding from dropping a column
        // that fits exactly.
        columns = std::max(
            1, static_cast<int>(std::floor((width + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
    }
    }
    columns = std::clamp(columns, 1, std::max(n, 1));
    return {columns, CeilDiv(std::max(n, 1), columns)};
}

float GridLayoutGroup::MinSize(int axis) const {
    if (axis == 1) return PreferredSize(1);
    const int n = static_cast<int>(LayoutChildren().size());
    int columns = 1;
    if (constraint == Constraint::FixedColumnCount)
        columns = constraintCount;
    else if (constraint == Constraint::FixedRowCount)
        columns = CeilDiv(std::max(n, 1), std::max(1, constraintCount));
    return padding.Along(0) + columns * cellSize.x + (columns - 1) * spacing.x;
}

float GridLayoutGroup::PreferredSize(int axis) const {
    const int n = static_cast<int>(LayoutChildren().size());
    if (axis == 0) {
        int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
        if (constraint == Constraint::FixedColumnCount)
            columns = constraintCount;
        else if (constraint == Constraint::FixedRowCount)
            columns = CeilDiv(std::max(n, 1), std::max(1, constraintCount));
        columns = std::max(columns, 1);
        return padding.Along(0) + columns * cellSize.x + (columns - 1) * spacing.x;
    }
    // In flexible mode the rows depend on the rectangle's current width, so that must be set
    // before the height is asked for.
    const int rows = CellCounts(n).y;
    return padding.Along(1) + rows * cellSize.y + (rows - 1) * spacing.y;
}

void GridLayoutGroup::ApplyLayout() {
    const std::vector<RectTransform*> children = LayoutChildren();
    if (children.empty()) return;
    const glm::ivec2 counts = CellCounts(static_cast<int>(children.size()));
    const glm::vec2 cell = CellSize();
    const int usedColumns = std::min(counts.x, static_cast<int>(children.size()));
    const glm::vec2 block(usedColumns * cell.x + (usedColumns - 1) * spacing.x,
                          counts.y * cell.y + (counts.y - 1) * spacing.y);
    // The block is aligned as a whole, so a short last row still starts at the first column.
    const glm::vec2 start(StartOffset(0, block.x), StartOffset(1, block.y));
    for (size_t i = 0; i < children.size(); ++i) {
        const int column = static_cast<int>(i) % counts.x, row = static_cast<int>(i) / counts.x;
        SetChildAlongAxis(*children[i], 0, start.x + column * (cell.x + spacing.x), cell.x);
        SetChildAlongAxis(*children[i], 1, start.y + row * (cell.y + spacing.y), cell.y);
    }
}

} // namespace engine::ui
