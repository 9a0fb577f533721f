// Mesh, vertex and triangle chunks. For now their data is read and passed over.

#include <algorithm>
#include <cstdint>

#include "prismatek/animation/model_chunks.h"
#include "prismatek/animation/model_loader.h"

namespace prismatek {

void ReadMesh(LoaderWorkingState& state) { state.model_stream.ReadInt(); }

void ReadVertices(LoaderWorkingState& state) {
    platform::TStream& stream = state.model_stream;
    const std::int32_t flags = stream.ReadInt();
    const std::int64_t set_count = std::max(stream.ReadInt(), 0);
    const std::int64_t set_size = std::max(stream.ReadInt(), 0);
    const std::int64_t floats = 3 + ((flags & 1) ? 3 : 0) + ((flags & 2) ? 4 : 0) + set_count * set_size;
    ReadRecordRun(state, [&] {
        for (std::int64_t i = 0; i < floats; ++i) stream.ReadFloat();
    });
}

void ReadTriangles(LoaderWorkingState& state) {
    platform::TStream& stream = state.model_stream;
    stream.ReadInt();
    ReadRecordRun(state, [&] {
        for (int i = 0; i < 3; ++i) stream.ReadInt();
    });
}

int TModel::TrimVerts(TSurface&) { return 0; }

}  // namespace prismatek
