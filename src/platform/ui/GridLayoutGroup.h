#pragma once
// Children in a grid of cells of one size, filled row by row (or column by column) from a
// corner; the number of columns or rows may be fixed, else it follows the group's width.

#include <cstdint>

#include "platform/ui/LayoutGroup.h"

namespace Engine::UI {

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner : int32_t { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class Axis : int32_t { Horizontal = 0, Vertical = 1 };
    enum class Constraint : int32_t { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    ~GridLayoutGroup() override;

    Corner StartCorner() const { return startCorner_; }
    void SetStartCorner(Corner corner) {
        startCorner_ = corner;
        SetDirty(CanvasUpdate::Change::Layout);
    }
    Axis StartAxis() const { return startAxis_; }
    void SetStartAxis(Axis axis) {
        startAxis_ = axis;
        SetDirty(CanvasUpdate::Change::Layout);
    }
    Vector2 CellSize() const { return cellSize_; }
    void SetCellSize(Vector2 size) {
        cellSize_ = size;
        SetDirty(CanvasUpdate::Change::Layout);
    }
    Vector2 Spacing() const { return spacing_; }
    void SetSpacing(Vector2 spacing) {
        spacing_ = spacing;
        SetDirty(CanvasUpdate::Change::Layout);
    }
    Constraint GetConstraint() const { return constraint_; }
    void SetConstraint(Constraint constraint) {
        constraint_ = constraint;
        SetDirty(CanvasUpdate::Change::Layout);
    }
    int ConstraintCount() const { return constraintCount_; }
    // At least 1.
    void SetConstraintCount(int count) {
        constraintCount_ = count < 1 ? 1 : count;
        SetDirty(CanvasUpdate::Change::Layout);
    }

    void CalculateLayoutInputHorizontal(const LayoutContext& context) override;
    void CalculateLayoutInputVertical(const LayoutContext& context) override;
    void SetLayoutHorizontal(const LayoutContext& context) override;
    void SetLayoutVertical(const LayoutContext& context) override;

    void VisitFields(Reflect::FieldVisitor& visitor) override;
    static void DeclareType(Reflect::TypeBuilder<GridLayoutGroup>& type);

private:
    void SetCellsAlongAxis(int axis);

    Corner startCorner_ = Corner::UpperLeft;
    Axis startAxis_ = Axis::Horizontal;
    Vector2 cellSize_{100.0f, 100.0f};
    Vector2 spacing_{0.0f, 0.0f};
    Constraint constraint_ = Constraint::Flexible;
    int32_t constraintCount_ = 2;
};

}  // namespace Engine::UI
