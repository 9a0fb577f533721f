/*
 * CreatePivot names a new pivot and joins it under parent; CopyEntity hands all copying to
 * CopyBase, as a pivot has no fields of its own.
 */
#include "prismatek/core/pivot.h"

namespace prismatek {

std::shared_ptr<TPivot> TPivot::CreatePivot(const std::shared_ptr<TEntity>& parent) {
    auto pivot = platform::New<TPivot>();
    pivot->class_name = "Pivot";
    pivot->JoinWorld(parent);
    return pivot;
}

std::shared_ptr<TEntity> TPivot::CopyEntity(const std::shared_ptr<TEntity>& parent) {
    auto copy = platform::New<TPivot>();
    CopyBase(copy, parent);
    return copy;
}

}  // namespace prismatek
