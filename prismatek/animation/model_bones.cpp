// Animation, bone and key chunks. For now their data is read and passed over.

#include "prismatek/animation/model_chunks.h"

namespace prismatek {

void ReadAnimation(LoaderWorkingState& state) {
    platform::TStream& stream = state.model_stream;
    stream.ReadInt();
    stream.ReadInt();
    stream.ReadFloat();
}

void ReadBone(LoaderWorkingState& state) {
    platform::TStream& stream = state.model_stream;
    ReadRecordRun(state, [&] {
        stream.ReadInt();
        stream.ReadFloat();
    });
}

void ReadKeys(LoaderWorkingState& state) {
    platform::TStream& stream = state.model_stream;
    const std::int32_t flags = stream.ReadInt();
    const int floats = ((flags & 1) ? 3 : 0) + ((flags & 2) ? 3 : 0) + ((flags & 4) ? 4 : 0);
    ReadRecordRun(state, [&] {
        stream.ReadInt();
        for (int i = 0; i < floats; ++i) stream.ReadFloat();
    });
}

}  // namespace prismatek
