#pragma once
// Owning handles for collision-library records: the record goes back to the library's
// matching delete function when its handle goes.

#include <memory>

#include "prismatek/collision/library/flat.h"

namespace prismatek {

template <class T, void (*Delete)(T*)>
struct TLibraryDeleter {
    void operator()(T* record) const { Delete(record); }
};

using TVecHandle = std::unique_ptr<collision::Vector, TLibraryDeleter<collision::Vector, C_DeleteVecObject>>;
using TMatrixHandle = std::unique_ptr<collision::Matrix, TLibraryDeleter<collision::Matrix, C_DeleteMatrixObject>>;
using TLineHandle = std::unique_ptr<collision::Line, TLibraryDeleter<collision::Line, C_DeleteLineObject>>;
using TTFormHandle =
    std::unique_ptr<collision::Transform, TLibraryDeleter<collision::Transform, C_DeleteTFormObject>>;
using TCollisionHandle =
    std::unique_ptr<collision::Collision, TLibraryDeleter<collision::Collision, C_DeleteCollisionObject>>;
using TCollisionInfoHandle =
    std::unique_ptr<collision::CollisionInfo,
                    TLibraryDeleter<collision::CollisionInfo, C_DeleteCollisionInfoObject>>;

}  // namespace prismatek
