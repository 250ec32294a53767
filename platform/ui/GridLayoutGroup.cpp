/*
 * Lays children out in equal cells, in a horizontal and then a vertical pass. CalculateLayoutInput
 * reports the room the grid wants on an axis; SetLayoutAlongAxis then sizes the children on axis 0
 * and places them on both axes on axis 1. The horizontal pass has to come first, because the
 * vertical one reads the final width to count columns. Setters mark the group dirty even when the
 * value is unchanged.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/ui/RectTransform.h"

namespace Platform::UI {

namespace {
// Rounds up: 7 children in rows of 3 give (7 + 2) / 3 = 3 rows.
int CeilDiv(int a, int b) { return b > 0 ? (a + b - 1) / b : a; }
} // namespace

void GridLayoutGroup::cellSize(const glm::vec2& value) {
    m_cellSize = value;
    MarkDirty();
}

void GridLayoutGroup::spacing(const glm::vec2& value) {
    m_spacing = value;
    MarkDirty();
}

void GridLayoutGroup::startCorner(Corner value) {
    m_startCorner = value;
    MarkDirty();
}

void GridLayoutGroup::startAxis(StartAxis value) {
    m_startAxis = value;
    MarkDirty();
}

void GridLayoutGroup::constraint(Constraint value) {
    m_constraint = value;
    MarkDirty();
}

void GridLayoutGroup::constraintCount(int value) {
    // Kept at 1 or more because the layout code divides by it.
    m_constraintCount = std::max(value, 1);
    MarkDirty();
}

void GridLayoutGroup::CalculateLayoutInput(int axis) const {
    const int n = int(rectChildren().size());
    if (axis == 0) {
        int minColumns = 1, preferredColumns = 1;
        if (m_constraint == Constraint::FixedColumnCount) {
            minColumns = preferredColumns = m_constraintCount;
        } else if (m_constraint == Constraint::FixedRowCount) {
            minColumns = preferredColumns = CeilDiv(n, m_constraintCount);
        } else {
            // Prefers a roughly square grid: 10 children give ceil(3.16) = 4 columns. The minimum
            // stays at one column.
            preferredColumns = int(std::ceil(std::sqrt(float(n))));
        }
        const float pad = padding().horizontal();
        // Every column brings a gap and the last one is taken off again: 3 columns of 100 with gap
        // 10 give 330 - 10 = 320, plus padding.
        SetLayoutInputForAxis(pad + (m_cellSize.x + m_spacing.x) * minColumns - m_spacing.x,
                              pad + (m_cellSize.x + m_spacing.x) * preferredColumns - m_spacing.x, -1.0f, 0);
        return;
    }
    int minRows = 1;
    if (m_constraint == Constraint::FixedColumnCount) {
        minRows = CeilDiv(n, m_constraintCount);
    } else if (m_constraint == Constraint::FixedRowCount) {
        minRows = m_constraintCount;
    } else {
        const float width = rectTransform()->size().x;
        // Adding one gap to the width makes up for the last column having none: 320 wide with
        // cells of 100 and gap 10 gives 330 / 110 = 3. The 0.001 keeps rounding error from losing
        // a column that fits exactly.
        const int columns = std::max(
            1, int(std::floor((width - padding().horizontal() + m_spacing.x + 0.001f) / (m_cellSize.x + m_spacing.x))));
        minRows = CeilDiv(n, columns);
    }
    const float space = padding().vertical() + (m_cellSize.y + m_spacing.y) * minRows - m_spacing.y;
    SetLayoutInputForAxis(space, space, -1.0f, 1);
}

void GridLayoutGroup::SetLayoutAlongAxis(int axis) {
    const auto& children = rectChildren();
    const int n = int(children.size());
    if (axis == 0) {
        // Sizes now (so nested layouts see them); places with the heights.
        for (RectTransform* child : children) {
            SetChildAlongAxis(*child, 0, 0.0f, m_cellSize.x);
            SetChildAlongAxis(*child, 1, 0.0f, m_cellSize.y);
        }
        return;
    }
    // The clamps below use n as an upper bound with 1 as the lower, so n must be at least 1.
    if (n == 0) return;
    const glm::vec2 size = rectTransform()->size();
    int columns = 1, rows = 1;
    if (m_constraint == Constraint::FixedColumnCount) {
        columns = m_constraintCount;
        rows = std::max(1, CeilDiv(n, columns));
    } else if (m_constraint == Constraint::FixedRowCount) {
        rows = m_constraintCount;
        columns = std::max(1, CeilDiv(n, rows));
    } else {
        const auto fit = [](float space, float cell, float gap) {
            return cell + gap <= 0.0f ? INT_MAX : std::max(1, int(std::floor((space + gap + 0.001f) / (cell + gap))));
        };
        columns = fit(size.x - padding().horizontal(), m_cellSize.x, m_spacing.x);
        rows = fit(size.y - padding().vertical(), m_cellSize.y, m_spacing.y);
    }

    int perMainAxis, actualColumns, actualRows;
    if (m_startAxis == StartAxis::Horizontal) {
        perMainAxis = columns;
        // Only cells in use count towards the block that is aligned: 2 children in 5 columns are
        // aligned as 2 columns. Wrapping still uses the full perMainAxis.
        actualColumns = std::clamp(columns, 1, n);
        actualRows = std::clamp(rows, 1, CeilDiv(n, perMainAxis));
    } else {
        perMainAxis = rows;
        actualRows = std::clamp(rows, 1, n);
        actualColumns = std::clamp(columns, 1, CeilDiv(n, perMainAxis));
    }
    const glm::vec2 required(actualColumns * m_cellSize.x + (actualColumns - 1) * m_spacing.x,
                             actualRows * m_cellSize.y + (actualRows - 1) * m_spacing.y);
    const glm::vec2 start(GetStartOffset(0, required.x), GetStartOffset(1, required.y));
    // The corner's value holds two flags: LowerRight = 3 gives X 1 (right) and Y 1 (lower).
    const int cornerX = int(m_startCorner) % 2, cornerY = int(m_startCorner) / 2;
    for (int i = 0; i < n; ++i) {
        int x, y;
        if (m_startAxis == StartAxis::Horizontal) {
            x = i % perMainAxis;
            y = i / perMainAxis;
        } else {
            x = i / perMainAxis;
            y = i % perMainAxis;
        }
        // Mirrors the index to fill from the far side: of 3 columns, the first child goes to
        // column 2.
        if (cornerX == 1) x = actualColumns - 1 - x;
        if (cornerY == 1) y = actualRows - 1 - y;
        SetChildAlongAxis(*children[size_t(i)], 0, start.x + (m_cellSize.x + m_spacing.x) * x, m_cellSize.x);
        SetChildAlongAxis(*children[size_t(i)], 1, start.y + (m_cellSize.y + m_spacing.y) * y, m_cellSize.y);
    }
}

} // namespace Platform::UI
