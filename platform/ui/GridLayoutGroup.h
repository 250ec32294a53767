#pragma once
#include <glm/glm.hpp>

#include "platform/ui/LayoutGroup.h"

namespace Platform::UI {

// Children in cells of one size, row by row (or column by column) from a corner.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class StartAxis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    const glm::vec2& cellSize() const { return m_cellSize; }
    void cellSize(const glm::vec2& value);
    const glm::vec2& spacing() const { return m_spacing; }
    void spacing(const glm::vec2& value);
    Corner startCorner() const { return m_startCorner; }
    void startCorner(Corner value);
    StartAxis startAxis() const { return m_startAxis; }
    void startAxis(StartAxis value);
    // Flexible fits as many cells per row as the width allows.
    Constraint constraint() const { return m_constraint; }
    void constraint(Constraint value);
    int constraintCount() const { return m_constraintCount; }
    void constraintCount(int value);

protected:
    void CalculateLayoutInput(int axis) const override;
    void SetLayoutAlongAxis(int axis) override;

private:
    glm::vec2 m_cellSize{100.0f, 100.0f};
    glm::vec2 m_spacing{0.0f, 0.0f};
    Corner m_startCorner = Corner::UpperLeft;
    StartAxis m_startAxis = StartAxis::Horizontal;
    Constraint m_constraint = Constraint::Flexible;
    int m_constraintCount = 2;
};

} // namespace Platform::UI
