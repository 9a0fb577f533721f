#include "prismatek/core/entity.h"
#include "prismatek/surfaces/brush.h"

namespace prismatek {

TBrush::Ptr TBrush::GetEntityBrush(const std::shared_ptr<TEntity>& entity) {
    // A freed entity has no brush any more: there is nothing to hand out.
    if (!entity || !entity->brush) return nullptr;
    return entity->brush->Copy();
}

}  // namespace prismatek
