/*
 * Passes a grid's mark to and from the store inside its model.
 */
#include "platform/ui/GridContentTag.h"

#include "platform/ui/GridTableModel.h"

namespace platform {

namespace {

// Null when the grid is null or its model is of another type.
GridTableModel* ModelOf(const TAdvStringGrid* grid) {
    return grid ? dynamic_cast<GridTableModel*>(grid->model()) : nullptr;
}

}  // namespace

std::string GridContentTag(const TAdvStringGrid* grid) {
    GridTableModel* model = ModelOf(grid);
    return model ? model->Store().ContentTag() : std::string();
}

// Without a GridTableModel the tag is silently dropped, and a later read gives "".
void SetGridContentTag(TAdvStringGrid* grid, const std::string& tag) {
    if (GridTableModel* model = ModelOf(grid)) model->Store().SetContentTag(tag);
}

}  // namespace platform
