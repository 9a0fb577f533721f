#pragma once
// TPivot: an entity with no content of its own, a transform node for grouping and
// anchoring other entities. Never drawn.

#include <memory>

#include "prismatek/core/entity.h"

namespace prismatek {

class TPivot : public TEntity {
public:
    static std::shared_ptr<TPivot> CreatePivot(const std::shared_ptr<TEntity>& parent);

    std::shared_ptr<TEntity> CopyEntity(const std::shared_ptr<TEntity>& parent) override;
    int Update() override { return 0; }
};

}  // namespace prismatek
