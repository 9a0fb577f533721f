#include "prismatek/animation/model_chunks.h"

#include <array>
#include <string_view>

#include "prismatek/animation/model_loader.h"

namespace prismatek {
namespace {

using Handler = void (*)(LoaderWorkingState&);

struct ChunkKind {
    std::string_view tag;
    Handler handler;
};

// The nine chunk tags the loader knows, in the order they are tested.
constexpr std::array<ChunkKind, 9> kChunkKinds = {{
    {"TEXS", ReadTextures},
    {"BRUS", ReadBrushes},
    {"NODE", ReadNode},
    {"ANIM", ReadAnimation},
    {"MESH", ReadMesh},
    {"VRTS", ReadVertices},
    {"TRIS", ReadTriangles},
    {"BONE", ReadBone},
    {"KEYS", ReadKeys},
}};

Handler HandlerOf(std::string_view tag) {
    for (const auto& kind : kChunkKinds)
        if (kind.tag == tag) return kind.handler;
    return nullptr;
}

// A declared length is trusted only when the chunk it closes ends inside the stream, at
// the start of another chunk or at the end: then it cannot cut a record in two or let a
// chunk swallow the next one.
std::optional<std::int64_t> TrustedRecordEnd(platform::TStream& stream, std::int64_t body_start,
                                             std::int32_t length) {
    if (length < 0) return std::nullopt;
    const std::int64_t end = body_start + length;
    if (end > stream.Size()) return std::nullopt;
    if (end == stream.Size()) return end;
    stream.Seek(end);
    const bool at_chunk = TModel::NewTag(TModel::ReadTag(stream)) == 1;
    stream.Seek(body_start);
    return at_chunk ? std::optional<std::int64_t>(end) : std::nullopt;
}

// One cycle: a known chunk goes to its handler, any other byte is skipped on its own.
void WalkOneChunk(LoaderWorkingState& state) {
    platform::TStream& stream = state.model_stream;
    const std::string tag = TModel::ReadTag(stream);
    const Handler handler = HandlerOf(tag);
    if (!handler) {
        state.current_tag.clear();
        stream.ReadByte();
        return;
    }
    state.previous_tag = state.current_tag;
    state.current_tag = tag;
    stream.ReadInt();  // the tag itself
    const std::int32_t length = stream.ReadInt();
    const std::int64_t body_start = stream.Pos();
    state.record_end = TrustedRecordEnd(stream, body_start, length);
    NestNode(state, body_start, length);
    handler(state);
}

}  // namespace

std::string TModel::ReadTag(platform::TStream& stream) {
    const std::int64_t at = stream.Pos();
    std::string tag;
    for (int i = 0; i < 4 && stream.Pos() < stream.Size(); ++i) tag.push_back(static_cast<char>(stream.ReadByte()));
    stream.Seek(at);
    return tag;
}

int TModel::NewTag(const std::string& tag) { return HandlerOf(tag) ? 1 : 0; }

std::string TModel::b3dReadString(platform::TStream& stream) {
    std::string text;
    for (std::uint8_t byte = stream.ReadByte(); byte != 0; byte = stream.ReadByte()) text.push_back(static_cast<char>(byte));
    return text;
}

bool MoreRecords(LoaderWorkingState& state) {
    platform::TStream& stream = state.model_stream;
    if (state.record_end) return stream.Pos() < *state.record_end;
    return !TModel::NewTag(TModel::ReadTag(stream)) && !stream.Eof();
}

void WalkChunks(LoaderWorkingState& state) {
    // The first cycle runs even on a stream that ends right after the header.
    do {
        WalkOneChunk(state);
    } while (!state.model_stream.Eof());
}

}  // namespace prismatek
